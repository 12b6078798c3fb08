#!/usr/bin/env node
// Serves the browser build from a local directory on 127.0.0.1: what scripts/web.sh runs for a
// player, and what the browser test and the web benchmarks start on a free port of their own.
//
//   node web/serve.mjs [--root DIR] [--port N] [--host ADDRESS]
//
// Only GET and HEAD of files inside the root; "/" is index.html. Nothing is cached, so a reload
// after a rebuild gets the new files.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

// The file a request path names inside root, or null when it names anything outside it.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const rel = decoded.endsWith('/') ? decoded + 'index.html' : decoded;
  const full = path.resolve(root, '.' + path.posix.normalize('/' + rel));
  const base = path.resolve(root);
  return full === base || full.startsWith(base + path.sep) ? full : null;
}

function send(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end(text + '\n');
}

// Starts serving root; resolves to { url, port, close() } once listening. Port 0 picks a free one.
export function startServer({ root, port = 0, host = '127.0.0.1', log = () => {} }) {
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return send(res, 405, 'method not allowed');
    }
    const urlPath = new URL(req.url, 'http://localhost').pathname;
    const file = resolveInside(root, urlPath);
    if (!file) return send(res, 403, 'outside the served directory');
    let info;
    try {
      info = await stat(file);
    } catch {
      log(`404 ${urlPath}`);
      return send(res, 404, 'not found');
    }
    if (!info.isFile()) return send(res, 404, 'not found');
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-store',
    });
    if (req.method === 'HEAD') return res.end();
    const stream = createReadStream(file);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
  });
  // Keep-alive connections from a browser would hold close() open; end them with the server.
  const sockets = new Set();
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      const actual = server.address().port;
      resolve({
        url: `http://${host}:${actual}/`,
        port: actual,
        close: () =>
          new Promise((done) => {
            for (const s of sockets) s.destroy();
            server.close(() => done());
          }),
      });
    });
  });
}

function parseArgs(argv) {
  const opts = { root: 'build/web', port: 0, host: '127.0.0.1' };
  for (let i = 0; i < argv.length; i++) {
    const [flag, value] = [argv[i], argv[i + 1]];
    if (flag === '--root' && value !== undefined) opts.root = value;
    else if (flag === '--port' && /^\d+$/.test(value ?? '') && Number(value) < 65536) opts.port = Number(value);
    else if (flag === '--host' && value !== undefined) opts.host = value;
    else throw new Error(`bad argument ${flag}\nusage: node web/serve.mjs [--root DIR] [--port N] [--host ADDRESS]`);
    i++;
  }
  return opts;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(e.message);
    process.exit(2);
  }
  try {
    const info = await stat(opts.root);
    if (!info.isDirectory()) throw new Error('not a directory');
  } catch {
    console.error(`serve: ${opts.root} is not a directory (build it first: scripts/web.sh --build)`);
    process.exit(1);
  }
  try {
    const { url, close } = await startServer({ ...opts, log: (line) => console.error(line) });
    console.log(`Serving ${opts.root} at ${url}`);
    const stop = () => close().then(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
  } catch (e) {
    console.error(`serve: cannot listen on ${opts.host}:${opts.port}: ${e.message}`);
    process.exit(1);
  }
}
