// The sign and axes of the browser's tilt, from the page-side library of the
// web platform itself: the device's left edge lowered reads -1 g whichever
// way the screen is turned, on iOS (which reports the opposite sign) too.
//   node tilt_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const library = path.join(__dirname, '../../engine/platform/web/web_platform.js');
// Emscripten's {{{ }}} macros are left to the compiler; here they are stubs.
const source = fs.readFileSync(library, 'utf8').replace(/\{\{\{[^}]*\}\}\}/g, '(function () {})');

function gravityX({ angle, x, y, userAgent = 'Android', platform = 'Linux' }) {
  const merged = {};
  const screen = { orientation: { angle } };
  const window = {};
  const navigator = { userAgent, platform, maxTouchPoints: 5 };
  new Function('mergeInto', 'LibraryManager', 'screen', 'window', 'navigator', source)(
    (_, entries) => Object.assign(merged, entries), { library: {} }, screen, window, navigator);
  return merged.$KvWeb.gravityAlongScreenX({ x, y, z: 0 });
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
];

let failed = 0;
for (const c of cases) {
  const got = gravityX(c);
  try {
    assert.ok(Math.abs(got - c.expected) < 1e-9, `${c.what}: ${got}, expected ${c.expected}`);
  } catch (error) {
    failed += 1;
    console.error(error.message);
  }
}
if (failed) process.exit(1);
console.log('tilt: every reading as expected');
