// However slow the phone and however quick the reload, the saved games are
// read in at every start: 20 starts with the CPU slowed 4x, each making a
// new saved game that the next start must show, then 20 quick reloads (one
// as soon as the page has its menu, some just after a save) with every game
// still there. The module arrives a little later each time (0 to 600 ms, as
// on a phone's network), so IndexedDB answers before the module's memory
// exists as often as after: a start that loses that race plays from memory
// with nothing read in, and misses every game made before.
//   node saved_games_start_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, finish, sceneBecomes, launchBrowser, phone, workFolder, errorsOf, newSavedGame, holdsName,
         storedSoon, slowCpu } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-starts-');
// The module held back by the host for `lateMs`, as a slow network would.
let lateMs = 0;
const server = await serve(site, null, (url, res) => {
  if (url !== '/index.wasm') return false;
  setTimeout(() => {
    res.writeHead(200, { 'Content-Type': 'application/wasm' });
    fs.createReadStream(path.join(site, 'index.wasm')).pipe(res);
  }, lateMs);
  return true;
});
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(work);
const made = [];
// Every game made so far is in the file the game has read in.
const allThere = async (page) => {
  const missing = [];
  for (const name of made) if (!(await holdsName(page, name, false))) missing.push(name);
  return missing;
};

try {
  const pages = [];  // each page's errors, gathered as it goes
  let lost = 0, notMade = 0;
  for (let i = 0; i < 20; i++) {
    lateMs = (i % 5) * 150;
    const page = await browser.newPage();
    pages.push(errorsOf(page));
    await page.setViewport(phone);
    await slowCpu(page, 4);
    await page.goto(base, { waitUntil: 'load' });
    if (!(await sceneBecomes(page, 'Main Menu', 60000))) {
      check(false, `start ${i + 1} at 4x CPU reaches the main menu`);
      await page.close();
      continue;
    }
    const missing = await allThere(page);
    if (missing.length) {
      lost++;
      console.log(`     start ${i + 1}: missing ${missing.join(', ')}`);
    }
    const name = `St${String(i).padStart(2, '0')}qz`;
    if (await newSavedGame(page, name) && await storedSoon(page, name)) made.push(name);
    else notMade++;
    await page.close();
  }
  check(lost === 0, `20 starts at 4x CPU: every start has every saved game made before it (${lost} missed some)`);
  check(notMade === 0, `20 starts at 4x CPU: the new game of each is written back (${notMade} not)`);

  // Quick reloads at full speed: the first at once, then after each start.
  const page = await browser.newPage();
  pages.push(errorsOf(page));
  await page.setViewport(phone);
  await page.goto(base, { waitUntil: 'domcontentloaded' });
  let reloadsLost = 0;
  for (let i = 0; i < 20; i++) {
    lateMs = (i % 4) * 200;
    await page.reload({ waitUntil: 'domcontentloaded' });
    if (!(await sceneBecomes(page, 'Main Menu', 30000))) {
      check(false, `quick reload ${i + 1} reaches the main menu`);
      continue;
    }
    const missing = await allThere(page);
    if (missing.length) {
      reloadsLost++;
      console.log(`     reload ${i + 1}: missing ${missing.join(', ')}`);
    }
    if (i % 5 === 4) {
      // A game made, and the page loaded again as soon as it is written back.
      const name = `Rl${String(i).padStart(2, '0')}qz`;
      if (await newSavedGame(page, name) && await storedSoon(page, name)) made.push(name);
      else check(false, `reload ${i + 1}: a new game is written back`);
    }
  }
  check(reloadsLost === 0, `20 quick reloads: every saved game is there each time (${reloadsLost} missed some)`);
  await page.reload({ waitUntil: 'domcontentloaded' });
  check(await sceneBecomes(page, 'Main Menu', 30000) && (await allThere(page)).length === 0,
        `after it all, the ${made.length} games made are all read in`);
  const errors = pages.flat();
  check(errors.length === 0, `nothing thrown, no errors in the console${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
} finally {
  await finish(browser, server, work);
}
