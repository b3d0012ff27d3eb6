// The sound as the browser plays it, recorded on the page's final node (the
// limiter every sound goes through): a stop of all sounds, as every scene
// change makes it, fades the title's tune out and meets silence without a
// step, and so does the end of a sound's last repeat. And a loop the game starts at another bar line than the tune's own
// loop start plays a copy from there with the tune's tail folded in.
//   node sound_stop_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, workFolder, until, pause, errorsOf, recordMix } from './browser_kit.mjs';

const site = path.resolve(process.argv[2] || '../../build-web/site');
const work = workFolder('vardelhold-sound-stop-');
const server = await serve(site);
const browser = await launchBrowser(work);
try {
  const page = await browser.newPage();
  const errors = errorsOf(page);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  check(await sceneBecomes(page, 'Main Menu'), 'the main menu is shown');
  check(await until(page, () => window.vardelhold.sounds().includes('airplane') &&
                                Module.vh.audio.context.state === 'running'), 'the title tune plays');

  // What the speakers got, after the page's limiter (the kit's recorder):
  // where the sound ends, its level before, its last millisecond.
  const record = async () => {
    const stop = await recordMix(page);
    return async () => {
      const { heard, rate } = await stop();
      const all = Array.from(heard, (v) => Math.round(v * 32768));
      let end = all.length;
      while (end > 0 && all[end - 1] === 0) --end;
      const ms = Math.round(rate / 1000);
      const peak = (from, to) => {
        let p = 0;
        for (let i = Math.max(0, from); i < to; i++) p = Math.max(p, Math.abs(all[i]));
        return p;
      };
      return { length: all.length, end, ms, before: peak(end - 110 * ms, end - 15 * ms), last: peak(end - ms, end),
               step: end > 0 ? Math.abs(all[end - 1]) : 0 };
    };
  };
  const ends = (what, r) => {
    check(r.end > 200 * r.ms, `${what}: heard (${r.end} samples of ${r.length})`);
    check(r.end + 100 * r.ms < r.length, `${what}: silence after it`);
    check(r.before > 1000, `${what}: the level before its end (${r.before})`);
    check(r.last <= r.before / 50,
          `${what}: the last millisecond fades out (${r.last} against ${r.before} before), not cut mid-wave`);
    check(r.step <= 16, `${what}: no step into silence (${r.step})`);
  };

  // Every scene change stops all sounds.
  let heard = await record();
  await pause(700);
  await page.evaluate(() => Module.vh.audio.stopAll());
  await pause(500);
  ends('the title tune stopped', await heard());

  // A sound played a few times over ends at the end of its last repeat, as
  // a tune does after its loops: a square wave, a full step wherever it is cut.
  heard = await record();
  await page.evaluate(() => {
    const square = Int16Array.from({ length: 4410 }, (_, i) => (Math.floor(i / 50) % 2 === 0 ? 8000 : -8000));
    const spare = 1000;  // a place past the game's own sounds
    Module.vh.audio.add(spare, 'square', square, 44100);
    Module.vh.audio.play(spare, 0, 3);
  });
  await pause(900);
  ends('a square wave at the end of its repeats', await heard());

  // The briefings start their tune 2 s in, a bar after its loop start.
  check(await until(page, () => Module.vh.audio.names.includes('boss_tutorial'), null, 60000), 'the briefing tune is made');
  const fold = await page.evaluate(() => {
    const a = Module.vh.audio;
    const id = a.names.indexOf('boss_tutorial');
    const whole = a.buffers[id];
    const rate = whole.sampleRate;
    const t = a.tails[id];
    const own = a.loopBuffer(id, t.loopStart);
    const from = 2 * rate;
    const part = a.loopBuffer(id, from);
    const w = whole.getChannelData(0), p = part.buffer.getChannelData(0);
    let worst = 0;
    for (let i = 0; i < p.length; i++) {
      const want = Math.max(-1, Math.min(1, w[from + i] + (i < t.tail.length ? t.tail[i] : 0)));
      worst = Math.max(worst, Math.abs(p[i] - want));
    }
    return { tail: t.tail.length, ownIsWhole: own.buffer === whole && own.from === t.loopStart,
             partLength: p.length, wholeLength: w.length, from, partFrom: part.from, worst,
             sameAgain: a.loopBuffer(id, from).buffer === part.buffer };
  });
  check(fold.tail > 0, `the tune has a tail to fold (${fold.tail} samples)`);
  check(fold.ownIsWhole, 'at its own loop start the tune plays its own buffer, its tail folded in there already');
  check(fold.partLength === fold.wholeLength - fold.from && fold.partFrom === 0, 'a start 2 s in plays a copy from there');
  check(fold.worst < 1e-6, `the copy has the tail folded in at its start (off by ${fold.worst})`);
  check(fold.sameAgain, 'the copy is made once');
  check(errors.length === 0, `no errors in the console${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failures.length === 0 ? 0 : 1);
