// The page's side of the web build: no browser gestures but the game's,
// the screen kept awake, the service worker registered once the files have
// arrived, the game's script named if it cannot be fetched. A file of its
// own, so that the page runs under a policy that allows no inline script.
'use strict';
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
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function () {});
  });

  // The game's script, after this one on the page, named there if it cannot
  // be fetched: a resource's error reaches the window only while captured.
  window.addEventListener('error', function (e) {
    if (e.target && e.target.tagName === 'SCRIPT' && /korvella\.js$/.test(e.target.src))
      failed('KORVELLA could not be loaded.');
  }, true);
})();
