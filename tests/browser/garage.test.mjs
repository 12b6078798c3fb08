// Plays the browser build in headless Chromium as a player would: a first launch writes its save
// to the browser's storage; a returning player's save put in its place opens the garage, which
// must be drawn; a tap on the generate button buys a car; after a reload the car is still on the
// board. Prints each step; on a failure names the step, the reason and the game's last lines,
// and exits 1. The browser, the server and the browser profile always go at the end.
//
//   node tests/browser/garage.test.mjs [--build DIR] [--keep-pictures DIR]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import {
  Failure,
  LINES,
  SAVES,
  Session,
  becomeReturningPlayer,
  canvasBox,
  fail,
  guard,
  repoRoot,
  sleep,
} from './lib/harness.mjs';
import { colourStats, decodePng } from './lib/png.mjs';

// The garage's layout is a 1080 x 1920 portrait canvas (y up) stretched over the canvas box;
// the generate button's centre sits at (540, 300).
const GENERATE_BUTTON = { x: 540 / 1080, y: 1 - 300 / 1920 };
// A cleared canvas has one colour and a lone panel a few dozen with its edges; the garage's
// board, cars, top bar and texts give over ten thousand.
const MIN_GARAGE_COLOURS = 1000;

const argv = process.argv.slice(2);
const option = (name) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : undefined;
};
const buildDir = path.resolve(option('--build') ?? path.join(repoRoot, 'build/web'));
const keepPictures = option('--keep-pictures');

let current = 'start';
const started = performance.now();
const seconds = () => ((performance.now() - started) / 1000).toFixed(1);
async function step(name, fn) {
  current = name;
  const t0 = performance.now();
  const result = await fn();
  console.log(`ok   ${name} (${((performance.now() - t0) / 1000).toFixed(1)} s)`);
  return result;
}

// The canvas as a picture, kept in --keep-pictures DIR when asked.
async function canvasPicture(page, name) {
  const box = await canvasBox(page);
  const png = Buffer.from(await page.screenshot({ type: 'png', clip: box }));
  if (keepPictures) {
    mkdirSync(keepPictures, { recursive: true });
    writeFileSync(path.join(keepPictures, `${name}.png`), png);
  }
  return { box, picture: decodePng(png) };
}

// The centre of the generate button in page pixels: from the game itself (Module.rlLocate, CSS
// pixels from the canvas's top-left corner) when the page offers it, otherwise from the layout
// over the canvas box.
async function generateButtonPoint(page) {
  const located = await page.evaluate(() => {
    const locate = globalThis.Module?.rlLocate;
    return typeof locate === 'function' ? locate('GenerateButton') : undefined;
  });
  const box = await canvasBox(page);
  if (located === null) fail('the game says it has no active GenerateButton');
  if (located && Number.isFinite(located.x) && Number.isFinite(located.y)) {
    if (located.x < 0 || located.y < 0 || located.x > box.width || located.y > box.height)
      fail(`the game places GenerateButton at ${located.x},${located.y}, outside the ${box.width}x${box.height} canvas`);
    return { x: box.x + located.x, y: box.y + located.y, from: 'the game' };
  }
  return { x: box.x + GENERATE_BUTTON.x * box.width, y: box.y + GENERATE_BUTTON.y * box.height, from: 'the layout' };
}

// A finger's tap: down, a tenth of a second, up.
async function tap(page, { x, y }) {
  await page.touchscreen.touchStart(x, y);
  await sleep(100);
  await page.touchscreen.touchEnd();
}

const sorted = (list) => [...list].sort((a, b) => a - b);
const same = (a, b) => JSON.stringify(sorted(a)) === JSON.stringify(sorted(b));

// The models of the cars the game placed on the board from index `from` on.
const placed = (log, from) => log.matches(LINES.carPlaced, from).map((m) => Number(m.match[1]));

