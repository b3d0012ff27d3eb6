// A phone held upright: the page shows its turn screen and the game stands
// still (no animation frame runs the game, its clock and sound are held);
// turned sideways the screen goes and play goes on. A desktop window taller
// than wide keeps its letterbox and plays. Screenshots go to the test's own
// temporary folder.
//   node turn_screen_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, finish, sceneBecomes, launchBrowser, phone, workFolder, until, pause, errorsOf, state }
  from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();
const server = await serve(site);
const browser = await launchBrowser(work);
const url = `http://127.0.0.1:${server.address().port}/`;
const upright = { ...phone, width: phone.height, height: phone.width };

// Whether the turn screen is up: shown, covering the page, its words there.
const turnShown = (page) => page.evaluate(() => {
  const t = document.getElementById('turn');
  if (!t || t.hidden || getComputedStyle(t).display === 'none') return false;
  const r = t.getBoundingClientRect();
  return r.left <= 0 && r.top <= 0 && r.right >= innerWidth && r.bottom >= innerHeight &&
         /turn your phone sideways/i.test(t.textContent);
});
// The game's animation frames so far, and its clock.
const progress = async (page) => ({ frames: await page.evaluate(() => window.vardelhold.frames(0).next),
                                    clock: Number(await state(page, 'clockMs')) });
const audioState = (page) => page.evaluate(() => (Module.vh.audio.context ? Module.vh.audio.context.state : 'none'));

try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  const shot = (name) => page.screenshot({ path: path.join(work, `${name}.png`) });

  // Sideways: the main menu plays, its title tune running.
  await page.setViewport(phone);
  await page.goto(url, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 20000), 'sideways, the main menu is shown');
  check(!(await turnShown(page)), 'sideways, no turn screen');
  check(await until(page, () => Module.vh.audio.context && Module.vh.audio.context.state === 'running', null, 10000) !== null,
        'the sound runs');
  const playing = await progress(page);
  check(await until(page, (c) => Number(window.vardelhold.state('clockMs')) > c + 500, playing.clock, 5000) !== null,
        'the game\'s clock runs sideways');

  // Turned upright: the turn screen, and nothing moves.
  await page.setViewport(upright);
  check(await until(page, () => !document.getElementById('turn').hidden, null, 5000) !== null, 'upright, the turn screen comes');
  check(await turnShown(page), 'it covers the page and asks for the phone sideways');
  await pause(300);  // an animation frame already under way may still finish
  const held = await progress(page);
  await pause(2000);
  const still = await progress(page);
  check(still.frames === held.frames, `no animation frame runs the game while upright (${held.frames}, then ${still.frames})`);
  check(still.clock === held.clock, `the game's clock stands at ${held.clock} ms`);
  check(await audioState(page) === 'suspended', 'the sound is held');
  await shot('upright');

  // Turned back: play goes on.
  await page.setViewport(phone);
  check(await until(page, () => document.getElementById('turn').hidden, null, 5000) !== null, 'sideways again, the turn screen goes');
  check(await until(page, (c) => Number(window.vardelhold.state('clockMs')) > c + 500, still.clock, 5000) !== null,
        'the game\'s clock runs again');
  check((await progress(page)).frames > still.frames, 'animation frames run the game again');
  check(await until(page, () => Module.vh.audio.context.state === 'running', null, 5000) !== null, 'the sound goes on');
  await shot('turned-back');

  // Opened upright: the game waits from the start, and its first picture
  // comes once the phone is turned.
  await page.setViewport(upright);
  await page.goto(url, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 20000), 'opened upright, the game has started');
  check(await turnShown(page), 'opened upright, the turn screen is up');
  await pause(1500);
  check(await page.evaluate(() => performance.getEntriesByName('vardelhold first frame: Main Menu').length) === 0,
        'opened upright, the main menu is not drawn behind it');
  check(await page.evaluate(() => window.vardelhold.frames(0).next) === 0, 'opened upright, no animation frame ran the game');
  await page.setViewport(phone);
  check(await until(page, () => performance.getEntriesByName('vardelhold first complete frame: Main Menu').length > 0, null, 10000) !== null,
        'turned, the main menu is drawn');
  check(!(await turnShown(page)), 'turned, no turn screen');
  check(errors.length === 0, `no errors on the phone's console (${errors.join(' | ')})`);

  // A desktop window taller than wide (no touch): letterboxed, and it plays.
  // In a context of its own: the phone's tab holds the saved games.
  const desk = await (await browser.createBrowserContext()).newPage();
  const deskErrors = errorsOf(desk);
  await desk.setViewport({ width: 600, height: 900, isMobile: false, hasTouch: false, deviceScaleFactor: 1 });
  await desk.goto(url, { waitUntil: 'load' });
  check(await sceneBecomes(desk, 'Main Menu', 20000), 'a tall desktop window shows the main menu');
  const deskStart = await progress(desk);
  check(await until(desk, (c) => Number(window.vardelhold.state('clockMs')) > c + 500, deskStart.clock, 5000) !== null,
        'the tall desktop window plays on');
  check(!(await turnShown(desk)), 'a tall desktop window gets no turn screen');
  const bars = await desk.evaluate(() => {
    const top = window.vardelhold.pageOf(0, 0), bottom = window.vardelhold.pageOf(1024, 600);
    return { top: top.y, bottom: bottom.y, left: top.x, right: bottom.x };
  });
  check(bars.left === 0 && bars.right === 600 && bars.top > 100 && bars.bottom < 800,
        `the stage is letterboxed across it (${JSON.stringify(bars)})`);
  await desk.screenshot({ path: path.join(work, 'tall-desktop.png') });
  check(deskErrors.length === 0, `no errors on the desktop's console (${deskErrors.join(' | ')})`);
} finally {
  await finish(browser, server, work);
}
