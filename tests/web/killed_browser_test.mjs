// A saved game, once made, is kept even if the browser dies right after:
// 30 starts on one profile with the CPU slowed 4x, each making a new saved
// game and killing every process of the browser (SIGKILL) 250 ms after the
// game logs the new game's row ID; every start must have every game made
// before it. Then three graceful quits the moment the row ID is logged, and
// the time from that line to the write reaching IndexedDB, measured at 4x
// and 1x CPU (reported, not held to a budget beyond 10 s).
//   node killed_browser_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, failures, sceneBecomes, launchBrowser, phone, workFolder, errorsOf, newSavedGame, holdsName,
         storedSoon, slowCpu, pause } from './browser_kit.mjs';

const KILLED_ROUNDS = 30, QUITS = 3, MEASURED = 5;
const KILL_AFTER_MS = 250;

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-killed-');
const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const started = Date.now();

// The game logs a new saved game's row ID as a line of digits alone, right
// after the insert: the save is made then, and the page is to keep it.
const isRowId = (text) => /^\d+$/.test(text.trim());

// In the page, before its scripts: when the row ID is logged, the time and
// the store's count of writes, then the time writesDone has risen with
// nothing left in flight (the save's write may be asked just before the
// line or at the end of its frame; no timer runs in between).
function watchSaves() {
  window.__saves = [];
  const log = console.log;
  console.log = function (...args) {
    const line = args.map(String).join(' ').trim();
    if (/^\d+$/.test(line)) {
      const s = window.vardelhold && window.vardelhold.storage ? window.vardelhold.storage() : null;
      const save = { at: performance.now(), from: s ? s.writesDone : null, doneAt: null, lastWriteMs: null };
      window.__saves.push(save);
      if (s) {
        const poll = setInterval(() => {
          const now = window.vardelhold.storage();
          if (now.writesDone > save.from && now.writing === 0) {
            save.doneAt = performance.now();
            save.lastWriteMs = now.lastWriteMs;
            clearInterval(poll);
          }
        }, 1);
      }
    }
    return log.apply(this, args);
  };
}

// A page of the game at this CPU rate, at its main menu; its row ID lines
// are gathered as they reach us.
async function openGame(browser, rate, errors, { measure = false } = {}) {
  const page = await browser.newPage();
  errors.push(errorsOf(page));  // filled as the page runs
  const rowIds = [];
  page.on('console', (m) => { if (isRowId(m.text())) rowIds.push({ text: m.text(), at: Date.now() }); });
  if (measure) await page.evaluateOnNewDocument(watchSaves);
  await page.setViewport(phone);
  await slowCpu(page, rate);
  await page.goto(base, { waitUntil: 'load' });
  const menu = await sceneBecomes(page, 'Main Menu', 60000);
  return { page, rowIds, menu };
}

// Waits for the row ID line after the first `seen`; null if none came.
async function rowIdAfter(rowIds, seen, timeout = 20000) {
  for (const end = Date.now() + timeout; Date.now() < end; await pause(5)) {
    if (rowIds.length > seen) return rowIds[seen];
  }
  return null;
}

// Every process of the browser at once, as a crash takes it, and waits for
// them to be gone so the next start finds the profile free.
async function kill(browser) {
  const proc = browser.process();
  const exited = proc.exitCode !== null || proc.signalCode !== null
    ? Promise.resolve() : new Promise((r) => proc.once('exit', r));
  try {
    process.kill(-proc.pid, 'SIGKILL');  // puppeteer starts it as its own process group
  } catch (_) {
    proc.kill('SIGKILL');
  }
  await exited;
  for (const end = Date.now() + 5000; Date.now() < end; await pause(20)) {
    try { process.kill(-proc.pid, 0); } catch (_) { break; }
  }
  await browser.disconnect().catch(() => {});
}

const kept = [];      // names of the games made and, so far, found again
const lost = [];      // names found missing, with the round that missed them
// The names not in the file the game read in are moved to `lost`.
async function missingFrom(page, when) {
  const missing = [];
  for (const name of kept) if (!(await holdsName(page, name, false))) missing.push(name);
  for (const name of missing) {
    kept.splice(kept.indexOf(name), 1);
    lost.push(`${name} (missed at ${when})`);
  }
  if (missing.length) console.log(`     ${when}: missing ${missing.join(', ')}`);
  return missing;
}

const figures = { 4: [], 1: [] };
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN; };
const summary = (v) => (v.length ? `min ${Math.min(...v).toFixed(0)} / median ${median(v).toFixed(0)} / max ${Math.max(...v).toFixed(0)} ms` : 'none');

