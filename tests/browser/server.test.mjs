// The local server: the right types for the browser, nothing outside its directory, reads only.
//   node --test tests/browser/server.test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { startServer } from '../../web/serve.mjs';

let base, root, server;
before(async () => {
  base = mkdtempSync(path.join(tmpdir(), 'redline-serve-'));
  root = path.join(base, 'web');
  mkdirSync(path.join(root, 'sub'), { recursive: true });
  writeFileSync(path.join(root, 'index.html'), '<!doctype html>');
  writeFileSync(path.join(root, 'index.js'), '//');
  writeFileSync(path.join(root, 'index.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  writeFileSync(path.join(root, 'index.data'), 'x');
  writeFileSync(path.join(base, 'secret.txt'), 'outside');
  server = await startServer({ root });
});
after(async () => {
  await server?.close();
  rmSync(base, { recursive: true, force: true });
});

// A request with the path sent exactly as written (no client-side normalising).
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port: server.port, path: rawPath, method }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the build with the types a browser needs', async () => {
  for (const [p, type] of [
    ['/', 'text/html; charset=utf-8'],
    ['/index.js', 'text/javascript; charset=utf-8'],
    ['/index.wasm', 'application/wasm'],
    ['/index.data', 'application/octet-stream'],
  ]) {
    const r = await get(p);
    assert.equal(r.status, 200, p);
    assert.equal(r.type, type, p);
  }
  assert.equal((await get('/index.html?seed=3')).status, 200);
});

test('nothing outside its directory, nor a directory, nor a missing file', async () => {
  for (const p of ['/../secret.txt', '/sub/../../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%5csecret.txt']) {
    const r = await get(p);
    assert.notEqual(r.status, 200, p);
    assert.ok(!r.body.includes('outside'), p);
  }
  assert.equal((await get('/sub')).status, 404);
  assert.equal((await get('/sub/')).status, 404);
  assert.equal((await get('/missing.js')).status, 404);
  assert.equal((await get('/bad%zz')).status, 403);
  assert.equal((await get('/a%00.js')).status, 403);
});

test('reads only', async () => {
  for (const method of ['POST', 'PUT', 'DELETE']) assert.equal((await get('/index.html', method)).status, 405, method);
  const head = await get('/index.wasm', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(head.body, '');
});
