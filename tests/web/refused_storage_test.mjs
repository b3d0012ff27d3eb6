// A browser that refuses the page its storage (private mode, a full quota)
// still plays: the main menu comes up, a new story game reaches the country
// selection, nothing is thrown, and the debug log says what the desktop game
// says of a data folder it cannot use: "no data folder at ...", "saved games
// cannot be kept: ...", then an "Error message: ..." / "Details: ..." pair.
// Each way of refusing is one row of the table.
//   node refused_storage_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, touchObject, sceneBecomes, launchBrowser, phone, workFolder } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const server = await serve(site);

// Each replaces indexedDB.open before the page's own scripts run.
const refusals = [
  { name: 'open throws (storage switched off)', why: 'SecurityError',
    script: () => {
      indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    } },
  { name: 'open fails (quota)', why: 'QuotaExceededError',
    script: () => {
      indexedDB.open = () => {
        const request = { result: undefined, error: new DOMException('The quota has been exceeded.', 'QuotaExceededError') };
        setTimeout(() => { if (request.onerror) request.onerror({ target: request, preventDefault() {} }); }, 0);
        return request;
      };
    } },
];

try {
  for (const refusal of refusals) {
    const work = workFolder('vardelhold-refused-');
    const browser = await launchBrowser(work);
    try {
      const page = await browser.newPage();
      const log = [], errors = [];
      page.on('console', (m) => {
        if (m.type() === 'log') log.push(m.text());
        if (m.type() === 'error') errors.push(m.text());
      });
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.evaluateOnNewDocument(refusal.script);
      await page.setViewport(phone);
      await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
      const what = refusal.name;

      check(await sceneBecomes(page, 'Main Menu'), `${what}: the main menu comes up`);
      check(await touchObject(page, 'btn_story') && await sceneBecomes(page, 'Select Game'), `${what}: STORY opens the story menu`);
      check(await touchObject(page, 'newGame') && await sceneBecomes(page, 'Character Selection'), `${what}: NEW GAME opens the character selection`);
      check(await touchObject(page, 'btn_officer1'), `${what}: an officer is picked`);
      await page.keyboard.type('Pell');
      check(await touchObject(page, 'btn_next') && await sceneBecomes(page, 'Country Selection'),
            `${what}: a new game reaches the country selection`);

      const at = (re) => log.findIndex((l) => re.test(l));
      const folder = at(/^no data folder at \/vardelhold: /), cannot = at(/^saved games cannot be kept: /);
      const message = at(/^Error message: /), details = at(/^Details: /);
      check(folder >= 0 && cannot > folder, `${what}: the log names the folder that cannot be used, as the desktop's does`);
      check(message >= 0 && details === message + 1 && log[details].includes(refusal.why),
            `${what}: an Error message / Details pair says why (${log[message]} | ${log[details]})`);
      check(log.filter((l) => /^Error message: /.test(l)).length === 1, `${what}: said once, not at every save`);
      check(errors.length === 0, `${what}: nothing thrown, no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
