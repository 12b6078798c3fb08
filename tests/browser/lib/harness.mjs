// What the browser test and the web benchmarks share: the local server over build/web, Debian's
// Chromium started headless on a fresh profile, the game's console lines, the saved game in the
// browser's storage, and an ending that closes the browser and the server and removes the
// profile whatever happens (failure, time-out, ctrl-c).
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../../web/serve.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The game's console lines the test and the benchmarks wait for. The page prints a warning with
// "Warning: " before it and an error with "Error: ".
const LEVEL = '^(?:Warning: |Error: )?';
const line = (text) => new RegExp(LEVEL + text);
export const LINES = {
  firstFrame: (scene) => line(`redline-lot, first frame of ${scene} after ([0-9.]+) ms`),
  loaded: line('redline-lot, data directory loaded from browser storage'),
  synced: line('redline-lot, data directory synchronised to browser storage'),
  syncFailed: line('redline-lot, cannot synchronise the data directory to browser storage'),
  carPlaced: line('Slot - Item id : (-?\\d+)'),
  purchase: line('Upgrade - Car data is Upgraded'),
};
// Lines after which the game does not go on: it could not start, ended, stopped on an error, or
// cannot keep progress in this browser.
const GAME_OVER = [
  line('redline-lot, the game (cannot start here|ended)'),
  line('redline-lot, .*progress is not kept in this browser'),
  /^Aborted\(|RuntimeError:/,
];

const NAVIGATED = '[navigated] ';

// The phone-sized viewport the game is played in.
export const VIEWPORT = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: false };

// A failure with the step it happened in; printed without a stack, since the stack is the test's.
export class Failure extends Error {}

export function fail(message) {
  throw new Failure(message);
}

// Chromium from CHROMIUM_PATH, or the first of Debian's names found on PATH.
export function findChromium() {
  const configured = process.env.CHROMIUM_PATH;
  if (configured) {
    if (!existsSync(configured)) fail(`CHROMIUM_PATH is ${configured}, which does not exist`);
    return configured;
  }
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir || '.', name);
      try {
        if (statSync(candidate).isFile()) return candidate;
      } catch {
        // not here
      }
    }
  }
  fail('chromium not found on PATH (Debian package chromium: scripts/deps.sh test), nor set as CHROMIUM_PATH');
}

// Checks that dir holds a browser build: the page, its script and the WebAssembly module.
export function checkBuild(dir) {
  const missing = ['index.html', 'index.js'].filter((f) => !existsSync(path.join(dir, f)));
  let wasm = [];
  try {
    wasm = readdirSync(dir).filter((f) => f.endsWith('.wasm'));
  } catch {
    fail(`${dir} does not exist: build the game for the browser first (scripts/web.sh --build)`);
  }
  if (wasm.length === 0) missing.push('*.wasm');
  if (missing.length) fail(`${dir} lacks ${missing.join(', ')}: build it with scripts/web.sh --build`);
}

// One browser on one server, with everything it made removed by end().
export class Session {
  static async start({ root = path.join(repoRoot, 'build/web'), log = () => {} } = {}) {
    const s = new Session();
    Session.current = s;
    s.log = log;
    checkBuild(root);
    const executablePath = findChromium();
    s.server = await startServer({ root });
    s.url = s.server.url;
    s.profile = mkdtempSync(path.join(tmpdir(), 'redline-browser-'));
    const args = [
      '--headless',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      // Without a GPU, WebGL runs on the software renderer; Chromium asks for this opt-in for it
      // (our own page from 127.0.0.1 is the only content).
      '--enable-unsafe-swiftshader',
      `--user-data-dir=${s.profile}`,
      `--window-size=${VIEWPORT.width},${VIEWPORT.height}`,
    ];
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    try {
      s.browser = await puppeteer.launch({
        executablePath,
        ignoreDefaultArgs: true,
        args,
        pipe: true,
        handleSIGINT: false,
        handleSIGTERM: false,
        handleSIGHUP: false,
        protocolTimeout: 60000,
        timeout: 60000,
      });
    } catch (e) {
      await s.end();
      fail(`chromium (${executablePath}) did not start: ${e.message}`);
    }
    return s;
  }

