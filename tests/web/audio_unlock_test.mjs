// Sound on a phone: in a browser that lets a page start sound only from the
// player's gesture (chromium without its autoplay switch), the game's
// AudioContext is held until the first touch, and runs from that touch on.
// Nothing is asked of the page in a way that counts as a gesture before the
// touch: it is read through the DevTools protocol without one.
//   node audio_unlock_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, readQuietly, launchBrowser, phone, workFolder, pause, errorsOf } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-audio-');
const server = await serve(site);
const browser = await launchBrowser(work, [], { autoplay: false });
try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });

  const read = (expression) => readQuietly(cdp, expression);
  const audio = '(window.Module && Module.vh && Module.vh.audio.context ? Module.vh.audio.context.state : "none")';
  let scene = '';
  for (let i = 0; i < 200 && scene !== 'Main Menu'; i++) {
    await pause(50);
    scene = await read('window.vardelhold ? window.vardelhold.scene() : ""');
  }
  check(scene === 'Main Menu', 'the main menu comes up');
  // The title's sound was asked for; the page has not been touched. The
  // sounds are made once the first whole picture is up, a moment after the
  // scene is named: waited for, not read at once.
  let sounds = '';
  for (let i = 0; i < 100 && !sounds.includes('airplane'); i++) {
    sounds = await read('window.vardelhold.sounds().join(",")');
    if (!sounds.includes('airplane')) await pause(50);
  }
  check(sounds.includes('airplane'), `the main menu asks for its sound (${sounds})`);
  check(await read('navigator.userActivation.hasBeenActive') === false, 'nothing has touched the page yet');
  const before = await read(audio);
  check(before === 'suspended', `before the first touch the sound is held (${before})`);

  // The first touch, on an empty part of the menu.
  const at = await read('JSON.stringify(window.vardelhold.pageOf(60, 560))');
  const { x, y } = JSON.parse(at);
  await page.touchscreen.tap(x, y);
  let after = '';
  for (let i = 0; i < 60 && after !== 'running'; i++) {
    await pause(50);
    after = await read(audio);
  }
  check(after === 'running', `from the first touch on the sound runs (${after})`);
  check(await read('window.vardelhold.scene()') === 'Main Menu', 'the touch on nothing leaves the main menu as it was');
  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
