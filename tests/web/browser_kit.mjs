// What the browser tests and benchmarks share: the site served as any
// static host would, a phone-sized Chromium page with real touch, and ways
// to find and touch what the game shows (window.vardelhold.objects()).
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromium = process.env.VARDELHOLD_CHROMIUM || '/usr/bin/chromium';

// A fresh temporary folder for this run's screenshots and browser profile.
export function workFolder(prefix = 'vardelhold-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

export const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
                '.png': 'image/png', '.json': 'application/json', '.ttf': 'font/ttf', '.woff2': 'font/woff2', '.data': 'application/octet-stream' };

// The site as any static server would serve it, on a free port. Each
// request's path is pushed to `requested` if one is given; `answer(path, res)`,
// if given, may answer a request itself (a failing host) and then returns true.
export function serve(root, requested = null, answer = null) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (requested) requested.push(url);
    if (answer && answer(url, res)) return;
    const file = path.join(root, url.endsWith('/') ? url + 'index.html' : url);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export const failures = [];
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
// The site, and an empty page at /blank to stand on while the store is
// seeded before the game's first start.
export function serveWithBlank(site) {
  return serve(site, null, (url, res) => {
    if (url !== '/blank') return false;
    res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
    return true;
  });
}

// The end of a test: its browser and host closed, its folder gone, and the
// process failed if any check was.
export async function finish(browser, server, work) {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
  if (failures.length) {
    console.log(`${failures.length} failed`);
    process.exit(1);
  }
}

