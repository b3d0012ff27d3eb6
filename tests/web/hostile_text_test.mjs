// Text that does not fit, in the browser as on the desktop, and touches the
// browser no longer lets the page cancel. A data file another program wrote
// (made here with python3's sqlite3) holds a saved game with the largest ID
// and a name of 10,240 letters, and a high-score table with such a name
// between two short ones. The saved games' cell and every name of the table
// are written in, cut to fit, never blank and never over their neighbours.
//   node hostile_text_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serveWithBlank, check, failures, touchObject, sceneBecomes, launchBrowser, phone, workFolder, errorsOf, until,
         seedStore, writeDataFile } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-hostile-text-');
const file = path.join(work, 'Vardelhold.db');
writeDataFile(file, [
  ["INSERT INTO users_progress VALUES (9223372036854775807, ?, 'officer1', 'china')", ['x'.repeat(10240)]],
  ...[['Ana', 900], ['y'.repeat(10240), 800], ['Ben', 700]].map((row) => ['INSERT INTO story_hscores (username, score) VALUES (?, ?)', row]),
]);

const server = await serveWithBlank(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(work);

// Pixels of the canvas in a box given in stage px that `kind` picks out:
// 'dark' (navy writing on a white row) or 'light' (white writing on navy).
const inkIn = (page, box, kind) => page.evaluate((b, k) => {
  const canvas = document.getElementById('stage');
  const v = Module.vh.view;
  const x = Math.round(v.x + b.x * v.scale), y = Math.round(v.y + b.y * v.scale);
  const w = Math.max(1, Math.round(b.w * v.scale)), h = Math.max(1, Math.round(b.h * v.scale));
  const data = canvas.getContext('2d').getImageData(x, y, w, h).data;
  const rows = new Array(h).fill(0);
  let n = 0;
  for (let i = 0; i < data.length; i += 4) {
    const luma = (data[i] * 3 + data[i + 1] * 6 + data[i + 2]) / 10;
    if (k === 'dark' ? luma < 110 : luma > 200) {
      n += 1;
      rows[Math.floor(i / 4 / w)] += 1;
    }
  }
  // The runs of inked rows, in stage px: where each line of text lies.
  const lines = [];
  rows.forEach((c, r) => {
    if (c === 0) return;
    const at = b.y + r / v.scale;
    if (lines.length && at - lines[lines.length - 1][1] <= 1.5 / v.scale + 0.01) lines[lines.length - 1][1] = at;
    else lines.push([at, at]);
  });
  return { n, lines };
}, box, kind);

try {
  await seedStore(browser, base + 'blank', [{ key: '/vardelhold/Vardelhold.db', bytes: [...fs.readFileSync(file)],
                                              timestamp: 'date', mode: 33206 }]);
  const page = await browser.newPage();
  const errors = errorsOf(page);
  await page.setViewport(phone);

  // Only what can be cancelled is cancelled: a touch the browser made
  // uncancellable is let be (it would only warn), a cancellable one is still stopped.
  await page.evaluateOnNewDocument(() => {
    window.cancelledUncancellable = 0;
    const prevent = Event.prototype.preventDefault;
    Event.prototype.preventDefault = function () {
      if (this.type.startsWith('touch') && !this.cancelable) window.cancelledUncancellable += 1;
      return prevent.call(this);
    };
  });
  await page.goto(base, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu is shown');
  const touches = await page.evaluate(() => {
    const canvas = document.getElementById('stage');
    const point = (id) => new Touch({ identifier: id, target: canvas, clientX: 100, clientY: 100 });
    const events = [new TouchEvent('touchstart', { cancelable: false, bubbles: true, touches: [point(7)] }),
                    new TouchEvent('touchend', { cancelable: false, bubbles: true, changedTouches: [point(7)] }),
                    new TouchEvent('touchmove', { cancelable: true, bubbles: true, touches: [point(8)] })];
    for (const e of events) canvas.dispatchEvent(e);
    return { tried: window.cancelledUncancellable, stopped: events[2].defaultPrevented };
  });
  check(touches.tried === 0, `no uncancellable touch is cancelled (${touches.tried} were)`);
  check(touches.stopped, 'a cancellable touch is still kept from scrolling the page');

  // The saved games: the huge name written up to its cell's edge, the largest ID beside it.
  check(await touchObject(page, 'btn_story') && await sceneBecomes(page, 'Select Game'), 'STORY');
  check(await touchObject(page, 'loadGame') && await sceneBecomes(page, 'Load Game'), 'LOAD GAME');
  const cells = await until(page, () => {
    const o = window.vardelhold.objects();
    const name = o.find((x) => x.text.length === 10240);
    const id = o.find((x) => x.text === '9223372036854775807');
    const officer = o.find((x) => x.text === 'officer1');
    return name && id && officer ? { name, id, officer } : false;
  });
  check(cells !== null, 'the saved game is listed');
  if (cells) {
    await new Promise((r) => setTimeout(r, 500));  // drawn
    await page.screenshot({ path: path.join(work, 'saved_games.png') });
    const c = cells.name;
    const inCell = await inkIn(page, { x: c.x, y: c.y, w: c.width, h: c.height }, 'dark');
    check(inCell.n > 200, `the huge name's cell is written in (${inCell.n} px of ink)`);
    const gapLeft = c.x + c.width + 1, gapRight = cells.officer.x - 1;
    const spill = await inkIn(page, { x: gapLeft, y: c.y, w: gapRight - gapLeft, h: c.height }, 'dark');
    check(spill.n === 0, `no writing past its cell (${spill.n} px)`);
    const id = cells.id;
    const idInk = await inkIn(page, { x: id.x + id.width - 6, y: id.y, w: 6, h: id.height }, 'dark');
    check(idInk.n === 0, 'the largest ID fits its column with room to spare');
  }

  // The story high scores: three names, one line each, beside their scores.
  check(await touchObject(page, 'loadgoBack_SG') && await sceneBecomes(page, 'Select Game'), 'BACK');
  check(await touchObject(page, 'SG_home_btn') && await sceneBecomes(page, 'Main Menu'), 'HOME');
  check(await touchObject(page, 'btn_highscore') && await touchObject(page, 'HS_Story') &&
        await sceneBecomes(page, 'Story_High Scores'), 'HIGH SCORES, STORY');
  const labels = await until(page, () => {
    const o = window.vardelhold.objects();
    const names = o.find((x) => x.name === 'story_names');
    const scores = o.find((x) => x.name === 'story_scores');
    return names && scores && names.text !== '' ? { names, scores } : false;
  });
  check(labels !== null, 'the table is filled');
  if (labels) {
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: path.join(work, 'high_scores.png') });
    const box = (o) => ({ x: o.x - o.width / 2, y: o.y, w: o.width, h: o.height });  // anchored at the top middle
    const names = await inkIn(page, box(labels.names), 'light');
    check(names.lines.length === 3, `every name is written, one line each (${names.lines.length} lines)`);
  }
  check(errors.length === 0, `no errors on the page${errors.length ? `: ${errors.join(' | ')}` : ''}`);
} finally {
  await browser.close();
  server.close();
  console.log(`     (screenshots in ${work})`);
}
if (failures.length) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
