// The web build in Debian's chromium, driven by Playwright as a phone with a
// touch screen: the menu's first frame, a tap on "Let's Spin!!!" and its
// sounds, an aimed spin on the spin screen (with a second finger that must
// not play), a screenshot, the WebGL context lost and given back, the
// browser's back, the party round (a seat renamed in the page's text field,
// a held press, the pick, the card, DONE), a start with no network from the
// service worker's cache, the mouse of a desktop browser, and a phone whose
// second package stalls half way: the spin screen asked for waits under the
// progress ring until the files arrive; and Who starts played with five
// touch points at once on the phone. A screen it walks through that the game
// does not have fails the test. It waits for conditions, not for fixed
// times: a console line, the page's clock past the end of one of the game's
// own timed changes (a fade, a slide, a gate), the picture changing, the
// WebGL context's state.
//   node browser_test.js DIST OUTDIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../../web/serve.js');

const [dist, outDir] = process.argv.slice(2);

// A phone's viewport whose letterbox scale (1.125) maps the points used
// below onto whole CSS pixels.
const viewport = { width: 360, height: 640 };
const deviceScaleFactor = 2;

const layout = require('./round_layout.js');
const { roundArea, seatPoint, cardButtonY } = layout;

// Content units to CSS pixels, with the same letterbox math as the engine's
// presentation of an upright scene.
const contentToPage = (x, y, page = viewport) => layout.contentToPage(x, y, page);
// The bottle screens' canvas is the content area at twice the size.
const canvasToPage = (x, y) => contentToPage(x / 2, y / 2);

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

// One frame of the game, in ms.
const frameMs = 1000 / 30;

// The page's clock, which the game's runs on.
const pageNow = (page) => page.evaluate(() => performance.now());
// Waits until the page's clock has passed `ms`. The game runs everything
// due by a moment before it takes a touch or draws, so a change of the game
// that ends by then (a fade, a slide, the reopening of a gate) has ended for
// the next touch and frame, however late the page gets to them.
const pageClockPast = (page, ms) =>
  page.waitForFunction((t) => performance.now() >= t, ms, { timeout: 15000 });
// Waits for a change of the game that begins by the time of this call and
// lasts `ms` to be over.
const changeOver = async (page, ms) => pageClockPast(page, (await pageNow(page)) + ms + frameMs);

// Waits until the page's picture differs from `before`; returns the new one.
async function pictureChanges(page, before, what, options = {}, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const now = await page.screenshot(options);
    if (!now.equals(before)) return now;
    check(Date.now() < until, what);
  }
}

// An aimed spin: held on the background below-left of the bottle for 1.2 s
// on the page's clock, while a second finger goes down and up on bar button
// 3, which only the first finger may press.
async function spinTheBottle(page, context, waitForLine, lines) {
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })),
  });
  const press = { ...canvasToPage(160, 768), id: 1 };
  const other = { ...canvasToPage(560, 35), id: 2 };
  const downBefore = await pageNow(page);
  await touch('touchStart', [press]);
  const downAfter = await pageNow(page);
  await pageClockPast(page, downAfter + 300);
  await touch('touchStart', [press, other]);
  await pageClockPast(page, downAfter + 400);
  // Points left out of a move are lifted; an end lifts every point.
  await touch('touchMove', [press]);
  await pageClockPast(page, downAfter + 1200);
  const upBefore = await pageNow(page);
  await touch('touchEnd', []);
  const upAfter = await pageNow(page);
  const held = Number(await waitForLine((line) => /^\d+(\.\d+)?$/.test(line), 'with the held time'));
  // What the game measured lies between the touches as the page saw them
  // sent, give or take the frame a touch is taken at.
  const least = upBefore - downAfter - frameMs;
  const most = upAfter - downBefore + frameMs;
  check(held >= least && held <= most,
        `held ${held} ms, but the finger was down between ${least.toFixed(0)} and ${most.toFixed(0)} ms`);
  check(held >= 1000, `held ${held} ms, too short for an aimed spin`);
  const at = await waitForLine((line) => line.includes('\t'), 'with the press point');
  const [ex, ey] = at.split('\t').map(Number);
  check(Math.abs(ex - 160) < 1 && Math.abs(ey - 768) < 1, `press point ${at}, not 160, 768`);
  check(!lines.includes('3'), 'the second finger pressed bar button 3');
  check(!lines.includes('+1'), 'a held press gave a random spin');
}

// A phone of 390 x 844 CSS pixels at three device pixels a pixel, upright
// and sideways. The content area's long side lies along the screen's long
// side whatever the scene: sideways, it is turned a quarter, (cx, cy) to
// (cy, 320 - cx), as the engine's presentation turns it.
const phone = { width: 390, height: 844 };
const phoneScale = 3;
function phoneContentToPage(x, y, page) {
  const turned = page.width > page.height;
  const boxWidth = turned ? 480 : 320;
  const boxHeight = turned ? 320 : 480;
  const scale = Math.min(page.width / boxWidth, page.height / boxHeight);
  const [bx, by] = turned ? [y, 320 - x] : [x, y];
  return {
    x: (page.width - boxWidth * scale) / 2 + bx * scale,
    y: (page.height - boxHeight * scale) / 2 + by * scale,
  };
}
// A landscape scene's frame is turned a quarter into the content area:
// (fx, fy) to (320 - fy, fx).
const phoneLandscapeToPage = (x, y, page) => phoneContentToPage(320 - y, x, page);

