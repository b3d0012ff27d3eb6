// The browser build's benchmarks, in Debian's chromium as a phone held
// sideways, the site served compressed as a static host would
// (static_host.mjs). Writes its figures as JSON for vardelhold-bench
// --figures: a map from benchmark name to {"ms": ...}, {"counters": {...}}
// or {"skipped": true, "reason": ...}.
//   node bench/web/web_bench.mjs SITE OUT.json [--minutes M] [--only a,b]
// --minutes is the length of the memory run (10 by default; its baseline is
// taken at a fifth of it, minute 2 of 10). --visits is how many first
// visits the first picture is timed on (5). --lighthouse-runs is how many
// Lighthouse runs its figures are the medians of (3). --only runs some of
// first_frame, transfer, boss, memory, long_tasks, lighthouse.
import fs from 'node:fs';
import path from 'node:path';
import { chromium, launchBrowser, phone, workFolder, until, touch, touchObject, sceneBecomes, state, pause }
  from '../../tests/web/browser_kit.mjs';
import { serveCompressed } from './static_host.mjs';
import { lighthouseBin, lighthouseFigures } from './lighthouse_run.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args.splice(i, 2)[1] : fallback;
};
const minutes = Number(option('--minutes', '10'));
// First visits timed for the first picture; the figure is their median.
const firstVisits = Number(option('--visits', '5'));
const lighthouseRuns = Number(option('--lighthouse-runs', '3'));
const only = option('--only', 'first_frame,transfer,boss,memory,long_tasks,lighthouse').split(',');
const [siteArg, outArg] = args;
if (!siteArg || !outArg || !(minutes > 0) || !(firstVisits >= 1) || !(lighthouseRuns >= 1)) {
  console.error('usage: web_bench.mjs SITE OUT.json [--minutes M] [--visits N] [--lighthouse-runs N]' +
                ' [--only first_frame,transfer,boss,memory,long_tasks,lighthouse]');
  process.exit(2);
}
const site = path.resolve(siteArg);
const figures = {};

