// The whole game by touch in Debian's chromium, held as a phone sideways:
// every one of the game's scenes is reached through its own buttons, with
// real touches and drags (never clicks), in story and arcade mode.
//
// Four players play at once, each in a browser of its own (its own saved
// games), so that the whole game fits in a few minutes of real time:
//  - china: a new story game through China: tutorial, item lists, the
//    walkthrough, the conveyor (illegal bags touched), the handheld (trays
//    dragged into their bins), the boss briefing and the fight (the boss and
//    his bombs touched) to the ending; the saved game then loaded from the
//    saved games and deleted there.
//  - philippines, dubai: the same road through that country up to its boss
//    fight and its result. Opening those countries takes beating the bosses
//    before them, which is more than a test can wait for; their saved game
//    is made by a new game and then given the progress the game writes after
//    Boss 2 (users_progress.country = 'dubai'), in the data file, before the
//    page is loaded again. Everything after is touched.
//  - arcade: the menus and high scores, the arcade screen, its item list and
//    a game it draws, played to its result.
// At the end every scene name must have been seen. A screenshot of each
// scene goes to the test's temporary folder.
//   node whole_game_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serve, check, failures, touch, fingers, until, touchObject, state, sceneBecomes, launchBrowser, phone,
         workFolder, pause } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-whole-game-');

// Every scene of the game, as play/scene_id.hpp names them.
const sceneNames = fs.readFileSync(new URL('../../play/scene_id.hpp', import.meta.url), 'utf8')
  .match(/kSceneNames = \{([^}]*)\}/)[1].match(/"[^"]*"/g).map((s) => s.slice(1, -1));

const seen = new Map();  // scene -> the player who saw it first
const server = await serve(site);
const address = (seed) => `http://127.0.0.1:${server.address().port}/?seed=${seed}`;

class Stop extends Error {}

// One player: a browser, a phone-sized page, its console.
async function player(name, seed) {
  const folder = path.join(work, name);
  fs.mkdirSync(folder);
  const browser = await launchBrowser(folder);
  const page = await browser.newPage();
  const p = { name, browser, page, errors: [], log: [], cdp: null };
  page.on('console', (m) => {
    p.log.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') p.errors.push(m.text());
  });
  page.on('pageerror', (e) => p.errors.push(String(e)));
  await page.setViewport(phone);
  p.cdp = await page.createCDPSession();
  await page.goto(address(seed), { waitUntil: 'load' });
  return p;
}

const sceneOf = (p) => p.page.evaluate(() => window.vardelhold.scene());

// The scene comes up: counted as seen, shot once.
async function arrive(p, scene, timeout = 20000) {
  const ok = await sceneBecomes(p.page, scene, timeout);
  if (!ok) {
    check(false, `${p.name}: ${scene} is reached (still at ${await sceneOf(p)})`);
    throw new Stop();
  }
  if (!seen.has(scene)) {
    seen.set(scene, p.name);
    const shot = path.join(work, `${String(seen.size).padStart(2, '0')}_${scene.replace(/\W+/g, '_')}.png`);
    console.log(`ok   ${p.name}: ${scene}`);
    await pause(400);  // the art of a new scene decodes
    await p.page.screenshot({ path: shot });
  }
}

// A touch on a button of the game; a player stops where one is missing.
async function press(p, key, timeout = 15000) {
  if (!(await touchObject(p.page, key, timeout))) {
    check(false, `${p.name}: ${key} can be touched on ${await sceneOf(p)}`);
    throw new Stop();
  }
}

// The results of a stage or fight are up: its classes on screen, or false.
const resultsShown = () => {
  const seen = window.vardelhold.objects();
  return seen.some((o) => o.class === 'homebtn') ? seen.map((o) => o.class) : false;
};

// The walkthrough: every illegal passenger touched while it stands at the arch.
async function playWalkthrough(p) {
  let touched = 0;
  for (;;) {
    const next = await until(p.page, () => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: true };
      const o = seen.find((x) => /^Illegal\d_/.test(x.class) && x.x === 512 && x.tappable);
      return o ? { id: o.id, cx: o.cx, cy: o.cy } : false;
    }, null, 60000);
    if (next === null || next.done) break;
    await touch(p.page, next.cx, next.cy);
    ++touched;
    await until(p.page, (id) => !window.vardelhold.objects().some((o) => o.id === id && o.x === 512), next.id, 10000);
  }
  return { touched };
}