// The share of a screenshot's pixels that are not the page's black.
const litShare = (page, png) => page.evaluate(async (data) => {
  const picture = new Image();
  picture.src = `data:image/png;base64,${data}`;
  await picture.decode();
  const canvas = document.createElement('canvas');
  canvas.width = picture.width;
  canvas.height = picture.height;
  const context = canvas.getContext('2d');
  context.drawImage(picture, 0, 0);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let lit = 0;
  for (let i = 0; i < pixels.length; i += 4)
    if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) > 8) lit += 1;
  return lit / (pixels.length / 4);
}, png.toString('base64'));

// One orientation of the phone: the menu, the spin screen, the level grid
// and the map (landscape scenes) and the tilt face, each shot and filling the
// screen; a touch on the level grid lands on its button after the turn; and,
// upright, the page hidden in the middle of a spin stops the bottle, which
// goes on from where it stood when the page shows again.
async function phoneOrientation(browser, url, outDir, page, name) {
  const context = await browser.newContext({
    viewport: page, deviceScaleFactor: phoneScale, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(() => {
    // Full screen is asked for on the first touch; here it is only counted,
    // so that the viewport stays as it is.
    window.korvellaFullscreenAsked = 0;
    Element.prototype.requestFullscreen = function () {
      window.korvellaFullscreenAsked += 1;
      return Promise.resolve();
    };
    // The page's visibility as the test sets it.
    window.korvellaHidden = false;
    Object.defineProperty(Document.prototype, 'hidden', { get: () => window.korvellaHidden });
    Object.defineProperty(Document.prototype, 'visibilityState',
                          { get: () => (window.korvellaHidden ? 'hidden' : 'visible') });
  });
  const tab = await context.newPage();
  const lines = [];
  tab.on('console', (message) => { if (message.type() === 'log') lines.push(message.text()); });
  const waitForLine = (predicate, what) => waitForLineIn(tab, lines, predicate, what);
  // A fresh load each time.
  const open = async () => {
    await tab.goto('about:blank');
    await tab.goto(url);
    await tab.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 10000 });
    await pageClockPast(tab, (await tab.evaluate(() => window.korvellaFirstFrameMs)) + 400 + frameMs);
  };
  const tap = async (at) => tab.touchscreen.tap(at.x, at.y);
  const shoot = async (what) => {
    const png = await tab.screenshot({ path: path.join(outDir, `phone-${name}-${what}.png`) });
    return litShare(tab, png);
  };
  const fills = async (what) => {
    const share = await shoot(what);
    check(share >= 0.9, `${name}: the ${what} fills ${(share * 100).toFixed(0)}% of the screen`);
    return share;
  };

  await open();
  checkPictureSet(lines, '2x', `on the phone ${name} at device pixel ratio ${phoneScale}`);
  check(await tab.evaluate(() => window.korvellaStartSet) === '2x',
        `${name}: the first package was not fetched at the sharp set`);
  const canvas = await tab.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  check(canvas.width === page.width * phoneScale && canvas.height === page.height * phoneScale,
        `${name}: the canvas is ${canvas.width} x ${canvas.height}, not the screen's pixels`);
  const shares = { menu: await shoot('menu') };
  // "More Games" at (160, 360) of the menu; the level grid's strip button 2
  // at (120, 18) of its landscape frame writes "2".
  await tap(phoneContentToPage(160, 360, page));
  await waitForLine((line) => line === '2', '"2" from the menu\'s "More Games"');
  lines.length = 0;
  check(await tab.evaluate(() => window.korvellaFullscreenAsked) === 1,
        `${name}: the first touch did not ask for full screen`);
  await changeOver(tab, 800);
  check(!lines.includes('missing scene menu1'), 'the game has no level grid');
  shares.grid = await fills('grid');
  await tap(phoneLandscapeToPage(120, 18, page));
  await waitForLine((line) => line === '2', `${name}: "2" from the level grid's strip`);
  // The tilt face from the grid's level 4, at (60, 240) of its frame.
  await tap(phoneLandscapeToPage(60, 240, page));
  await changeOver(tab, 800);
  check(!lines.includes('missing scene g4'), 'the game has no tilt face');
  shares.tilt = await shoot('tilt');

  // The map from the title page's MAP, at (55, 430) of the menu.
  await open();
  await tap(phoneContentToPage(55, 430, page));
  await changeOver(tab, 800);
  check(!lines.includes('missing scene map'), 'the game has no map');
  shares.map = await fills('map');

  // The spin screen from the menu's way in: "Let's Spin!!!", Classic, Start.
  await open();
  await tap(phoneContentToPage(160, 300, page));
  await waitForLine((line) => line === '1', '"1" from "Let\'s Spin!!!"');
  await changeOver(tab, 500);
  await tap(phoneContentToPage(50, 400, page));
  await waitForLine((line) => line === 'Classic', '"Classic"');
  await changeOver(tab, 50);
  await tap(phoneContentToPage(220, 461, page));
  await waitForLine((line) => line === 'Start', '"Start"');
  await changeOver(tab, 800);
  // A tap on the background below the bottle: a random spin of six seconds.
  await tap(phoneContentToPage(160, 400, page));
  await waitForLine((line) => line === '+1', `${name}: "+1" from a tap on the spin screen`);
  await changeOver(tab, 1000);
  shares.spin = await shoot('spin');

  // Hidden for six seconds mid-spin: the picture stands still, and once
  // shown again the bottle turns on, its spin not yet over.
  const setHidden = (hidden) => tab.evaluate((h) => {
    window.korvellaHidden = h;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await changeOver(tab, 100);
  const hidden = await tab.screenshot();
  await changeOver(tab, 6000);
  check((await tab.screenshot()).equals(hidden), `${name}: the bottle turned while the page was hidden`);
  await setHidden(false);
  const shown = await pictureChanges(tab, hidden, `${name}: the bottle did not go on once shown`);
  // Had the clock run on while hidden, the six-second spin would be over.
  await changeOver(tab, 500);
  await pictureChanges(tab, shown, `${name}: the spin ended while the page was hidden`);

  await context.close();
  return shares;
}

// Who starts on the phone upright, from the level grid's level 19: five
// fingers down one after another as several touch points of one screen;
// the fifth lifts, and the count starts again over four; three still
// seconds after the lift one of the four is chosen, with its sound, lit
// while the others fade. Every finger lifted, MENU leads home.
async function whoStartsOnThePhone(browser, url, outDir) {
  const page = phone;
  const context = await browser.newContext({
    viewport: page, deviceScaleFactor: phoneScale, hasTouch: true, isMobile: true,
  });
  await context.addInitScript(() => {
    // Full screen asked for on the first touch, refused quietly, so that
    // the viewport stays as it is.
    Element.prototype.requestFullscreen = () => Promise.resolve();
    window.korvellaSounds = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      if (this.buffer && this.buffer.length > 1) window.korvellaSounds.push(this.buffer.duration);
      return start.apply(this, args);
    };
  });
  const tab = await context.newPage();
  const lines = [];
  tab.on('console', (message) => { if (message.type() === 'log') lines.push(message.text()); });
  const waitForLine = (predicate, what, timeout) => waitForLineIn(tab, lines, predicate, what, timeout);
  try {
    await tab.goto(url);
    await tab.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 10000 });
    await pageClockPast(tab, (await tab.evaluate(() => window.korvellaFirstFrameMs)) + 400 + frameMs);
    // "More Games" on the menu, then level 19 at (420, 240) of the grid's frame.
    const more = phoneContentToPage(160, 360, page);
    await tab.touchscreen.tap(more.x, more.y);
    await changeOver(tab, 800);
    const level = phoneLandscapeToPage(420, 240, page);
    await tab.touchscreen.tap(level.x, level.y);
    await tab.waitForFunction(() => window.korvellaRestArrivedMs !== undefined, null, { timeout: 10000 });
    await changeOver(tab, 800);
    check(!lines.includes('missing scene g9'), 'the game has no Who starts');

    const cdp = await context.newCDPSession(tab);
    // A start gives every point down, the new ones pressed; an end gives the
    // points it lifts.
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })),
    });
    const spots = [[70, 150], [250, 150], [70, 340], [250, 340], [160, 245]];
    const fingers = spots.map(([x, y], i) => ({ ...phoneContentToPage(x, y, page), id: 10 + i, x0: x, y0: y }));
    lines.length = 0;
    for (let n = 1; n <= fingers.length; n += 1) {
      await touch('touchStart', fingers.slice(0, n));
      await waitForLine((line) => line === `fingers ${n}`, `"fingers ${n}" from ${n} touch points`);
    }
    await waitForLine((line) => line === 'count 5', '"count 5" once five fingers are down');
    await changeOver(tab, 1000);
    lines.length = 0;
    const liftBefore = await pageNow(tab);
    await touch('touchEnd', [fingers[4]]);
    await waitForLine((line) => line === 'fingers 4', '"fingers 4" from the fifth point lifted');
    await waitForLine((line) => line === 'count 4', '"count 4": the lift starts the count again');
    // The count of five, had it gone on, would have ended by now.
    await pageClockPast(tab, liftBefore + 2950);
    check(!lines.some((line) => line.startsWith('chosen')),
          `a finger chosen before three still seconds after the lift: ${JSON.stringify(lines)}`);
    const chosenLine = await waitForLine((line) => /^chosen \d+$/.test(line), '"chosen N" after the count', 6000);
    const chosen = Number(chosenLine.split(' ')[1]);
    check(chosen >= 1 && chosen <= 4, `${chosenLine}: not one of the four fingers down`);
    await tab.waitForFunction(() => window.korvellaSounds.some((s) => s > 1.5 && s < 3), null, { timeout: 3000 })
      .catch(async () => check(false, `no chosen sound played; sounds started: ${
        JSON.stringify(await tab.evaluate(() => window.korvellaSounds))}`));
    // The others' fade over.
    await changeOver(tab, 700);
    const shot = await tab.screenshot({ path: path.join(outDir, 'phone-who-starts.png') });
    // Nine pixels round a finger's point, their middle brightness: a ring of
    // light passing over one pixel does not count.
    const brightness = async (finger) => {
      const values = [];
      for (const dx of [-6, 0, 6]) {
        for (const dy of [-6, 0, 6]) {
          const at = phoneContentToPage(finger.x0 + dx, finger.y0 + dy, page);
          values.push(Math.max(...await pixelAt(tab, shot, at, phoneScale)));
        }
      }
      return values.sort((a, b) => a - b)[4];
    };
    for (let n = 1; n <= 4; n += 1) {
      const lit = await brightness(fingers[n - 1]);
      if (n === chosen) check(lit > 110, `the chosen finger ${n} is not lit (${lit})`);
      else check(lit < 70, `finger ${n}, not chosen, has not faded (${lit})`);
    }
    await touch('touchEnd', fingers.slice(0, 4));
    lines.length = 0;
    const menu = phoneContentToPage(160, 452, page);
    await tab.touchscreen.tap(menu.x, menu.y);
    await waitForLine((line) => line === 'menu', '"menu" from Who starts\' MENU');
    return chosen;
  } finally {
    await context.close();
  }
}

