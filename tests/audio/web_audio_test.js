// The browser's channels, from the page-side library of the web platform
// itself, on a stand-in for Web Audio that records what it is told: a loop
// goes round between its points and starts at the first, waits for its sound
// to be decoded, glides to new figures and fades out; a sound played once
// replaces what its channel played.
//   node web_audio_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const library = path.join(__dirname, '../../engine/platform/web/web_platform.js');
// Emscripten's {{{ }}} macros are left to the compiler; here they are stubs.
const source = fs.readFileSync(library, 'utf8').replace(/\{\{\{[^}]*\}\}\}/g, '(function () {})');

class Param {
  constructor(value) { this.value = value; this.events = []; }
  setValueAtTime(v, t) { this.events.push(['set', v, t]); }
  linearRampToValueAtTime(v, t) { this.events.push(['ramp', v, t]); }
  setTargetAtTime(v, t, c) { this.events.push(['target', v, t, c]); }
  cancelScheduledValues(t) { this.events.push(['cancel', t]); }
}

function page() {
  const merged = {};
  const KvWeb = {};
  new Function('mergeInto', 'LibraryManager', 'KvWeb', 'err', source)(
    (_, entries) => Object.assign(merged, entries), { library: {} }, KvWeb, () => {});
  Object.assign(KvWeb, merged.$KvWeb);
  const sources = [];
  const decoding = [];
  const ctx = {
    currentTime: 10,
    destination: { name: 'speakers' },
    createBufferSource() {
      const s = {
        playbackRate: new Param(1), loop: false, loopStart: 0, loopEnd: 0,
        connect(to) { this.to = to; },
        start(when, offset) { this.started = { when, offset }; },
        stop(t) { this.stoppedAt = t; },
      };
      sources.push(s);
      return s;
    },
    createGain() { return { gain: new Param(1), connect(to) { this.to = to; } }; },
    decodeAudioData(bytes, done) { decoding.push(() => done({ duration: bytes.seconds })); },
  };
  KvWeb.audio = ctx;
  return { lib: merged, KvWeb, ctx, sources, decoding };
}

function check(what, test) {
  try {
    test();
  } catch (e) {
    console.error('FAIL ' + what + ': ' + e.message);
    process.exitCode = 1;
  }
}

check('a loop asked for before its sound is decoded starts once it is, at its loop', () => {
  const { lib, KvWeb, ctx, sources, decoding } = page();
  KvWeb.decodeSound(0, { seconds: 2 }, 'spin.wav');
  lib.kv_web_audio_start(0, 3, 1, 0.5, 1.2, 0, 0.1, 1.1);
  assert.strictEqual(sources.length, 0);
  // Changed while it waits: it starts with the new figures.
  lib.kv_web_audio_change(3, 0.4, 1.5);
  decoding.shift()();
  assert.strictEqual(sources.length, 1);
  const s = sources[0];
  assert.strictEqual(s.loop, true);
  assert.strictEqual(s.loopStart, 0.1);
  assert.strictEqual(s.loopEnd, 1.1);
  assert.deepStrictEqual(s.started, { when: 0, offset: 0.1 });
  assert.strictEqual(s.playbackRate.value, 1.5);
  assert.strictEqual(s.to.gain.value, 0.4);
  assert.strictEqual(s.to.to, ctx.destination);
});

check('a playing loop glides to new figures and a stop fades it out', () => {
  const { lib, KvWeb, ctx, sources, decoding } = page();
  KvWeb.decodeSound(0, { seconds: 2 }, 'spin.wav');
  decoding.shift()();
  lib.kv_web_audio_start(0, 3, 1, 1, 1, 0, -1, -1);
  const s = sources[0];
  // No loop points: the whole sound goes round, from its start.
  assert.strictEqual(s.loopEnd, 0);
  assert.deepStrictEqual(s.started, { when: 0, offset: 0 });
  ctx.currentTime = 11;
  lib.kv_web_audio_change(3, 0.3, 0.7);
  const gain = s.to.gain;
  assert.deepStrictEqual(gain.events.slice(-3), [['cancel', 11], ['set', 1, 11], ['target', 0.3, 11, 0.015]]);
  assert.deepStrictEqual(s.playbackRate.events.slice(-1), [['target', 0.7, 11, 0.015]]);
  ctx.currentTime = 12;
  lib.kv_web_audio_stop(3, 80);
  assert.deepStrictEqual(gain.events.slice(-1), [['ramp', 0, 12.08]]);
  assert.strictEqual(s.stoppedAt, 12.08);
  assert.strictEqual(KvWeb.channels[3], undefined);
  // Nothing more reaches it.
  lib.kv_web_audio_change(3, 1, 1);
  assert.deepStrictEqual(gain.events.slice(-1), [['ramp', 0, 12.08]]);
});

check('a fade-in climbs from silence; loop points past the sound are left out', () => {
  const { lib, KvWeb, sources, decoding } = page();
  KvWeb.decodeSound(0, { seconds: 1 }, 'music_menu.wav');
  decoding.shift()();
  lib.kv_web_audio_start(0, 240, 1, 0.8, 1, 500, 0.2, 3);
  const s = sources[0];
  assert.strictEqual(s.loopEnd, 0);
  assert.strictEqual(s.started.offset, 0);
  assert.deepStrictEqual(s.to.gain.events, [['set', 0, 10], ['ramp', 0.8, 10.5]]);
});

check('a sound played once replaces the loop at once; one not yet decoded is not kept', () => {
  const { lib, KvWeb, sources, decoding } = page();
  KvWeb.decodeSound(0, { seconds: 2 }, 'spin.wav');
  KvWeb.decodeSound(1, { seconds: 0.3 }, 'clack.wav');
  decoding.shift()();
  lib.kv_web_audio_start(0, 3, 1, 1, 1, 0, -1, -1);
  lib.kv_web_audio_start(1, 3, 0, 1, 1, 0, -1, -1);
  assert.strictEqual(sources[0].stoppedAt, 10);
  assert.strictEqual(KvWeb.channels[3], undefined);
  decoding.shift()();
  assert.strictEqual(sources.length, 1, 'a sound played once started late');
  lib.kv_web_audio_start(1, 3, 0, 1, 1, 0, -1, -1);
  assert.strictEqual(sources.length, 2);
  assert.strictEqual(sources[1].loop, false);
  // It ends by itself and leaves the channel.
  sources[1].onended();
  assert.strictEqual(KvWeb.channels[3], undefined);
});