// The conveyor: every illegal bag touched as it rides; legal ones run off.
async function playConveyor(p) {
  const done = new Set();
  let touched = 0;
  for (;;) {
    const next = await until(p.page, (skip) => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: true };
      const o = seen.find((x) => /^Illegal_Con/.test(x.class) && x.tappable && !skip.includes(x.id));
      return o ? { id: o.id, cx: o.cx, cy: o.cy } : false;
    }, [...done], 60000);
    if (next === null || next.done) break;
    await touch(p.page, next.cx, next.cy);
    done.add(next.id);
    ++touched;
  }
  return { touched };
}

// The handheld: each tray dragged by a finger (down, several moves, up) into
// the good bin if legal, the other if not. The tray keeps the offset it was
// grabbed at, so the finger moves by what brings its point into the bin.
const bins = { good: { x: 110, y: 400 }, bad: { x: 770, y: 400 } };
async function playHandheld(p) {
  let dragged = 0;
  for (;;) {
    const tray = await until(p.page, () => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: true };
      const o = seen.find((x) => /^(Legal|Illegal)_Hand\d+$/.test(x.class) && x.tappable && x.y < 300);
      return o ? { id: o.id, legal: o.class.startsWith('Legal'), x: o.x, y: o.y, cx: o.cx, cy: o.cy } : false;
    }, null, 60000);
    if (tray === null || tray.done) break;
    const bin = tray.legal ? bins.good : bins.bad;
    const from = { id: 1, x: tray.cx, y: tray.cy };
    const to = { x: tray.cx + (bin.x - tray.x), y: tray.cy + (bin.y - tray.y) };
    await fingers(p.page, p.cdp, 'touchStart', [from]);
    for (let i = 1; i <= 6; i++) {
      await fingers(p.page, p.cdp, 'touchMove', [{ id: 1, x: from.x + ((to.x - from.x) * i) / 6, y: from.y + ((to.y - from.y) * i) / 6 }]);
    }
    await fingers(p.page, p.cdp, 'touchEnd', []);
    ++dragged;
    await until(p.page, (id) => !window.vardelhold.objects().some((o) => o.id === id && o.y < 300), tray.id, 10000);
  }
  return { dragged };
}

// A boss fight: his bombs touched before they explode, the boss touched
// whenever he can be, until he is beaten (his defeat shows) or the results come.
async function playBoss(p, bossClass, defeatClass) {
  let hits = 0, bombs = 0;
  for (;;) {
    const next = await until(p.page, ([boss, defeat]) => {
      const seen = window.vardelhold.objects();
      if (seen.some((o) => o.class === 'homebtn')) return { done: 'results' };
      if (seen.some((o) => o.class === defeat)) return { done: 'won' };
      const o = seen.find((x) => x.class === 'Bomb' && x.tappable) || seen.find((x) => x.class === boss && x.tappable);
      return o ? { bomb: o.class === 'Bomb', cx: o.cx, cy: o.cy } : false;
    }, [bossClass, defeatClass], 70000);
    if (next === null) return { hits, bombs, result: 'none' };
    if (next.done) return { hits, bombs, result: next.done };
    await touch(p.page, next.cx, next.cy);
    if (next.bomb) ++bombs;
    else ++hits;
  }
}

const kinds = {
  Walkthrough: { play: playWalkthrough, list: 'Illegal_Items', go: 'btnGo' },
  Conveyor: { play: playConveyor, list: 'Illegal_Items_2', go: 'btnGo_Con' },
  Handheld: { play: playHandheld, list: 'Illegal_Items_3', go: 'btnGo_Hand' },
};