const errors = [];  // each page's list of errors
let browser = null;
try {
  // ---- Killed 250 ms after each save.
  const roundTimes = [];
  let notMade = 0;
  for (let i = 0; i < KILLED_ROUNDS; i++) {
    const t0 = Date.now();
    browser = await launchBrowser(work);
    const { page, rowIds, menu } = await openGame(browser, 4, errors);
    const round = `killed start ${i + 1}`;
    if (!menu) {
      check(false, `${round} at 4x CPU reaches the main menu`);
    } else {
      await missingFrom(page, round);
      const name = `Kb${String(i).padStart(2, '0')}qz`;
      const seen = rowIds.length;
      // The kill is timed from the line, whatever the touches still wait for.
      const making = newSavedGame(page, name).catch(() => false);
      const line = await rowIdAfter(rowIds, seen);
      if (line) {
        kept.push(name);
        await pause(Math.max(0, line.at + KILL_AFTER_MS - Date.now()));
      } else {
        notMade++;
        console.log(`     ${round}: "${name}" ${(await making) ? 'logged no row ID' : 'was not made'}`);
      }
    }
    await kill(browser);
    browser = null;
    roundTimes.push(Date.now() - t0);
  }
  check(notMade === 0, `${KILLED_ROUNDS} starts at 4x CPU each make a saved game and log its row ID (${notMade} did not)`);
  console.log(`     killed rounds: ${(roundTimes.reduce((a, b) => a + b, 0) / 1000).toFixed(1)} s, ${summary(roundTimes)} a round`);

  // ---- Quit gracefully the moment the save is logged; the first start
  // here is also the one after the last kill.
  let quitsMade = 0;
  for (let i = 0; i <= QUITS; i++) {
    browser = await launchBrowser(work);
    const { page, rowIds, menu } = await openGame(browser, 4, errors);
    const when = i === 0 ? 'the start after the last kill' : `the start after quit ${i}`;
    if (!menu) {
      check(false, `${when} reaches the main menu`);
    } else {
      await missingFrom(page, when);
      if (i === 0) {
        check(lost.length === 0 && kept.length === KILLED_ROUNDS,
              `after ${KILLED_ROUNDS} kills 250 ms after each save, all ${KILLED_ROUNDS} saved games are read in` +
              (lost.length ? ` (lost: ${lost.join(', ')})` : ''));
      }
    }
    if (i === QUITS || !menu) {
      await browser.close();
      browser = null;
      if (!menu) break;
      continue;
    }
    const name = `Qt${i}qz`;
    const seen = rowIds.length;
    const making = newSavedGame(page, name).catch(() => false);
    if (await rowIdAfter(rowIds, seen)) {
      kept.push(name);
      quitsMade++;
    } else {
      console.log(`     quit ${i + 1}: "${name}" ${(await making) ? 'logged no row ID' : 'was not made'}`);
    }
    await browser.close();
    browser = null;
  }
  const quitLost = lost.filter((l) => /^Qt/.test(l));
  check(quitsMade === QUITS && quitLost.length === 0,
        `${QUITS} games saved and the browser closed the moment each was logged: all kept` +
        (quitLost.length ? ` (lost: ${quitLost.join(', ')})` : ` (${quitsMade} made)`));

  // ---- How long a save waits for the disk, each in a browser just
  // started as the killed ones were: row ID line to the write done.
  let unwritten = 0;
  for (const rate of [4, 1]) {
    for (let i = 0; i < MEASURED; i++) {
      browser = await launchBrowser(work);
      const { page, menu } = await openGame(browser, rate, errors, { measure: true });
      const what = `measured save ${i + 1} at ${rate}x CPU`;
      if (!menu) {
        check(false, `${what}: the main menu comes up`);
      } else {
        await missingFrom(page, what);
        const name = `Ms${rate}${i}qz`;
        const made = await newSavedGame(page, name);
        let save = null;
        try {
          // (A page without storage() cannot be measured: no use waiting.)
          const h = await page.waitForFunction(() => window.__saves.length > 0 &&
                                                     (window.__saves[0].doneAt !== null || window.__saves[0].from === null) && window.__saves[0],
                                               { timeout: 10000, polling: 'raf' });
          save = await h.jsonValue();
        } catch (_) { /* reported below */ }
        if (made && save && save.doneAt !== null && await storedSoon(page, name, 2000)) {
          kept.push(name);
          figures[rate].push({ window: save.doneAt - save.at, write: save.lastWriteMs });
        } else {
          unwritten++;
          const saves = await page.evaluate(() => window.__saves).catch(() => null);
          const why = !made ? 'not made' : saves && saves.length && saves[0].from === null
            ? 'not measurable: the page has no window.vardelhold.storage()' : 'not written within 10 s';
          console.log(`     ${what}: "${name}" ${why} (${JSON.stringify(saves)})`);
        }
      }
      await browser.close();
      browser = null;
    }
  }
  check(unwritten === 0, `every measured save is written (writesDone rises, the name in IndexedDB) within 10 s (${unwritten} not)`);
  for (const rate of [4, 1]) {
    const f = figures[rate];
    console.log(`     report: at ${rate}x CPU (${f.length} saves), row ID logged -> written to IndexedDB: ${summary(f.map((x) => x.window))}; ` +
                `-> the write asked (that less lastWriteMs): ${summary(f.map((x) => x.window - x.write))}; ` +
                `asked -> written (lastWriteMs): ${summary(f.map((x) => x.write))}`);
  }

  // ---- A last start: everything made in this run is there.
  browser = await launchBrowser(work);
  const last = await openGame(browser, 1, errors);
  check(last.menu && (await missingFrom(last.page, 'the last start')).length === 0 && lost.length === 0,
        `the last start reads in all ${kept.length + lost.length} games made in this run` +
        (lost.length ? ` (lost: ${lost.join(', ')})` : ''));
  await browser.close();
  browser = null;

  const thrown = errors.flat();
  check(thrown.length === 0, `nothing thrown, no errors in the console${thrown.length ? ': ' + thrown.slice(0, 3).join(' | ') : ''}`);
} finally {
  if (browser) await browser.close().catch(() => {});
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`     run time ${((Date.now() - started) / 1000).toFixed(1)} s`);
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