// The pixel of a screenshot taken at `scale` device pixels a CSS pixel, at a
// point given in CSS pixels: [r, g, b].
const pixelAt = (page, png, at, scale) => page.evaluate(async ({ data, x, y }) => {
  const picture = new Image();
  picture.src = `data:image/png;base64,${data}`;
  await picture.decode();
  const canvas = document.createElement('canvas');
  canvas.width = picture.width;
  canvas.height = picture.height;
  const context = canvas.getContext('2d');
  context.drawImage(picture, 0, 0);
  return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
}, { data: png.toString('base64'), x: Math.round(at.x * scale), y: Math.round(at.y * scale) });

// While a test holds it, the second package stops half way (web/serve.js).
let restHold = null;

// The phone with its second package stalled half way: the menu comes at
// once; Classic and Start ask for the spin screen, which waits under the
// progress ring (half of its bars lit, its disc dark in the middle of the
// screen) while the menu stays; once the rest arrives the spin screen comes
// as asked and spins at a tap.
async function heldRest(browser, url, outDir, page, name) {
  const context = await browser.newContext({
    viewport: page, deviceScaleFactor: phoneScale, hasTouch: true, isMobile: true,
  });
  const tab = await context.newPage();
  const lines = [];
  tab.on('console', (message) => { if (message.type() === 'log') lines.push(message.text()); });
  const waitForLine = (predicate, what) => waitForLineIn(tab, lines, predicate, what);
  const tap = async (x, y) => {
    const at = phoneContentToPage(x, y, page);
    await tab.touchscreen.tap(at.x, at.y);
  };
  let release;
  restHold = new Promise((resolve) => { release = resolve; });
  try {
    await tab.goto(url);
    await tab.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 10000 });
    const firstFrameMs = await tab.evaluate(() => window.korvellaFirstFrameMs);
    await pageClockPast(tab, firstFrameMs + 400 + frameMs);
    await tab.waitForFunction(() => window.korvellaWaiting && window.korvellaWaiting.fraction > 0.4,
                              null, { timeout: 5000 })
      .catch(() => check(false, `${name}: no half of the second package told to the game`));
    await tab.screenshot({ path: path.join(outDir, `held-${name}-menu.png`) });
    await tap(160, 300);
    await waitForLine((line) => line === '1', `${name}: "1" from "Let's Spin!!!" with the rest held`);
    await changeOver(tab, 500);
    await tap(50, 400);
    await waitForLine((line) => line === 'Classic', `${name}: "Classic" with the rest held`);
    await changeOver(tab, 50);
    await tap(220, 461);
    await waitForLine((line) => line === 'Start', `${name}: "Start" with the rest held`);
    await tab.waitForFunction(() => window.korvellaWaiting.waiting, null, { timeout: 5000 })
      .catch(() => check(false, `${name}: the spin screen did not wait for its files`));
    // Longer than the cross-fade would take: still waiting, the ring shown.
    await changeOver(tab, 1000);
    check(await tab.evaluate(() => window.korvellaWaiting.waiting),
          `${name}: the spin screen stopped waiting before its files came`);
    const ring = await tab.screenshot({ path: path.join(outDir, `held-${name}-ring.png`) });
    // The top bar lit, 22 units above the middle; the disc's middle dark.
    const top = await pixelAt(tab, ring, phoneContentToPage(160, 218, page), phoneScale);
    const middle = await pixelAt(tab, ring, phoneContentToPage(160, 240, page), phoneScale);
    check(top[0] > 200 && top[1] > 160 && top[2] < 140, `${name}: the ring's first bar is ${top}, not lit`);
    check(Math.max(...middle) < 60, `${name}: the ring's middle is ${middle}, not its dark disc`);

    release();
    await tab.waitForFunction(() => window.korvellaRestArrivedMs !== undefined && !window.korvellaWaiting.waiting,
                              null, { timeout: 5000 })
      .catch(() => check(false, `${name}: the spin screen did not come once the files had`));
    await changeOver(tab, 800);
    check(!lines.includes('missing scene g5'), 'the game has no spin screen');
    const after = await tab.screenshot({ path: path.join(outDir, `held-${name}-spin.png`) });
    const centre = await pixelAt(tab, after, phoneContentToPage(160, 218, page), phoneScale);
    check(!(centre[0] > 200 && centre[1] > 160 && centre[2] < 140 && Math.abs(centre[1] - 213) < 8),
          `${name}: the ring still shows over the spin screen`);
    lines.length = 0;
    await tap(160, 400);
    await waitForLine((line) => line === '+1', `${name}: "+1" from a tap on the spin screen once arrived`);
    return firstFrameMs;
  } finally {
    restHold = null;
    release();
    await context.close();
  }
}