// A story stage played until it is cleared (retried from its item list if
// not, at most three times), then GO.
async function clearStage(p, scene) {
  const kind = kinds[scene.split('_')[1]];
  for (let attempt = 1; ; attempt++) {
    await arrive(p, scene);
    const before = Number(await state(p.page, 'score'));
    const played = await kind.play(p);
    const results = await until(p.page, resultsShown, null, 10000);
    const score = Number(await state(p.page, 'score'));
    const cleared = results !== null && results.includes('cleared');
    check(results !== null && score > before && Object.values(played).every((n) => n > 0),
          `${p.name}: ${scene} played by touch to its results (${JSON.stringify(played)}, score ${before} -> ${score}, ` +
          `${cleared ? 'cleared' : 'failed'})`);
    if (results === null) throw new Stop();
    await until(p.page, () => window.vardelhold.objects().some((o) => /^(cleared|failed)$/.test(o.class) && o.alpha >= 1), null, 5000);
    if (cleared) {
      await press(p, 'go');
      return;
    }
    if (attempt === 3) {
      check(false, `${p.name}: ${scene} cleared within three tries`);
      throw new Stop();
    }
    await press(p, 'retry');
    await arrive(p, kind.list);
    await press(p, kind.go);
  }
}

// A boss briefing: tutor, boss, tutor, each with its NEXT.
async function briefing(p, scene, tutorNext, bossNext) {
  await arrive(p, scene);
  await press(p, tutorNext);
  await press(p, bossNext);
  await press(p, tutorNext);
}

// A new story game: an officer, a name typed on the keyboard, NEXT.
async function newStoryGame(p, officer, name) {
  await arrive(p, 'Main Menu');
  await press(p, 'btn_story');
  await arrive(p, 'Select Game');
  await press(p, 'newGame');
  await arrive(p, 'Character Selection');
  await press(p, officer);
  await p.page.keyboard.type(name);
  await press(p, 'btn_next');
  await arrive(p, 'Country Selection');
}

// A country's stages and boss, from its page of the country selection on.
async function country(p, pages, stages, brief, boss) {
  for (let i = 0; i < pages; i++) await press(p, 'next_country');
  await press(p, 'btn_goTutorial');
  await arrive(p, 'Tutorial_1');
  await press(p, 'skip_tut1');
  await arrive(p, 'Illegal_Items');
  await press(p, 'btnGo');
  await clearStage(p, stages[0]);
  await arrive(p, 'Tutorial_2');
  await press(p, 'skip_tut2');
  await arrive(p, 'Illegal_Items_2');
  await press(p, 'btnGo_Con');
  await clearStage(p, stages[1]);
  await arrive(p, 'Tutorial_3');
  await press(p, 'skip_tut3');
  await arrive(p, 'Illegal_Items_3');
  await press(p, 'btnGo_Hand');
  await clearStage(p, stages[2]);
  await briefing(p, brief.scene, brief.tutorNext, brief.bossNext);
  await arrive(p, boss.scene);
  const fight = await playBoss(p, boss.bossClass, boss.defeatClass);
  check(fight.hits > 0 && fight.result !== 'none',
        `${p.name}: ${boss.scene} fought by touch to its result (${fight.hits} hits, ${fight.bombs} bombs, ${fight.result})`);
  return fight;
}

// The saved game the test makes is given the progress a win over Boss 2
// writes: its country, 'china', becomes 'dubai' (as long), in the data file
// and in IndexedDB, and the page is loaded again.
async function openEveryCountry(p, name, officer) {
  const patched = await p.page.evaluate((n, o) => new Promise((resolve) => {
    const file = '/vardelhold/Vardelhold.db';
    const bytes = FS.readFile(file);
    const want = new TextEncoder().encode(n + o + 'china');
    let at = -1;
    for (let i = 0; at < 0 && i + want.length <= bytes.length; i++) {
      if (want.every((b, k) => bytes[i + k] === b)) at = i;
    }
    if (at < 0) { resolve(false); return; }
    bytes.set(new TextEncoder().encode('dubai'), at + want.length - 5);
    // Written back as the game writes its own changes, and waited for.
    const before = window.vardelhold.storage().writesDone;
    FS.writeFile(file, bytes);
    Module.vh.storeWriteIfChanged();
    const written = () => (window.vardelhold.storage().writesDone > before ? resolve(true) : setTimeout(written, 20));
    written();
  }), name, officer);
  check(patched, `${p.name}: the saved game is given the progress after Boss 2`);
  if (!patched) throw new Stop();
  await p.page.reload({ waitUntil: 'load' });
  await arrive(p, 'Main Menu');
  await press(p, 'btn_story');
  await arrive(p, 'Select Game');
  await press(p, 'loadGame');
  await arrive(p, 'Load Game');
  await press(p, 'row#1');
  await press(p, 'btnGo_Load');
  await arrive(p, 'Country Selection');
  check(await state(p.page, 'country') === 'dubai', `${p.name}: the loaded game has every country open`);
}

