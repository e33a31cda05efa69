// The save's record in the browser (engine/platform/web/save_store.js), in
// Debian's chromium with its real IndexedDB: reading makes nothing, not even
// the database; a write reads back after a reload; a reload in the middle of
// a write finds the old save or the new one, whole; saves set aside are
// numbered and never overwritten; forgetting leaves nothing in the
// browser's storage. With a web build given, the same store inside the
// game's page, and a start of the game that stores nothing.
//   node web_store_test.js STORE_JS [DIST]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require(path.join(__dirname, '../web/node_modules/playwright-core'));
const { serve } = require('../../web/serve.js');

const [storeJs, dist] = process.argv.slice(2);

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  return null;
}

// The store's calls as promises in the page: [error, result].
async function call(page, method, ...args) {
  return page.evaluate(({ method, args }) => new Promise((resolve) => {
    const store = window.Module && window.Module.kvSaveStore ? window.Module.kvSaveStore : window.KvSaveStore;
    const decoded = args.map((a) => (a && a.bytes ? new Uint8Array(a.bytes) : a));
    store[method](...decoded, (error, result) => {
      resolve([error, result instanceof Uint8Array ? Array.from(result) : result]);
    });
  }), { method, args });
}
const databases = (page) => page.evaluate(() => indexedDB.databases().then((l) => l.map((d) => d.name)));
const bytes = (text) => ({ bytes: Array.from(Buffer.from(text)) });
const text = (array) => (array ? Buffer.from(array).toString() : array);

async function storeAlone(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const open = async () => {
    await page.goto(url);
    await page.addScriptTag({ path: storeJs });
  };
  await open();

  let [error, read] = await call(page, 'read');
  check(!error && read === null, `a read with nothing kept: ${error} ${read}`);
  check((await databases(page)).length === 0, 'a read made a database');
  // Where the browser cannot list its databases, the opening is undone.
  [error, read] = await page.evaluate(() => new Promise((resolve) => {
    KvSaveStore.exists = (done) => done(null);
    KvSaveStore.read((e, r) => resolve([e, r]));
  }));
  check(!error && read === null, `a read by opening: ${error} ${read}`);
  check((await databases(page)).length === 0, 'a read by opening made a database');

  [error] = await call(page, 'write', bytes('first save'));
  check(!error, `write: ${error}`);
  await open();
  [error, read] = await call(page, 'read');
  check(text(read) === 'first save', `after a reload: ${error} ${text(read)}`);

  // Reloads at random instants while the page writes save after save: each
  // read after one finds a save that was written, whole, and none older
  // than the one read before.
  let cut = 0;
  let lastRead = -1;
  for (let round = 0; round < 12; round++) {
    const reloaded = page.waitForEvent('load');
    await page.evaluate(({ round, delay }) => {
      let i = 0;
      const next = () => {
        i++;
        const body = `round ${round} write ${i} ` + 'x'.repeat(100000 + i * 997);
        KvSaveStore.write(new TextEncoder().encode(body), next);
      };
      next();
      setTimeout(() => location.reload(), delay);
    }, { round, delay: 20 + ((round * 37) % 120) }).catch(() => {});
    await reloaded;
    await page.addScriptTag({ path: storeJs });
    [error, read] = await call(page, 'read');
    check(!error, `read after reload ${round}: ${error}`);
    const found = text(read);
    const whole = /^round (\d+) write (\d+) (x*)$/.exec(found);
    check(whole && whole[3].length === 100000 + Number(whole[2]) * 997,
          `after reload ${round}: not a whole save (${found.slice(0, 40)}..., ${found.length} bytes)`);
    const order = Number(whole[1]) * 1e6 + Number(whole[2]);
    check(order >= lastRead, `after reload ${round}: an older save came back`);
    lastRead = order;
    if (Number(whole[1]) === round) cut++;
  }

  [error, read] = await call(page, 'setAside', false);
  check(!error && read === 'IndexedDB "korvella", record "save.bad"', `set aside: ${error} ${read}`);
  [error, read] = await call(page, 'read');
  check(read === null, 'a save set aside is still the save');
  await call(page, 'write', bytes('second damage'));
  [error, read] = await call(page, 'setAside', true);
  check(read === 'IndexedDB "korvella", record "save.2.bad"', `copied aside: ${error} ${read}`);
  [error, read] = await call(page, 'setAside', true);
  check(read === 'IndexedDB "korvella", record "save.2.bad"', `the same copied twice: ${read}`);
  [error, read] = await call(page, 'read');
  check(text(read) === 'second damage', 'a save copied aside stays');

  [error] = await call(page, 'forget');
  check(!error, `forget: ${error}`);
  check((await databases(page)).length === 0, 'forgetting left a database');
  [error, read] = await call(page, 'read');
  check(!error && read === null, 'a read after forgetting');
  await context.close();
  return cut;
}

async function storeInTheGame(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 15000 });
  await page.waitForTimeout(500);
  check((await databases(page)).length === 0, 'the game stored something with keeping off');
  let [error, read] = await call(page, 'write', bytes('from the page'));
  check(!error, `write in the game's page: ${error}`);
  [error, read] = await call(page, 'read');
  check(text(read) === 'from the page', `read in the game's page: ${error} ${read}`);
  await call(page, 'forget');
  check((await databases(page)).length === 0, 'forgetting in the game left a database');
  await context.close();
}

async function main() {
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  check(executablePath, 'no chromium on PATH (Debian package "chromium")');
  const blank = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-store-'));
  fs.writeFileSync(path.join(blank, 'index.html'), '<!doctype html><title>store</title>\n');
  const servers = [await serve(blank)];
  const browser = await chromium.launch({ executablePath, headless: true, args: ['--disable-gpu'] });
  try {
    const cut = await storeAlone(browser, `http://127.0.0.1:${servers[0].address().port}/`);
    console.log(`the store alone: every read whole; ${cut} of 12 reloads came amid the writes`);
    if (dist && fs.existsSync(path.join(dist, 'index.html'))) {
      servers.push(await serve(dist));
      await storeInTheGame(browser, `http://127.0.0.1:${servers[1].address().port}/`);
      console.log('the store in the game: nothing kept at the start, a write read back, forgotten');
    }
  } finally {
    await browser.close();
    servers.forEach((s) => s.close());
    fs.rmSync(blank, { recursive: true, force: true });
  }
}

main().then(() => console.log('web store: passed'), (e) => {
  console.error(e instanceof Failure ? `web store: ${e.message}` : e);
  process.exit(1);
});