  // A new tab at the phone's size whose console lines are collected.
  async newPage() {
    const page = await this.browser.newPage();
    await page.setViewport(VIEWPORT);
    return { page, console: new GameConsole(page) };
  }

  // Closes the browser (killing it when it does not close) and the server, removes the profile.
  async end() {
    if (this.ended) return;
    this.ended = true;
    if (this.browser) {
      const proc = this.browser.process();
      await Promise.race([this.browser.close().catch(() => {}), sleep(5000)]);
      if (proc && proc.exitCode === null && proc.signalCode === null) proc.kill('SIGKILL');
    }
    if (this.server) await Promise.race([this.server.close(), sleep(2000)]);
    if (this.profile) rmSync(this.profile, { recursive: true, force: true });
    if (Session.current === this) Session.current = null;
  }
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// The page's console lines, and the errors that end the game (an uncaught exception, the
// WebAssembly module's abort), with waiting for a line.
export class GameConsole {
  constructor(page) {
    this.lines = [];
    this.fatal = [];  // { index, message }: what ended the game, from the line it came at
    this.waiters = new Set();
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.setFatal(`uncaught error in the page: ${e.message ?? e}`));
    page.on('crash', () => this.setFatal('the page crashed'));
    // A navigation's commit marks where the new document's lines begin: the old one's last lines
    // (its game ending as the page goes) come before it.
    page.on('framenavigated', (frame) => {
      if (frame === page.mainFrame()) this.add(`${NAVIGATED}${frame.url()}`);
    });
    page.on('requestfailed', (r) => this.add(`[request failed] ${r.url()} ${r.failure()?.errorText ?? ''}`));
    page.on('response', (r) => {
      if (r.status() >= 400) this.add(`[http ${r.status()}] ${r.url()}`);
    });
    this.quiet = /^Failed to load resource: the server responded with a status of/;  // said above with its URL
  }

  add(message) {
    for (const text of String(message).split('\n')) {
      if (this.quiet.test(text)) continue;
      this.lines.push({ text, at: performance.now() });
      if (GAME_OVER.some((re) => re.test(text))) this.setFatal(`the game stopped: ${text}`, this.lines.length - 1);
    }
    for (const w of this.waiters) w();
  }

  setFatal(message, index = this.lines.length) {
    this.fatal.push({ index, message });
    for (const w of this.waiters) w();
  }

  // Where the next line will go: the start of a wait for lines that come after now.
  mark() {
    return this.lines.length;
  }

  // Where the lines of the document that the last navigation since `from` opened begin.
  documentStart(from) {
    const at = this.lines.findLastIndex((l, i) => i >= from && l.text.startsWith(NAVIGATED));
    if (at < 0) fail('the page did not navigate');
    return at;
  }

  // Lines from index `from` that match re, as { text, match, at, index }.
  matches(re, from = 0) {
    const out = [];
    for (let i = from; i < this.lines.length; i++) {
      const m = re.exec(this.lines[i].text);
      if (m) out.push({ ...this.lines[i], match: m, index: i });
    }
    return out;
  }

  // Waits for `count` lines matching re from index `from`; fails naming `what` on time-out or
  // when the game ends first (a game left behind by a navigation before `from` does not count).
  waitFor(re, { from = 0, count = 1, timeoutMs = 30000, what = String(re) } = {}) {
    return new Promise((resolve, reject) => {
      let timer = null;
      const check = () => {
        const found = this.matches(re, from);
        if (found.length >= count) {
          done();
          resolve(found[count - 1]);
        } else if (this.fatal.some((f) => f.index >= from)) {
          done();
          reject(new Failure(`${this.fatal.find((f) => f.index >= from).message} (while waiting for ${what})`));
        }
      };
      const done = () => {
        clearTimeout(timer);
        this.waiters.delete(check);
      };
      timer = setTimeout(() => {
        done();
        reject(new Failure(`no ${what} within ${timeoutMs / 1000} s`));
      }, timeoutMs);
      this.waiters.add(check);
      check();
    });
  }

