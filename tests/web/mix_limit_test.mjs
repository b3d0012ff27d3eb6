// The browser's mix as the speakers get it, recorded on the page's final
// node while a boss fight's sounds pile up: Boss 3's tune with bombs going
// off, punches and the buzzer over it, more at once than a fight ever has.
// Their sum passes full scale; what is heard stays under −1 dBTP (four times
// oversampled, as the desktop's sound tests measure it), has no sample at
// full scale, and is never louder than the sum at any moment: the limiter
// only turns down, where it must, and leaves the tune alone before the
// first effect.
//   node mix_limit_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, workFolder, until, pause, errorsOf, recordMix, truePeak, dB }
  from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-mix-limit-');
const server = await serve(site);
const browser = await launchBrowser(work);
const fight = ['boss3_bgsound', 'bomb_explode', 'punch', 'buzzer'];
try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  check(await until(page, (names) => names.every((n) => Module.vh.audio.names.includes(n)) &&
                                      Module.vh.audio.context.state === 'running', fight, 60000),
        `the fight's sounds are made (${fight.join(', ')})`);
  check(await page.evaluate(() => Module.vh.audio.output instanceof AudioWorkletNode),
        'the page\'s final node is the mix limiter, in an audio worklet');

  // Nothing else playing: the title's tune stopped, its fade gone by.
  await page.evaluate(() => Module.vh.audio.stopAll());
  await pause(300);
  const recorded = await recordMix(page);
  await page.evaluate(() => {
    const a = Module.vh.audio, id = (n) => a.names.indexOf(n);
    a.play(id('boss3_bgsound'), 0, 2);
    // A second of the tune alone, then the effects, three bombs at once among them.
    const hits = [[1000, 'bomb_explode'], [1000, 'punch'], [1040, 'bomb_explode'], [1100, 'punch'], [1150, 'bomb_explode'],
                  [1300, 'buzzer'], [1500, 'punch'], [1800, 'bomb_explode'], [1850, 'punch'], [2300, 'buzzer'], [2350, 'punch']];
    for (const [at, name] of hits) setTimeout(() => a.play(id(name), 0, 1), at);
  });
  await pause(4500);
  const { sum, heard, rate } = await recorded();
  check(heard.length > 4 * rate, `recorded ${(heard.length / rate).toFixed(1)} s at ${rate} Hz`);

  const sumPeak = truePeak(sum), heardPeak = truePeak(heard);
  check(sumPeak > 1, `the sounds together pass full scale (${dB(sumPeak).toFixed(2)} dBTP): the case the limiter is there for`);
  check(dB(heardPeak) <= -1, `what is heard stays under -1 dBTP (${dB(heardPeak).toFixed(2)} dBTP)`);
  const atFull = heard.filter((v) => Math.abs(v) >= 1).length;
  check(atFull === 0, `no sample heard at full scale (${atFull})`);

  // The limiter is a few ms late: found where the tune alone matches best.
  const start = sum.findIndex((v) => Math.abs(v) > 1e-3);
  const quiet = [start + rate / 10, start + (8 * rate) / 10];
  let lag = -1, best = Infinity;
  for (let d = 0; d < rate / 100; d++) {
    let off = 0;
    for (let i = quiet[0]; i < quiet[1]; i++) off = Math.max(off, Math.abs(heard[i + d] - sum[i]));
    if (off < best) { best = off; lag = d; }
  }
  check(start >= 0 && best < 1e-5,
        `before the first effect the tune passes as it is, ${(lag / rate * 1000).toFixed(1)} ms late (off by ${best.toExponential(1)})`);
  let louder = 0, worst = 0, turnedDown = 0;
  for (let i = 0; i + lag < heard.length; i++) {
    const h = heard[i + lag];
    const over = Math.abs(h) - Math.abs(sum[i]);
    if (over > 1e-5) louder++;
    worst = Math.max(worst, over);
    if (Math.abs(h) < Math.abs(sum[i]) * 0.9) turnedDown++;
  }
  check(louder === 0, `nothing is added: no moment heard louder than the sum (${louder}, by ${worst.toExponential(1)} at most)`);
  check(turnedDown > 0, `where the sum is too loud it is turned down (${turnedDown} samples)`);
  const rms = (s) => Math.sqrt(s.reduce((a, v) => a + v * v, 0) / s.length);
  console.log(`     the sum ${dB(sumPeak).toFixed(2)} dBTP, ${dB(rms(sum)).toFixed(2)} dB RMS; heard ${dB(heardPeak).toFixed(2)} dBTP, ` +
              `${dB(rms(heard)).toFixed(2)} dB RMS`);
  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
