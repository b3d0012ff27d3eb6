// The saved games' store when IndexedDB fails or holds what it should not:
// - a quota of a few bytes mid-game: the save fails, the game plays on, the
//   log says so once and the main menu shows the notice; once the quota is
//   lifted the next save writes everything (the game made meanwhile too), the
//   log says they are kept again and the notice goes; and a tiny quota from a
//   fresh profile's first visit: the game plays and says so;
// - the store cleared by DevTools or deleted by the page: the data file comes
//   back whole without a new save, later games are kept, a reload has them all;
// - damaged or stray records put there before the page loads: the game plays,
//   a damaged data file is kept byte for byte (the session plays from memory,
//   the notice shows), stray records are left alone and never become files.
// Every case has a fresh browser profile; the slow one (the quota) runs beside
// the others, and the lines are printed in the cases' order at the end.
//   node store_faults_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serve, check, failures, touchObject, sceneBecomes, launchBrowser, phone, workFolder, errorsOf, newSavedGame,
         holdsName, storedSoon, storedFiles, storage, until, pause, seedStore } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
// A page of the site's origin that is not the game, to put records in the
// store before the game first loads (an empty 404 would be the browser's own
// error page, of no origin).
const server = await serve(site, null, (url, res) => {
  if (url !== '/blank') return false;
  res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
  return true;
});
const base = `http://127.0.0.1:${server.address().port}/`;
const origin = base.slice(0, -1);
const DATA = '/vardelhold/Vardelhold.db';
const NOTICE = "Saved games can't be kept in this browser right now";
const works = [];

// ---- A fresh profile, the game's page in it, its log and errors gathered.
async function open(seed = null, beforeLoad = null) {
  const work = workFolder('vardelhold-store-faults-');
  works.push(work);
  const browser = await launchBrowser(work);
  if (seed) await seedStore(browser, base + 'blank', seed);
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => { if (m.type() === 'log') log.push(m.text()); });
  const errors = errorsOf(page);
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  if (beforeLoad) await beforeLoad(cdp);
  await page.goto(base, { waitUntil: 'load' });
  return { browser, page, log, errors, cdp };
}

// One record of the store as it is now: its contents' bytes (null if none),
// its timestamp's type and mode; undefined if there is no such record.
const storedRecord = (page, key) => page.evaluate((k) => new Promise((resolve) => {
  const request = indexedDB.open('/vardelhold');
  request.onerror = () => resolve(undefined);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(undefined); return; }
    const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(k);
    get.onsuccess = () => {
      db.close();
      const v = get.result;
      if (v === undefined) { resolve(undefined); return; }
      const c = v && v.contents;
      resolve({ bytes: c instanceof Uint8Array ? Array.from(c) : null, contentsType: c === null ? 'null' : typeof c,
                timestampIsDate: v.timestamp instanceof Date, mode: v.mode });
    };
    get.onerror = () => { db.close(); resolve(undefined); };
  };
}), key);

const sameBytes = (a, b) => Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((x, i) => x === b[i]);

// Whether any of the notice's objects is shown now, and its words.
const noticeOf = (page) => page.evaluate(() => {
  const objects = window.vardelhold.objects();
  const words = objects.find((o) => o.name === 'saves_notice');
  return { any: objects.some((o) => ['saves_notice', 'saves_notice_back', 'saves_notice_edge'].includes(o.name)),
           text: words ? words.text : '' };
});
const noticeShown = async (page) => (await until(page, (text) => {
  const o = window.vardelhold.objects();
  return ['saves_notice_back', 'saves_notice_edge'].every((n) => o.some((x) => x.name === n)) &&
         o.some((x) => x.name === 'saves_notice' && x.text === text);
}, NOTICE, 3000)) === true;

// From the country selection back to the main menu by its own buttons.
async function toMainMenu(page) {
  return await touchObject(page, 'go1_back') && await sceneBecomes(page, 'Select Game') &&
         await touchObject(page, 'SG_home_btn') && await sceneBecomes(page, 'Main Menu');
}

// What the log says when saves cannot be kept, each line counted.
const refusalLines = [/^no data folder at \/vardelhold: /, /^saved games cannot be kept: /, /^Error message: /, /^Details: /];
const counts = (log, patterns) => patterns.map((re) => log.filter((l) => re.test(l)).length);
const keptAgain = /^data folder: \/vardelhold: the saved games are kept again$/;
// The desktop's lines for a folder it cannot use, in order, each once, the last saying why.
function refusalSaid(t, log, why) {
  const said = counts(log, refusalLines);
  t.check(said.every((n) => n === 1), `the log says each of its lines once (${said.join(', ')})`);
  const at = refusalLines.map((re) => log.findIndex((l) => re.test(l)));
  t.check(at.every((i, k) => i >= 0 && (k === 0 || i > at[k - 1])) && at[3] === at[2] + 1 && why.test(log[at[3]]),
          `in order, the Details line saying why (${log[at[3]]})`);
}
async function logHas(log, re, timeout = 5000) {
  for (const end = Date.now() + timeout; Date.now() < end; await pause(50)) if (log.some((l) => re.test(l))) return true;
  return log.some((l) => re.test(l));
}
const errorsText = (errors) => (errors.length ? `: ${errors.slice(0, 3).join(' | ')}` : '');

