// The first visit as a phone sees it: Lighthouse (pinned in this folder's
// package.json; `npm ci` here first) on Debian's chromium, its mobile
// profile (a moto g power on slow 4G, the CPU 4x slower) applied to the
// real browser (--throttling-method=devtools), a fresh profile each run.
// Its phone is held sideways, as the game is played: upright, the page
// shows its turn screen and the game waits.
// What one report gives, and the median of each over the runs.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
export const lighthouseBin = path.join(here, 'node_modules', '.bin', 'lighthouse');

const FIRST_PICTURE = 'vardelhold first frame: Main Menu';
const LIVE_MENU = 'vardelhold first complete frame: Main Menu';
// Bytes as the budgets count them: 1 kB is 1000 bytes, 1 MB is 1000 kB.
const MB = 1000 * 1000;

function runOnce(url, chromium, out) {
  const args = [url, '--output=json', `--output-path=${out}`, '--quiet',
                '--only-categories=performance,accessibility', '--form-factor=mobile',
                '--throttling-method=devtools', '--chrome-flags=--headless=new --no-sandbox',
                // The profile's moto g power (412 x 823 at 1.75), turned.
                '--screenEmulation.mobile', '--screenEmulation.width=823', '--screenEmulation.height=412',
                '--screenEmulation.deviceScaleFactor=1.75'];
  return new Promise((resolve, reject) => {
    execFile(lighthouseBin, args, { env: { ...process.env, CHROME_PATH: chromium }, timeout: 180000 },
             (error, _stdout, stderr) => (error ? reject(new Error(`lighthouse failed: ${String(stderr).slice(-400) || error.message}`))
                                                : resolve()));
  });
}

// One report's figures. Lighthouse's user timings, long tasks and requests
// are all on the navigation's clock (the requests' from the page's own
// request, a few ms after it).
export function reportFigures(report) {
  if (report.runtimeError) throw new Error(`lighthouse: ${report.runtimeError.message || report.runtimeError.code}`);
  const audit = (id) => {
    const a = report.audits[id];
    if (!a) throw new Error(`the report has no ${id} audit`);
    return a;
  };
  const mark = (name) => {
    const m = (audit('user-timings').details?.items || []).find((i) => i.name === name);
    if (!m) throw new Error(`the page never marked "${name}"`);
    return m.startTime;
  };
  const picture = mark(FIRST_PICTURE);
  const after = (audit('long-tasks').details?.items || []).filter((t) => t.startTime >= picture);
  const requests = audit('network-requests').details?.items || [];
  // What came over the network (not the page's own blob: pictures) and was in before it.
  const before = requests.filter((r) => /^https?:/.test(r.url) && r.finished !== false && r.networkEndTime <= picture);
  const accessibility = report.categories.accessibility?.score;
  if (typeof accessibility !== 'number') throw new Error('the report has no accessibility score');
  return {
    first_contentful_paint_ms: audit('first-contentful-paint').numericValue,
    first_picture_ms: picture,
    live_menu_ms: mark(LIVE_MENU),
    total_blocking_time_ms: audit('total-blocking-time').numericValue,
    long_tasks_after_picture: after.length,
    longest_task_after_picture_ms: after.reduce((m, t) => Math.max(m, t.duration), 0),
    transfer_before_picture_MB: before.reduce((n, r) => n + (r.transferSize || 0), 0) / MB,
    requests_before_picture: before.length,
    accessibility,
  };
}

// The accessibility audits a report failed, by id.
export function failedAccessibility(report) {
  return (report.categories.accessibility?.auditRefs || [])
    .filter((ref) => ref.weight > 0 && report.audits[ref.id] && report.audits[ref.id].score !== null && report.audits[ref.id].score < 1)
    .map((ref) => ref.id);
}

const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// `runs` Lighthouse runs of the page at url: each figure the median of its
// runs (taken one by one, so one run's slow paint and another's slow task
// are not mixed in a single run), with the worst of the times beside them.
export async function lighthouseFigures(url, chromium, runs) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vardelhold-lighthouse-'));
  try {
    const each = [], failed = new Set();
    for (let run = 0; run < runs; run++) {
      const out = path.join(work, `report-${run}.json`);
      await runOnce(url, chromium, out);
      const report = JSON.parse(fs.readFileSync(out, 'utf8'));
      each.push(reportFigures(report));
      for (const id of failedAccessibility(report)) failed.add(id);
    }
    const counters = {};
    for (const key of Object.keys(each[0])) counters[key] = median(each.map((f) => f[key]));
    for (const key of ['first_contentful_paint_ms', 'live_menu_ms', 'total_blocking_time_ms', 'longest_task_after_picture_ms']) {
      counters[key.replace(/_ms$/, '_worst_ms')] = Math.max(...each.map((f) => f[key]));
    }
    counters.runs = each.length;
    return { counters, each, failedAccessibility: [...failed] };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}
