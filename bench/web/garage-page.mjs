// The garage of a returning player open in headless Chromium, for the benchmarks: the page's own
// clock stamps the game's first garage frame (milliseconds since the navigation began).
import { Failure, LINES, Session, becomeReturningPlayer } from '../../tests/browser/lib/harness.mjs';

const FIRST_FRAME = LINES.firstFrame('MainMenu').source;

export async function openSession(root) {
  const session = await Session.start(root ? { root } : {});
  const { page, console: log } = await session.newPage();
  await page.evaluateOnNewDocument((pattern) => {
    const re = new RegExp(pattern);
    for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
      const original = console[level];
      console[level] = function (...args) {
        if (globalThis.rlFirstGarageFrameAt === undefined && args.some((a) => re.test(String(a))))
          globalThis.rlFirstGarageFrameAt = performance.now();
        return original.apply(this, args);
      };
    }
  }, FIRST_FRAME);
  await becomeReturningPlayer(session, page, log);
  return { session, page, log };
}

// Loads (or reloads) the garage; the page's time from the navigation to its first frame, in ms.
export async function loadGarage({ page, log }, { reload = false } = {}) {
  const mark = log.mark();
  if (reload) await page.reload({ waitUntil: 'load' });
  else await page.goto(new URL('/', page.url()).href, { waitUntil: 'load' });
  const from = log.documentStart(mark);
  await log.waitFor(LINES.firstFrame('MainMenu'), { from, timeoutMs: 60000, what: 'first frame of the garage' });
  return page.evaluate(() => globalThis.rlFirstGarageFrameAt);
}

// Ends a benchmark that could not run: says why, closes the browser and server, exits 1.
export async function failBenchmark(e) {
  console.error(`benchmark failed: ${e instanceof Failure ? e.message : e.stack ?? e}`);
  await Session.current?.end();
  process.exit(1);
}
