// A host that fails does not blank a game the service worker has kept: once
// the worker holds the site, a 503 for index.wasm is answered with its copy
// and the game starts; a 503 for a file it never kept reaches the page as it
// is, and a failed answer never replaces a good copy; with no copy at all,
// the page says the game could not start. The page is kept once,
// as './', whatever address and query string it was opened with, and no file
// is kept under a query string.
//   node host_failure_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, finish, launchBrowser, phone, workFolder, sceneBecomes, pause } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-host-failure-');
const failing = new Set();   // paths the host answers 503 for
const answered = [];         // the paths the host answered 503 for, in turn
const requested = [];
const server = await serve(site, requested, (url, res) => {
  if (!failing.has(url)) return false;
  answered.push(url);
  res.writeHead(503, { 'Content-Type': 'text/plain' }).end('Service Unavailable');
  return true;
});
const browser = await launchBrowser(work);

// Every address the page's caches hold, whichever cache holds it.
const keptAddresses = (page) => page.evaluate(async () => {
  const all = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) all.push(request.url);
  }
  return all;
});

try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const base = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(base, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 30000), 'a first visit reaches the main menu');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                             { timeout: 20000 });
  const want = [base, `${base}index.wasm`, `${base}index.data`, `${base}index.js`];
  let held = false;
  for (const start = Date.now(); !held && Date.now() - start < 20000; await pause(200)) {
    const all = await keptAddresses(page);
    held = want.every((u) => all.includes(u));
  }
  check(held, 'the service worker holds the page, the module and its data');

  // The host now fails for the module.
  const wasmBytes = fs.statSync(path.join(site, 'index.wasm')).size;
  const wasmSeen = [];
  page.on('response', (r) => {
    if (new URL(r.url()).pathname === '/index.wasm') wasmSeen.push({ status: r.status(), fromWorker: r.fromServiceWorker() });
  });
  failing.add('/index.wasm');
  await page.reload({ waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 20000), 'with the host answering 503 for index.wasm, a reload reaches the main menu');
  check(answered.includes('/index.wasm'), `the host was asked for index.wasm and answered 503 (${answered.length} times)`);
  check(wasmSeen.length > 0 && wasmSeen.every((r) => r.status === 200 && r.fromWorker),
        `the page got index.wasm from the service worker, whole (${JSON.stringify(wasmSeen)})`);
  const keptWasm = await page.evaluate(async () => {
    const copy = await caches.match('index.wasm');
    return copy ? { status: copy.status, bytes: (await copy.arrayBuffer()).byteLength } : null;
  });
  check(keptWasm !== null && keptWasm.status === 200 && keptWasm.bytes === wasmBytes,
        `the kept index.wasm is still the good one (${JSON.stringify(keptWasm)}, ${wasmBytes} bytes on the host)`);

  // A file the worker never kept: the host's own answer reaches the page.
  failing.add('/never-kept.txt');
  const unkept = await page.evaluate(async () => {
    try { const r = await fetch('never-kept.txt'); return r.status; } catch (e) { return String(e); }
  });
  check(unkept === 503, `a 503 for a file the worker never kept reaches the page as it is (${unkept})`);
  failing.clear();

  // The page under many addresses: one copy of it, none under a query string.
  for (const address of ['index.html?seed=1', 'index.html?seed=2', 'index.html?seed=3', 'index.html?seed=4',
                         'index.html?seed=5', '?seed=9']) {
    await page.goto(`${base}${address}`, { waitUntil: 'load' });
    check(await sceneBecomes(page, 'Main Menu', 20000), `${address} reaches the main menu`);
  }
  const kept = await keptAddresses(page);
  const pages = kept.filter((u) => { const p = new URL(u).pathname; return p === '/' || p === '/index.html'; });
  check(pages.length === 1 && pages[0] === base, `the page is kept once, as ${base} (${JSON.stringify(pages)})`);
  const queried = kept.filter((u) => new URL(u).search !== '');
  check(queried.length === 0, `no file is kept under a query string (${JSON.stringify(queried)})`);

  // A first visit the host fails, with no copy anywhere: the page says so, not a black screen.
  const fresh = await browser.createBrowserContext();
  const first = await fresh.newPage();
  await first.setViewport(phone);
  failing.add('/index.wasm');
  await first.goto(base, { waitUntil: 'load' });
  const said = await first.waitForFunction(() => {
    const box = document.getElementById('cannot-start');
    return box && box.textContent.includes('Vardelhold could not start') ? box.textContent : false;
  }, { timeout: 20000 }).then((h) => h.jsonValue(), () => null);
  check(said !== null, `with no copy kept, a failed module is said on the page (${JSON.stringify(said && said.slice(0, 60))})`);
  failing.delete('/index.wasm');
  await fresh.close();
} finally {
  await finish(browser, server, work);
}
