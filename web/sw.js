// Keeps the game playable without a network: everything the page loads is
// kept in a cache when it is first fetched, and served from there when the
// network is gone. While online the network comes first, so a new build is
// picked up at the next start. The page is kept once, as './' (the address
// the manifest starts at); any address of it falls back to that offline.
const CACHE = 'vardelhold';
const PAGE = './';
const SITE = [
  PAGE, 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon.svg',
  'icon-192.png', 'icon-512.png',
  'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf', 'fonts/Quicksand-Regular.ttf', 'fonts/Quicksand-Bold.ttf',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((kept) => kept || (request.mode === 'navigate' ? caches.match(PAGE) : undefined))
        .then((kept) => kept || Response.error())),
  );
});