// The countries opened by the bosses before them: one road, played from this table.
const laterCountries = [
  { name: 'philippines', officer: 'btn_officer3', user: 'Lakan', portrait: 'officer3', index: 1,
    stages: ['Philippines_Walkthrough', 'Philippines_Conveyor', 'Philippines_Handheld'],
    tutorial: { scene: 'Tutorial_5', tutorNext: 'next_tut5', bossNext: 'next_boss2balloon' },
    boss: { scene: 'Boss2', bossClass: 'boss2', defeatClass: 'bosskill5' } },
  { name: 'dubai', officer: 'btn_officer4', user: 'Rashid', portrait: 'officer4', index: 2,
    stages: ['Dubai_Walkthrough', 'Dubai_Conveyor', 'Dubai_Handheld'],
    tutorial: { scene: 'Tutorial_6', tutorNext: 'next_tut6', bossNext: 'next_boss3balloon' },
    boss: { scene: 'Boss3', bossClass: 'boss3', defeatClass: 'bosskill6' } },
];

async function laterCountry(p, c) {
  await newStoryGame(p, c.officer, c.user);
  await openEveryCountry(p, c.user, c.portrait);
  await country(p, c.index, c.stages, c.tutorial, c.boss);
}

const roads = {
  ...Object.fromEntries(laterCountries.map((c) => [c.name, (p) => laterCountry(p, c)])),
  async china(p) {
    await newStoryGame(p, 'btn_officer2', 'Qwixel');
    await press(p, 'btn_goTutorial');
    await arrive(p, 'Tutorial_1');
    for (let i = 0; i < 3; i++) await press(p, 'next_tut');
    await arrive(p, 'Illegal_Items');
    await press(p, 'go3_back');
    await arrive(p, 'Tutorial_1');
    await press(p, 'go2_back');
    await arrive(p, 'Country Selection');
    const fight = await country(p, 0, ['China_Walkthrough', 'China_Conveyor', 'China_Handheld'],
                                { scene: 'Tutorial_4', tutorNext: 'next_tut4', bossNext: 'next_bossballoon' },
                                { scene: 'Boss', bossClass: 'boss1', defeatClass: 'bosskill4' });
    if (fight.result !== 'won') throw new Stop();
    await arrive(p, 'Ending_Game', 30000);
    await press(p, 'save_Story');
    await arrive(p, 'Country Selection');
    check(await state(p.page, 'country') === 'philippines', `${p.name}: beating the boss opens the Philippines`);
    // The saved game, loaded and then deleted from the saved games.
    await press(p, 'go1_back');
    await arrive(p, 'Select Game');
    await press(p, 'loadGame');
    await arrive(p, 'Load Game');
    await press(p, 'row#1');
    await press(p, 'btnGo_Load');
    await arrive(p, 'Country Selection');
    check(await state(p.page, 'username') === 'Qwixel' && await state(p.page, 'country') === 'philippines',
          `${p.name}: the saved game loads with its progress`);
    await press(p, 'go1_back');
    await arrive(p, 'Select Game');
    await press(p, 'loadGame');
    await arrive(p, 'Load Game');
    await press(p, 'row#1');
    await press(p, 'trash_game');
    const gone = await until(p.page, () => !window.vardelhold.objects().some((o) => o.name === 'row#1' && o.text.includes('Qwixel')), null, 5000);
    check(gone !== null, `${p.name}: the saved game is deleted from the list`);
    await press(p, 'loadgoBack_SG');
    await arrive(p, 'Select Game');
  },

  async arcade(p) {
    await arrive(p, 'Main Menu');
    await press(p, 'btn_credits');
    await arrive(p, 'Credits');
    await press(p, 'home_credits');
    await arrive(p, 'Main Menu');
    await press(p, 'btn_highscore');
    await arrive(p, 'High_Scores');
    await press(p, 'HS_Story');
    await arrive(p, 'Story_High Scores');
    await press(p, 'home_btn');
    await arrive(p, 'Main Menu');
    await press(p, 'btn_highscore');
    await arrive(p, 'High_Scores');
    await press(p, 'HS_Arcade');
    await arrive(p, 'Arcade_High_Scores');
    await press(p, 'arcadehs_home_btn');
    await arrive(p, 'Main Menu');
    await press(p, 'btn_arcade');
    await arrive(p, 'Character Selection');
    await press(p, 'btn_officer1');
    await p.page.keyboard.type('Zorvan');
    await press(p, 'btn_next');
    await arrive(p, 'Arcade');
    await press(p, 'btn_help');
    await arrive(p, 'Illegal_Items_Arcade');
    await press(p, 'btnGo');
    await arrive(p, 'Arcade');
    await press(p, 'arcade_btnGo');
    const drawn = await until(p.page, () => {
      const n = window.vardelhold.scene();
      return /_(Walkthrough|Conveyor|Handheld)$|^Boss\d?$/.test(n) ? n : false;
    }, null, 10000);
    check(drawn !== null, `${p.name}: GO starts the game the arcade drew (${drawn})`);
    if (drawn === null) throw new Stop();
    await arrive(p, drawn);
    const before = Number(await state(p.page, 'score'));
    let played;
    if (drawn.startsWith('Boss')) {
      const n = drawn === 'Boss' ? 1 : Number(drawn.slice(4));
      played = await playBoss(p, `boss${n}`, `bosskill${n + 3}`);
    } else {
      played = await kinds[drawn.split('_')[1]].play(p);
    }
    const results = await until(p.page, resultsShown, null, 20000);
    check(results !== null && Number(await state(p.page, 'score')) > before,
          `${p.name}: the arcade's ${drawn} played by touch to its results (${JSON.stringify(played)})`);
    if (results === null) throw new Stop();
    if (results.includes('go')) {
      await press(p, 'go');
      await arrive(p, 'Arcade');
      await press(p, 'arc_home');
    } else {
      await press(p, 'homebtn');
    }
    await arrive(p, 'Arcade_High_Scores');
    const listed = await until(p.page, () => {
      const o = window.vardelhold.objects().find((x) => /Zorvan/.test(x.text));
      return o ? o.text : false;
    }, null, 5000);
    check(listed !== null, `${p.name}: the arcade high scores list the run`);
    await press(p, 'arcadehs_home_btn');
    await arrive(p, 'Main Menu');
  },
};

