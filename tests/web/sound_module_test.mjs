// The sound module (sound.wasm) comes after the first picture, and the game
// never waits for it on the page's thread. Held back by the host, the game's
// clock stands still until the effects are made (the titles do not slide in
// before a tap can be heard) while the page goes on drawing its animation
// frames; then the clock runs and the title's tune plays. Not there at all,
// the game plays on without sound.
//   node sound_module_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, workFolder, until, pause, errorsOf, touchObject, state, types }
  from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-sound-module-');
const held = [];  // the answers held back (the page's, the service worker's)
let mode = 'held';
const server = await serve(site, null, (url, res) => {
  if (url !== '/sound.wasm') return false;
  if (mode === 'answered') return false;
  if (mode === 'missing') {
    res.writeHead(404).end();
    return true;
  }
  held.push(() => {
    res.writeHead(200, { 'Content-Type': types['.wasm'] });
    res.end(fs.readFileSync(path.join(site, 'sound.wasm')));
  });
  return true;
});
// Each part in a browser of its own, on a profile of its own.
const browserIn = (name) => {
  const folder = path.join(work, name);
  fs.mkdirSync(folder);
  return launchBrowser(folder);
};
let browser = await browserIn('held');
const address = `http://127.0.0.1:${server.address().port}/`;
try {
  // Held back: the page is up and drawing, the game's clock waits.
  let page = await browser.newPage();
  let errors = errorsOf(page);
  await page.goto(address, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  check(await until(page, () => performance.getEntriesByName('vardelhold first complete frame: Main Menu').length > 0),
        'its first whole picture is up');
  await until(page, () => true);
  const waiting = await page.evaluate(() => ({ clock: window.vardelhold.state('clockMs'), frames: window.vardelhold.frames(0).next }));
  await pause(1500);
  const still = await page.evaluate(() => ({ clock: window.vardelhold.state('clockMs'), frames: window.vardelhold.frames(0).next,
                                            made: Module.vh.audio.names.filter(Boolean).length }));
  check(held.length > 0 && still.made === 0, `the sound module was asked for and is held back (${still.made} sounds made)`);
  check(still.clock === waiting.clock, `meanwhile the game's clock waits (${waiting.clock} ms, then ${still.clock} ms)`);
  check(still.frames > waiting.frames + 10, `and the page goes on with its animation frames (${still.frames - waiting.frames} in 1.5 s)`);
  for (const answer of held.splice(0)) answer();
  mode = 'answered';
  check(await until(page, () => window.vardelhold.sounds().includes('airplane'), null, 20000), 'once it comes the title\'s tune plays');
  const after = Number(await state(page, 'clockMs'));
  await pause(500);
  check(Number(await state(page, 'clockMs')) > after, 'and the game\'s clock runs');
  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await browser.close();

  // Not there at all: no sound, and the game plays on.
  mode = 'missing';
  browser = await browserIn('missing');
  page = await browser.newPage();
  errors = errorsOf(page);
  const warnings = [];
  page.on('console', (m) => { if (/^warn/.test(m.type())) warnings.push(m.text()); });
  await page.goto(address, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'without the sound module the main menu is shown');
  check(await until(page, () => Number(window.vardelhold.state('clockMs')) > 2000, null, 20000), 'and the game\'s clock runs');
  check(await touchObject(page, 'btn_story') && await sceneBecomes(page, 'Select Game'), 'a touch on STORY opens its screen');
  check(await page.evaluate(() => window.vardelhold.sounds().length) === 0, 'nothing plays');
  check(warnings.some((w) => /without sound/.test(w)), `the console says why (${warnings.join(' | ')})`);
  // The browser's own line for the missing file apart.
  const others = errors.filter((e) => !/status of 404/.test(e));
  check(others.length === 0, `no other errors in the console${others.length ? ': ' + others.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