// Every benchmark by the names its figures go by (the budget rows know them).
const names = {
  first_frame: ['BM_Web/first_menu_frame/cpu4x', 'BM_Web/warm_menu_frame/cpu4x'],
  transfer: ['BM_Web/first_visit_transfer/compressed'],
  boss: ['BM_Web/boss_frame_work/Boss3', 'BM_Web/boss_frame_work_cpu4x/Boss3'],
  memory: ['BM_Web/arcade_memory_growth/after_gc'],
  long_tasks: ['BM_Web/after_first_picture/cpu4x'],
  lighthouse: ['BM_Web/lighthouse/mobile'],
};
function skip(which, reason) {
  for (const n of names[which]) figures[n] = { skipped: true, reason };
  console.log(`${which}: not measured: ${reason}`);
}
function write() {
  fs.writeFileSync(outArg, JSON.stringify(figures, null, 2) + '\n');
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
// Bytes sent in decimal units, as the budgets count them (1 MB is 1000 kB of
// 1000 bytes); memory in binary ones (MiB, as the heap reports it).
const mb = (bytes) => bytes / (1024 * 1024);
const sentMb = (bytes) => bytes / (1000 * 1000);

// A fresh browser with its own new profile (a first visit: no cache, no
// service worker), a phone-sized page in it, its CDP session, optionally
// the CPU slowed.
async function freshPage(host, cpuRate) {
  const work = workFolder('vardelhold-webbench-');
  const browser = await launchBrowser(work);
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  if (cpuRate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
  const url = `http://127.0.0.1:${host.server.address().port}/`;
  return { work, browser, page, cdp, url, errors,
           close: async () => { await browser.close(); fs.rmSync(work, { recursive: true, force: true }); } };
}

// ms from the navigation's start to the page's first picture of the scene
// with all its art drawn (the page's own performance mark), or null.
async function firstFrameMs(page, scene, timeout = 30000) {
  return until(page, (n) => {
    const m = performance.getEntriesByName('vardelhold first complete frame: ' + n)[0];
    return m ? m.startTime : false;
  }, scene, timeout);
}

// 1. The first Main Menu picture on a slow phone: cold (fresh profile) and warm (the second visit).
async function firstFrame(host) {
  const cold = [], warm = [], partial = [];
  for (let run = 0; run < firstVisits; run++) {
    const b = await freshPage(host, 4);
    try {
      await b.page.goto(b.url, { waitUntil: 'domcontentloaded' });
      const ms = await firstFrameMs(b.page, 'Main Menu');
      if (ms === null) throw new Error('no complete Main Menu picture within 30 s');
      cold.push(ms);
      partial.push(await b.page.evaluate(() => performance.getEntriesByName('vardelhold first frame: Main Menu')[0].startTime));
      // The second visit: the service worker in charge and the browser's caches warm.
      await b.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                                   { timeout: 20000 });
      await b.page.goto(b.url, { waitUntil: 'domcontentloaded' });
      const again = await firstFrameMs(b.page, 'Main Menu');
      if (again !== null) warm.push(again);
    } finally {
      await b.close();
    }
  }
  cold.sort((a, b) => a - b);
  warm.sort((a, b) => a - b);
  const median = (l) => l[Math.floor(l.length / 2)];
  figures['BM_Web/first_menu_frame/cpu4x'] = {
    ms: median(cold),
    counters: { worst_ms: cold[cold.length - 1], best_ms: cold[0], first_picture_any_art_ms: median(partial.sort((a, b) => a - b)), runs: cold.length },
  };
  figures['BM_Web/warm_menu_frame/cpu4x'] = warm.length
    ? { ms: median(warm), counters: { worst_ms: warm[warm.length - 1], runs: warm.length } }
    : { skipped: true, reason: 'the second visit never drew its main menu' };
  console.log(`first Main Menu frame, CPU 4x slower: median ${median(cold).toFixed(0)} ms of ${cold.map((x) => x.toFixed(0)).join(', ')}` +
              ` (some art still loading: ${partial.map((x) => x.toFixed(0)).join(', ')}); warm ${warm.map((x) => x.toFixed(0)).join(', ')} ms`);
}

// 3. What the first visit transfers: every response the host sent, the
// service worker's own fetches included, from the first request until the
// page has stood on its main menu with nothing fetched for 2 s.
async function transfer(host) {
  host.sent.bytes = 0;
  host.sent.responses = 0;
  host.sent.byFile.clear();
  const b = await freshPage(host, 1);
  try {
    let pageBytes = 0;
    await b.cdp.send('Network.enable');
    b.cdp.on('Network.loadingFinished', (e) => { pageBytes += e.encodedDataLength; });
    await b.page.goto(b.url, { waitUntil: 'load' });
    if (!(await sceneBecomes(b.page, 'Main Menu', 30000))) throw new Error('the main menu never came');
    await b.page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                                 { timeout: 20000 });
    for (let quiet = 0, last = -1; quiet < 4;) {
      await pause(500);
      quiet = host.sent.responses === last ? quiet + 1 : 0;
      last = host.sent.responses;
    }
    const files = [...host.sent.byFile].sort((x, y) => y[1] - x[1]);
    figures['BM_Web/first_visit_transfer/compressed'] = {
      counters: { transfer_MB: sentMb(host.sent.bytes), responses: host.sent.responses, page_seen_MB: sentMb(pageBytes) },
    };
    console.log(`first visit: ${sentMb(host.sent.bytes).toFixed(3)} MB in ${host.sent.responses} responses` +
                ` (the page itself saw ${sentMb(pageBytes).toFixed(3)} MB): ` +
                files.map(([f, n]) => `${f} ${(n / 1000).toFixed(0)} kB`).join(', '));
  } finally {
    await b.close();
  }
}

