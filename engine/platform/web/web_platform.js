// The page side of the browser platform, linked in with --js-library: the
// back key from the browser's history, device motion, Web Audio, vibration,
// the page hidden and shown, the first gesture that unlocks sound (and,
// on iOS, motion) and takes a phone's page to full screen, and the save's
// record (save_store.js).
mergeInto(LibraryManager.library, {
  $KvWeb: {
    audio: null,
    // Decoded AudioBuffers by sound index; a hole plays as silence.
    buffers: [],
    // By channel number, what plays there: {source, gain}; or a loop asked
    // for before its sound was decoded, {waiting: index, ...its figures},
    // started once it is. (Plain objects only: the library is written out
    // as source text.)
    channels: {},
    // Sounds loaded before the audio context was made, decoded once it is.
    waitingSounds: [],
    motionAsked: false,
    fullscreenAsked: false,
    hidden: false,

    // Made once the first frame is on screen (or by an earlier gesture):
    // opening the audio device takes tens of milliseconds.
    context: function() {
      if (!KvWeb.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (Context) KvWeb.audio = new Context();
        var waiting = KvWeb.waitingSounds;
        KvWeb.waitingSounds = [];
        if (KvWeb.audio) waiting.forEach(function(s) { KvWeb.decodeSound(s.index, s.bytes, s.name); });
      }
      return KvWeb.audio;
    },

    // Until decoded (or if it cannot be) the sound plays as silence.
    decodeSound: function(index, bytes, name) {
      var failed = function() { err('cannot decode sound "' + name + '"; it will be silent'); };
      try {
        var promise = KvWeb.audio.decodeAudioData(bytes, function(buffer) {
          KvWeb.buffers[index] = buffer;
          for (var channel in KvWeb.channels) {
            var w = KvWeb.channels[channel];
            if (w.waiting === index) KvWeb.startSound(+channel, w);
          }
        }, failed);
        // Newer browsers also reject the promise; the callback already said so.
        if (promise && promise.catch) promise.catch(function() {});
      } catch (e) {
        failed();
      }
    },

    // Replaces what the channel plays. A loop goes round between its points
    // (seconds; whole where they are negative), starting at the first.
    startSound: function(channel, s) {
      KvWeb.stopChannel(channel, 0);
      var ctx = KvWeb.audio;
      var buffer = KvWeb.buffers[s.index];
      if (!ctx || !buffer) {
        if (s.loop) KvWeb.channels[channel] = {waiting: s.index, index: s.index, loop: 1,
            volume: s.volume, rate: s.rate, fadeInMs: s.fadeInMs, loopStart: s.loopStart,
            loopEnd: s.loopEnd};
        return;
      }
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      var gain = ctx.createGain();
      var t = ctx.currentTime;
      var offset = 0;
      if (s.loop) {
        source.loop = true;
        if (s.loopStart >= 0 && s.loopEnd > s.loopStart && s.loopEnd <= buffer.duration) {
          source.loopStart = s.loopStart;
          source.loopEnd = s.loopEnd;
          offset = s.loopStart;
        }
        source.playbackRate.value = s.rate;
      }
      if (s.fadeInMs > 0) {
        gain.gain.setValueAtTime(0, t);
        gain.gain.linearRampToValueAtTime(s.volume, t + s.fadeInMs / 1000);
      } else {
        gain.gain.value = s.volume;
      }
      source.connect(gain);
      gain.connect(ctx.destination);
      var entry = {source: source, gain: gain};
      source.onended = function() {
        if (KvWeb.channels[channel] === entry) delete KvWeb.channels[channel];
      };
      source.start(0, offset);
      KvWeb.channels[channel] = entry;
    },

    // Glides there in a few milliseconds, so a change every frame is smooth.
    glide: function(param, value, t) {
      param.cancelScheduledValues(t);
      param.setValueAtTime(param.value, t);
      param.setTargetAtTime(value, t, 0.015);
    },

    stopChannel: function(channel, fadeMs) {
      var entry = KvWeb.channels[channel];
      if (!entry) return;
      delete KvWeb.channels[channel];
      if (!entry.source) return;
      var t = KvWeb.audio.currentTime;
      var end = t + Math.max(fadeMs, 0) / 1000;
      try {
        if (end > t) {
          var g = entry.gain.gain;
          g.cancelScheduledValues(t);
          g.setValueAtTime(g.value, t);
          g.linearRampToValueAtTime(0, end);
        }
        entry.source.stop(end);
      } catch (e) {}
    },

    // The angle the screen is turned by against the device's natural
    // orientation, in radians.
    screenAngle: function() {
      var o = screen.orientation;
      var angle = o && typeof o.angle === 'number' ? o.angle
                : typeof window.orientation === 'number' ? window.orientation : 0;
      return angle * Math.PI / 180;
    },

    // accelerationIncludingGravity is the reaction to gravity (it points up),
    // except on iOS, whose browsers report it with the opposite sign: this
    // turns a reading into the pull of gravity, in g.
    gravitySign: function() {
      var ios = /iP(hone|ad|od)/.test(navigator.userAgent) ||
                (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
      return (ios ? 1 : -1) / 9.80665;
    },

    // The gravity that pulls along the screen's x axis as the player sees it,
    // in g, negative when the left edge is lower: the desktop's sign.
    gravityAlongScreenX: function(g) {
      var a = KvWeb.screenAngle();
      // The device's axes (y up) turned into the screen's: the screen is
      // turned by the angle against the device's natural orientation.
      return KvWeb.gravitySign() * (g.x * Math.cos(a) - g.y * Math.sin(a));
    },

    // Along the screen's y axis, which points down: positive when the bottom
    // edge is lower, 1 for a phone held upright. A scene turned a quarter on
    // the screen reads its tilt from this one.
    gravityAlongScreenY: function(g) {
      var a = KvWeb.screenAngle();
      return -KvWeb.gravitySign() * (g.x * Math.sin(a) + g.y * Math.cos(a));
    },

    listenToMotion: function(gravityPtr, seenPtr) {
      window.addEventListener('devicemotion', function(e) {
        var g = e.accelerationIncludingGravity;
        if (!g || g.x === null || g.y === null || g.x === undefined) return;
        HEAPF64[gravityPtr >> 3] = KvWeb.gravityAlongScreenX(g);
        HEAPF64[(gravityPtr >> 3) + 1] = KvWeb.gravityAlongScreenY(g);
        HEAP32[seenPtr >> 2] = 1;
      });
    },

    // A phone or tablet: its primary pointer is a finger.
    phone: function() {
      return !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    },

    // Once, on a phone's first touch, where the browser allows it: the page
    // without the browser's bars and the status bar. An installed app that
    // started in full screen, or a player who left it, is left alone.
    goFullscreen: function() {
      if (KvWeb.fullscreenAsked || !KvWeb.phone()) return;
      KvWeb.fullscreenAsked = true;
      var standalone = window.matchMedia &&
          (window.matchMedia('(display-mode: fullscreen)').matches ||
           window.matchMedia('(display-mode: standalone)').matches);
      var root = document.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (standalone || document.fullscreenElement || document.webkitFullscreenElement || !request) return;
      try {
        var promise = request.call(root, {navigationUI: 'hide'});
        if (promise && promise.catch) promise.catch(function() {});
      } catch (e) { /* refused: the page stays as it is */ }
    },

    // The page hidden (another app, the screen locked) or shown again: the
    // game's clock, its sound and the buzz stand still meanwhile. A browser
    // that will not resume sound now does on the next gesture.
    setHidden: function(hidden, callback, userData) {
      if (hidden === KvWeb.hidden) return;
      KvWeb.hidden = hidden;
      {{{ makeDynCall('vii', 'callback') }}}(userData, hidden ? 1 : 0);
      if (hidden && navigator.vibrate) navigator.vibrate(0);
      var ctx = KvWeb.audio;
      if (!ctx) return;
      var promise = hidden ? ctx.suspend() : ctx.resume();
      if (promise && promise.catch) promise.catch(function() {});
    },

    // Hands a save store's answer to the game: done(userData, ok, bytes,
    // size, text), the bytes (or none) and the text in the game's memory for
    // the length of the call.
    answerSave: function(done, userData, error, bytes, text) {
      var size = bytes ? bytes.length : 0;
      var bytesPtr = bytes ? _malloc(Math.max(1, size)) : 0;
      if (bytes) HEAPU8.set(bytes, bytesPtr);
      var words = error || text || '';
      var textSize = lengthBytesUTF8(words) + 1;
      var textPtr = _malloc(textSize);
      stringToUTF8(words, textPtr, textSize);
      {{{ makeDynCall('viiiii', 'done') }}}(userData, error ? 0 : 1, bytesPtr, size, textPtr);
      _free(textPtr);
      if (bytesPtr) _free(bytesPtr);
    },

    // Called on every lifted finger, released button and key: browsers let
    // sound start, and iOS lets motion be asked for, only in such a gesture.
    gesture: function(gravityPtr, seenPtr) {
      KvWeb.goFullscreen();
      var ctx = KvWeb.context();
      if (ctx && ctx.state !== 'running') {
        ctx.resume();
        // Older iOS unlocks only once something has played inside the gesture.
        var silence = ctx.createBufferSource();
        silence.buffer = ctx.createBuffer(1, 1, 22050);
        silence.connect(ctx.destination);
        silence.start(0);
      }
      if (!KvWeb.motionAsked && typeof DeviceMotionEvent !== 'undefined' &&
          typeof DeviceMotionEvent.requestPermission === 'function') {
        KvWeb.motionAsked = true;
        DeviceMotionEvent.requestPermission().then(function(answer) {
          if (answer === 'granted') KvWeb.listenToMotion(gravityPtr, seenPtr);
        }, function() {});
      }
    },
  },

  // Sets the page up: a history entry for the back key to pop, motion, and
  // the gesture listeners. back(userData) returns nonzero when the game asks
  // to quit; the page then lets the browser go back for real.
  kv_web_start__deps: ['$KvWeb'],
  kv_web_start: function(back, hidden, userData, gravityPtr, seenPtr) {
    var guard = function() { history.pushState({korvellaGuard: true}, ''); };
    // A reload lands on the guard entry that the last load pushed.
    if (!(history.state && history.state.korvellaGuard)) guard();
    window.addEventListener('popstate', function() {
      var quit = {{{ makeDynCall('ii', 'back') }}}(userData);
      if (quit) history.back(); else guard();
    });

    // When the game's own code begins, which the browser test reports.
    window.korvellaGameStartMs = performance.now();
    if (typeof DeviceMotionEvent !== 'undefined' &&
        typeof DeviceMotionEvent.requestPermission !== 'function') {
      KvWeb.listenToMotion(gravityPtr, seenPtr);
    }
    var onGesture = function() { KvWeb.gesture(gravityPtr, seenPtr); };
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) {
      window.addEventListener(type, onGesture, true);
    });

    var onVisibility = function() { KvWeb.setHidden(document.hidden, hidden, userData); };
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('pagehide', function() { KvWeb.setHidden(true, hidden, userData); });
    window.addEventListener('pageshow', onVisibility);
  },

  kv_web_phone__deps: ['$KvWeb'],
  kv_web_phone: function() { return KvWeb.phone() ? 1 : 0; },

  // The canvas's top-left corner in the viewport, in CSS pixels.
  kv_web_canvas_offset: function(offset) {
    var box = Module.canvas.getBoundingClientRect();
    HEAPF64[offset >> 3] = box.left;
    HEAPF64[(offset >> 3) + 1] = box.top;
  },

  // Hands the bytes of a sound file to Web Audio to decode, or keeps them
  // until there is an audio context.
  kv_web_audio_decode__deps: ['$KvWeb'],
  kv_web_audio_decode: function(index, data, size, path) {
    var bytes = HEAPU8.slice(data, data + size).buffer;
    var name = UTF8ToString(path);
    if (KvWeb.audio) KvWeb.decodeSound(index, bytes, name);
    else KvWeb.waitingSounds.push({index: index, bytes: bytes, name: name});
  },

  kv_web_audio_start__deps: ['$KvWeb'],
  kv_web_audio_start: function(index, channel, loop, volume, rate, fadeInMs, loopStart, loopEnd) {
    KvWeb.startSound(channel, {index: index, loop: loop, volume: volume, rate: rate,
                               fadeInMs: fadeInMs, loopStart: loopStart, loopEnd: loopEnd});
  },

  kv_web_audio_change__deps: ['$KvWeb'],
  kv_web_audio_change: function(channel, volume, rate) {
    var entry = KvWeb.channels[channel];
    if (!entry) return;
    if (!entry.source) {
      entry.volume = volume;
      entry.rate = rate;
      return;
    }
    var t = KvWeb.audio.currentTime;
    KvWeb.glide(entry.gain.gain, volume, t);
    KvWeb.glide(entry.source.playbackRate, rate, t);
  },

  kv_web_audio_stop__deps: ['$KvWeb'],
  kv_web_audio_stop: function(channel, fadeMs) {
    KvWeb.stopChannel(channel, fadeMs);
  },

  // A text field over the game for a line the game asks for: on a phone it
  // brings up the keyboard. done(userData, text, final) gets each change and,
  // with final set, what the player confirmed (Enter, or leaving the field).
  kv_web_text_show__deps: ['$KvWeb', 'malloc', 'free'],
  kv_web_text_show: function(current, done, userData) {
    var field = KvWeb.textField;
    var send = function(final) {
      var callback = KvWeb.textDone;
      if (!callback) return;
      if (final) {
        KvWeb.textDone = null;
        field.style.display = 'none';
      }
      var text = field.value;
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      {{{ makeDynCall('viii', 'callback') }}}(KvWeb.textUser, ptr, final ? 1 : 0);
      _free(ptr);
    };
    if (!field) {
      field = document.createElement('input');
      field.type = 'text';
      field.id = 'korvella-text';
      field.setAttribute('autocomplete', 'off');
      field.setAttribute('enterkeyhint', 'done');
      field.style.cssText = 'position:fixed;left:50%;top:calc(env(safe-area-inset-top, 0px) + 12px);' +
          'transform:translateX(-50%);width:min(80vw,360px);font:bold 20px sans-serif;' +
          'padding:10px 14px;border-radius:12px;border:2px solid #f5c542;background:#fff;' +
          'color:#222;z-index:10;display:none;user-select:text;-webkit-user-select:text';
      field.addEventListener('keydown', function(e) {
        e.stopPropagation();
        if (e.key === 'Enter') send(true);
      });
      field.addEventListener('input', function() { send(false); });
      field.addEventListener('blur', function() { send(true); });
      document.body.appendChild(field);
      KvWeb.textField = field;
    }
    KvWeb.textDone = done;
    KvWeb.textUser = userData;
    field.value = UTF8ToString(current);
    field.style.display = 'block';
    field.focus();
    field.select();
  },

  kv_web_text_hide__deps: ['$KvWeb'],
  kv_web_text_hide: function() {
    var field = KvWeb.textField;
    // Dropped by the game: nothing more is sent.
    KvWeb.textDone = null;
    if (!field) return;
    field.style.display = 'none';
    field.blur();
  },

  kv_web_save_available: function() {
    return Module['kvSaveStore'].available() ? 1 : 0;
  },

  kv_web_save_read__deps: ['$KvWeb', 'malloc', 'free'],
  kv_web_save_read: function(done, userData) {
    Module['kvSaveStore'].read(function(error, bytes) {
      KvWeb.answerSave(done, userData, error, bytes, null);
    });
  },

  // The bytes are copied at once: the game's buffer is free after the call.
  kv_web_save_write__deps: ['$KvWeb', 'malloc', 'free'],
  kv_web_save_write: function(data, size, done, userData) {
    var bytes = HEAPU8.slice(data, data + size);
    Module['kvSaveStore'].write(bytes, function(error) {
      KvWeb.answerSave(done, userData, error, null, null);
    });
  },

  kv_web_save_set_aside__deps: ['$KvWeb', 'malloc', 'free'],
  kv_web_save_set_aside: function(copy, done, userData) {
    Module['kvSaveStore'].setAside(!!copy, function(error, name) {
      KvWeb.answerSave(done, userData, error, null, name);
    });
  },

  kv_web_save_forget__deps: ['$KvWeb', 'malloc', 'free'],
  kv_web_save_forget: function(done, userData) {
    Module['kvSaveStore'].forget(function(error) {
      KvWeb.answerSave(done, userData, error, null, null);
    });
  },

  kv_web_vibrate__deps: ['$KvWeb'],
  kv_web_vibrate: function(ms) {
    if (navigator.vibrate && !KvWeb.hidden) navigator.vibrate(ms);
  },

  // The files the first package left out, fetched now that the menu is on
  // screen (asset_packages.js): arriving(userData, fraction, done) as they
  // come and once they are all in the file system.
  kv_web_fetch_rest: function(arriving, userData) {
    var call = {{{ makeDynCall('vidi', 'arriving') }}};
    Module['kvFetchRest'](function(fraction) { call(userData, fraction, 0); },
                          function() { call(userData, 1, 1); });
  },

  // Whether a scene change waits for those files under the progress ring,
  // and how much has arrived, for the browser test.
  kv_web_waiting: function(waiting, fraction) {
    window.korvellaWaiting = {waiting: !!waiting, fraction: fraction};
  },

  // The page hides its loading sign, and the browser test reads the time.
  // Sound comes after, so that opening the device does not hold the frame up.
  kv_web_first_frame__deps: ['$KvWeb'],
  kv_web_first_frame: function() {
    window.korvellaFirstFrameMs = performance.now();
    document.dispatchEvent(new Event('korvella-first-frame'));
    setTimeout(function() { KvWeb.context(); }, 0);
  },
});
