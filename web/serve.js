// A small static file server for the web build: `node web/serve.js DIST
// [PORT] [--lan]` serves it on this machine's loopback address, or with
// --lan (as `make web` asks) to the local network, and prints the address a
// phone opens; the browser test requires it and serves on the loopback
// address. Whatever a request asks, it gets an answer (a file, 400, 404 or
// 405) and the server goes on serving.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Compressed on the way, as a web host serves them, for a browser that takes
// it: everything but the pictures, which are compressed already. A file's
// brotli twin that the build made beside it (NAME.br) goes as it is; other
// files are gzipped here, each once while it stays as it is.
const compressed = new Map();
function gzipped(file, body, mtimeMs) {
  const kept = compressed.get(file);
  if (kept && kept.mtimeMs === mtimeMs && kept.length === body.length) return kept.gzip;
  const gzip = zlib.gzipSync(body, { level: 9 });
  compressed.set(file, { mtimeMs, length: body.length, gzip });
  return gzip;
}

// What the page may load: its own files only, no inline script or style;
// compiling the game's WebAssembly is the one thing allowed beyond them. A
// page's own style element, which lets it paint before a second request
// could come back, is allowed by its digest (policyFor).
const contentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self' data: blob:",
  "media-src 'self' data: blob:",
  "connect-src 'self'",
  "worker-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// The policy for a page: its style elements' contents allowed by digest.
function policyFor(html) {
  const digests = [];
  for (const [, style] of html.matchAll(/<style>([\s\S]*?)<\/style>/g))
    digests.push(`'sha256-${crypto.createHash('sha256').update(style).digest('base64')}'`);
  if (digests.length === 0) return contentSecurityPolicy;
  return contentSecurityPolicy.replace("style-src 'self'", `style-src 'self' ${digests.join(' ')}`);
}

const everyAnswer = {
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': contentSecurityPolicy,
  'Referrer-Policy': 'no-referrer',
};

// The bytes of a file's brotli twin, when there is one as new as the file.
function brotliTwin(file, mtimeMs) {
  try {
    if (fs.statSync(`${file}.br`).mtimeMs < mtimeMs) return null;
    return fs.readFileSync(`${file}.br`);
  } catch (e) {
    return null;
  }
}

function answer(response, status, text) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const headers = { ...everyAnswer, 'Content-Type': 'text/plain; charset=utf-8' };
  if (status === 405) headers.Allow = 'GET, HEAD';
  response.writeHead(status, headers).end(`${text}\n`);
}

// The file a request's path names inside `base`, or why there is none: a
// status for the answer.
function fileOf(base, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch (e) {
    return { status: 400 };
  }
  // No file's name holds a control character; a NUL would stop the file
  // system's call.
  if (/[\u0000-\u001f\u007f]/.test(name)) return { status: 400 };
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(base, path.normalize(name));
  if (!file.startsWith(base + path.sep)) return { status: 404 };
  return { file, name };
}

// Resolves with the listening server. `hold(name)`, for tests, may return a
// promise for a file: half of it is sent at once, the rest once it resolves,
// as a download that stalls part way.
function serve(root, { host = '127.0.0.1', port = 0, hold = null } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    // A connection that breaks mid-answer is no fault of the server's.
    response.on('error', () => {});
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        answer(response, 405, 'only GET and HEAD');
        return;
      }
      const { file, name, status } = fileOf(base, request.url);
      if (!file) {
        answer(response, status, status === 400 ? 'bad request' : 'not found');
        return;
      }
      fs.readFile(file, (error, body) => {
        try {
          if (error) {
            answer(response, 404, 'not found');
            return;
          }
          const headers = {
            ...everyAnswer,
            'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            // Every start asks again; the service worker keeps the offline copy.
            'Cache-Control': 'no-cache',
            'Vary': 'Accept-Encoding',
          };
          if (path.extname(file) === '.html') headers['Content-Security-Policy'] = policyFor(body.toString());
          const takes = request.headers['accept-encoding'] || '';
          if (path.extname(file) !== '.png') {
            let mtimeMs = 0;
            try { mtimeMs = fs.statSync(file).mtimeMs; } catch (e) { /* compressed again */ }
            const twin = /\bbr\b/.test(takes) ? brotliTwin(file, mtimeMs) : null;
            if (twin) {
              body = twin;
              headers['Content-Encoding'] = 'br';
            } else if (/\bgzip\b/.test(takes)) {
              body = gzipped(file, body, mtimeMs);
              headers['Content-Encoding'] = 'gzip';
            }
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
          held.then(() => response.end(body.subarray(half)), () => response.destroy());
        } catch (e) {
          answer(response, 400, 'bad request');
        }
      });
    } catch (e) {
      answer(response, 400, 'bad request');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.removeListener('error', reject);
      resolve(server);
    });
  });
}

function lanAddresses() {
  const found = [];
  for (const entries of Object.values(os.networkInterfaces()))
    for (const entry of entries || [])
      if (entry.family === 'IPv4' && !entry.internal) found.push(entry.address);
  return found;
}

module.exports = { serve, lanAddresses, contentSecurityPolicy };

if (require.main === module) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  const [root, portText] = args.filter((arg) => arg !== '--lan');
  const port = Number(portText || 8080);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve.js: no web build in '${root}'; run 'make web-build' first`);
    process.exit(2);
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve.js: '${portText}' is not a port`);
    process.exit(2);
  }
  serve(root, { host: lan ? '0.0.0.0' : '127.0.0.1', port }).then((server) => {
    const actual = server.address().port;
    if (lan) {
      const addresses = lanAddresses();
      console.log(`KORVELLA is served from ${root}. Open on a phone on the same network:`);
      for (const address of addresses) console.log(`  http://${address}:${actual}/`);
      if (addresses.length === 0) console.log('  (no network address found on this machine)');
    } else {
      console.log(`KORVELLA is served from ${root} to this machine only ` +
                  '(--lan, as make web gives, serves it to the local network).');
    }
    console.log(`On this machine: http://127.0.0.1:${actual}/`);
    console.log('Installing to the home screen and starting offline need the page served over');
    console.log('https (any static server with a certificate can serve this folder). Ctrl-C stops.');
  }, (error) => {
    console.error(`serve.js: cannot listen on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
