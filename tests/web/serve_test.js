// The web build's server under requests a browser would never send: each
// gets an answer (400, 404 or 405), never an exception, and the server goes
// on serving, with its security headers on every answer. From the command
// line it listens on the loopback address unless told --lan, as `make web`
// tells it.
//   node serve_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const zlib = require('zlib');
const { serve, lanAddresses } = require('../../web/serve.js');

// One raw request line and its headers as sent, the answer's status and
// headers as read; null when the connection gives no answer.
function rawRequest(port, request, host = '127.0.0.1') {
  return new Promise((resolve) => {
    const socket = net.connect(port, host);
    let text = '';
    socket.setTimeout(5000, () => socket.destroy());
    socket.on('connect', () => socket.write(request));
    socket.on('data', (data) => { text += data.toString('latin1'); });
    socket.on('error', () => resolve(null));
    socket.on('close', () => {
      const match = /^HTTP\/1\.1 (\d{3})/.exec(text);
      if (!match) return resolve(null);
      const head = text.split('\r\n\r\n')[0].toLowerCase();
      resolve({ status: Number(match[1]), head });
    });
  });
}

const get = (port, target, method = 'GET') =>
  rawRequest(port, `${method} ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);

async function hostileRequests() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-serve-'));
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>t</title>');
  fs.mkdirSync(path.join(root, 'sub'));
  fs.writeFileSync(path.join(os.tmpdir(), 'korvella-serve-outside.txt'), 'secret');
  const server = await serve(root);
  const port = server.address().port;
  try {
    const cases = [
      ['/a%00b', [400]],
      ['/%00', [400]],
      ['/index.html%00.png', [400]],
      ['/a%0d%0aSet-Cookie:%20x', [400]],
      ['/%', [400]],
      ['/%E0%A4%A', [400]],
      ['/%ff', [400]],
      ['/../korvella-serve-outside.txt', [404]],
      ['/..%2f..%2fkorvella-serve-outside.txt', [404]],
      ['/%2e%2e/%2e%2e/korvella-serve-outside.txt', [404]],
      ['/sub', [404]],
      ['/sub/', [404]],
      ['/missing.js', [404]],
      [`/${'x'.repeat(5000)}`, [404]],
      ['//etc/passwd', [404]],
      ['http://elsewhere.example/etc/passwd', [404]],
      ['*', [400, 404]],
    ];
    for (const [target, statuses] of cases) {
      const answer = await get(port, target);
      assert(answer, `no answer to GET ${target}`);
      assert(statuses.includes(answer.status), `GET ${target}: ${answer.status}`);
      assert(/x-content-type-options: nosniff/.test(answer.head), `GET ${target}: no nosniff`);
    }
    // A method HTTP does not know is refused by the parser before the server.
    for (const [method, status] of [['POST', 405], ['PUT', 405], ['DELETE', 405], ['OPTIONS', 405],
                                    ['BREW', 400]]) {
      const answer = await get(port, '/', method);
      assert(answer && answer.status === status, `${method} /: ${answer && answer.status}`);
    }
    // A request that is no HTTP at all, and one whose headers never end.
    assert((await rawRequest(port, 'not http\r\n\r\n')).status === 400);
    await rawRequest(port, 'GET / HTTP/1.1\r\nHost: x\r\n');
    // Still serving, with its headers.
    const page = await get(port, '/');
    assert(page && page.status === 200, 'the page is no longer served');
    assert(/x-content-type-options: nosniff/.test(page.head));
    assert(/content-security-policy: [^\r\n]*script-src 'self' 'wasm-unsafe-eval'/.test(page.head),
           page.head);
    assert.strictEqual((await get(port, '/index.html', 'HEAD')).status, 200);
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

// A file's brotli twin goes to a browser that takes brotli, as the twin's
// bytes; the file gzipped to one that takes only gzip, and as it is to one
// that takes neither. A twin older than its file is not the file any more.
async function compressedAnswers() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-serve-br-'));
  const text = 'the game\n'.repeat(200);
  const write = (name, body, age) => {
    fs.writeFileSync(path.join(root, name), body);
    const when = new Date(Date.now() - age * 1000);
    fs.utimesSync(path.join(root, name), when, when);
  };
  write('index.html', text, 10);
  write('index.html.br', zlib.brotliCompressSync(text), 5);
  write('stale.js', text, 5);
  write('stale.js.br', zlib.brotliCompressSync('an older build'), 10);
  const server = await serve(root);
  const port = server.address().port;
  const fetchAs = (target, takes) => new Promise((resolve, reject) => {
    http.get({ port, host: '127.0.0.1', path: target, headers: takes ? { 'Accept-Encoding': takes } : {} },
             (response) => {
               const chunks = [];
               response.on('data', (chunk) => chunks.push(chunk));
               response.on('end', () => resolve({ encoding: response.headers['content-encoding'],
                                                  body: Buffer.concat(chunks) }));
             }).on('error', reject);
  });
  const decoded = ({ encoding, body }) =>
    (encoding === 'br' ? zlib.brotliDecompressSync(body)
                       : encoding === 'gzip' ? zlib.gunzipSync(body) : body).toString();
  try {
    for (const [target, takes, encoding] of [
      ['/', 'gzip, deflate, br, zstd', 'br'],
      ['/', 'gzip', 'gzip'],
      ['/', '', undefined],
      ['/stale.js', 'gzip, br', 'gzip'],
      ['/stale.js', 'br', undefined]]) {
      const answer = await fetchAs(target, takes);
      assert.strictEqual(answer.encoding, encoding, `${target} for "${takes}"`);
      assert.strictEqual(decoded(answer), text, `${target} for "${takes}": not the file`);
    }
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

// A page's own style element is allowed by its digest, in that page's
// policy only; nothing inline is allowed wholesale.
async function ownStyleAllowed() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-serve-style-'));
  const style = '\nbody { background: #000; }\n';
  fs.writeFileSync(path.join(root, 'index.html'), `<!doctype html><style>${style}</style><title>t</title>`);
  fs.writeFileSync(path.join(root, 'plain.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(root, 'page.js'), '"<style>x</style>"');
  const server = await serve(root);
  const port = server.address().port;
  const digest = `'sha256-${require('crypto').createHash('sha256').update(style).digest('base64')}'`;
  const styleSrc = async (target) => /style-src ([^;\r\n]*)/.exec((await get(port, target)).head)[1];
  try {
    // The answer's head as read is in lower case.
    assert.strictEqual(await styleSrc('/'), `'self' ${digest.toLowerCase()}`);
    assert.strictEqual(await styleSrc('/plain.html'), "'self'");
    assert.strictEqual(await styleSrc('/page.js'), "'self'");
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

// The command line's server: where it listens, from where it answers.
function startCommandLine(root, extra) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, '../../web/serve.js'), root, '0', ...extra]);
    let out = '';
    child.stdout.on('data', (data) => {
      out += data;
      const match = /On this machine: http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (match) resolve({ child, port: Number(match[1]), out });
    });
    child.on('exit', (code) => reject(new Error(`serve.js ended (${code}): ${out}`)));
  });
}

async function listensOnlyWhereTold() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-serve-cli-'));
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>t</title>');
  const lan = lanAddresses()[0];
  try {
    for (const [extra, reachable] of [[[], false], [['--lan'], true]]) {
      const { child, port } = await startCommandLine(root, extra);
      try {
        assert.strictEqual((await get(port, '/')).status, 200);
        assert.strictEqual((await get(port, '/a%00b')).status, 400);
        assert.strictEqual((await get(port, '/')).status, 200, 'the server died on one request');
        if (lan) {
          const answer = await rawRequest(port, 'GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n', lan);
          assert.strictEqual(Boolean(answer), reachable,
                             `${extra.join(' ') || 'no option'}: ${answer ? '' : 'not '}reachable at ${lan}`);
        }
      } finally {
        child.kill();
      }
    }
    if (!lan) console.log('no network address on this machine: where it listens is checked on loopback only');
  } finally {
    fs.rmSync(root, { recursive: true, force: true });
  }
}

(async () => {
  await hostileRequests();
  await compressedAnswers();
  await ownStyleAllowed();
  await listensOnlyWhereTold();
  console.log('serve.js answers every request and listens where it is told');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
