// The browser build in Debian's chromium as a phone held sideways: the page
// loads, the main menu is drawn, real touches (not clicks) on STORY and then
// NEW GAME reach the character selection, and nothing goes to the console as
// an error on the way. Screenshots go to the test's own temporary folder.
//   node menu_touch_test.mjs SITE_FOLDER
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const chromium = process.env.VARDELHOLD_CHROMIUM || '/usr/bin/chromium';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vardelhold-web-'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
                '.png': 'image/png', '.json': 'application/json', '.ttf': 'font/ttf', '.data': 'application/octet-stream' };

// The site as any static server would serve it, on a free port.
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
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

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function touch(page, x, y) {
  const at = await page.evaluate((sx, sy) => window.vardelhold.pageOf(sx, sy), x, y);
  await page.touchscreen.tap(at.x, at.y);
}

async function sceneBecomes(page, name, timeout = 10000) {
  try {
    await page.waitForFunction((n) => window.vardelhold && window.vardelhold.scene() === n, { timeout }, name);
    return true;
  } catch (_) {
    return false;
  }
}

const server = await serve(site);
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: path.join(work, 'profile'),
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  const log = [];
  page.on('console', (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.setViewport({ width: 915, height: 412, isMobile: true, hasTouch: true, deviceScaleFactor: 2.625 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });

  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  check(log.some((l) => /^log: Random seed: \d+$/.test(l)), 'the seed is logged');
  // The titles slide in first; the buttons answer all along.
  await new Promise((r) => setTimeout(r, 1500));
  const backing = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
  check(backing[0] === 2402 && backing[1] === 1082, `the canvas has the screen's pixels (${backing.join(' x ')})`);
  await page.screenshot({ path: path.join(work, 'main_menu.png') });

  await touch(page, 512, 245);  // STORY
  check(await sceneBecomes(page, 'Select Game'), 'a touch on STORY opens the story menu');
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: path.join(work, 'select_game.png') });
  await touch(page, 512, 270);  // NEW GAME
  check(await sceneBecomes(page, 'Character Selection'), 'a touch on NEW GAME opens the character selection');
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({ path: path.join(work, 'character_selection.png') });

  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  fs.writeFileSync(path.join(work, 'console.txt'), log.join('\n') + '\n');
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots and console log in ${work}`);
process.exit(failures.length === 0 ? 0 : 1);
