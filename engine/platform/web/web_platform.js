// The page side of the browser platform, linked in with --js-library: the
// back key from the browser's history, device motion, Web Audio, vibration,
// and the first gesture that unlocks sound (and, on iOS, motion).
mergeInto(LibraryManager.library, {
  $KvWeb: {
    audio: null,
    // Decoded AudioBuffers by sound index; a hole plays as silence.
    buffers: [],
    // The source playing on each channel number. (Plain objects only: the
    // library is written out as source text.)
    channels: {},
    motionAsked: false,

    context: function() {
      if (!KvWeb.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (Context) KvWeb.audio = new Context();
      }
      return KvWeb.audio;
    },

    // The gravity that pulls along the screen's x axis as the player sees it,
    // in g, negative when the left edge is lower: the desktop's sign.
    gravityAlongScreenX: function(g) {
      var o = screen.orientation;
      var angle = o && typeof o.angle === 'number' ? o.angle
                : typeof window.orientation === 'number' ? window.orientation : 0;
      var a = angle * Math.PI / 180;
      // The device's axes turned into the screen's: the screen is turned by
      // the angle against the device's natural orientation.
      var alongScreenX = g.x * Math.cos(a) - g.y * Math.sin(a);
      // accelerationIncludingGravity is the reaction to gravity (it points up),
      // except on iOS, whose browsers report it with the opposite sign.
      var ios = /iP(hone|ad|od)/.test(navigator.userAgent) ||
                (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
      return (ios ? 1 : -1) * alongScreenX / 9.80665;
    },

    listenToMotion: function(gravityPtr, seenPtr) {
      window.addEventListener('devicemotion', function(e) {
        var g = e.accelerationIncludingGravity;
        if (!g || g.x === null || g.y === null || g.x === undefined) return;
        HEAPF64[gravityPtr >> 3] = KvWeb.gravityAlongScreenX(g);
        HEAP32[seenPtr >> 2] = 1;
      });
    },

    // Called on every lifted finger, released button and key: browsers let
    // sound start, and iOS lets motion be asked for, only in such a gesture.
    gesture: function(gravityPtr, seenPtr) {
      var ctx = KvWeb.audio;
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
  kv_web_start: function(back, userData, gravityPtr, seenPtr) {
    var guard = function() { history.pushState({korvellaGuard: true}, ''); };
    // A reload lands on the guard entry that the last load pushed.
    if (!(history.state && history.state.korvellaGuard)) guard();
    window.addEventListener('popstate', function() {
      var quit = {{{ makeDynCall('ii', 'back') }}}(userData);
      if (quit) history.back(); else guard();
    });

    KvWeb.context();
    if (typeof DeviceMotionEvent !== 'undefined' &&
        typeof DeviceMotionEvent.requestPermission !== 'function') {
      KvWeb.listenToMotion(gravityPtr, seenPtr);
    }
    var onGesture = function() { KvWeb.gesture(gravityPtr, seenPtr); };
    ['touchend', 'mouseup', 'keydown'].forEach(function(type) {
      window.addEventListener(type, onGesture, true);
    });
  },

  // Hands the bytes of a sound file to Web Audio to decode; until it is
  // decoded (or if it cannot be) the sound plays as silence.
  kv_web_audio_decode__deps: ['$KvWeb'],
  kv_web_audio_decode: function(index, data, size, path) {
    var ctx = KvWeb.context();
    var name = UTF8ToString(path);
    if (!ctx) return;
    var bytes = HEAPU8.slice(data, data + size).buffer;
    var failed = function() { err('cannot decode sound "' + name + '"; it will be silent'); };
    try {
      var promise = ctx.decodeAudioData(bytes, function(buffer) {
        KvWeb.buffers[index] = buffer;
      }, failed);
      // Newer browsers also reject the promise; the callback already said so.
      if (promise && promise.catch) promise.catch(function() {});
    } catch (e) {
      failed();
    }
  },

  kv_web_audio_play__deps: ['$KvWeb'],
  kv_web_audio_play: function(index, channel) {
    var ctx = KvWeb.audio;
    var previous = KvWeb.channels[channel];
    if (previous) {
      try { previous.stop(); } catch (e) {}
      delete KvWeb.channels[channel];
    }
    var buffer = KvWeb.buffers[index];
    if (!ctx || !buffer) return;
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    source.onended = function() {
      if (KvWeb.channels[channel] === source) delete KvWeb.channels[channel];
    };
    source.start(0);
    KvWeb.channels[channel] = source;
  },

  kv_web_vibrate: function(ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
  },

  // The page hides its loading sign, and the browser test reads the time.
  kv_web_first_frame: function() {
    window.korvellaFirstFrameMs = performance.now();
    document.dispatchEvent(new Event('korvella-first-frame'));
  },
});