// 5. The page's main thread after the first picture on a slow phone, while
// the sounds are made and the title plays: every long task (over 50 ms, a
// PerformanceObserver from the page's start), their total blocking time
// (what each takes past 50 ms), and how long a tap waits for the page to
// take it (Event Timing: from the touch to its handler), the player
// touching an empty corner of the main menu every 200 ms. From the first
// picture until 8 s after it, and at least until every sound is made.
async function longTasks(host) {
  const b = await freshPage(host, 4);
  try {
    await b.page.evaluateOnNewDocument(() => {
      window.vhLongTasks = [];
      window.vhTaps = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.vhLongTasks.push({ start: e.startTime, ms: e.duration });
      }).observe({ type: 'longtask', buffered: true });
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) {
          if (/^(pointer|touch)/.test(e.name)) window.vhTaps.push({ start: e.startTime, wait: e.processingStart - e.startTime });
        }
      }).observe({ type: 'event', durationThreshold: 16, buffered: true });
    });
    await b.page.goto(b.url, { waitUntil: 'domcontentloaded' });
    const first = await until(b.page, () => {
      const m = performance.getEntriesByName('vardelhold first frame: Main Menu')[0];
      return m ? m.startTime : false;
    }, null, 60000);
    if (first === null) throw new Error('no Main Menu picture within 60 s');
    const corner = await b.page.evaluate(() => window.vardelhold.pageOf(60, 560));
    let made = 0, now = first;  // sounds made, page time
    for (const giveUp = Date.now() + 120000; Date.now() < giveUp;) {
      await b.page.touchscreen.tap(corner.x, corner.y);
      await pause(200);
      let all;
      ({ made, all, now } = await b.page.evaluate(() => ({ made: Module.vh.audio.names.filter(Boolean).length,
                                                          all: Module.vh.audio.count, now: performance.now() })));
      if (now - first >= 8000 && all > 0 && made === all) break;
    }
    await pause(300);  // the last entries come in
    const { tasks, taps, scene, sounds } = await b.page.evaluate(() => ({ tasks: window.vhLongTasks, taps: window.vhTaps,
      scene: window.vardelhold.scene(), sounds: Module.vh.audio.names.filter(Boolean).length }));
    if (scene !== 'Main Menu') throw new Error(`the taps on an empty corner left the main menu (${scene})`);
    const after = tasks.filter((t) => t.start >= first);
    const blocking = after.reduce((a, t) => a + Math.max(0, t.ms - 50), 0);
    const waits = taps.filter((t) => t.start >= first).map((t) => t.wait);
    figures['BM_Web/after_first_picture/cpu4x'] = {
      counters: { longest_task_ms: Math.max(0, ...after.map((t) => t.ms)), long_tasks: after.length,
                  total_blocking_ms: blocking, tap_wait_worst_ms: Math.max(0, ...waits), touch_events_timed: waits.length,
                  long_tasks_before: tasks.filter((t) => t.start < first).length, first_picture_ms: first,
                  window_ms: now - first, sounds_made: sounds },
    };
    console.log(`after the first picture (${first.toFixed(0)} ms), CPU 4x slower, ${((now - first) / 1000).toFixed(1)} s with ${sounds} sounds made: ` +
                `${after.length} long tasks (${after.map((t) => t.ms.toFixed(0)).join(', ') || 'none'} ms), total blocking ${blocking.toFixed(0)} ms; ` +
                `${waits.length} touch events over 16 ms, the longest wait for the page ${Math.max(0, ...waits).toFixed(1)} ms`);
    if (b.errors.length) console.log(`page errors: ${b.errors.join(' | ')}`);
  } finally {
    await b.close();
  }
}

// Into an arcade run from the main menu: an officer, a name, NEXT.
async function intoArcade(page, name) {
  if (!(await touchObject(page, 'btn_arcade'))) return false;
  if (!(await sceneBecomes(page, 'Character Selection'))) return false;
  if (!(await touchObject(page, 'btn_officer1'))) return false;
  await page.keyboard.type(name);
  if (!(await touchObject(page, 'btn_next'))) return false;
  return sceneBecomes(page, 'Arcade');
}

const bombsUp = (page) => page.evaluate(() => {
  const seen = window.vardelhold.objects();
  return { at: performance.now(), bombs: seen.filter((o) => o.class === 'Bomb').length,
           list: seen.filter((o) => o.class === 'Bomb')
             .map((o) => ({ id: o.id, tappable: o.tappable, ...window.vardelhold.pageOf(o.cx, o.cy) })) };
});

// A walkthrough played to its results by touch: every illegal passenger
// touched while it stands at the arch. The results' GO if it was cleared.
async function playWalkthrough(page) {
  for (;;) {
    const next = await until(page, () => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: true };
      const p = seen.find((o) => o.class.startsWith('Illegal') && o.x === 512 && o.tappable);
      return p ? { id: p.id, cx: p.cx, cy: p.cy } : false;
    }, null, 60000);
    if (next === null) return false;
    if (next.done) break;
    await touch(page, next.cx, next.cy);
    await until(page, (id) => !window.vardelhold.objects().some((o) => o.id === id && o.x === 512), next.id, 10000);
  }
  return touchObject(page, 'go', 5000);
}