// ---- 1. A quota of a few bytes, set while the game runs.
async function quotaMidGame(t) {
  const { browser, page, log, errors, cdp } = await open();
  try {
    t.check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu comes up');
    t.check(!(await noticeOf(page)).any, 'no notice while the saves are kept');
    // The data file is made on the main menu: its first write is when the
    // browser last weighed the origin's free space (see below).
    let firstWrite = null;
    for (const end = Date.now() + 10000; Date.now() < end && !firstWrite; await pause(50)) {
      if ((await storedFiles(page)).includes(DATA)) firstWrite = Date.now();
    }
    t.check(firstWrite !== null, 'the data file is written to IndexedDB');
    t.check(await newSavedGame(page, 'Qalpha') && await storedSoon(page, 'Qalpha'), 'a saved game is made and written');

    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 8 });
    // Chromium lets an open connection write on the free space it found up to
    // 30 s before (IndexedDB's bucket space cache): only after that does the
    // quota of now decide.
    await pause(Math.max(0, firstWrite + 31000 - Date.now()));
    t.check(await toMainMenu(page) && await newSavedGame(page, 'Qbravo'), 'with a tiny quota a new game reaches the country selection');
    t.check(await logHas(log, /^Error message: /), 'the failed write is logged');
    t.check(!(await holdsName(page, 'Qbravo', true)), 'the new game is not in IndexedDB (the write failed)');
    const st = await storage(page);
    t.check(st && st.kept === false && /Quota/i.test(st.refused), `the store says the saves are not kept (${st && st.refused})`);
    t.check(await toMainMenu(page), 'back on the main menu by its buttons');
    t.check(await noticeShown(page), `the main menu says "${NOTICE}"`);
    refusalSaid(t, log, /QuotaExceededError/);
    t.check(!log.some((l) => keptAgain.test(l)), 'nothing says the saves are kept while they are not');

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    t.check(await newSavedGame(page, 'Qcharlie') && await storedSoon(page, 'Qcharlie'), 'the quota lifted, the next game is written');
    t.check(await holdsName(page, 'Qbravo', true) && await holdsName(page, 'Qalpha', true),
            'the game made while the quota was tiny is written with it, and the first is still there');
    t.check(await logHas(log, keptAgain), 'the log says the saved games are kept again');
    t.check(await toMainMenu(page), 'back on the main menu again');
    const after = await noticeOf(page);
    t.check(!after.any, `the notice is gone (${after.text || 'none'})`);
    const st2 = await storage(page);
    t.check(st2 && st2.kept === true, 'the store says the saves are kept');
    t.check(counts(log, refusalLines).every((n) => n === 1), 'the failure was said once in all');
    t.check(errors.length === 0, `nothing thrown, no errors in the console${errorsText(errors)}`);
  } finally {
    await browser.close();
  }
}

// A first visit to a profile whose origin has a few bytes: the store cannot even be made.
async function quotaFromStart(t) {
  const { browser, page, log, errors } = await open(null, (cdp) => cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 8 }));
  try {
    t.check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu comes up');
    t.check(await noticeShown(page), `the main menu says "${NOTICE}"`);
    t.check(await newSavedGame(page, 'Tiny'), 'a new game reaches the country selection');
    t.check(await holdsName(page, 'Tiny', false), 'the game plays from the file in memory');
    t.check(!(await holdsName(page, 'Tiny', true)), 'nothing reached IndexedDB');
    refusalSaid(t, log, /QuotaExceededError/);
    t.check(errors.length === 0, `nothing thrown, no errors in the console${errorsText(errors)}`);
  } finally {
    await browser.close();
  }
}

