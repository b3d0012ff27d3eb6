// A first visit asks the host for each file as few times as it can: the page
// for its document, the module, its data and its fonts once each (what
// index.html asks for ahead must be what the module and the styles then
// take, not a second download), and the service worker once more for each
// file it keeps, the page itself once, under one address. Offline, the page
// under another address of it (index.html with a seed) still starts.
//   node first_visit_test.mjs SITE_FOLDER
import path from 'node:path';
import fs from 'node:fs';
import { serve, check, finish, launchBrowser, phone, workFolder, sceneBecomes, pause } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-first-visit-');
const requested = [];
const server = await serve(site, requested);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const base = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(base, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 30000), 'a first visit reaches the main menu');
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null,
                             { timeout: 20000 });
  // Until nothing more is asked for (the service worker's install fetches its list).
  for (let quiet = 0, last = -1; quiet < 4;) {
    await pause(500);
    quiet = requested.length === last ? quiet + 1 : 0;
    last = requested.length;
  }
  const times = new Map();
  // The icons are the browser's own to fetch (tab, install prompt), as often as it likes.
  for (const url of requested.filter((u) => !u.startsWith('/icon'))) {
    const key = url === '/' || url === '/index.html' ? 'the page' : url;
    times.set(key, (times.get(key) || 0) + 1);
  }
  const often = [...times].filter(([, n]) => n > 2).map(([f, n]) => `${f} ${n} times`);
  check(often.length === 0, `no file is fetched more than by the page and the service worker once each` +
        (often.length ? ` (${often.join(', ')})` : ''));
  check(times.get('the page') === 2, `the page is fetched twice: the visit and the service worker (${times.get('the page')})`);
  for (const file of ['/index.wasm', '/index.data', '/fonts/DejaVuSans.woff2', '/fonts/Quicksand-Bold.woff2']) {
    check(fs.existsSync(path.join(site, file)) && times.get(file) === 2,
          `${file} is fetched by the page and kept by the service worker, once each (${times.get(file) || 0})`);
  }

  await page.setOfflineMode(true);
  await page.goto(`${base}index.html?seed=7`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu', 30000), 'offline, index.html with a seed still starts the game');
  await page.setOfflineMode(false);
} finally {
  await finish(browser, server, work);
}