// 2. Frames of the busiest boss fight, Boss 3, at its busiest. It comes as
// the fifth game of an arcade run: the bench has the arcade draw
// walkthroughs (going to the arcade's help and back draws again) and plays
// four of them by touch, then the fight. There it never touches the boss,
// and touches each bomb only late in its fuse, so the bombs stay up as long
// as they can without the run ending. Timed is each animation frame's work
// in the page (the game frames due and the drawing, web_runtime.cpp), for
// the frames that ran a game frame or drew while at least 8 bombs (or the
// most the fight had, if fewer) were up.
async function boss(host) {
  const b = await freshPage(host, 1);
  try {
    await b.page.goto(b.url, { waitUntil: 'load' });
    if (!(await sceneBecomes(b.page, 'Main Menu', 30000))) throw new Error('the main menu never came');
    if (!(await intoArcade(b.page, 'Bench'))) throw new Error('the arcade screen never came');
    for (let game = 1; game <= 4; game++) {
      for (let tries = 0; !['1', '5', '9'].includes(await state(b.page, 'rand')); tries++) {
        if (tries > 200) throw new Error('the arcade never drew a walkthrough');
        if (!(await touchObject(b.page, 'btn_help')) || !(await sceneBecomes(b.page, 'Illegal_Items_Arcade'))) throw new Error('no arcade help');
        if (!(await touchObject(b.page, 'btnGo')) || !(await sceneBecomes(b.page, 'Arcade'))) throw new Error('no way back from the help');
      }
      if (!(await touchObject(b.page, 'arcade_btnGo'))) throw new Error('no GO on the arcade screen');
      if (!(await playWalkthrough(b.page))) throw new Error(`arcade game ${game} was not cleared`);
      if (!(await sceneBecomes(b.page, 'Arcade'))) throw new Error(`no arcade screen after game ${game}`);
    }
    if (!(await touchObject(b.page, 'arcade_btnGo')) || !(await sceneBecomes(b.page, 'Boss3'))) throw new Error('Boss 3 did not start');
    const fuseMs = 5000, touchAfterMs = 3000;  // Boss 3's fuse is 5 s; slowed, the bench itself is slower
    const firstSeen = new Map();
    const samples = [];  // bombs up at page times
    let since = (await b.page.evaluate(() => window.vardelhold.frames(0))).next;
    const frames = [];
    // The CPU is slowed 4x for one and a half seconds in every four and a
    // half, so one fight gives both figures; frames within 100 ms of a
    // change count for neither.
    const slowed = [];  // [from, to) page times with the CPU slowed
    let slow = false, switchedAt = Date.now();
    const giveUp = Date.now() + 180000;
    while (Date.now() < giveUp) {
      if (Date.now() - switchedAt >= (slow ? 1500 : 3000)) {
        slow = !slow;
        switchedAt = Date.now();
        await b.cdp.send('Emulation.setCPUThrottlingRate', { rate: slow ? 4 : 1 });
        const at = await b.page.evaluate(() => performance.now());
        if (slow) slowed.push([at, Infinity]);
        else slowed[slowed.length - 1][1] = at;
      }
      if (await b.page.evaluate(() => window.vardelhold.objects().some((o) => o.class === 'homebtn'))) break;
      const s = await bombsUp(b.page);
      samples.push(s);
      for (const bomb of s.list) {
        if (!firstSeen.has(bomb.id)) firstSeen.set(bomb.id, s.at);
        const age = s.at - firstSeen.get(bomb.id);
        // A bomb under the boss or another bomb burns on; it is touched once it is clear.
        if (bomb.tappable && age >= touchAfterMs && age < fuseMs) {
          await b.page.touchscreen.tap(bomb.x, bomb.y);
          firstSeen.set(bomb.id, Infinity);
        }
      }
      const got = await b.page.evaluate((n) => window.vardelhold.frames(n), since);
      since = got.next;
      frames.push(...got.list);
      await pause(50);
    }
    await b.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const lives = await state(b.page, 'lives');
    const most = Math.max(...samples.map((s) => s.bombs));
    const least = Math.min(8, most);
    const near = (t) => slowed.some(([from, to]) => Math.abs(t - from) < 100 || Math.abs(t - to) < 100);
    const isSlowed = (t) => slowed.some(([from, to]) => t >= from && t < to);
    const summary = (list) => {
      const sorted = list.map((f) => f.ms).sort((x, y) => x - y);
      const mean = sorted.reduce((a, x) => a + x, 0) / Math.max(1, sorted.length);
      return { p99_ms: percentile(sorted, 99), worst_ms: sorted[sorted.length - 1], mean_ms: mean, frames: sorted.length };
    };
    const worked = frames.filter((f) => (f.ran > 0 || f.drew) && !near(f.start));
    // A frame counts when the samples either side of it both saw that many bombs.
    const busy = worked.filter((f) => {
      const before = samples.findLast((s) => s.at <= f.start), after = samples.find((s) => s.at > f.start);
      return before && after && before.bombs >= least && after.bombs >= least;
    });
    const fast = summary(busy.filter((f) => !isSlowed(f.start))), slower = summary(busy.filter((f) => isSlowed(f.start)));
    const fight = summary(worked.filter((f) => !isSlowed(f.start)));
    if (fast.frames === 0) throw new Error(`no frame was seen with ${least} bombs up`);
    figures['BM_Web/boss_frame_work/Boss3'] = {
      ms: fast.mean_ms,
      counters: { ...fast, bombs_at_least: least, bombs_most: most, lives_left: Number(lives), fight_frames: fight.frames, fight_p99_ms: fight.p99_ms,
                  fight_worst_ms: fight.worst_ms },
    };
    figures['BM_Web/boss_frame_work_cpu4x/Boss3'] = slower.frames
      ? { ms: slower.mean_ms, counters: { ...slower, bombs_at_least: least } }
      : { skipped: true, reason: 'no busy frame while the CPU was slowed' };
    const line = (x) => !x.frames ? 'no frames' : `${x.frames} frames, p99 ${x.p99_ms.toFixed(2)} ms, worst ${x.worst_ms.toFixed(2)} ms, mean ${x.mean_ms.toFixed(2)} ms`;
    console.log(`Boss 3 with ${least} or more bombs up (${most} at most; ${lives} lives left): ${line(fast)}; with the CPU slowed 4x: ${line(slower)};` +
                ` the whole fight (not slowed): ${line(fight)}`);
    if (b.errors.length) console.log(`page errors: ${b.errors.join(' | ')}`);
  } finally {
    await b.close();
  }
}

