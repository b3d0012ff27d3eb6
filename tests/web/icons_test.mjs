// The installed app's icons: the manifest names the SVG and PNGs of
// 192 x 192 and 512 x 512 (what Android's installer asks for), each loads
// in the browser at the size the manifest says, and is the game's icon, not
// an empty picture (its middle is opaque and it matches the SVG drawn as large).
//   node icons_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, launchBrowser, phone, workFolder } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-icons-');
const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  const icons = manifest.icons || [];
  check(icons.some((i) => i.type === 'image/svg+xml'), 'the manifest names the SVG icon');
  for (const size of [192, 512]) {
    const icon = icons.find((i) => i.type === 'image/png' && i.sizes === `${size}x${size}`);
    check(icon !== undefined, `the manifest names a ${size} x ${size} PNG`);
    if (!icon) continue;
    // Loaded as the browser loads it; drawn beside the SVG at the same size.
    const seen = await page.evaluate(async (src, n) => {
      const load = (url) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => resolve(null);
        image.src = url;
      });
      const png = await load(new URL(src, document.baseURI).href);
      const svg = await load(new URL('icon.svg', document.baseURI).href);
      if (!png || !svg) return { loaded: !!png, svg: !!svg };
      const pixels = (image) => {
        const c = document.createElement('canvas');
        c.width = n;
        c.height = n;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0, n, n);
        return g.getImageData(0, 0, n, n).data;
      };
      const a = pixels(png), b = pixels(svg);
      // Edges are smoothed a little differently by the two renderers: the mean tells.
      let off = 0;
      for (let i = 0; i < a.length; i++) off += Math.abs(a[i] - b[i]);
      off /= a.length;
      const mid = 4 * (Math.floor(n / 2) * n + Math.floor(n / 2));
      return { loaded: true, svg: true, width: png.naturalWidth, height: png.naturalHeight, alpha: a[mid + 3], off };
    }, icon.src, size);
    check(seen.loaded && seen.width === size && seen.height === size,
          `${icon.src} loads at ${size} x ${size} (${seen.width} x ${seen.height})`);
    check(seen.alpha === 255 && seen.off <= 2, `${icon.src} is the game's icon (middle alpha ${seen.alpha}, mean difference from the SVG ${seen.off.toFixed(2)})`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