// ---- 2. The store taken away under the running page, each way a row.
const removals = [
  { name: 'cleared by DevTools (Storage.clearDataForOrigin)',
    remove: async (page, cdp) => {
      await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
      return null;
    } },
  { name: 'deleted by the page (indexedDB.deleteDatabase)',
    remove: async (page) => {
      const r = await page.evaluate(() => new Promise((resolve) => {
        const seen = { blocked: false, success: false, error: '' };
        const request = indexedDB.deleteDatabase('/vardelhold');
        request.onblocked = () => { seen.blocked = true; };
        request.onsuccess = () => { seen.success = true; resolve(seen); };
        request.onerror = () => { seen.error = String(request.error); resolve(seen); };
        setTimeout(() => resolve(seen), 5000);
      }));
      return { ok: r.success && !r.blocked, what: `the delete is not blocked and succeeds (blocked ${r.blocked}, success ${r.success}${r.error ? ', ' + r.error : ''})` };
    } },
];

async function storeRemoved(t, removal) {
  const { browser, page, log, errors, cdp } = await open();
  try {
    t.check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu comes up');
    t.check(await newSavedGame(page, 'Kfirst') && await storedSoon(page, 'Kfirst'), 'a saved game is made and written');
    const writes = (await storage(page) || {}).writesDone;
    const removed = await removal.remove(page, cdp);
    if (removed) {
      t.check(removed.ok, removed.what);
      // A delete still pending holds every later request of the store.
      if (!removed.ok) return;
    }
    // Nothing is touched meanwhile: the page itself must put it back.
    t.check(await storedSoon(page, 'Kfirst', 5000), 'the data file with that game is back in IndexedDB within 5 s, without a new save');
    const back = await storedRecord(page, DATA);
    t.check(back && back.timestampIsDate && typeof back.mode === 'number', 'it is back as a record of the game\'s own shape');
    const st = await storage(page);
    t.check(st && st.writesDone > writes && st.kept === true, `the page wrote it (writes ${writes} then ${st && st.writesDone})`);
    t.check(await toMainMenu(page) && await newSavedGame(page, 'Ksecond') && await storedSoon(page, 'Ksecond'),
            'a game made afterwards is written too');
    await page.reload({ waitUntil: 'load' });
    t.check(await sceneBecomes(page, 'Main Menu', 20000), 'reloaded, the main menu comes up');
    t.check(await holdsName(page, 'Kfirst', false) && await holdsName(page, 'Ksecond', false), 'reloaded, both games are read in');
    t.check(!(await noticeOf(page)).any, 'no notice on the main menu');
    t.check(!log.some((l) => /^Error message: /.test(l)), 'no failure in the log');
    t.check(errors.length === 0, `nothing thrown, no errors in the console${errorsText(errors)}`);
  } finally {
    await browser.close();
  }
}

// ---- 3. Records put in the store before the game's page first loads.

// A real data file with one saved game, as the game writes it, and the
// module's own main menu layout, to compare with later.
async function realDataFile() {
  const { browser, page } = await open();
  try {
    if (!(await sceneBecomes(page, 'Main Menu', 20000)) || !(await newSavedGame(page, 'Seedling')) ||
        !(await storedSoon(page, 'Seedling'))) throw new Error('no saved game could be made to take its data file');
    const record = await storedRecord(page, DATA);
    const layout = await page.evaluate(() => FS.readFile('/assets/layouts/main_menu.json', { encoding: 'utf8' }));
    return { bytes: record.bytes, mode: record.mode, layout };
  } finally {
    await browser.close();
  }
}

// Bytes that are no database, the same at every run.
function garbage(n) {
  const out = [];
  for (let i = 0, x = 12345; i < n; i++) {
    x = (x * 1103515245 + 12345) % 2147483648;
    out.push(x >> 16 & 255);
  }
  return out;
}
const textBytes = (s) => [...Buffer.from(s, 'utf8')];
const STRAYS = [
  { key: '/vardelhold/../../home/web_user/x', bytes: textBytes('climbed out of the folder') },
  { key: '/assets/layouts/main_menu.json', bytes: textBytes('{"objects": []}') },
  // A rollback journal left from some earlier write: read in, SQLite would roll it into the data file.
  { key: '/vardelhold/Vardelhold.db-journal', bytes: textBytes('a journal from long ago') },
];

const seeds = (real) => [
  { name: 'garbage bytes as the data file', damaged: true,
    records: [{ key: DATA, bytes: garbage(8192), timestamp: 'date', mode: real.mode }] },
  { name: 'a real data file cut to a third', damaged: true,
    records: [{ key: DATA, bytes: real.bytes.slice(0, Math.floor(real.bytes.length / 3)), timestamp: 'date', mode: real.mode }] },
  { name: 'a data file record with no contents', damaged: true,
    records: [{ key: DATA, bytes: null, timestamp: 'date', mode: real.mode }] },
  { name: 'stray keys beside a good data file', damaged: false, strays: true,
    records: [{ key: DATA, bytes: real.bytes, timestamp: 'date', mode: real.mode },
              ...STRAYS.map((s) => ({ ...s, timestamp: 'date', mode: real.mode }))] },
  { name: 'a good data file with a timestamp in text', damaged: false,
    records: [{ key: DATA, bytes: real.bytes, timestamp: 'text', mode: real.mode }] },
];