  tail(n = 25) {
    return this.lines.slice(-n).map((l) => `    | ${l.text}`).join('\n');
  }
}

// A page of the game's origin that does not run the game (the server's "not found" page), where
// the browser's storage can be read and written while no game holds it.
export async function openQuietPage(page, url) {
  await page.goto(new URL('no-game-here', url).href, { waitUntil: 'load' });
}

// Replaces the saved game in the browser's storage with `bytes`: finds the stored record of the
// data directory's playerData.bin, whichever database holds it, and puts the new contents (with
// a fresh time stamp) in its place. Returns the database and key, or fails when there is none.
export async function replaceStoredSave(page, bytes) {
  const result = await page.evaluate(async (b64) => {
    const contents = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const request = (r) =>
      new Promise((ok, ko) => {
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
    const seen = [];
    for (const info of await indexedDB.databases()) {
      const db = await request(indexedDB.open(info.name));
      try {
        for (const storeName of db.objectStoreNames) {
          const keys = await request(db.transaction(storeName).objectStore(storeName).getAllKeys());
          seen.push(...keys.map((k) => `${info.name}/${storeName}: ${k}`));
          const key = keys.find((k) => typeof k === 'string' && k.endsWith('/playerData.bin'));
          if (key === undefined) continue;
          const tx = db.transaction(storeName, 'readwrite');
          const store = tx.objectStore(storeName);
          const entry = await request(store.get(key));
          await request(store.put({ ...entry, contents, timestamp: new Date() }, key));
          await new Promise((ok, ko) => {
            tx.oncomplete = ok;
            tx.onerror = () => ko(tx.error);
          });
          const back = await request(db.transaction(storeName).objectStore(storeName).get(key));
          const same = back.contents.length === contents.length && back.contents.every((v, i) => v === contents[i]);
          return { database: info.name, key, same };
        }
      } finally {
        db.close();
      }
    }
    return { seen };
  }, Buffer.from(bytes).toString('base64'));
  if (!result.key)
    fail(`no saved playerData.bin in the browser's storage; it holds: ${result.seen.join(', ') || 'nothing'}`);
  if (!result.same) fail(`the save put into ${result.database} (${result.key}) did not read back the same`);
  return result;
}

export const SAVES = path.join(repoRoot, 'tests/data/savefiles');

// A returning player's save (the garage tutorial done, 6 cars on 10 slots, coins to spare): the
// saved game a first launch leaves is replaced with it, since a first launch opens the race.
export async function becomeReturningPlayer(session, page, log) {
  const mark = log.mark();
  await page.goto(session.url, { waitUntil: 'load' });
  const from = log.documentStart(mark);
  await log.waitFor(LINES.synced, { from, timeoutMs: 60000, what: 'line saying the data directory was synchronised' });
  await openQuietPage(page, session.url);
  await replaceStoredSave(page, readFileSync(path.join(SAVES, 'in-progress.bin')));
}

// The canvas's box in CSS pixels, or a failure when the page has none.
export async function canvasBox(page) {
  const box = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    if (!c) return null;
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  if (!box || box.width < 1 || box.height < 1) fail(`the page has no visible canvas (${JSON.stringify(box)})`);
  return box;
}

// Ends the session on ctrl-c or a kill, and after `timeoutMs` as a failure naming the step.
export function guard({ timeoutMs, stepName }) {
  const end = async (code, message) => {
    Session.stopping = true;
    if (message) console.error(message);
    const s = Session.current;
    if (s) await s.end();
    process.exit(code);
  };
  process.once('SIGINT', () => end(130, 'interrupted: closing the browser and the server'));
  process.once('SIGTERM', () => end(143, 'terminated: closing the browser and the server'));
  const timer = setTimeout(
    () => end(1, `FAILED: the whole run took longer than ${timeoutMs / 1000} s (at step: ${stepName()})`),
    timeoutMs,
  );
  timer.unref();
}