// One step of the arcade bot: whatever the screen, it plays on. In a game
// it touches what the game put on screen (sprites have no layout name:
// passengers, bags, trays, the boss, bombs, runes), now and then drags one
// somewhere; at the results GO, else HOME and a new run.
async function botStep(page, cdp, random) {
  const scene = await page.evaluate(() => window.vardelhold.scene());
  if (scene === 'Main Menu') return void await intoArcade(page, 'Memo');
  if (scene === 'Arcade') return void await touchObject(page, 'arcade_btnGo', 3000);
  const seen = await page.evaluate(() => window.vardelhold.objects());
  const results = seen.find((o) => o.class === 'go' && o.tappable) || seen.find((o) => o.class === 'homebtn' && o.tappable);
  if (results) return void await touch(page, results.cx, results.cy);
  const sprites = seen.filter((o) => o.name === '' && o.tappable);
  if (sprites.length === 0) {
    // Off the arcade's way (the high scores after HOME): back to the main menu.
    const home = seen.find((o) => /home/i.test(o.name) && o.tappable);
    if (home && !/_(Walkthrough|Conveyor|Handheld)$|^Boss\d?$/.test(scene)) await touch(page, home.cx, home.cy);
    return;
  }
  const o = sprites[Math.floor(random() * sprites.length)];
  if (random() < 0.25) {
    const from = await page.evaluate((x, y) => window.vardelhold.pageOf(x, y), o.cx, o.cy);
    const to = await page.evaluate((x, y) => window.vardelhold.pageOf(x, y), 100 + random() * 824, 100 + random() * 400);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
    for (let i = 1; i <= 4; i++) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
        touchPoints: [{ x: from.x + ((to.x - from.x) * i) / 4, y: from.y + ((to.y - from.y) * i) / 4, id: 1 }] });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await touch(page, o.cx, o.cy);
  }
}

