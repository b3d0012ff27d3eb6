// Before the module is there the page shows its own first picture: the
// menu's concourse and title, and a bar that grows as the module's bytes
// arrive. The host here holds index.wasm back and lets it out in parts the
// test chooses; the bar follows each part, the game does not start before
// the last, and the game's canvas takes over at its first whole picture.
//   node first_picture_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, finish, launchBrowser, phone, workFolder, sceneBecomes, until } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-first-picture-');
const wasm = fs.readFileSync(path.join(site, 'index.wasm'));
// The module's answers in flight: each gets the bytes up to `allowed` as it rises.
const held = new Set();
let allowed = 0;
const letOut = (bytes) => {
  allowed = Math.min(wasm.length, bytes);
  for (const h of held) h.feed();
};
const server = await serve(site, null, (url, res) => {
  if (url !== '/index.wasm') return false;
  res.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': wasm.length });
  const h = { sent: 0 };
  h.feed = () => {
    if (allowed > h.sent) {
      res.write(wasm.subarray(h.sent, allowed));
      h.sent = allowed;
    }
    if (h.sent === wasm.length) {
      res.end();
      held.delete(h);
    }
  };
  held.add(h);
  h.feed();
  return true;
});
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  // Whether the page's first picture is up at each of the game's marks
  // (its first picture of a scene, its first whole one), and when it left.
  await page.evaluateOnNewDocument(() => {
    window.firstAtMarks = [];
    const mark = performance.mark.bind(performance);
    performance.mark = (name, ...rest) => {
      window.firstAtMarks.push({ name, up: document.getElementById('first') !== null });
      return mark(name, ...rest);
    };
    new MutationObserver((_, observer) => {
      if (document.readyState !== 'loading' && !document.getElementById('first')) {
        window.firstPictureGone = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true });
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'domcontentloaded' });

  const shown = () => page.evaluate(() => {
    const first = document.getElementById('first');
    const bar = document.getElementById('first-bar'), fill = document.getElementById('first-fill');
    if (!first || !bar || !fill) return null;
    const box = (e) => { const r = e.getBoundingClientRect(); return { w: r.width, h: r.height }; };
    const art = [...first.querySelectorAll('svg > svg')].map((s) => box(s));
    return { share: box(fill).w / Math.max(1, box(bar).w), bar: box(bar), art,
             running: typeof Module !== 'undefined' && Module.calledRun === true,
             scene: window.vardelhold ? window.vardelhold.scene() : '' };
  });
  const grows = (above) => until(page, (a) => {
    const bar = document.getElementById('first-bar'), fill = document.getElementById('first-fill');
    const share = fill.getBoundingClientRect().width / Math.max(1, bar.getBoundingClientRect().width);
    return share > a + 0.01 ? share : false;
  }, above, 15000);

  // Nothing of the module yet: the title on the screen, the bar there, the game not running.
  const before = await until(page, () => document.getElementById('first-bar') !== null, null, 10000) && await shown();
  check(before !== null, 'the page shows its first picture while the module is held back');
  if (before) {
    check(before.art.length === 4 && before.art.every((a) => a.w > 10 && a.h > 10),
          `the concourse, the panel and both halves of the title are drawn (${JSON.stringify(before.art)})`);
    check(before.bar.w > 100 && before.bar.h > 4, `the bar is on the screen (${JSON.stringify(before.bar)})`);
    check(before.share < 0.5 && !before.running, `with no module the bar is short and the game not running (${before.share.toFixed(3)})`);
    await page.screenshot({ path: path.join(work, 'first-picture.png') });
  }

  // The module in parts: the bar grows with each, the game waits for the last.
  let share = before ? before.share : 0;
  for (const part of [0.3, 0.6, 0.9]) {
    letOut(Math.floor(wasm.length * part));
    const now = await grows(share);
    const still = await shown();
    check(now !== null && still !== null && !still.running && still.scene === '',
          `with ${part * 100}% of index.wasm sent the bar grows (${share.toFixed(3)} to ${now === null ? 'no change' : now.toFixed(3)}) and the game has not started`);
    if (now !== null) share = now;
  }

  letOut(wasm.length);
  check(await sceneBecomes(page, 'Main Menu', 30000), 'with the whole module the game reaches the main menu');
  const handover = await until(page, () => {
    const mark = performance.getEntriesByName('vardelhold first complete frame: Main Menu')[0];
    return window.firstPictureGone !== undefined && mark ? { gone: window.firstPictureGone, whole: mark.startTime, marks: window.firstAtMarks } : false;
  }, null, 20000);
  const whole = handover ? handover.marks.findIndex((m) => m.name === 'vardelhold first complete frame: Main Menu') : -1;
  check(handover !== null && whole >= 0 && handover.marks.slice(0, whole + 1).every((m) => m.up) &&
        handover.marks.slice(whole + 1).every((m) => !m.up) && handover.gone >= handover.whole,
        `the page's picture stays up until the game's first whole picture and leaves with it (${JSON.stringify(handover)})`);
} finally {
  await finish(browser, server, work);
}
