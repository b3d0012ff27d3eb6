// The phone's keyboard over the name field: while the field has it and the
// visual viewport is smaller than the page, the stage moves so the field and
// NEXT lie in what is left of the screen, and comes back when it grows
// again. Headless Chromium has no on-screen keyboard; the visual viewport is
// shrunk the other way a phone shrinks it, by zooming the page in (CDP
// Emulation.setPageScaleFactor, as a pinch does): window.visualViewport
// reports the smaller size and fires its own resize, as it does for a keyboard.
// A page in full screen cannot be zoomed, so the test leaves the full screen
// the first touch asked for before it zooms.
//   node keyboard_room_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, finish, touchObject, sceneBecomes, launchBrowser, phone, workFolder, until, pause, errorsOf }
  from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();
const server = await serve(site);
const browser = await launchBrowser(work);

// The page rectangles of the name field and NEXT, the visual viewport's,
// and the canvas's.
const rects = (page) => page.evaluate(() => {
  const box = (name) => {
    const o = window.vardelhold.objects().find((x) => x.name === name);
    if (!o) return null;
    const a = window.vardelhold.pageOf(o.cx - o.width / 2, o.cy - o.height / 2);
    const b = window.vardelhold.pageOf(o.cx + o.width / 2, o.cy + o.height / 2);
    return { left: a.x, top: a.y, right: b.x, bottom: b.y };
  };
  const vv = window.visualViewport;
  const c = document.getElementById('stage').getBoundingClientRect();
  return { field: box('input_name'), next: box('btn_next'),
           view: { left: vv.offsetLeft, top: vv.offsetTop, right: vv.offsetLeft + vv.width, bottom: vv.offsetTop + vv.height },
           canvas: { left: c.left, top: c.top, right: c.right, bottom: c.bottom } };
});
const within = (r, v) => r !== null && r.left >= v.left - 0.5 && r.right <= v.right + 0.5 && r.top >= v.top - 0.5 && r.bottom <= v.bottom + 0.5;
const whole = (c) => Math.abs(c.left) < 0.5 && Math.abs(c.top) < 0.5 && Math.abs(c.right - phone.width) < 0.5 &&
                     Math.abs(c.bottom - phone.height) < 0.5;
const fmt = (r) => (r ? `${r.left.toFixed(0)},${r.top.toFixed(0)} to ${r.right.toFixed(0)},${r.bottom.toFixed(0)}` : 'none');

try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  const cdp = await page.createCDPSession();
  const shot = (name) => page.screenshot({ path: path.join(work, `${name}.png`) });
  const zoom = async (scale) => {
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: scale });
    return until(page, (s) => Math.abs(window.visualViewport.scale - s) < 0.01, scale, 5000);
  };
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu is shown');
  check(await touchObject(page, 'btn_story'), 'STORY');
  check(await sceneBecomes(page, 'Select Game'), 'Select Game');
  check(await touchObject(page, 'newGame'), 'NEW GAME');
  check(await sceneBecomes(page, 'Character Selection'), 'Character Selection');
  check(await until(page, () => document.activeElement === document.getElementById('typing'), null, 5000) !== null,
        'the name field has the keyboard');
  check(await touchObject(page, 'btn_officer1'), 'an officer (NEXT comes with it)');
  check(await until(page, () => window.vardelhold.objects().some((o) => o.name === 'btn_next'), null, 5000) !== null, 'NEXT is shown');
  await page.evaluate(() => (document.fullscreenElement ? document.exitFullscreen() : null));
  check(await until(page, () => document.fullscreenElement === null && innerWidth === 915, null, 5000) !== null, 'out of the full screen');
  const before = await rects(page);
  check(whole(before.canvas), `with the whole screen to itself the stage is where it was (${fmt(before.canvas)})`);

  // A keyboard taking a fifth of the height, and one taking three fifths, as a phone's sideways does.
  for (const scale of [1.25, 2.5]) {
    check(await zoom(scale) !== null, `the visual viewport shrunk ${scale} times`);
    const moved = await until(page, () => document.getElementById('stage').style.transform !== '', null, 5000);
    const r = await rects(page);
    check(moved !== null && within(r.field, r.view) && within(r.next, r.view),
          `in a visual viewport of ${fmt(r.view)}, the field (${fmt(r.field)}) and NEXT (${fmt(r.next)}) lie in it`);
    await shot(`keyboard-${scale}`);
    check(await zoom(1) !== null, 'the visual viewport whole again');
    const back = await until(page, () => document.getElementById('stage').style.transform === '', null, 5000);
    check(back !== null && whole((await rects(page)).canvas), `the keyboard gone, the stage is back (${fmt((await rects(page)).canvas)})`);
  }

  // Typed with the keyboard up, and NEXT touched where it moved to: once the
  // field is gone the stage is back, the viewport still small.
  check(await zoom(2.5) !== null, 'the visual viewport shrunk again');
  await until(page, () => document.getElementById('stage').style.transform !== '', null, 5000);
  await page.keyboard.type('Keys');
  await pause(200);
  const { next } = await rects(page);
  await page.touchscreen.tap((next.left + next.right) / 2, (next.top + next.bottom) / 2);
  check(await sceneBecomes(page, 'Country Selection', 10000), 'a touch on NEXT where it moved to sends the name');
  check(await until(page, () => document.getElementById('stage').style.transform === '', null, 5000) !== null &&
        whole((await rects(page)).canvas), 'without the field the stage stays where it was');
  check(errors.length === 0, `no errors on the console (${errors.join(' | ')})`);
} finally {
  await finish(browser, server, work);
}