// 4. Memory over arcade play by the touch bot: the JS heap and the wasm
// memory, each after a forced garbage collection, at a fifth of the run and
// at its end; sampled without collecting every 30 s on the way.
async function memory(host) {
  const b = await freshPage(host, 1);
  try {
    await b.page.goto(b.url, { waitUntil: 'load' });
    if (!(await sceneBecomes(b.page, 'Main Menu', 30000))) throw new Error('the main menu never came');
    let seed = 12345;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    const measure = async (collect) => {
      if (collect) await b.cdp.send('HeapProfiler.collectGarbage');
      const heap = await b.cdp.send('Runtime.getHeapUsage');
      const wasm = await b.page.evaluate(() => HEAP8.buffer.byteLength);
      return { js: heap.usedSize, wasm, total: heap.usedSize + wasm };
    };
    const start = Date.now(), length = minutes * 60000;
    let baseline = null, lastSample = start, peak = 0, games = 0, lastScene = '';
    const trace = [];
    while (Date.now() - start < length) {
      await botStep(b.page, b.cdp, random);
      const scene = await b.page.evaluate(() => window.vardelhold.scene());
      if (scene !== lastScene && /_(Walkthrough|Conveyor|Handheld)$|^Boss\d?$/.test(scene)) games++;
      lastScene = scene;
      if (baseline === null && Date.now() - start >= length / 5) {
        baseline = await measure(true);
        trace.push(`${((Date.now() - start) / 60000).toFixed(1)} min ${mb(baseline.total).toFixed(2)} MB (after GC)`);
      }
      if (Date.now() - lastSample >= 30000) {
        lastSample = Date.now();
        const m = await measure(false);
        peak = Math.max(peak, m.total);
        trace.push(`${((Date.now() - start) / 60000).toFixed(1)} min ${mb(m.total).toFixed(2)} MB`);
      }
      await pause(150 + random() * 250);
    }
    const end = await measure(true);
    peak = Math.max(peak, end.total);
    if (baseline === null) throw new Error('the run was too short for a baseline');
    figures['BM_Web/arcade_memory_growth/after_gc'] = {
      counters: { growth_MB: mb(end.total - baseline.total), js_growth_MB: mb(end.js - baseline.js),
                  wasm_growth_MB: mb(end.wasm - baseline.wasm), end_js_MB: mb(end.js), end_wasm_MB: mb(end.wasm),
                  peak_MB: mb(peak), minutes, games },
    };
    console.log(`arcade play for ${minutes} min (${games} games): JS heap ${mb(baseline.js).toFixed(2)} -> ${mb(end.js).toFixed(2)} MB,` +
                ` wasm ${mb(baseline.wasm).toFixed(2)} -> ${mb(end.wasm).toFixed(2)} MB, from a fifth of the run to its end, after GC;` +
                ` samples: ${trace.join('; ')}`);
    if (b.errors.length) console.log(`page errors: ${b.errors.join(' | ')}`);
  } finally {
    await b.close();
  }
}

// 5. The first visit as Lighthouse's phone sees it (lighthouse_run.mjs): the
// medians of its runs.
async function lighthouse(host) {
  if (!fs.existsSync(lighthouseBin)) throw new Error(`no Lighthouse at ${lighthouseBin} (npm ci in bench/web)`);
  const url = `http://127.0.0.1:${host.server.address().port}/`;
  const got = await lighthouseFigures(url, chromium, lighthouseRuns);
  figures['BM_Web/lighthouse/mobile'] = { counters: got.counters };
  const c = got.counters;
  console.log(`Lighthouse, phone, medians of ${c.runs}: first contentful paint ${c.first_contentful_paint_ms.toFixed(0)} ms,` +
              ` the live main menu's first picture ${c.first_picture_ms.toFixed(0)} ms (all its art ${c.live_menu_ms.toFixed(0)} ms),` +
              ` total blocking time ${c.total_blocking_time_ms.toFixed(0)} ms, ${c.long_tasks_after_picture} long tasks after` +
              ` the first picture (longest ${c.longest_task_after_picture_ms.toFixed(0)} ms),` +
              ` ${(c.transfer_before_picture_MB * 1000).toFixed(0)} kB in ${c.requests_before_picture} requests before it,` +
              ` accessibility ${c.accessibility.toFixed(2)}` +
              (got.failedAccessibility.length ? ` (failed: ${got.failedAccessibility.join(', ')})` : ''));
  console.log(`  each run: ${got.each.map((f) => `FCP ${f.first_contentful_paint_ms.toFixed(0)}, menu ${f.live_menu_ms.toFixed(0)},` +
              ` TBT ${f.total_blocking_time_ms.toFixed(0)}, longest after ${f.longest_task_after_picture_ms.toFixed(0)} ms`).join('; ')}`);
}

const runs = { first_frame: firstFrame, transfer, boss, memory, long_tasks: longTasks, lighthouse };
if (!fs.existsSync(path.join(site, 'index.wasm'))) {
  for (const which of only) skip(which, `no browser build in ${site}`);
} else if (!fs.existsSync(chromium)) {
  for (const which of only) skip(which, `no chromium at ${chromium}`);
} else {
  const host = await serveCompressed(site);
  try {
    for (const which of only) {
      if (!runs[which]) { console.error(`unknown benchmark ${which}`); process.exit(2); }
      try {
        await runs[which](host);
      } catch (e) {
        skip(which, String(e && e.message ? e.message : e));
      }
      write();
    }
  } finally {
    host.server.close();
  }
}
write();
process.exit(0);