// The pictures' set the game chose at its start, from its console line: the
// sharp set past 1.5 device pixels a content unit.
function checkPictureSet(lines, want, where) {
  const line = lines.find((text) => /^korvella: pictures at /.test(text));
  check(line !== undefined, `no line naming the pictures' set ${where}; lines: ${JSON.stringify(lines)}`);
  check(line.startsWith(`korvella: pictures at ${want} `), `${where}: ${line}, not ${want}`);
}

// A console line of the page that `predicate` accepts, among `lines` (the
// page's lines so far) or the next ones it writes.
async function waitForLineIn(page, lines, predicate, what, timeout = 5000) {
  const found = lines.find(predicate);
  if (found !== undefined) return found;
  const message = await page.waitForEvent('console', {
    predicate: (m) => m.type() === 'log' && predicate(m.text()), timeout,
  }).catch(() => null);
  check(message, `no console line ${what}; lines: ${JSON.stringify(lines)}`);
  return message.text();
}

async function main() {
  check(dist && fs.existsSync(path.join(dist, 'index.html')), `no web build in '${dist}'`);
  fs.mkdirSync(outDir, { recursive: true });
  const executablePath = findOnPath(['chromium', 'chromium-browser']);
  check(executablePath, 'no chromium on PATH (Debian package "chromium")');

  const server = await serve(dist, { hold: (name) => (/^\/rest-\w+\.data$/.test(name) ? restHold : null) });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    args: [
      '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run',
    ],
  });
  try {
    // The first drawn frame after navigation, each in a fresh browser profile
    // with nothing else running: a desktop window at device pixel ratio 1 and
    // the phone upright at 3.
    const firstFrames = {};
    for (const [name, options] of [
      ['1 (desktop)', { viewport: { width: 800, height: 600 } }],
      ['3 (phone)', { viewport: phone, deviceScaleFactor: phoneScale, hasTouch: true, isMobile: true }]]) {
      const fresh = await browser.newContext(options);
      const tab = await fresh.newPage();
      await tab.goto(url);
      await tab.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 10000 });
      firstFrames[name] = await tab.evaluate(() => window.korvellaFirstFrameMs);
      await fresh.close();
    }

    // A slow phone: the network at 1.6 Mbit/s down and 750 kbit/s up with
    // 150 ms of round trip, the processor four times slower. When the page
    // first painted (its title and progress bar) and when the menu's first
    // frame was drawn, reported, not judged: this machine is shared.
    const slowPhone = {};
    {
      const fresh = await browser.newContext(
        { viewport: phone, deviceScaleFactor: phoneScale, hasTouch: true, isMobile: true });
      const tab = await fresh.newPage();
      const cdp = await fresh.newCDPSession(tab);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
      });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await tab.goto(url);
      await tab.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 60000 });
      Object.assign(slowPhone, await tab.evaluate(() => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        // What arrived when, in the order it finished.
        const arrived = [performance.getEntriesByType('navigation')[0],
                         ...performance.getEntriesByType('resource')]
          .filter((entry) => entry.responseEnd <= window.korvellaFirstFrameMs)
          .sort((a, b) => a.responseEnd - b.responseEnd)
          .map((entry) => ({ name: entry.name.split('/').pop() || 'index.html', startMs: entry.startTime,
                             endMs: entry.responseEnd, bytes: entry.transferSize }));
        return { firstPaintMs: paint ? paint.startTime : NaN, firstFrameMs: window.korvellaFirstFrameMs,
                 pageArrivedMs: performance.getEntriesByType('navigation')[0].responseEnd,
                 gameStartMs: window.korvellaGameStartMs, arrived };
      }));
      await fresh.close();
    }

    const context = await browser.newContext({
      viewport, deviceScaleFactor, hasTouch: true, isMobile: true,
    });
    // Whatever the page's security policy refuses to load or run, on every
    // load of the page.
    const refused = [];
    await context.exposeFunction('korvellaRefused', (what) => refused.push(what));
    await context.addInitScript(() => {
      document.addEventListener('securitypolicyviolation', (e) => {
        window.korvellaRefused(`${e.violatedDirective} ${e.blockedURI}`);
      });
      // What the page asks of the screen lock.
      if (navigator.wakeLock) {
        const request = navigator.wakeLock.request.bind(navigator.wakeLock);
        navigator.wakeLock.request = (type) => {
          window.korvellaWakeLock = type;
          return request(type);
        };
      }
      // The sounds the game starts, by their decoded length in seconds.
      window.korvellaSounds = [];
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (...args) {
        if (this.buffer && this.buffer.length > 1) window.korvellaSounds.push(this.buffer.duration);
        return start.apply(this, args);
      };
    });
    const page = await context.newPage();
    const lines = [];
    const problems = [];
    const warnings = new Set();
    page.on('console', (message) => {
      if (message.type() === 'log') lines.push(message.text());
      else if (message.type() === 'error') problems.push(message.text());
      else if (message.type() === 'warning') warnings.add(message.text());
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    const waitForLine = (predicate, what, timeout) => waitForLineIn(page, lines, predicate, what, timeout);
    const firstFrame = async () => {
      await page.waitForFunction(() => window.korvellaFirstFrameMs !== undefined, null, { timeout: 10000 });
      return page.evaluate(() => window.korvellaFirstFrameMs);
    };

    const pageResponse = await page.goto(url);
    const firstFrameMs = await firstFrame();
    // The page is served with a policy it meets: no inline script, its own
    // files only, the game's WebAssembly compiled; and no file is sniffed.
    const policy = pageResponse.headers()['content-security-policy'] || '';
    check(pageResponse.headers()['x-content-type-options'] === 'nosniff',
          'the page is served without "X-Content-Type-Options: nosniff"');
    check(/script-src 'self' 'wasm-unsafe-eval'(;|$)/.test(policy) && !/unsafe-inline/.test(policy),
          `the page's Content-Security-Policy allows more than its own scripts: "${policy}"`);
    check(await page.evaluate(() => document.querySelectorAll('script:not([src])').length) === 0,
          'the page has an inline script');
    checkPictureSet(lines, '2x', `at device pixel ratio ${deviceScaleFactor}`);
    check(await page.evaluate(() => window.korvellaStartSet) === '2x',
          'the first package was not fetched at the sharp set at device pixel ratio 2');
    const gameStartMs = await page.evaluate(() => window.korvellaGameStartMs);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    check(await page.evaluate(() => !navigator.wakeLock || window.korvellaWakeLock === 'screen'),
          'the page does not keep the screen awake');
    check(canvas.width === viewport.width * deviceScaleFactor &&
          canvas.height === viewport.height * deviceScaleFactor,
          `the canvas is ${canvas.width} x ${canvas.height}, not the viewport at the device's pixels`);

    // A screen the walk needs that the game does not have fails the test.
    const missing = (scene) => lines.includes(`missing scene ${scene}`);
    const mustHave = (scene) => check(!missing(scene), `the game has no scene ${scene}`);
    const tapContent = async (x, y) => {
      const at = contentToPage(x, y);
      await page.touchscreen.tap(at.x, at.y);
    };
    mustHave('menu');

    // The start's fade of 400 ms began before the first frame.
    await pageClockPast(page, firstFrameMs + 400 + frameMs);
    await page.screenshot({ path: path.join(outDir, 'menu.png') });
    // "Let's Spin!!!" on the menu: centred at (160, 300), 190 x 40.
    await tapContent(160, 300);
    await waitForLine((line) => line === '1', '"1" from the menu\'s "Let\'s Spin!!!"');
    // The button's theme sounds, decoded from the packed files.
    await page.waitForFunction(() => window.korvellaSounds.length > 0, null, { timeout: 2000 })
      .catch(() => check(false, 'the menu\'s button played no sound'));

    // The spin screen, the way a player reaches it: Classic on the mode page
    // once the pages' slide of 500 ms is over, then Start once the menu's
    // gate of 50 ms has opened again; the cross-fade takes 800 ms.
    await changeOver(page, 500);
    await tapContent(50, 400);
    await waitForLine((line) => line === 'Classic', '"Classic" from the mode page');
    await changeOver(page, 50);
    await tapContent(220, 461);
    await waitForLine((line) => line === 'Start', '"Start" from the mode page');
    await changeOver(page, 800);
    mustHave('g5');

    lines.length = 0;
    await spinTheBottle(page, context, waitForLine, lines);
    // The bottle turns: the picture changes from one moment to the next.
    const shot = path.join(outDir, 'spin.png');
    const turning = await pictureChanges(page, await page.screenshot(),
                                         'the spin screen does not change while the bottle spins');
    fs.writeFileSync(shot, turning);

    // Phones take the GPU from pages now and then; the picture comes back
    // with the context.
    const contextLost = (lost) =>
      page.waitForFunction((want) => document.getElementById('canvas').getContext('webgl').isContextLost() === want,
                           lost);
    await page.evaluate(() => {
      const lose = document.getElementById('canvas').getContext('webgl')
        .getExtension('WEBGL_lose_context');
      window.korvellaRestoreContext = () => lose.restoreContext();
      lose.loseContext();
    });
    await contextLost(true);
    const lost = await page.screenshot();
    await page.evaluate(() => window.korvellaRestoreContext());
    await contextLost(false);
    await pictureChanges(page, lost, 'the picture did not come back with the WebGL context');

    // The browser's back is the back key: from the spin screen to a new
    // menu (a cross-fade of 800 ms), whose "Let's Spin!!!" answers again.
    lines.length = 0;
    await page.evaluate(() => {
      window.korvellaStayed = true;
      // After the game's own listener, so the game has taken the back.
      window.addEventListener('popstate', () => { window.korvellaBackMs = performance.now(); },
                              { once: true });
    });
    await page.goBack();
    await page.waitForFunction(() => window.korvellaBackMs !== undefined);
    check(await page.evaluate(() => window.korvellaStayed === true),
          'the browser\'s back left the page instead of reaching the game');
    await pageClockPast(page, (await page.evaluate(() => window.korvellaBackMs)) + 800 + frameMs);
    mustHave('menu');
    await tapContent(160, 300);
    await waitForLine((line) => line === '1', '"1" from the menu after the browser\'s back');

    // The party round as a group meets it: Advised Mode is the fresh menu's
    // choice, so Start leads to the setup page and its Start to the round.
    await changeOver(page, 500);
    await tapContent(220, 461);
    await waitForLine((line) => line === 'Start', '"Start" to the setup page');
    await changeOver(page, 500);
    lines.length = 0;
    await tapContent(220, 461);
    await waitForLine((line) => line === 'Start', '"Start" on the setup page');
    await changeOver(page, 800);
    mustHave('party');
    // A seat renamed with the page's own text field (a phone's keyboard).
    const area = roundArea(viewport);
    const seat1 = canvasToPage(320, seatPoint(1, 6, area).y - 18);
    await page.touchscreen.tap(seat1.x, seat1.y);
    await page.waitForFunction(() => {
      const field = document.getElementById('korvella-text');
      return field && getComputedStyle(field).display !== 'none' && document.activeElement === field;
    }, null, { timeout: 5000 }).catch(() => check(false, 'a tap on a seat brought no text field'));
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Zoe');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('korvella-text')).display === 'none');
    // Held a second on the background: an aimed spin, the pick, the card.
    const cdp = await context.newCDPSession(page);
    const hold = { ...canvasToPage(320, 300), id: 3 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [hold] });
    await pageClockPast(page, (await pageNow(page)) + 1200);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const pick = await waitForLine((line) => /^seat \d+$/.test(line), '"seat N" when the bottle rests', 9000);
    const seat = pick.split(' ')[1];
    // The card rises with TRUTH and DARE, the setup page's topic being
    // Truth or Dare; TRUTH's place is then DONE's. It opens 800 ms after
    // the pick and takes 350 ms to reach its place: a tap before that can
    // fall below TRUTH. It stands in the half away from the picked seat.
    await changeOver(page, 800 + 350);
    const truthThenDone = canvasToPage(320 - 110, cardButtonY(Number(seat), 6, area));
    await page.touchscreen.tap(truthThenDone.x, truthThenDone.y);
    await waitForLine((line) => line === 'truth', `"truth" from TRUTH on ${pick}'s card`);
    await page.screenshot({ path: path.join(outDir, 'party-card.png') });
    // DONE on the card scores the seat.
    await page.touchscreen.tap(truthThenDone.x, truthThenDone.y);
    await waitForLine((line) => line === `done ${seat}`, `"done ${seat}" from DONE on the card`);

    // Installed: with no network the page starts again from the cache.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await context.setOffline(true);
    await page.reload();
    await firstFrame();
    // Both packages came from the cache.
    await page.waitForFunction(() => window.korvellaRestArrivedMs !== undefined, null, { timeout: 10000 });
    check(![...warnings].some((w) => /cannot load package/.test(w)),
          `a package could not be had offline: ${[...warnings].join(' | ')}`);
    await context.setOffline(false);

    // A desktop browser: the mouse is the finger.
    const desktop = { width: 800, height: 600 };
    const mouseContext = await browser.newContext({ viewport: desktop });
    const mousePage = await mouseContext.newPage();
    const mouseLines = [];
    mousePage.on('console', (message) => mouseLines.push(message.text()));
    await mousePage.goto(url);
    await mousePage.waitForFunction(() => window.korvellaFirstFrameMs !== undefined);
    await pageClockPast(mousePage,
                        (await mousePage.evaluate(() => window.korvellaFirstFrameMs)) + 400 + frameMs);
    checkPictureSet(mouseLines, '1x', 'in an 800 x 600 window at device pixel ratio 1');
    check(await mousePage.evaluate(() => window.korvellaStartSet) === '1x',
          'the first package was not fetched at the plain set at device pixel ratio 1');
    const spin = contentToPage(160, 300, desktop);
    await mousePage.mouse.click(spin.x, spin.y);
    await waitForLineIn(mousePage, mouseLines, (line) => line === '1',
                        '"1" from a click on "Let\'s Spin!!!"');
    await mouseContext.close();

    // The phone upright and sideways.
    const phoneShares = {};
    for (const [name, page] of [['upright', phone],
                                ['sideways', { width: phone.height, height: phone.width }]])
      phoneShares[name] = await phoneOrientation(browser, url, outDir, page, name);
    const whoStarts = await whoStartsOnThePhone(browser, url, outDir);
    const heldFirstFrameMs = {};
    for (const [name, page] of [['upright', phone],
                                ['sideways', { width: phone.height, height: phone.width }]])
      heldFirstFrameMs[name] = await heldRest(browser, url, outDir, page, name);

    // Missing assets are warnings the game goes on from; they are listed.
    for (const warning of warnings) if (!/GL Driver Message/.test(warning)) console.log(`warning: ${warning}`);
    check(problems.length === 0, `the page had errors: ${JSON.stringify(problems)}`);
    check(refused.length === 0, `the page's policy refused: ${JSON.stringify(refused)}`);
    // What a screen downloads: the page, the game, the first package at its
    // picture set and the rest.
    const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(dist, file)), { level: 9 }).length;
    const game = ['index.html', 'page.js', 'korvella.js', 'korvella.wasm']
      .reduce((sum, f) => sum + gz(f), 0);
    const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
    const packages = ['start-1x.data', 'rest-1x.data', 'start-2x.data', 'rest-2x.data'];
    console.log(`first frame ${firstFrameMs.toFixed(0)} ms after navigation at device pixel ratio ` +
                `${deviceScaleFactor}` +
                (gameStartMs !== undefined ? ` (the game's code from ${gameStartMs.toFixed(0)} ms)` : '') +
                '; ' + Object.entries(firstFrames).map(([at, ms]) => `${ms.toFixed(0)} ms at ${at}`).join(', ') +
                `, ${heldFirstFrameMs.upright.toFixed(0)} and ${heldFirstFrameMs.sideways.toFixed(0)} ms ` +
                `at 3 upright and sideways with the rest held back; screenshot ${shot}`);
    console.log(`download gzipped: ${packages.map((f) => `${f} ${mb(gz(f))}`).join(', ')}, ` +
                `the page and game ${mb(game)}; at 2x ${mb(game + gz('start-2x.data') + gz('rest-2x.data'))}, ` +
                `at 1x ${mb(game + gz('start-1x.data') + gz('rest-1x.data'))}`);
    console.log(`before the first frame at 2x: ${mb(game + gz('start-2x.data'))} gzipped ` +
                `(the first package ${mb(gz('start-2x.data'))}, the page and game ${mb(game)})`);
    // As web/serve.js sends them: a file's brotli twin where the build made one.
    const sent = (file) => {
      const twin = path.join(dist, `${file}.br`);
      return fs.existsSync(twin) ? fs.statSync(twin).size : gz(file);
    };
    const gameSent = ['index.html', 'page.js', 'korvella.js', 'korvella.wasm']
      .reduce((sum, f) => sum + sent(f), 0);
    const kb = (bytes) => `${(bytes / 1e3).toFixed(0)} kB`;
    console.log(`as served (brotli where the build made a twin): ` +
                `${['korvella.wasm', 'korvella.js', ...packages].map((f) => `${f} ${kb(sent(f))}`).join(', ')}; ` +
                `before the first frame at 2x ${kb(gameSent + sent('start-2x.data'))}`);
    console.log(`slow phone (1.6 Mbit/s down, 150 ms round trip, processor x4, device pixel ratio ` +
                `${phoneScale}): the page painted its title and progress bar at ` +
                `${slowPhone.firstPaintMs.toFixed(0)} ms (${(slowPhone.firstPaintMs - slowPhone.pageArrivedMs).toFixed(0)} ` +
                `ms after the page's own file arrived), the menu's first frame at ` +
                `${slowPhone.firstFrameMs.toFixed(0)} ms`);
    console.log('slow phone, what arrived when: ' + slowPhone.arrived.map((entry) =>
      `${entry.name} ${entry.startMs.toFixed(0)}-${entry.endMs.toFixed(0)} ms (${(entry.bytes / 1e3).toFixed(0)} kB)`)
      .join(', ') + (slowPhone.gameStartMs !== undefined ? `; the game's code from ` +
                     `${slowPhone.gameStartMs.toFixed(0)} ms` : '') +
      `, its first frame ${slowPhone.firstFrameMs.toFixed(0)} ms`);
    console.log(`Who starts on the phone: five touch points, one lifted, finger ${whoStarts} of four chosen`);
    for (const [name, shares] of Object.entries(phoneShares)) {
      console.log(`phone ${name}: the screen filled by ` + Object.entries(shares)
        .map(([what, share]) => `${what} ${(share * 100).toFixed(0)}%`).join(', '));
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error instanceof Failure ? `browser test failed: ${error.message}` : error);
  process.exit(1);
});
