// Keeps every file of the game in a cache named after its build, so that the
// game starts with no network once installed. A new build has a new name: it
// is cached whole before it takes over, and the old cache is dropped.
const CACHE = 'korvella-@VERSION@';
// Of the packages, those of the picture set the page registered this worker
// for ("sw.js?set=2x"): a screen never downloads the other set's pictures.
const SET = new URL(self.location.href).searchParams.get('set') === '1x' ? '1x' : '2x';
const FILES = @FILES@.filter((file) => {
  const set = /^(?:start|rest)-(\w+)\.data$/.exec(file);
  return !set || set[1] === SET;
});

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Past the browser's HTTP cache, which may still hold the last build.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith('korvella-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query; the cached page is the same.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
      .then((cached) => cached || fetch(request)));
});
