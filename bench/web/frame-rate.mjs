#!/usr/bin/env node
// The garage's frame rate in headless Chromium with its software WebGL: animation frames counted
// in the page over some seconds once the garage has settled, with the frame-time percentiles.
// The game draws one frame per animation frame, so a slow frame slows the count; the time the
// page's own callbacks take is printed beside it. Target: 60 fps.
//
//   node bench/web/frame-rate.mjs [--build DIR] [--seconds S]
import { guard, sleep } from '../../tests/browser/lib/harness.mjs';
import { arg, numberArg, percentile, report } from './figures.mjs';
import { failBenchmark, loadGarage, openSession } from './garage-page.mjs';

const seconds = numberArg('--seconds', 5);
guard({ timeoutMs: 180000 + seconds * 1000, stepName: () => 'frame rate' });
const s = await openSession(arg('--build')).catch(failBenchmark);
try {
  // The time the page's animation-frame callbacks take (the game's frame, its GL calls queued):
  // what the frame costs the page itself, apart from the browser's drawing of it.
  await s.page.evaluateOnNewDocument(() => {
    const request = window.requestAnimationFrame.bind(window);
    globalThis.rlCallbackMs = [];
    window.requestAnimationFrame = (callback) =>
      request((now) => {
        const t0 = performance.now();
        try {
          callback(now);
        } finally {
          globalThis.rlCallbackMs.push(performance.now() - t0);
        }
      });
  });
  await loadGarage(s);
  await sleep(2000); // the board's cars and the top bar come in with short animations
  const { stamps, callbacks } = await s.page.evaluate(
    (ms) =>
      new Promise((done) => {
        const t = [];
        globalThis.rlCallbackMs.length = 0;
        const tick = (now) => {
          t.push(now);
          if (now - t[0] < ms) requestAnimationFrame(tick);
          else done({ stamps: t, callbacks: [...globalThis.rlCallbackMs] });
        };
        requestAnimationFrame(tick);
      }),
    seconds * 1000,
  );
  const gaps = stamps.slice(1).map((t, i) => t - stamps[i]);
  const fps = gaps.length / ((stamps.at(-1) - stamps[0]) / 1000);
  console.log(
    `${gaps.length} frames in ${((stamps.at(-1) - stamps[0]) / 1000).toFixed(2)} s; frame time median ` +
      `${percentile(gaps, 50).toFixed(1)} ms, p95 ${percentile(gaps, 95).toFixed(1)} ms, worst ${Math.max(...gaps).toFixed(1)} ms`,
  );
  console.log(
    `the page's own work per frame (animation-frame callbacks): median ${percentile(callbacks, 50).toFixed(1)} ms, ` +
      `p95 ${percentile(callbacks, 95).toFixed(1)} ms`,
  );
  // 60 Hz animation frames counted over whole seconds land a frame or so under 60.
  report('garage frame rate', `${fps.toFixed(1)} fps`, fps >= 59, '60 fps');
} catch (e) {
  await failBenchmark(e);
} finally {
  await s.session.end();
}
