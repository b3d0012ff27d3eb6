// Names in scripts the game's own fonts do not have (Chinese, Arabic, emoji)
// are drawn in the phone's fonts through the page's font stacks, never as
// empty boxes: typed into the name field, on the walkthrough's HUD and in
// the story high scores. Every text the canvas writes with such letters is
// recorded with its font; each letter is drawn again alone in that font and
// held against a letter no font has (what a missing glyph looks like).
//   node typed_scripts_test.mjs SITE_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { serveWithBlank, check, finish, touchObject, sceneBecomes, launchBrowser, phone, workFolder, seedStore,
         newSavedGame, writeDataFile } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-typed-scripts-');
const names = [['Chinese', '李小龙'], ['Arabic', 'ليلى'], ['emoji', 'Zoë🦊🚀']];

// The high scores hold the same names, in a data file made as another program would.
const file = path.join(work, 'Vardelhold.db');
writeDataFile(file, names.map(([, n], i) => ['INSERT INTO story_hscores (username, score) VALUES (?, ?)', [n, 900 - 100 * i]]));

const server = await serveWithBlank(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser(work);

// What the canvas writes beyond Latin, with the font and the scene it was written in.
const recordWriting = (page) => page.evaluateOnNewDocument(() => {
  window.written = [];
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    const s = String(text);
    if (/[^\u0000-\u024f]/u.test(s)) {
      window.written.push({ text: s, font: this.font, scene: window.vardelhold ? window.vardelhold.scene() : '' });
    }
    return fillText.call(this, text, ...rest);
  };
});

// For a text the game wrote in a scene: each of the name's letters in that
// font, alone, large, on a canvas of its own, compared with a letter no font
// has. Gives the letters that drew nothing or drew the missing glyph.
const boxesIn = (page, scene, name) => page.evaluate((sc, nm) => {
  const seen = window.written.filter((w) => w.scene === sc && w.text.includes(nm));
  if (seen.length === 0) return { found: false };
  const font = seen[seen.length - 1].font.replace(/\d+(\.\d+)?px/, '64px');
  const picture = (ch) => {
    const c = document.createElement('canvas');
    c.width = 160;
    c.height = 120;
    const g = c.getContext('2d');
    g.font = font;
    g.fillStyle = '#000';
    g.textBaseline = 'middle';
    g.fillText(ch, 20, 60);
    return g.getImageData(0, 0, c.width, c.height).data;
  };
  const inked = (p) => p.some((v, i) => i % 4 === 3 && v > 0);
  const same = (a, b) => a.every((v, i) => v === b[i]);
  // Unassigned code points: whatever the browser draws for them is its missing glyph.
  const missing = ['\u0378', '\u{10FFFD}'].map(picture);
  const isBox = (ch) => {
    const p = picture(ch);
    return !inked(p) || missing.some((m) => same(p, m));
  };
  // A letter of a script no font here has (Nag Mundari) must count as missing, or the check is blind.
  return { found: true, font: seen[seen.length - 1].font, bad: [...nm].filter(isBox), sees: isBox('\u{1E4D0}') };
}, scene, name);

async function expectDrawn(page, scene, what, name, where) {
  const r = await boxesIn(page, scene, name);
  check(r.found && r.sees && r.bad.length === 0,
        `the ${what} name ${name} is drawn in ${where} with no empty box` +
        (!r.found ? ' (never written there)' : !r.sees ? ' (the check cannot tell a missing letter in this font)'
          : ` (font ${r.font}${r.bad.length ? `; missing: ${r.bad.join(' ')}` : ''})`));
}

try {
  await seedStore(browser, `${base}blank`, [{ key: '/vardelhold/Vardelhold.db', bytes: [...fs.readFileSync(file)],
                                              timestamp: 'date', mode: 33206 }]);
  const page = await browser.newPage();
  await page.setViewport(phone);
  await recordWriting(page);
  for (const [what, name] of names) {
    await page.goto(base, { waitUntil: 'load' });
    if (!(await sceneBecomes(page, 'Main Menu', 30000))) {
      check(false, `the main menu is shown (for the ${what} name)`);
      continue;
    }
    const made = await newSavedGame(page, name);
    check(made, `a new game is made with the ${what} name ${name} typed`);
    await expectDrawn(page, 'Character Selection', what, name, 'the name field');
    if (!made) continue;
    const walked = await touchObject(page, 'btn_goTutorial') && await sceneBecomes(page, 'Tutorial_1') &&
      await touchObject(page, 'skip_tut1') && await sceneBecomes(page, 'Illegal_Items') &&
      await touchObject(page, 'btnGo') && await sceneBecomes(page, 'China_Walkthrough');
    check(walked, `China's walkthrough starts for ${name}`);
    await expectDrawn(page, 'China_Walkthrough', what, name, "the walkthrough's HUD");
  }

  await page.goto(base, { waitUntil: 'load' });
  const listed = await sceneBecomes(page, 'Main Menu', 30000) && await touchObject(page, 'btn_highscore') &&
    await sceneBecomes(page, 'High_Scores') && await touchObject(page, 'HS_Story') &&
    await sceneBecomes(page, 'Story_High Scores');
  check(listed, 'the story high scores are shown');
  for (const [what, name] of names) await expectDrawn(page, 'Story_High Scores', what, name, 'the story high scores');
} finally {
  await finish(browser, server, work);
}
