// The browser build's main menu on a phone held sideways: the plane crosses
// the gap under the title once, a moment after the menu is first drawn, left
// to right, drawn by the page's canvas from the game's own sky rules; once it
// has gone the menu stands still, not drawn again, until it is left and
// entered again, when the plane crosses once more. Screenshots go to the
// test's own temporary folder.
//   node main_menu_sky_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, phone, workFolder, until, pause, touchObject } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder();

const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');

  // Where white shows in the gap between the title and the panel (stage
  // y 168 to 186, clear of clouds): the plane's body, in stage x; null without it.
  const planeSpan = () => {
    const canvas = document.getElementById('stage');
    const v = Module.vh.view;
    const top = Math.round(v.y + 168 * v.scale), rows = Math.round(18 * v.scale);
    const px = canvas.getContext('2d').getImageData(0, top, canvas.width, rows).data;
    let left = Infinity, right = -Infinity;
    for (let i = 0; i < px.length; i += 4) {
      if (px[i] < 245 || px[i + 1] < 245 || px[i + 2] < 245) continue;
      const x = (i / 4) % canvas.width;
      left = Math.min(left, x), right = Math.max(right, x);
    }
    if (right < 0) return null;
    return { left: (left - v.x) / v.scale, right: (right - v.x) / v.scale, at: performance.now() };
  };
  // The plane's one crossing, from its first sight to its going.
  const crossing = async (visit) => {
    const first = await until(page, planeSpan, undefined, 12000);
    check(first !== null, `${visit}: the plane shows in the gap under the title`);
    check(first !== null && first.left >= -1,
          `${visit}: it comes from the stage's edge, not out of the letterbox bar (${first && first.left.toFixed(0)})`);
    await page.screenshot({ path: path.join(work, `main_menu_plane_${visit}.png`) });
    await pause(700);
    const second = await page.evaluate(planeSpan);
    check(first !== null && second !== null && second.left > first.left + 100,
          `${visit}: the plane flies on to the right (${first && first.left.toFixed(0)} then ${second && second.left.toFixed(0)})`);
    const gone = await until(page, () => {
      const canvas = document.getElementById('stage');
      const v = Module.vh.view;
      const px = canvas.getContext('2d').getImageData(0, Math.round(v.y + 168 * v.scale), canvas.width, 4).data;
      for (let i = 0; i < px.length; i += 4) if (px[i] >= 245 && px[i + 1] >= 245 && px[i + 2] >= 245) return false;
      return true;
    }, undefined, 8000);
    check(gone !== null, `${visit}: the plane has crossed`);
  };
  const stillFor = (ms) => page.evaluate((wait) => new Promise((resolve) => {
    // Canvas contents sampled at a few points, then again a while later.
    const canvas = document.getElementById('stage');
    const ctx = canvas.getContext('2d');
    const sample = () => Array.from(ctx.getImageData(0, 0, canvas.width, canvas.height).data.filter((_, i) => i % 4099 === 0));
    const before = sample();
    setTimeout(() => resolve(JSON.stringify(before) === JSON.stringify(sample())), wait);
  }), ms);

  await crossing('first visit');
  // Gone past the right edge, the sky stands still: no new picture, and no
  // plane coming back while the menu is left alone.
  check(await stillFor(1000), 'once it has crossed the menu does not change');
  check(await until(page, planeSpan, undefined, 6000) === null, 'the plane does not come again while the menu stands');

  // Left and entered again: one more crossing.
  check(await touchObject(page, 'btn_credits') && await sceneBecomes(page, 'Credits'), 'the credits');
  check(await touchObject(page, 'home_credits') && await sceneBecomes(page, 'Main Menu'), 'back on the main menu');
  await crossing('second visit');
  check(await stillFor(1000), 'after the second crossing the menu does not change');
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.error(`${failures.length} failed; screenshots in ${work}`);
  process.exit(1);
}
console.log(`all passed; screenshots in ${work}`);
