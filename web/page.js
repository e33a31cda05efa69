// The page around the game: what it does before the game's code arrives.
  (function () {
    var canvas = document.getElementById('canvas');
    var loading = document.getElementById('loading');
    // No long-press menu, no selection, no double-tap or pinch zoom (iOS
    // ignores the viewport's own ban on zooming), no page moved by a finger.
    document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('selectstart', function (e) {
      if (e.target.id !== 'korvella-text') e.preventDefault();
    });
    ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });
    document.addEventListener('touchmove', function (e) {
      if (e.target.id !== 'korvella-text') e.preventDefault();
    }, { passive: false });

    function failed(message) {
      loading.className = 'failed';
      loading.textContent = message;
    }

    // The first package is fetched from here, at once, beside the game's
    // code rather than after it; the bar shows it arriving. The game's
    // loader (asset_packages.js) takes its bytes from window.korvellaStart,
    // and chooses the picture set the same way.
    var progress = document.getElementById('progress');
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(box.width * ratio));
    var height = Math.max(1, Math.round(box.height * ratio));
    var phone = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    var unit = phone && width > height ? Math.min(width / 480, height / 320)
                                       : Math.min(width / 320, height / 480);
    var set = unit > 1.5 ? '2x' : '1x';
    var name = 'start-' + set + '.data';
    var shown = function (fraction) {
      progress.style.width = Math.max(4, Math.round(fraction * 100)) + '%';
    };
    window.korvellaStart = {
      set: set,
      name: name,
      bytes: !window.fetch ? null : fetch(name).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then(function (b) { shown(1); return new Uint8Array(b); });
        }
        var reader = response.body.getReader();
        var chunks = [], received = 0, total = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (!step.done) {
              chunks.push(step.value);
              received += step.value.length;
              // The package's whole length is in its first bytes, so that a
              // download the server compresses still shows its progress.
              if (!total && chunks[0].length >= 8) total = new DataView(chunks[0].buffer, chunks[0].byteOffset).getUint32(4, true);
              if (total) shown(Math.min(1, received / total));
              return pump();
            }
            var bytes = new Uint8Array(received), at = 0;
            chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
            return bytes;
          });
        };
        return pump();
      })
    };
    // Fetched already: a failure is the game's loader's to name.
    if (window.korvellaStart.bytes) window.korvellaStart.bytes.catch(function () {});

    // The game's console lines go to console.log, its complaints to console.warn.
    window.Module = {
      canvas: canvas,
      onAbort: function () { failed('KORVELLA could not start.'); }
    };

    // The screen stays on while the game is shown, where the browser allows
    // it; the lock is lost whenever the page is hidden.
    var wakeLock = null;
    function keepAwake() {
      if (!('wakeLock' in navigator) || document.visibilityState !== 'visible' || wakeLock) return;
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLock = lock;
        lock.addEventListener('release', function () { wakeLock = null; });
      }, function () {});
    }
    document.addEventListener('visibilitychange', keepAwake);
    // Some browsers grant the lock only after the player has touched the page.
    window.addEventListener('touchend', keepAwake, true);
    window.addEventListener('mouseup', keepAwake, true);

    document.addEventListener('korvella-first-frame', function () {
      loading.remove();
      keepAwake();
    });
    // Cached for the next start with no network; registered once the game's
    // files have all arrived, so that it does not compete with their download.
    document.addEventListener('korvella-assets-arrived', function () {
      // It keeps the packages of this screen's picture set alone.
      if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js?set=' + set).catch(function () {});
    });
  
    // The game's script, after this one on the page, named there if it
    // cannot be fetched: a resource's error reaches the window only while
    // captured.
    window.addEventListener('error', function (e) {
      if (e.target && e.target.tagName === 'SCRIPT' && /korvella\.js$/.test(e.target.src))
        failed('KORVELLA could not be loaded.');
    }, true);
  })();
