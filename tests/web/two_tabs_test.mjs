// Two tabs of the game on one profile, making saved games in turn: only one
// plays at a time. The second tab says "Vardelhold is open in another tab"
// and offers "Play here"; a touch on it takes the saved games over (the
// first tab stops, writes back, and says the same), and the new owner starts
// from the store as it is then. Turn by turn, each way round, no saved game
// is lost: each tab writing back its own copy of the file would lose the
// other's games. A tab frozen in the background cannot hand over: after a
// short wait the saved games are taken from it, and woken it stops.
//   node two_tabs_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, finish, sceneBecomes, launchBrowser, phone, workFolder, errorsOf, newSavedGame, holdsName,
         storedSoon, storage, until, state, pause } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-tabs-');
const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(work);

// Whether the page shows that another tab has the game.
const waitsElsewhere = (page) => page.evaluate(() => {
  const box = document.getElementById('elsewhere');
  return !!box && !box.hidden && box.textContent.includes('Vardelhold is open in another tab');
});
// A real touch on "Play here".
async function playHere(page) {
  await page.bringToFront();
  const at = await page.evaluate(() => {
    const b = document.getElementById('play-here');
    if (!b || b.closest('[hidden]') || b.textContent !== 'Play here') return null;
    const r = b.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  if (!at) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}
async function open(name) {
  const page = await browser.newPage();
  page.vhErrors = errorsOf(page);
  page.vhName = name;
  await page.setViewport(phone);
  await page.goto(base, { waitUntil: 'load' });
  return page;
}
const made = [];
async function allThere(page) {
  const missing = [];
  for (const n of made) if (!(await holdsName(page, n, false))) missing.push(n);
  return missing;
}
// The page that owns the saved games makes one more, and it is written back.
async function makeGame(page, name) {
  await page.bringToFront();
  const ok = await newSavedGame(page, name) && await storedSoon(page, name);
  check(ok, `${page.vhName}: the saved game ${name} is made and written back`);
  if (ok) made.push(name);
}
// The page that waits takes over from the one that plays.
async function takeOver(to, from) {
  check(await waitsElsewhere(to), `${to.vhName} says the game is open in another tab, and offers Play here`);
  // In front, the owner's game runs (so standing still later means stopped).
  await from.bringToFront();
  const clockBefore = Number(await state(from, 'clockMs'));
  await pause(300);
  check(Number(await state(from, 'clockMs')) > clockBefore, `${from.vhName}'s game runs while it plays`);
  check(await playHere(to), `${to.vhName}: Play here is touched`);
  check(await sceneBecomes(to, 'Main Menu', 30000), `${to.vhName} starts the game from its main menu`);
  const missing = await allThere(to);
  check(missing.length === 0, `${to.vhName} has every saved game made so far (${made.length})` +
        (missing.length ? `; missing ${missing.join(', ')}` : ''));
  await from.bringToFront();
  check(await until(from, () => {
    const box = document.getElementById('elsewhere');
    return !!box && !box.hidden;
  }, null, 10000) !== null, `${from.vhName} stops and says the game is open in another tab`);
  const owns = await storage(from);
  check(owns !== null && owns.owned === false, `${from.vhName} no longer owns the saved games`);
  await pause(400);
  const clockAfter = Number(await state(from, 'clockMs'));
  const clockLater = (await pause(400), Number(await state(from, 'clockMs')));
  check(clockAfter === clockLater, `${from.vhName}'s game stands still, in front (${clockAfter} then ${clockLater} ms)`);
  await to.bringToFront();
}

try {
  const a = await open('the first tab');
  check(await sceneBecomes(a, 'Main Menu', 30000), 'the first tab starts the game');
  await makeGame(a, 'TabA1qz');

  const b = await open('the second tab');
  check(await until(b, () => {
    const box = document.getElementById('elsewhere');
    return !!box && !box.hidden;
  }, null, 15000) !== null, 'the second tab, opened while the first plays, waits');
  check(await b.evaluate(() => window.vardelhold.scene()) === '', 'the second tab does not start the game meanwhile');

  // Turn by turn: the second takes over, then the first, then the second again.
  await takeOver(b, a);
  await makeGame(b, 'TabB1qz');
  await takeOver(a, b);
  await makeGame(a, 'TabA2qz');
  await takeOver(b, a);
  await makeGame(b, 'TabB2qz');

  // A third tab while the second hangs (busy for 6 s, as a tab frozen in the
  // background: it cannot answer): Play here takes the saved games after a
  // short wait; come back, the second finds them gone and stops.
  const c = await open('a third tab');
  check(await until(c, () => !document.getElementById('elsewhere').hidden, null, 15000) !== null,
        'a third tab waits while the second plays');
  const hung = b.evaluate(() => { for (const end = Date.now() + 6000; Date.now() < end;) { /* busy */ } });
  await pause(200);
  const asked = Date.now();
  check(await playHere(c) && await sceneBecomes(c, 'Main Menu', 30000),
        `with the second tab hung, Play here still starts the game (${Date.now() - asked} ms)`);
  await hung;
  await b.bringToFront();
  check(await until(b, () => !document.getElementById('elsewhere').hidden, null, 10000) !== null &&
        ((await storage(b)) || {}).owned === false, 'come back, the second tab says the game is open in another tab');
  const before = Number(await state(b, 'clockMs'));
  await pause(400);
  check(Number(await state(b, 'clockMs')) === before, 'and its game stands still');
  await c.bringToFront();
  await makeGame(c, 'TabC1qz');

  // The others closed, the third has every game, and so does the store.
  await a.close();
  await b.close();
  const missing = await allThere(c);
  check(missing.length === 0, `the third tab has all ${made.length - 1} saved games made before it${missing.length ? `; missing ${missing.join(', ')}` : ''}`);
  for (const n of made) check(await holdsName(c, n, true), `${n} is in the store`);
  const errors = [a, b, c].flatMap((p) => p.vhErrors);
  check(errors.length === 0, `nothing thrown, no errors in the console${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
} finally {
  await finish(browser, server, work);
}
