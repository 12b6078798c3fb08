#!/usr/bin/env node
// Time from the page load to the game's first garage frame in headless Chromium (the page's own
// clock, from the start of the navigation): a returning player's first load in a fresh browser
// profile, then reloads. Target: 2 s.
//
//   node bench/web/startup.mjs [--build DIR] [--runs N]
import { guard } from '../../tests/browser/lib/harness.mjs';
import { arg, numberArg, percentile, report } from './figures.mjs';
import { failBenchmark, loadGarage, openSession } from './garage-page.mjs';

const runs = numberArg('--runs', 5);
guard({ timeoutMs: 120000 + runs * 60000, stepName: () => 'start-up' });
const s = await openSession(arg('--build')).catch(failBenchmark);
try {
  const first = await loadGarage(s);
  const again = [];
  for (let i = 0; i < runs; i++) again.push(await loadGarage(s, { reload: true }));
  console.log(`first load ${first.toFixed(0)} ms; reloads ${again.map((t) => t.toFixed(0)).join(', ')} ms`);
  const median = percentile(again, 50);
  report('page load to first garage frame, median of reloads', `${median.toFixed(0)} ms`, median <= 2000, '<= 2000 ms');
  report('page load to first garage frame, first load', `${first.toFixed(0)} ms`, first <= 2000, '<= 2000 ms');
} catch (e) {
  await failBenchmark(e);
} finally {
  await s.session.end();
}