const started = Date.now();
const seeds = { china: 11, philippines: 12, dubai: 13, arcade: 14 };
const players = [];
try {
  await Promise.all(Object.keys(roads).map(async (name) => {
    const p = await player(name, seeds[name]);
    players.push(p);
    const t0 = Date.now();
    try {
      await roads[name](p);
    } catch (e) {
      if (!(e instanceof Stop)) check(false, `${name}: ${e.stack || e}`);
    }
    console.log(`     (${name} played in ${Math.round((Date.now() - t0) / 1000)} s)`);
  }));
  const missing = sceneNames.filter((s) => !seen.has(s));
  check(sceneNames.length === 33 && missing.length === 0,
        `all ${sceneNames.length} scenes were reached by touch${missing.length ? ' (missing: ' + missing.join(', ') + ')' : ''}`);
  for (const p of players) {
    check(p.errors.length === 0, `${p.name}: no errors in the console${p.errors.length ? ': ' + p.errors.join(' | ') : ''}`);
    fs.writeFileSync(path.join(work, p.name, 'console.txt'), p.log.join('\n') + '\n');
  }
} finally {
  await Promise.all(players.map((p) => p.browser.close()));
  server.close();
}
console.log(`     (the whole game in ${Math.round((Date.now() - started) / 1000)} s)`);
console.log(`screenshots and console logs in ${work}`);
process.exit(failures.length === 0 ? 0 : 1);
