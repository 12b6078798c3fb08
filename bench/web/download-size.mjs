#!/usr/bin/env node
// The browser build's download: every file the page fetches (the page, the script, the
// WebAssembly module, the preloaded data) raw and gzip-compressed, against the 4 MB target.
//
//   node bench/web/download-size.mjs [--build DIR]
import { readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { checkBuild, repoRoot } from '../../tests/browser/lib/harness.mjs';
import { arg, report } from './figures.mjs';

const TARGET = 4 * 1024 * 1024;
const dir = path.resolve(arg('--build') ?? path.join(repoRoot, 'build/web'));
checkBuild(dir);

const files = readdirSync(dir)
  .filter((f) => /\.(html|js|wasm|data)$/.test(f) && statSync(path.join(dir, f)).isFile())
  .sort();
let raw = 0;
let packed = 0;
for (const f of files) {
  const bytes = readFileSync(path.join(dir, f));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${f.padEnd(24)} ${mb(bytes.length).padStart(9)} raw ${mb(gz).padStart(9)} gzip`);
}
console.log(`${'total'.padEnd(24)} ${mb(raw).padStart(9)} raw ${mb(packed).padStart(9)} gzip`);
report('download, gzip', `${mb(packed)}`, packed <= TARGET, '<= 4.00 MB');

function mb(n) {
  return `${(n / (1024 * 1024)).toFixed(2)} MB`;
}
