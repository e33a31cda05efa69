// A small static file server for the web build: `node web/serve.js DIST
// [PORT]` serves it to the local network and prints the address a phone
// opens; the browser test requires it and serves on the loopback address.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Compressed on the way, as a web host serves them, for a browser that takes
// it: everything but the pictures, which are compressed already. Each file is
// compressed once while it stays as it is.
const compressed = new Map();
function gzipped(file, body, mtimeMs) {
  const kept = compressed.get(file);
  if (kept && kept.mtimeMs === mtimeMs && kept.length === body.length) return kept.gzip;
  const gzip = zlib.gzipSync(body, { level: 9 });
  compressed.set(file, { mtimeMs, length: body.length, gzip });
  return gzip;
}

// Resolves with the listening server. `hold(name)`, for tests, may return a
// promise for a file: half of it is sent at once, the rest once it resolves,
// as a download that stalls part way.
function serve(root, { host = '127.0.0.1', port = 0, hold = null } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        // Every start asks again; the service worker keeps the offline copy.
        'Cache-Control': 'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (path.extname(file) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        let mtimeMs = 0;
        try { mtimeMs = fs.statSync(file).mtimeMs; } catch (e) { /* compressed again */ }
        body = gzipped(file, body, mtimeMs);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      const held = hold && request.method !== 'HEAD' ? hold(name) : null;
      if (!held) {
        response.end(request.method === 'HEAD' ? undefined : body);
        return;
      }
      const half = Math.floor(body.length / 2);
      response.write(body.subarray(0, half));
      held.then(() => response.end(body.subarray(half)));
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses() {
  const found = [];
  for (const entries of Object.values(os.networkInterfaces()))
    for (const entry of entries || [])
      if (entry.family === 'IPv4' && !entry.internal) found.push(entry.address);
  return found;
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve.js: no web build in '${root}'; run 'make web-build' first`);
    process.exit(2);
  }
  serve(root, { host: '0.0.0.0', port }).then((server) => {
    const actual = server.address().port;
    const addresses = lanAddresses();
    console.log(`KORVELLA is served from ${root}. Open on a phone on the same network:`);
    for (const address of addresses) console.log(`  http://${address}:${actual}/`);
    if (addresses.length === 0) console.log('  (no network address found on this machine)');
    console.log(`On this machine: http://localhost:${actual}/`);
    console.log('Installing to the home screen and starting offline need the page served over');
    console.log('https (any static server with a certificate can serve this folder). Ctrl-C stops.');
  }, (error) => {
    console.error(`serve.js: cannot listen on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