async function seeded(t, seed, real) {
  const { browser, page, log, errors } = await open(seed.records);
  try {
    t.check(await sceneBecomes(page, 'Main Menu', 20000), 'the main menu comes up');
    if (seed.damaged) {
      t.check(await noticeShown(page), `the main menu says "${NOTICE}"`);
      const message = log.find((l) => /^Error message: /.test(l));
      t.check(message !== undefined, `the log has an Error message line (${message})`);
    } else {
      t.check(!(await noticeOf(page)).any, 'no notice on the main menu');
      t.check(await holdsName(page, 'Seedling', false), 'the saved game of the data file is read in');
    }
    t.check(await newSavedGame(page, 'Fresh'), 'a new game reaches the country selection');
    if (seed.damaged) {
      // Time enough for a write back, had one been started.
      for (const end = Date.now() + 3000; Date.now() < end && ((await storage(page)) || {}).writing; ) await pause(50);
      await pause(1000);
      const now = await storedRecord(page, DATA);
      const was = seed.records[0].bytes;
      t.check(now !== undefined && (was === null ? now.contentsType === 'null' : sameBytes(now.bytes, was)),
              `the damaged record is kept byte for byte (${now ? (now.bytes ? now.bytes.length + ' bytes' : now.contentsType) : 'gone'})`);
      const keys = (await storedFiles(page)).sort();
      t.check(keys.length === 1 && keys[0] === DATA, `nothing else is written to the store (${keys.join(', ')})`);
    } else {
      t.check(await storedSoon(page, 'Fresh') && await holdsName(page, 'Seedling', true),
              'the new game is written, beside the one that was there');
      t.check(!(await noticeOf(page)).any && ((await storage(page)) || {}).kept === true, 'the saves are kept');
    }
    if (seed.strays) {
      for (const s of STRAYS) {
        const now = await storedRecord(page, s.key);
        t.check(now && sameBytes(now.bytes, s.bytes), `the stray record ${s.key} is left as it was`);
        t.check(log.some((l) => l.startsWith("left in the saved games' store: ") && l.includes(JSON.stringify(s.key))),
                `the log says ${s.key} was left in the store`);
      }
      const layout = await page.evaluate(() => FS.readFile('/assets/layouts/main_menu.json', { encoding: 'utf8' }));
      t.check(layout === real.layout, `the module's own /assets/layouts/main_menu.json is unchanged (${layout.length} bytes)`);
      t.check(await page.evaluate(() => !FS.analyzePath('/home/web_user/x').exists), 'no file /home/web_user/x is made in the module\'s files');
    }
    t.check(errors.length === 0, `nothing thrown, no errors in the console${errorsText(errors)}`);
  } finally {
    await browser.close();
  }
}

// ---- Each case gathers its own lines; they are printed in order at the end.
async function runCase(name, body) {
  const lines = [];
  const t = { check: (ok, what) => lines.push([!!ok, `${name}: ${what}`]) };
  const started = Date.now();
  try {
    await body(t);
  } catch (e) {
    lines.push([false, `${name}: ran to its end (${e && e.message})`]);
  }
  lines.push([null, `     (${name}: ${((Date.now() - started) / 1000).toFixed(1)} s)`]);
  return lines;
}

const started = Date.now();
try {
  const slow = runCase('quota of 8 bytes mid-game', quotaMidGame);
  const rest = (async () => {
    const lines = [];
    lines.push(...await runCase('quota of 8 bytes from the first visit', quotaFromStart));
    for (const removal of removals) lines.push(...await runCase(`store ${removal.name}`, (t) => storeRemoved(t, removal)));
    let real = null;
    lines.push(...await runCase('a real data file to damage', async (t) => {
      real = await realDataFile();
      t.check(real.bytes && real.bytes.length > 0, `taken from a first game (${real.bytes && real.bytes.length} bytes)`);
    }));
    if (real && real.bytes) {
      for (const seed of seeds(real)) lines.push(...await runCase(`seeded: ${seed.name}`, (t) => seeded(t, seed, real)));
    }
    return lines;
  })();
  for (const [ok, what] of [...await slow, ...await rest]) {
    if (ok === null) console.log(what);
    else check(ok, what);
  }
} finally {
  server.close();
  for (const w of works) fs.rmSync(w, { recursive: true, force: true });
}
console.log(`     (${((Date.now() - started) / 1000).toFixed(1)} s in all)`);
if (failures.length) {
  console.log(`${failures.length} failed`);
  process.exit(1);
}
