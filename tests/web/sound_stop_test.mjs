// The sound as the browser plays it, recorded on the page's final node (the
// limiter every sound goes through): a stop of all sounds, as every scene
// change makes it, fades the title's tune out and meets silence without a
// step. And a loop the game starts at another bar line than the tune's own
// loop start plays a copy from there with the tune's tail folded in.
//   node sound_stop_test.mjs SITE_FOLDER
import path from 'node:path';
import { serve, check, failures, sceneBecomes, launchBrowser, workFolder, until, pause, errorsOf } from './browser_kit.mjs';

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

  // A recorder after the limiter, taking what the speakers get.
  await page.evaluate(() => {
    const a = Module.vh.audio;
    const c = a.context;
    const recorder = c.createScriptProcessor(4096, 1, 1);
    window.heard = [];
    recorder.onaudioprocess = (e) => window.heard.push(Float32Array.from(e.inputBuffer.getChannelData(0)));
    a.output.connect(recorder);
    recorder.connect(c.destination);  // silent: it writes nothing out, but runs only when pulled
    window.recorder = recorder;
  });
  await pause(700);
  await page.evaluate(() => Module.vh.audio.stopAll());
  await pause(500);
  const result = await page.evaluate(() => {
    window.recorder.disconnect();
    const all = [];
    for (const block of window.heard) for (const v of block) all.push(Math.round(v * 32768));
    let end = all.length;
    while (end > 0 && all[end - 1] === 0) --end;
    const ms = Math.round(Module.vh.audio.context.sampleRate / 1000);
    const peak = (from, to) => {
      let p = 0;
      for (let i = Math.max(0, from); i < to; i++) p = Math.max(p, Math.abs(all[i]));
      return p;
    };
    return { length: all.length, end, ms, before: peak(end - 110 * ms, end - 15 * ms), last: peak(end - ms, end),
             step: end > 0 ? Math.abs(all[end - 1]) : 0 };
  });
  check(result.end > 200 * result.ms, `the tune was heard (${result.end} samples of ${result.length})`);
  check(result.end + 100 * result.ms < result.length, 'silence after the stop');
  check(result.before > 1000, `the tune's level before the stop (${result.before})`);
  check(result.last <= result.before / 50,
        `the last millisecond fades out (${result.last} against ${result.before} before): not cut mid-wave`);
  check(result.step <= 16, `no step into silence (${result.step})`);

  // The briefings start their tune 2 s in, a bar after its loop start.
  check(await until(page, () => Module.vh.audio.buffers.has('boss_tutorial'), null, 60000), 'the briefing tune is made');
  const fold = await page.evaluate(() => {
    const a = Module.vh.audio;
    const whole = a.buffers.get('boss_tutorial');
    const rate = whole.sampleRate;
    const t = a.tails.get('boss_tutorial');
    const own = a.loopBuffer('boss_tutorial', t.loopStart);
    const from = 2 * rate;
    const part = a.loopBuffer('boss_tutorial', from);
    const w = whole.getChannelData(0), p = part.buffer.getChannelData(0);
    let worst = 0;
    for (let i = 0; i < p.length; i++) {
      const want = Math.max(-1, Math.min(1, w[from + i] + (i < t.tail.length ? t.tail[i] : 0)));
      worst = Math.max(worst, Math.abs(p[i] - want));
    }
    return { tail: t.tail.length, ownIsWhole: own.buffer === whole && own.from === t.loopStart,
             partLength: p.length, wholeLength: w.length, from, partFrom: part.from, worst,
             sameAgain: a.loopBuffer('boss_tutorial', from).buffer === part.buffer };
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