async function main() {
  guard({ timeoutMs: 240000, stepName: () => current });
  const returning = JSON.parse(readFileSync(path.join(SAVES, 'in-progress.json'), 'utf8')).playerData;
  const returningCars = returning.slotData.filter((m) => m >= 0);

  const session = await step(`serve ${buildDir} and start chromium`, () =>
    Session.start({ root: buildDir }),
  );
  let log, page;
  try {
    const tab = await session.newPage();
    page = tab.page;
    log = tab.console;

    await step("a first launch writes its save to the browser storage; a returning player's replaces it", () =>
      becomeReturningPlayer(session, page, log),
    );

    const before = await step('the garage opens with the saved board and is drawn', async () => {
      const mark = log.mark();
      await page.goto(session.url, { waitUntil: 'load' });
      const from = log.documentStart(mark);
      await log.waitFor(LINES.firstFrame('MainMenu'), { from, timeoutMs: 60000, what: 'first frame of the garage' });
      const cars = await log
        .waitFor(LINES.carPlaced, { from, count: returningCars.length, timeoutMs: 10000, what: 'cars of the save' })
        .then(() => placed(log, from).slice(0, returningCars.length));
      if (!same(cars, returningCars))
        fail(`the garage placed cars of models ${cars} where the save has ${returningCars}`);
      await sleep(1500); // the board's cars and the top bar come in with short animations
      const { box, picture } = await canvasPicture(page, 'garage');
      const { colours, commonestShare } = colourStats(picture);
      console.log(`     canvas ${box.width}x${box.height} css px, ${colours} colours, commonest ${(commonestShare * 100).toFixed(0)}%`);
      if (colours < MIN_GARAGE_COLOURS)
        fail(`the canvas shows ${colours} colours, fewer than the ${MIN_GARAGE_COLOURS} of a drawn garage`);
      if (commonestShare > 0.8) fail(`one colour covers ${(commonestShare * 100).toFixed(0)}% of the canvas`);
      return { cars, at: log.mark() };
    });

    const bought = await step('a tap on the generate button buys a car', async () => {
      const point = await generateButtonPoint(page);
      console.log(`     generate button at ${point.x.toFixed(0)},${point.y.toFixed(0)} (from ${point.from})`);
      const from = log.mark();
      await tap(page, point);
      await log.waitFor(LINES.purchase, { from, timeoutMs: 10000, what: 'paid purchase after the tap' });
      const car = await log.waitFor(LINES.carPlaced, { from, timeoutMs: 10000, what: 'new car on the board' });
      return { model: Number(car.match[1]), index: car.index };
    });

    await step('the board with the new car is synchronised to the browser storage', async () => {
      const sync = await log.waitFor(LINES.synced, { from: bought.index + 1, timeoutMs: 15000, what: 'sync after the purchase' });
      // A sync that was already under way when the car came may have missed it: take the next
      // one too when it follows soon.
      await log.waitFor(LINES.synced, { from: sync.index + 1, timeoutMs: 3000 }).catch(() => {});
      const failed = log.matches(LINES.syncFailed, bought.index);
      if (failed.length) fail(`the game reported a failed sync: ${failed[0].text}`);
    });

    await step('after a reload the bought car is still on the board', async () => {
      const mark = log.mark();
      await page.reload({ waitUntil: 'load' });
      const from = log.documentStart(mark);
      await log.waitFor(LINES.firstFrame('MainMenu'), { from, timeoutMs: 60000, what: 'first frame of the garage after the reload' });
      const expected = [...before.cars, bought.model];
      await log
        .waitFor(LINES.carPlaced, { from, count: expected.length, timeoutMs: 10000, what: `${expected.length} cars after the reload` })
        .catch((e) => fail(`${e.message}; the board came back with models ${placed(log, from)}, expected ${expected}`));
      const cars = placed(log, from).slice(0, expected.length);
      if (!same(cars, expected)) fail(`after the reload the board holds models ${cars}, expected ${expected}`);
      await canvasPicture(page, 'garage-after-reload');
    });
    console.log(`PASSED the browser garage test in ${seconds()} s`);
  } catch (e) {
    if (Session.stopping) return;
    console.error(`FAILED at step: ${current}`);
    console.error(`  ${e instanceof Failure ? e.message : e.stack ?? e}`);
    // The page keeps what stopped the game (its module's abort, an uncaught error).
    const asked = page
      ? await Promise.race([page.evaluate(() => ({ stopped: globalThis.redlineLotError ?? null })), sleep(3000)]).catch(() => ({}))
      : {};
    if (page && !asked) console.error('  the page does not answer: its main thread is busy (the game may be stuck in a loop)');
    if (asked?.stopped) console.error(`  the page says the game stopped: ${asked.stopped}`);
    if (log?.lines.length) console.error(`  the page's last lines:\n${log.tail()}`);
    process.exitCode = 1;
  } finally {
    await session.end();
  }
}

main().catch(async (e) => {
  console.error(`FAILED at step: ${current}`);
  console.error(`  ${e instanceof Failure ? e.message : e.stack ?? e}`);
  await Session.current?.end();
  process.exit(1);
});
