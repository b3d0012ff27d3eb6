// Keeps the game playable without a network: everything the page loads is
// kept in a cache when it is first fetched, and served from there when the
// network is gone or the host fails (5xx). While online the network comes
// first, so a new build is picked up at the next start. Each file is kept
// once, without its query string; the page once, as './' (the address the
// manifest starts at), whichever of its addresses it came from.
const CACHE = 'vardelhold';
const PAGE = './';
// The PNG icons are left to the browser, which fetches them when the game is
// installed and keeps them itself: a first visit need not pay for them.
const SITE = [
  PAGE, 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon.svg',
  'sound.wasm', 'sound_worker.js', 'mix_worklet.js',
  'fonts/DejaVuSans.woff2', 'fonts/DejaVuSans-Bold.woff2', 'fonts/Quicksand-Regular.woff2', 'fonts/Quicksand-Bold.woff2',
];
const PAGE_KEY = new URL(PAGE, self.location).href;
const PAGE_NAMED = new URL('index.html', self.location).href;

// Where a file is kept: `?seed=N` and the like change nothing in a file,
// and '/index.html' is the same page as './'.
function keyOf(url) {
  const bare = new URL(url);
  bare.search = '';
  bare.hash = '';
  return bare.href === PAGE_NAMED ? PAGE_KEY : bare.href;
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

// Copies an earlier worker kept under a query string or as 'index.html' are
// never looked up again: drop them.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.keys().then((kept) => Promise.all(
      kept.filter((request) => keyOf(request.url) !== request.url).map((request) => cache.delete(request)))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = keyOf(request.url);
  // Any navigation the cache has nothing of its own for starts the game.
  const kept = () => caches.open(CACHE)
    .then((cache) => cache.match(key).then((copy) => copy || (request.mode === 'navigate' ? cache.match(PAGE_KEY) : undefined)));
  event.respondWith(
    fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        // A refused copy (a partial answer, a full disk) only means no copy.
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)).catch(() => {}));
        return response;
      }
      // A host that fails must not blank a game the cache can start.
      if (response.status < 500) return response;
      return kept().then((copy) => copy || response);
    }, () => kept().then((copy) => copy || Response.error())),
  );
});
