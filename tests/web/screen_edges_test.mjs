// The picture reaches the screen's edges at every shape of screen from 4:3
// to 21:9: the main menu's backdrop, and an arcade game's (a stage or a boss
// arena, reached by touch) with its HUD, bleed past the stage, so no column
// or row at the canvas's edge is the old letterbox black, down each side it
// is the scene's art (more than one colour), not one flat fill, and the
// HUD's bar reaches both sides of the screen.
// Screenshots go to the test's own temporary folder.
//   node screen_edges_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, phone, workFolder, until, touchObject } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();
const screens = [
  { name: 'phone_19_5x9', viewport: phone },
  { name: 'tablet_4x3', viewport: { width: 1024, height: 768 } },
  { name: 'wide_16x9', viewport: { width: 1280, height: 720 } },
  { name: 'wide_21x9', viewport: { width: 1400, height: 600 } },
];

// The canvas's outermost columns and rows.
async function checkEdges(page, what) {
  const edges = await page.evaluate(() => {
    const c = document.getElementById('stage');
    const ctx = c.getContext('2d');
    const line = (x, y, w, h) => {
      const d = ctx.getImageData(x, y, w, h).data;
      let black = 0;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4) {
        if (d[i] + d[i + 1] + d[i + 2] < 24) black++;
        colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      }
      return { black, count: d.length / 4, colours: colours.size };
    };
    return {
      left: line(0, 0, 1, c.height), right: line(c.width - 1, 0, 1, c.height),
      top: line(0, 0, c.width, 1), bottom: line(0, c.height - 1, c.width, 1),
    };
  });
  for (const [side, e] of Object.entries(edges)) {
    check(e.black < e.count / 10, `${what}: the ${side} edge is not the letterbox's black (${e.black} of ${e.count})`);
    if (side === 'left' || side === 'right') {
      check(e.colours > 1, `${what}: down the ${side} edge lies the scene's art (${e.colours} colours)`);
    }
  }
}

const server = await serve(site);
const browser = await launchBrowser(work);
try {
  for (const s of screens) {
    const page = await browser.newPage();
    await page.setViewport(s.viewport);
    await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
    check(await sceneBecomes(page, 'Main Menu'), `${s.name}: the main menu is shown`);
    // Drawn once the backdrop's art is in: the canvas's corner is no longer the background alone.
    await until(page, () => {
      const c = document.getElementById('stage');
      const ctx = c.getContext('2d');
      const px = ctx.getImageData(0, Math.floor(c.height * 0.8), 1, 1).data;
      return px[0] + px[1] + px[2] > 0 && Module.vh.art.get('bg_concourse')?.state === 'ready';
    });
    await page.screenshot({ path: path.join(work, `main_menu_${s.name}.png`) });
    await checkEdges(page, `${s.name} main menu`);

    // An arcade game: an officer, a name, NEXT, GO.
    check(await touchObject(page, 'btn_arcade'), `${s.name}: the main menu offers ARCADE`);
    check(await sceneBecomes(page, 'Character Selection'), `${s.name}: ARCADE opens the character selection`);
    check(await touchObject(page, 'btn_officer1'), `${s.name}: an officer can be picked`);
    await page.keyboard.type('Edge');
    await until(page, () => window.vardelhold.objects().some((o) => o.name === 'btn_next' && o.tappable));
    check(await touchObject(page, 'btn_next'), `${s.name}: NEXT`);
    check(await sceneBecomes(page, 'Arcade'), `${s.name}: the arcade screen`);
    check(await touchObject(page, 'arcade_btnGo'), `${s.name}: the arcade screen has its GO`);
    const played = await until(page, () => {
      const n = window.vardelhold.scene();
      return /_(Walkthrough|Conveyor|Handheld)$|^Boss\d?$/.test(n) ? n : false;
    }, null, 10000);
    check(played !== null, `${s.name}: GO starts an arcade game (${played})`);
    // Its backdrop drawn, the HUD's bar over it.
    await until(page, () => window.vardelhold.objects().some((o) => o.class === 'hud_bar')
      && [...Module.vh.art.values()].every((a) => a.state !== 'loading'));
    await page.screenshot({ path: path.join(work, `game_${s.name}.png`) });
    await checkEdges(page, `${s.name} ${played}`);
    const hud = await page.evaluate(() => {
      const c = document.getElementById('stage');
      const v = Module.vh.view;
      const y = Math.floor(v.y + 40 * v.scale);  // inside the bar, clear of what it holds at the sides
      const at = (x) => [...c.getContext('2d').getImageData(x, y, 1, 1).data].slice(0, 3);
      return { left: at(1), right: at(c.width - 2) };
    });
    const isBar = (p) => Math.abs(p[0] - 0x26) < 8 && Math.abs(p[1] - 0x32) < 8 && Math.abs(p[2] - 0x4f) < 8;
    check(isBar(hud.left) && isBar(hud.right), `${s.name}: the HUD's bar spans the screen (${hud.left} ... ${hud.right})`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.log(`${failures.length} failed; screenshots in ${work}`);
  process.exit(1);
}
console.log(`screen edges: all passed; screenshots in ${work}`);
