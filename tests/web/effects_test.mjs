// The effects in the browser build, on a phone held sideways with real
// touch: a right call on a passenger at the arch shows its points rising in
// gold beside the stage's combo label over the arch, a wrong one "−50" in red
// there, and asks the phone to vibrate. Screenshots go to the test's own temporary folder.
//   node effects_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, touch, until, touchObject, state, sceneBecomes, launchBrowser, phone,
         workFolder, pause, errorsOf } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();
const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  // Headless Chromium has no vibrator: what the page asks of it is written down.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', { configurable: true, value: (p) => { window.buzzes.push(p); return true; } });
  });
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${server.address().port}/?seed=2026`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  await pause(1500);

  // Story, a new game, China's walkthrough with the tutorial skipped.
  await touch(page, 512, 245);
  check(await sceneBecomes(page, 'Select Game'), 'STORY');
  await touch(page, 512, 270);
  check(await sceneBecomes(page, 'Character Selection'), 'NEW GAME');
  await pause(800);
  await touch(page, 400, 200);
  await page.keyboard.type('Fenwick');
  await touch(page, 914, 545);
  check(await sceneBecomes(page, 'Country Selection'), 'an officer and a name');
  check(await touchObject(page, 'btn_goTutorial') && await sceneBecomes(page, 'Tutorial_1'), 'China\'s tutorial');
  check(await touchObject(page, 'skip_tut1') && await sceneBecomes(page, 'Illegal_Items'), 'skipped');
  check(await touchObject(page, 'btnGo') && await sceneBecomes(page, 'China_Walkthrough'), 'the walkthrough');

  // Pixels of a colour in a stage box, read from the canvas the page draws on.
  const ink = (rgb, box, skip) => page.evaluate((c, b, s) => {
    const canvas = document.getElementById('stage'), v = Module.vh.view;
    const x0 = Math.round(v.x + b.x0 * v.scale), y0 = Math.round(v.y + b.y0 * v.scale);
    const w = Math.round((b.x1 - b.x0) * v.scale), h = Math.round((b.y1 - b.y0) * v.scale);
    const data = canvas.getContext('2d').getImageData(x0, y0, w, h).data;
    let n = 0;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const sx = b.x0 + x / v.scale, sy = b.y0 + y / v.scale;
        if (s && sx >= s.x0 && sx < s.x1 && sy >= s.y0 && sy < s.y1) continue;
        const i = 4 * (y * w + x);
        if (Math.abs(data[i] - c[0]) < 30 && Math.abs(data[i + 1] - c[1]) < 30 && Math.abs(data[i + 2] - c[2]) < 30) n++;
      }
    }
    return n;
  }, rgb, box, skip);

  // A passenger of this kind standing at the arch, and where the game marks its judgement.
  const atArch = (kind) => until(page, (k) => {
    const kinds = Array.isArray(k) ? k : [k];
    const p = window.vardelhold.objects().find((o) => kinds.some((x) => o.class.startsWith(x)) && o.x === 512 && o.tappable);
    return p ? { id: p.id, kind: p.class, cx: p.cx, cy: p.cy, cueY: p.cy - p.height / 2 + 60 } : false;
  }, kind, 60000);
  // The stage's combo label over the arch, while it shows.
  const comboShown = () => page.evaluate(() => {
    const o = window.vardelhold.objects().find((x) => x.name === 'c1_combo');
    return o ? { x0: o.cx - o.width / 2, x1: o.cx + o.width / 2, y0: o.cy - o.height / 2, y1: o.cy + o.height / 2 } : null;
  });
  // Where the points rise: from the mark's height, beside the stage's own
  // "+N!" combo label (220 px wide, centred over the arch), clear of it.
  const pointsBox = (p) => ({ x0: p.cx + 110, x1: p.cx + 260, y0: p.cueY - 150, y1: p.cueY - 35 });
  const most = async (rgb, box) => {
    let n = 0;
    for (let i = 0; i < 6; i++) {
      n = Math.max(n, await ink(rgb, box));
      await pause(60);
    }
    return n;
  };
  const gold = [0xf7, 0xc9, 0x48], red = [0xe0, 0x48, 0x48];

  const right = await atArch('Illegal1_');
  check(right !== null, 'an illegal passenger stands at the arch');
  const goldBefore = await ink(gold, pointsBox(right));
  await touch(page, right.cx, right.cy);
  const goldAfter = await most(gold, pointsBox(right));
  const shownCombo = await comboShown();
  check(shownCombo !== null && shownCombo.x1 <= pointsBox(right).x0,
        `the combo label shows, left of where the points rise (${JSON.stringify(shownCombo)})`);
  await page.screenshot({ path: path.join(work, 'points_right.png') });
  check(goldAfter > goldBefore + 150, `the points rise in gold beside the combo label (${goldBefore} then ${goldAfter} pixels)`);
  check(Number(await state(page, 'score')) > 0, 'the call scored');
  check((await page.evaluate(() => window.buzzes.length)) === 0, 'a right call does not buzz');

  // Illegal passengers that come first are touched too, so none walks by
  // and costs a life while the test waits for a legal one.
  let wrong = null;
  for (let tries = 0; tries < 30 && wrong === null; tries++) {
    const next = await atArch(['Legal1_', 'Illegal1_']);
    if (next === null) break;
    if (next.kind.startsWith('Legal1_')) {
      wrong = next;
    } else {
      await touch(page, next.cx, next.cy);
      await until(page, (id) => !window.vardelhold.objects().some((o) => o.id === id && o.x === 512), next.id, 10000);
    }
  }
  check(wrong !== null, 'a legal passenger stands at the arch');
  const redBefore = await ink(red, pointsBox(wrong));
  const buzzedBefore = await page.evaluate(() => window.buzzes.length);  // an illegal passenger let by is a mistake too
  await touch(page, wrong.cx, wrong.cy);
  const redAfter = await most(red, pointsBox(wrong));
  await page.screenshot({ path: path.join(work, 'points_wrong.png') });
  check(redAfter > redBefore + 150, `the points lost show in red beside the combo label (${redBefore} then ${redAfter} pixels)`);
  const buzzes = (await page.evaluate(() => window.buzzes)).slice(buzzedBefore);
  check(buzzes.length === 1 && buzzes[0] > 0, `the mistake buzzes the phone once (${JSON.stringify(buzzes)})`);

  // The player's wish for less motion reaches the game.
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  check(await page.evaluate(() => Module.vh.reduceMotion()) === 1, 'prefers-reduced-motion: reduce is seen');

  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${work}`);
process.exit(failures.length === 0 ? 0 : 1);
