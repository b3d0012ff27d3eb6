// The pause in the browser build, on a phone held sideways with real touch:
// in China's walkthrough a touch on the pause button in the top bar stops the
// game's clock and holds the sound, a touch on Resume goes on, and Escape on a
// keyboard does the same. Screenshots go to the test's own temporary folder.
//   node pause_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serve, check, failures, touch, touchObject, state, sceneBecomes, launchBrowser, phone, workFolder, until,
         pause, errorsOf } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();
const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  const shot = (name) => page.screenshot({ path: path.join(work, `${name}.png`) });
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  await pause(1500);

  // Into China's walkthrough, by touch.
  await touch(page, 512, 245);  // STORY
  check(await sceneBecomes(page, 'Select Game'), 'STORY');
  await pause(300);
  await touch(page, 512, 270);  // NEW GAME
  check(await sceneBecomes(page, 'Character Selection'), 'NEW GAME');
  await pause(800);
  await touch(page, 400, 200);
  await page.keyboard.type('Pausa');
  await touch(page, 914, 545);  // NEXT
  check(await sceneBecomes(page, 'Country Selection'), 'a new story game');
  check(await touchObject(page, 'btn_goTutorial'), 'China');
  check(await touchObject(page, 'skip_tut1'), 'the tutorial skipped');
  check(await touchObject(page, 'btnGo'), 'the item list\'s GO');
  check(await sceneBecomes(page, 'China_Walkthrough'), 'the walkthrough begins');

  // The countdown cannot be paused: a touch on the button's place does nothing.
  await touch(page, 875, 47);
  check(await state(page, 'paused') === 'false', 'no pause during the countdown');
  // Play has begun once the first passenger walks in.
  check(await until(page, () => window.vardelhold.objects().some((o) => /^(Il)?[Ll]egal1_/.test(o.class)), null, 10000) !== null,
        'the first passenger comes');
  await pause(700);

  await touch(page, 875, 47);  // the pause button
  check(await until(page, () => window.vardelhold.state('paused') === 'true', null, 3000) !== null,
        'a touch on the pause button pauses');
  const clockMs = await state(page, 'clockMs'), stageClock = await state(page, 'stageClock');
  await pause(2500);
  check(await state(page, 'clockMs') === clockMs, `the game's clock stands still (${clockMs} ms)`);
  check(await state(page, 'stageClock') === stageClock, `the stage clock stands at ${stageClock}`);
  check(await page.evaluate(() => Module.vh.audio.context.state) === 'suspended', 'the sound is held');
  await shot('paused');
  // Painted as the desktop and the scenario shots paint it: the very ops.
  const golden = JSON.parse(fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../golden/pause_overlay.json'), 'utf8'));
  const overlay = await page.evaluate(() => window.vardelhold.overlay());
  check(JSON.stringify(overlay) === JSON.stringify(golden), `the paused overlay's paint list is the desktop's (${JSON.stringify(overlay)})`);

  await touch(page, 300, 500);  // beside Resume: still paused
  await pause(300);
  check(await state(page, 'paused') === 'true', 'a touch beside Resume keeps the pause');
  await touch(page, 512, 300);  // Resume
  check(await until(page, () => window.vardelhold.state('paused') === 'false', null, 3000) !== null,
        'a touch on Resume goes on');
  check(await until(page, (c) => Number(window.vardelhold.state('clockMs')) > Number(c) + 500, clockMs, 5000) !== null,
        'the game\'s clock runs again');
  check(await page.evaluate(() => Module.vh.audio.context.state) === 'running', 'the sound goes on');
  await shot('resumed');

  // Escape on a keyboard pauses and resumes too.
  await page.keyboard.press('Escape');
  check(await until(page, () => window.vardelhold.state('paused') === 'true', null, 3000) !== null, 'Escape pauses');
  await page.keyboard.press('Escape');
  check(await until(page, () => window.vardelhold.state('paused') === 'false', null, 3000) !== null, 'Escape resumes');

  check(errors.length === 0, `no errors on the console (${errors.join(' | ')})`);
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${work}`);
if (failures.length > 0) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
