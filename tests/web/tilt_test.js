// The sign and axes of the browser's tilt, from the page-side library of the
// web platform itself: the device's left edge lowered reads -1 g along the
// screen's x, the bottom edge lowered +1 g along its y, whichever way the
// screen is turned, on iOS (which reports the opposite sign) too.
//   node tilt_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const library = path.join(__dirname, '../../engine/platform/web/web_platform.js');
// Emscripten's {{{ }}} macros are left to the compiler; here they are stubs.
const source = fs.readFileSync(library, 'utf8').replace(/\{\{\{[^}]*\}\}\}/g, '(function () {})');

// Gravity along the screen's x and y axes, as the page reads it.
function gravity({ angle, x, y, userAgent = 'Android', platform = 'Linux' }) {
  const merged = {};
  const screen = { orientation: { angle } };
  const window = {};
  const navigator = { userAgent, platform, maxTouchPoints: 5 };
  // The library's own functions call each other through KvWeb.
  const KvWeb = {};
  new Function('mergeInto', 'LibraryManager', 'screen', 'window', 'navigator', 'KvWeb', source)(
    (_, entries) => Object.assign(merged, entries), { library: {} }, screen, window, navigator,
    KvWeb);
  Object.assign(KvWeb, merged.$KvWeb);
  const g = { x, y, z: 0 };
  return { x: KvWeb.gravityAlongScreenX(g), y: KvWeb.gravityAlongScreenY(g) };
}

const g = 9.80665;
const iPhone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)';
const cases = [
  // The device reports the reaction to gravity, which points up: with the
  // screen's left edge lowered, towards the screen's right edge, that is the
  // device's +x upright, -y a quarter turn, -x upside down, +y at three
  // quarters.
  { what: 'upright, left edge down', angle: 0, x: g, y: 0, expected: -1 },
  { what: 'upright, right edge down', angle: 0, x: -g, y: 0, expected: 1 },
  { what: 'a quarter turn, left edge down', angle: 90, x: 0, y: -g, expected: -1 },
  { what: 'upside down, left edge down', angle: 180, x: -g, y: 0, expected: -1 },
  { what: 'three quarters, left edge down', angle: 270, x: 0, y: g, expected: -1 },
  { what: 'half tilted to the right', angle: 0, x: -g / 2, y: 0, expected: 0.5 },
  { what: 'iOS, upright, left edge down', angle: 0, x: -g, y: 0, userAgent: iPhone, expected: -1 },
  { what: 'iPad as a Mac, left edge down', angle: 0, x: -g, y: 0, userAgent: 'Macintosh',
    platform: 'MacIntel', expected: -1 },
  // Along the screen's y axis, which points down: held upright the pull is
  // +1 g towards the bottom edge, whichever way the screen is turned.
  { what: 'upright, along y', angle: 0, x: 0, y: g, axis: 'y', expected: 1 },
  { what: 'upright, top edge down, along y', angle: 0, x: 0, y: -g, axis: 'y', expected: -1 },
  { what: 'a quarter turn, bottom edge down, along y', angle: 90, x: g, y: 0, axis: 'y',
    expected: 1 },
  { what: 'upside down, bottom edge down, along y', angle: 180, x: 0, y: -g, axis: 'y',
    expected: 1 },
  { what: 'three quarters, bottom edge down, along y', angle: 270, x: -g, y: 0, axis: 'y',
    expected: 1 },
  { what: 'flat on the table, along y', angle: 0, x: 0, y: 0, axis: 'y', expected: 0 },
  { what: 'iOS, upright, along y', angle: 0, x: 0, y: -g, userAgent: iPhone, axis: 'y',
    expected: 1 },
];

let failed = 0;
for (const c of cases) {
  const got = gravity(c)[c.axis || 'x'];
  try {
    assert.ok(Math.abs(got - c.expected) < 1e-9, `${c.what}: ${got}, expected ${c.expected}`);
  } catch (error) {
    failed += 1;
    console.error(error.message);
  }
}
if (failed) process.exit(1);
console.log('tilt: every reading as expected');
