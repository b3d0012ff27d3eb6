// The browser build in Debian's chromium as a phone held sideways: the page
// loads, the main menu is drawn, a second finger does not confuse a first,
// the data file is kept in IndexedDB over a reload, real touches (not
// clicks) on STORY and then NEW GAME reach the character selection, a name
// typed there makes a saved game that a reload keeps; then China's
// walkthrough is played by touch (tutorial skipped, item list, every illegal
// passenger touched at the arch) to its results, HOME records the score in
// the data file and the story high scores, which a reload keeps; arcade mode
// (the name sent by Enter on the keyboard) starts a stage; and nothing goes
// to the console as an error on the way.
// Where to touch comes from the page's read-only window.vardelhold.objects().
// Screenshots of each step go to the test's own temporary folder.
//   node menu_touch_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serve, check, failures, touch, fingers, storedFiles, storedFileHas, fileHasBytes, scoreRecord, until,
         touchObject, state, sceneBecomes, launchBrowser, phone, workFolder } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();

const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  const errors = [];
  const log = [];
  page.on('console', (m) => {
    log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const shot = (name) => page.screenshot({ path: path.join(work, `${name}.png`) });
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.setViewport(phone);
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });

  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  console.log(`     (main menu ${Date.now() - started} ms after the page was asked for)`);
  check(log.some((l) => /^log: Random seed: \d+$/.test(l)), 'the seed is logged');
  // The titles slide in first; the buttons answer all along.
  await new Promise((r) => setTimeout(r, 1500));
  const backing = await page.evaluate(() => [document.getElementById('stage').width, document.getElementById('stage').height]);
  check(backing[0] === 2402 && backing[1] === 1082, `the canvas has the screen's pixels (${backing.join(' x ')})`);
  await page.screenshot({ path: path.join(work, 'main_menu.png') });

  // The main menu's sound plays; hidden, the page stops its sound, and starts it again when shown.
  const sounds = await page.evaluate(() => window.vardelhold.sounds());
  check(sounds.includes('airplane'), `the main menu's sound plays (${sounds.join(', ')})`);
  const audioState = () => page.evaluate(() => Module.vh.audio.context.state);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => Module.vh.audio.context.state === 'suspended', { timeout: 5000 }).catch(() => {});
  check(await audioState() === 'suspended', 'a hidden page holds its sound');
  await setHidden(false);
  await page.waitForFunction(() => Module.vh.audio.context.state === 'running', { timeout: 5000 }).catch(() => {});
  check(await audioState() === 'running', 'shown again, the sound goes on');

  // Finger 1 on HIGH SCORES, finger 2 taps STORY meanwhile; finger 1 lets go.
  const cdp = await page.createCDPSession();
  const highScores = { id: 1, x: 512, y: 415 }, story = { id: 2, x: 512, y: 245 };
  await fingers(page, cdp, 'touchStart', [highScores]);
  await fingers(page, cdp, 'touchStart', [highScores, story]);
  await fingers(page, cdp, 'touchMove', [highScores]);
  await new Promise((r) => setTimeout(r, 200));
  const during = await page.evaluate(() => window.vardelhold.scene());
  check(during === 'Main Menu', `a second finger taps nothing while the first is down (${during})`);
  await fingers(page, cdp, 'touchEnd', []);
  check(await sceneBecomes(page, 'High_Scores'), 'the first finger still presses its button');

  // The data file was made on the main menu; it is in IndexedDB, and still there after a reload.
  let stored = [];
  for (let i = 0; i < 50 && !stored.includes('/vardelhold/Vardelhold.db'); i++) {
    await new Promise((r) => setTimeout(r, 100));
    stored = await storedFiles(page);
  }
  check(stored.includes('/vardelhold/Vardelhold.db'), `the data file is written to IndexedDB (${stored.join(', ')})`);
  await page.reload({ waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'after a reload the main menu is shown again');
  check((await storedFiles(page)).includes('/vardelhold/Vardelhold.db'), 'the data file is still in IndexedDB');
  await new Promise((r) => setTimeout(r, 1500));

  await touch(page, 512, 245);  // STORY
  check(await sceneBecomes(page, 'Select Game'), 'a touch on STORY opens the story menu');
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: path.join(work, 'select_game.png') });
  await touch(page, 512, 270);  // NEW GAME
  check(await sceneBecomes(page, 'Character Selection'), 'a touch on NEW GAME opens the character selection');
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({ path: path.join(work, 'character_selection.png') });

  // An officer, a name typed on the keyboard, NEXT: a saved game, kept over a reload.
  await touch(page, 400, 200);  // the second officer
  await page.keyboard.type('Qwixel');
  await touch(page, 914, 545);  // NEXT
  check(await sceneBecomes(page, 'Country Selection'), 'an officer and a typed name lead on to the country selection');
  const savedName = () => page.evaluate(() => {
    try {
      return new TextDecoder('latin1').decode(FS.readFile('/vardelhold/Vardelhold.db')).includes('Qwixel');
    } catch (_) {
      return false;
    }
  });
  check(await savedName(), 'the new game is in the data file');
  let written = false;
  for (let i = 0; i < 50 && !written; i++) {
    written = await storedFileHas(page, '/vardelhold/Vardelhold.db', 'Qwixel');
    if (!written) await new Promise((r) => setTimeout(r, 100));
  }
  check(written, 'the new game is written back to IndexedDB without the page being hidden');
  await shot('country_selection');

  // China: the tutorial skipped, the item list, the walkthrough.
  check(await touchObject(page, 'btn_goTutorial'), 'the country page offers China\'s tutorial');
  check(await sceneBecomes(page, 'Tutorial_1'), 'a touch on it opens the first tutorial');
  await shot('tutorial_1');
  check(await touchObject(page, 'skip_tut1'), 'the tutorial can be skipped');
  check(await sceneBecomes(page, 'Illegal_Items'), 'SKIP shows the list of illegal items');
  await shot('illegal_items');
  check(await touchObject(page, 'btnGo'), 'the item list has its GO');
  check(await sceneBecomes(page, 'China_Walkthrough'), 'GO starts the walkthrough');
  check(await state(page, 'target_score') === '1000' && await state(page, 'play_country') === 'china',
        'the walkthrough plays China for 1000 points');
  await shot('walkthrough_countdown');

  // Every illegal passenger touched while it stands at the arch; the legal
  // ones walk on. Each touch is a right answer: the score rises, no life goes.
  const playStarted = Date.now();
  let touched = 0, scored = 0;
  for (;;) {
    const next = await until(page, () => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: true };
      const p = seen.find((o) => o.class.startsWith('Illegal1_') && o.x === 512 && o.tappable);
      return p ? { id: p.id, cx: p.cx, cy: p.cy } : false;
    }, null, 60000);
    if (next === null || next.done) break;
    const before = Number(await state(page, 'score'));
    await touch(page, next.cx, next.cy);
    ++touched;
    if (touched === 1) await shot('walkthrough_touch');
    const rose = await until(page, (b) => Number(window.vardelhold.state('score')) > b, before, 5000);
    if (rose !== null) ++scored;
    // The passenger walks on before the next one is looked for.
    await until(page, (id) => !window.vardelhold.objects().some((o) => o.id === id && o.x === 512), next.id, 10000);
  }
  const score = Number(await state(page, 'score'));
  console.log(`     (walkthrough played in ${Date.now() - playStarted} ms: ${touched} illegal passengers touched, score ${score})`);
  check(touched > 0 && scored === touched, `every illegal passenger touched at the arch scored (${scored} of ${touched})`);
  check(await state(page, 'lives') === '3', `no life was lost (${await state(page, 'lives')})`);
  check(log.filter((l) => l === 'log: wrong!').length === 0, 'no passenger was judged wrong');
  const results = await until(page, () => {
    const seen = window.vardelhold.objects();
    return seen.some((o) => o.class === 'homebtn') ? seen.map((o) => o.class) : false;
  }, null, 5000);
  check(results !== null && results.includes('cleared') && results.includes('go'),
        `the stage ends cleared with GO and HOME (score ${score} of 1000)`);
  await until(page, () => window.vardelhold.objects().some((o) => o.class === 'cleared' && o.alpha >= 1), null, 5000);
  await shot('walkthrough_results');

  // HOME records the score: the story high scores list it, and the data file has its row.
  const row = scoreRecord('Qwixel', score);
  check(!(await fileHasBytes(page, row, false)), 'no score row is in the data file before HOME');
  check(await touchObject(page, 'homebtn'), 'the results offer HOME');
  check(await sceneBecomes(page, 'Story_High Scores'), 'HOME goes to the story high scores');
  const listed = () => until(page, (n) => {
    const seen = window.vardelhold.objects();
    const names = seen.find((o) => o.name === 'story_names'), scores = seen.find((o) => o.name === 'story_scores');
    return names && scores ? { names: names.text.split('\n'), scores: scores.text.split('\n') } : false;
  }, null, 5000);
  const shownScores = (rows) => rows !== null && rows.names.some((n, i) => n === 'Qwixel' && rows.scores[i] === String(score));
  check(shownScores(await listed()), `the story high scores list Qwixel with ${score}`);
  await shot('story_high_scores');
  check(await fileHasBytes(page, row, false) && !(await fileHasBytes(page, scoreRecord('Qwixel', score + 1), false)),
        'the score\'s row is in the data file, with that score');
  let rowWritten = false;
  for (let i = 0; i < 50 && !rowWritten; i++) {
    rowWritten = await fileHasBytes(page, row, true);
    if (!rowWritten) await new Promise((r) => setTimeout(r, 100));
  }
  check(rowWritten, 'the score\'s row is written back to IndexedDB');

  await page.reload({ waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'reloaded, the main menu is back');
  check(await savedName(), 'the new game is still there after a reload');
  check(await fileHasBytes(page, row, false), 'the score\'s row is still in the data file after a reload');
  check(await touchObject(page, 'btn_highscore'), 'the main menu offers HIGH SCORES');
  check(await sceneBecomes(page, 'High_Scores'), 'HIGH SCORES opens the high scores menu');
  check(await touchObject(page, 'HS_Story'), 'the high scores menu offers STORY');
  check(await sceneBecomes(page, 'Story_High Scores'), 'STORY shows the story high scores');
  check(shownScores(await listed()), 'after a reload the story high scores still list the score');
  await shot('story_high_scores_reloaded');
  check(await touchObject(page, 'home_btn'), 'the high scores have their home button');
  check(await sceneBecomes(page, 'Main Menu'), 'home goes back to the main menu');
  await new Promise((r) => setTimeout(r, 1500));
  await touch(page, 512, 245);  // STORY
  check(await sceneBecomes(page, 'Select Game'), 'STORY again');
  await touch(page, 512, 370);  // LOAD GAME
  check(await sceneBecomes(page, 'Load Game'), 'LOAD GAME opens the saved games');
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({ path: path.join(work, 'load_game.png') });

  // Installed or not, the game starts without a network once it has been loaded.
  const controlled = await page.waitForFunction(
    () => navigator.serviceWorker && navigator.serviceWorker.controller !== null, { timeout: 10000 })
    .then(() => true, () => false);
  check(controlled, 'the page is kept by its service worker');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  check(manifest.display === 'fullscreen' && manifest.icons.length > 0, 'the web app manifest names a full-screen app with an icon');
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'offline, a reload still starts the game');
  await page.setOfflineMode(false);

  // Arcade: an officer, a name, NEXT, and GO starts the stage or fight drawn.
  check(await touchObject(page, 'btn_arcade'), 'the main menu offers ARCADE');
  check(await sceneBecomes(page, 'Character Selection'), 'ARCADE opens the character selection');
  check(await touchObject(page, 'btn_officer1'), 'the first officer can be picked');
  await page.keyboard.type('Zorvan');
  check(await until(page, () => window.vardelhold.objects().some((o) => o.name === 'btn_next' && o.tappable)) !== null,
        'the character selection has its NEXT');
  // Enter on the keyboard sends the name as NEXT does.
  await page.keyboard.press('Enter');
  check(await sceneBecomes(page, 'Arcade'), 'Enter opens the arcade screen as NEXT does');
  await new Promise((r) => setTimeout(r, 800));
  await shot('arcade');
  check(await touchObject(page, 'arcade_btnGo'), 'the arcade screen has its GO');
  const played = await until(page, () => {
    const n = window.vardelhold.scene();
    return /_(Walkthrough|Conveyor|Handheld)$|^Boss\d?$/.test(n) ? n : false;
  }, null, 10000);
  check(played !== null, `GO starts an arcade game (${played})`);
  check(await state(page, 'select') === '2' && await state(page, 'gplayed') === '1' && await state(page, 'username') === 'Zorvan',
        'it is the first game of an arcade run for Zorvan');
  await new Promise((r) => setTimeout(r, 800));
  await shot('arcade_game');

  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
  fs.writeFileSync(path.join(work, 'console.txt'), log.join('\n') + '\n');
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots and console log in ${work}`);
process.exit(failures.length === 0 ? 0 : 1);