// A data file as another program would write it (python3's sqlite3): the
// game's three tables, then each [sql, params] in turn.
export function writeDataFile(file, statements) {
  execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE users_progress (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, character TEXT, country TEXT)")
db.execute("CREATE TABLE story_hscores (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, score LONG INT)")
db.execute("CREATE TABLE arcade_hscores (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, score LONG INT)")
for sql, params in json.loads(sys.argv[2]):
    db.execute(sql, params)
db.commit()
`, file, JSON.stringify(statements)]);
}

export async function touch(page, x, y) {
  const at = await page.evaluate((sx, sy) => window.vardelhold.pageOf(sx, sy), x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// Fingers down and up by CDP, as a touch screen sends them: each step lists
// the fingers on the glass afterwards, and a finger left out has let go
// (touchEnd itself takes none and lifts the rest).
export async function fingers(page, cdp, type, points) {
  const touchPoints = [];
  for (const p of points) {
    const at = await page.evaluate((sx, sy) => window.vardelhold.pageOf(sx, sy), p.x, p.y);
    touchPoints.push({ x: at.x, y: at.y, id: p.id });
  }
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
}

// The files the page keeps in IndexedDB, by path.
export function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/vardelhold');
    open.onerror = () => resolve([]);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve([]); return; }
      const keys = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
      keys.onerror = () => { db.close(); resolve([]); };
    };
  }));
}

// Whether IndexedDB holds the file with this text in it (written back, not only in memory).
export function storedFileHas(page, file, text) {
  return page.evaluate((f, t) => new Promise((resolve) => {
    const open = indexedDB.open('/vardelhold');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(false); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(f);
      get.onsuccess = () => {
        db.close();
        const bytes = get.result && get.result.contents;
        resolve(!!bytes && new TextDecoder('latin1').decode(bytes).includes(t));
      };
      get.onerror = () => { db.close(); resolve(false); };
    };
  }), file, text);
}

// The data file's bytes, in memory (FS) or as written back to IndexedDB,
// hold this byte run.
export function fileHasBytes(page, bytes, fromIndexedDb) {
  return page.evaluate((needle, idb) => new Promise((resolve) => {
    const asText = (b) => Array.from(b, (c) => String.fromCharCode(c)).join('');
    const want = asText(needle);
    const file = '/vardelhold/Vardelhold.db';
    if (!idb) {
      try { resolve(asText(FS.readFile(file)).includes(want)); } catch (_) { resolve(false); }
      return;
    }
    const open = indexedDB.open('/vardelhold');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(false); return; }
      const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => { db.close(); resolve(!!(get.result && get.result.contents) && asText(get.result.contents).includes(want)); };
      get.onerror = () => { db.close(); resolve(false); };
    };
  }), bytes, fromIndexedDb);
}

// A story_hscores row (ID, username, score) as SQLite keeps it in the file:
// the record header (its size; the ID as NULL, the row id standing for it;
// the name's text type; the score's integer type), then the name, then the
// score big-endian in the fewest bytes that hold it.
export function scoreRecord(name, score) {
  const text = [...Buffer.from(name, 'utf8')];
  let type, body;
  if (score === 0) [type, body] = [8, []];
  else if (score === 1) [type, body] = [9, []];
  else {
    const sizes = [[1, 1], [2, 2], [3, 3], [4, 4]];
    const [t, n] = sizes.find(([, n]) => score >= -(2 ** (8 * n - 1)) && score < 2 ** (8 * n - 1));
    type = t;
    body = [];
    for (let i = n - 1; i >= 0; i--) body.push(Math.floor(score / 2 ** (8 * i)) & 255);
  }
  return [4, 0, 13 + 2 * text.length, type, ...text, ...body];
}

// Waits until a condition on the page holds, then gives its value; null if it never did.
export async function until(page, fn, arg, timeout = 15000) {
  try {
    const handle = await page.waitForFunction(fn, { timeout, polling: 'raf' }, arg);
    return await handle.jsonValue();
  } catch (_) {
    return null;
  }
}

// Waits for the visible object of this name (or, failing that, class) to be
// tappable, then touches its middle. False if it never was.
export async function touchObject(page, key, timeout = 15000) {
  const o = await until(page, (k) => {
    const found = window.vardelhold.objects().find((x) => (x.name === k || (x.name === '' && x.class === k)) && x.tappable);
    return found ? { cx: found.cx, cy: found.cy } : false;
  }, key, timeout);
  if (o === null) return false;
  await touch(page, o.cx, o.cy);
  return true;
}

export const state = (page, field) => page.evaluate((f) => window.vardelhold.state(f), field);

export async function sceneBecomes(page, name, timeout = 10000) {
  try {
    await page.waitForFunction((n) => window.vardelhold && window.vardelhold.scene() === n, { timeout }, name);
    return true;
  } catch (_) {
    return false;
  }
}


// Debian's chromium, headless, with its own profile under the run's folder.
// Sound may start without a touch unless `autoplay: false` asks for the
// browser's own rule (as on a phone: only from the player's gesture).
export function launchBrowser(work, extraArgs = [], { autoplay = true } = {}) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: ['--no-sandbox', ...(autoplay ? ['--autoplay-policy=no-user-gesture-required'] : []), ...extraArgs],
  });
}

// The value of a script on the page, read without lending it the player's
// gesture (puppeteer's own evaluate counts as one, which would unlock sound
// and full screen as a touch does).
export async function readQuietly(cdp, expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false, awaitPromise: true });
  return r.exceptionDetails ? undefined : r.result.value;
}

// A phone held sideways (915 x 412 CSS pixels at 2.625 device pixels each), with touch.
export const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 2.625 };

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page reports as an error (the console's errors, uncaught
// exceptions), gathered as it goes.
export function errorsOf(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return errors;
}

// ---- Saved games: made by touch, looked for in the module's files and in IndexedDB.

// From the main menu: STORY, NEW GAME, the first officer, the name typed,
// NEXT. True once the country selection shows (the saved game is made then).
export async function newSavedGame(page, name) {
  const steps = [
    ['STORY', () => touchObject(page, 'btn_story')], ['Select Game', () => sceneBecomes(page, 'Select Game', 20000)],
    ['NEW GAME', () => touchObject(page, 'newGame')], ['Character Selection', () => sceneBecomes(page, 'Character Selection', 20000)],
    ['an officer', () => touchObject(page, 'btn_officer1')],
    ['the name', async () => { await page.keyboard.type(name); return true; }],
    ['NEXT', () => touchObject(page, 'btn_next')], ['Country Selection', () => sceneBecomes(page, 'Country Selection', 20000)],
  ];
  for (const [what, step] of steps) {
    if (!(await step())) {
      console.log(`     a new game "${name}" stopped at ${what} (on ${await page.evaluate(() => window.vardelhold.scene())})`);
      return false;
    }
  }
  return true;
}

// Whether the data file holds this name: in the module's files (what the
// game reads), or as written back to IndexedDB.
export const holdsName = (page, name, fromIndexedDb) => fileHasBytes(page, [...Buffer.from(name, 'utf8')], fromIndexedDb);

// Waits until the name is written back to IndexedDB; false if it never was.
export async function storedSoon(page, name, timeout = 10000) {
  for (const end = Date.now() + timeout; Date.now() < end; await pause(50)) {
    if (await holdsName(page, name, true)) return true;
  }
  return false;
}

// The page's CPU slowed as a mid-range phone's is (4x), from before it loads.
export async function slowCpu(page, rate = 4) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return cdp;
}

// Records written straight into the saved games' store from a page of the
// origin (`blankPage`: any page of it but the game's), the database made as
// the game makes it if it is not there. Each record:
// { key, bytes: [..] | null, timestamp: 'date' | 'text', mode }.
export async function seedStore(browser, blankPage, records) {
  const page = await browser.newPage();
  await page.goto(blankPage, { waitUntil: 'load' });
  const done = await page.evaluate((list) => new Promise((resolve) => {
    const request = indexedDB.open('/vardelhold', 21);
    request.onupgradeneeded = () => {
      const db = request.result;
      const files = db.objectStoreNames.contains('FILE_DATA')
        ? request.transaction.objectStore('FILE_DATA') : db.createObjectStore('FILE_DATA');
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onerror = () => resolve(String(request.error));
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      for (const r of list) {
        const timestamp = r.timestamp === 'text' ? new Date().toISOString() : new Date();
        tx.objectStore('FILE_DATA').put({ timestamp, mode: r.mode, contents: r.bytes ? new Uint8Array(r.bytes) : null }, r.key);
      }
      tx.oncomplete = () => { db.close(); resolve('ok'); };
      tx.onabort = () => { db.close(); resolve(String(tx.error)); };
    };
  }), records);
  await page.close();
  if (done !== 'ok') throw new Error(`the records could not be put in the store: ${done}`);
}

// What the page's saved games' store says of itself (window.vardelhold.storage()).
export const storage = (page) => page.evaluate(() => (window.vardelhold && window.vardelhold.storage ? window.vardelhold.storage() : null));

// The true peak of float samples (full scale 1), as BS.1770 and the
// desktop's sound tests (libebur128) measure it: four times oversampled
// through a 49-tap Hann-windowed sinc, and never under the sample peak.
export function truePeak(samples) {
  const taps = 49, factor = 4, h = new Float64Array(taps);
  for (let j = 0; j < taps; j++) {
    const m = j - (taps - 1) / 2;
    const sinc = Math.abs(m) < 1e-6 ? 1 : Math.sin((m * Math.PI) / factor) / ((m * Math.PI) / factor);
    h[j] = sinc * 0.5 * (1 - Math.cos((2 * Math.PI * j) / (taps - 1)));
  }
  let peak = 0;
  for (let n = 0; n < samples.length; n++) {
    peak = Math.max(peak, Math.abs(samples[n]));
    for (let phase = 0; phase < factor; phase++) {
      let v = 0;
      for (let j = phase, k = 0; j < taps && n - k >= 0; j += factor, k++) v += h[j] * samples[n - k];
      peak = Math.max(peak, Math.abs(v));
    }
  }
  return peak;
}
export const dB = (level) => 20 * Math.log10(level);

// A recorder on the page's sound: what reaches the speakers (after the
// page's limiter, its final node) and, beside it, the sum of every sound
// before it, back at full level (the mix is made 1/headroom as loud), at
// the same moments: an audio worklet of the test's own takes both from each
// render quantum and posts them on, so none is lost however busy the page.
// stop = await recordMix(page); ...; { sum, heard, rate } = await stop();
export async function recordMix(page) {
  await page.evaluate(async () => {
    const a = Module.vh.audio, c = a.context;
    const code = `registerProcessor('vh-test-recorder', class extends AudioWorkletProcessor {
      process(inputs) {
        const take = (i) => (inputs[i].length > 0 ? Float32Array.from(inputs[i][0]) : new Float32Array(128));
        this.port.postMessage([take(0), take(1)]);
        return true;
      }
    });`;
    const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    await c.audioWorklet.addModule(url);
    const recorder = new AudioWorkletNode(c, 'vh-test-recorder', { numberOfInputs: 2, numberOfOutputs: 1, outputChannelCount: [1],
                                                                  channelCount: 1, channelCountMode: 'explicit' });
    const sum = c.createGain();
    sum.gain.value = a.headroom;
    const blocks = [];
    recorder.port.onmessage = (e) => blocks.push(e.data);
    a.mix.connect(sum).connect(recorder, 0, 0);
    a.output.connect(recorder, 0, 1);
    recorder.connect(c.destination);  // silent: it writes nothing out, but runs only when pulled
    window.vhRecorded = async () => {
      // What the audio thread has posted by now comes in first.
      await new Promise((r) => setTimeout(r, 100));
      recorder.disconnect();
      a.mix.disconnect(sum);
      a.output.disconnect(recorder);
      const join = (ch) => {
        const out = new Float32Array(blocks.reduce((n, b) => n + b[ch].length, 0));
        let at = 0;
        for (const b of blocks) { out.set(b[ch], at); at += b[ch].length; }
        // As text: the bytes, base64, for the test to take over the protocol.
        let text = '';
        const bytes = new Uint8Array(out.buffer);
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      return { sum: join(0), heard: join(1), rate: c.sampleRate };
    };
  });
  return async () => {
    const r = await page.evaluate(() => window.vhRecorded());
    const floats = (text) => { const b = Buffer.from(text, 'base64'); return new Float32Array(b.buffer.slice(b.byteOffset, b.byteOffset + b.length)); };
    return { sum: floats(r.sum), heard: floats(r.heard), rate: r.rate };
  };
}
