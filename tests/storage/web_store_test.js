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
    // From the server, as the page's own scripts are: its policy runs no
    // inline script.
    await page.addScriptTag({ url: 'save_store.js' });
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
    // From the server, as the page's own scripts are: its policy runs no
    // inline script.
    await page.addScriptTag({ url: 'save_store.js' });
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

// The content area (320 x 480) letterboxed onto a portrait phone.
const layout = require('../web/round_layout.js');
const { roundArea, seatPoint, cardButtonY } = layout;
const phone = { width: 390, height: 844 };
const contentToPage = (x, y) => layout.contentToPage(x, y, phone);
const canvasToPage = (x, y) => contentToPage(x / 2, y / 2);



// The game keeping, as a group asks it to: keeping turned on in the settings,
// a round played into with a name and a point, the page reloaded, and Start
// on the setup page offers to go on with the names, the points and whose
// turn it is; then Forget everything leaves nothing in the browser.
async function gameKeeps(browser, url) {
  const context = await browser.newContext({ viewport: phone, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  const waitForLine = async (predicate, what, timeout = 8000) => {
    const start = Date.now();
    for (;;) {
      const found = lines.find(predicate);
      if (found) return found;
      check(Date.now() - start < timeout, `no console line ${what}; lines: ${JSON.stringify(lines.slice(-12))}`);
      await page.waitForTimeout(50);
    }
  };
  const tap = async (at, settle = 0) => {
    await page.touchscreen.tap(at.x, at.y);
    if (settle) await page.waitForTimeout(settle);
  };
  const start = async () => {
    lines.length = 0;
    await page.goto(url);
    await page.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 15000 });
    await page.waitForFunction(() => window.korvellaRestArrivedMs !== undefined, null, { timeout: 15000 });
    await page.waitForTimeout(600);
  };
  await start();
  await tap(contentToPage(298, 22), 1100);
  await tap(contentToPage(160, 270));
  await waitForLine((l) => l === 'keep on', '"keep on" from the settings');
  await tap(contentToPage(160, 442), 1100);
  await tap(contentToPage(160, 300), 800);
  await tap(contentToPage(220, 461), 800);
  await tap(contentToPage(220, 461), 1100);
  // Seat 1 renamed through the page's text field.
  const area = roundArea(phone);
  await tap(canvasToPage(320, seatPoint(1, 6, area).y - 18), 300);
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Zoe');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  // A random spin, then TRUTH and DONE where the card rises.
  await tap(canvasToPage(320, 720));
  const pick = await waitForLine((l) => /^seat \d+$/.test(l), '"seat N" when the bottle rests', 12000);
  const seat = pick.split(' ')[1];
  await page.waitForTimeout(800 + 500);
  const button = canvasToPage(320 - 110, cardButtonY(Number(seat), 6, area));
  await tap(button, 300);
  await tap(button, 600);
  await waitForLine((l) => l === `done ${seat}`, `"done ${seat}"`);
  await page.waitForTimeout(500);
  // The round fills the tall phone to its edges: looked at by the developers.
  if (dist) await page.screenshot({ path: path.join(path.dirname(path.resolve(dist)), 'round-390x844.png') });
  check((await databases(page)).length > 0, 'keeping on, the game stored nothing');

  // A reload, as a phone's browser ends a hidden tab.
  await start();
  await tap(contentToPage(160, 300), 800);
  await tap(contentToPage(220, 461), 800);
  await tap(contentToPage(220, 461), 500);
  const offer = await waitForLine((l) => l.startsWith('go on? '), 'offering to go on after a reload');
  const name = seat === '1' ? 'Zoe' : `Player ${seat}`;
  check(offer === `go on? 6 players, 1 point so far, ${name} to spin`, `the offer: ${offer}`);
  await tap(contentToPage(217, 275), 1100);
  await waitForLine((l) => l === 'going on', '"going on"');

  // Forget everything, from the settings.
  await tap(canvasToPage(80, area.y0 + 35), 300);
  const asked = lines.some((l) => l === 'leave?');
  if (asked) await tap(canvasToPage(435, 550));
  await page.waitForTimeout(1100);
  await tap(contentToPage(298, 22), 1100);
  await tap(contentToPage(160, 390), 300);
  await waitForLine((l) => l === 'forget?', '"forget?"');
  await tap(contentToPage(217, 275), 500);
  await waitForLine((l) => l === 'forgotten', '"forgotten"');
  await page.waitForTimeout(500);
  check((await databases(page)).length === 0, 'Forget everything left a database');
  await context.close();
  return offer;
}

async function main() {
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  check(executablePath, 'no chromium on PATH (Debian package "chromium")');
  const blank = fs.mkdtempSync(path.join(os.tmpdir(), 'korvella-store-'));
  fs.writeFileSync(path.join(blank, 'index.html'), '<!doctype html><title>store</title>\n');
  fs.copyFileSync(storeJs, path.join(blank, 'save_store.js'));
  const servers = [await serve(blank)];
  const browser = await chromium.launch({ executablePath, headless: true, args: ['--disable-gpu'] });
  try {
    const cut = await storeAlone(browser, `http://127.0.0.1:${servers[0].address().port}/`);
    console.log(`the store alone: every read whole; ${cut} of 12 reloads came amid the writes`);
    if (dist && fs.existsSync(path.join(dist, 'index.html'))) {
      servers.push(await serve(dist));
      await storeInTheGame(browser, `http://127.0.0.1:${servers[1].address().port}/`);
      console.log('the store in the game: nothing kept at the start, a write read back, forgotten');
      const offer = await gameKeeps(browser, `http://127.0.0.1:${servers[1].address().port}/`);
      console.log(`the game keeping: after a reload "${offer}"; forgotten, nothing left`);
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
