// frontends/web/service_worker.js: keeps the page's files so that it loads
// without the network after one visit, and can be installed as an app. Each
// file is fetched from the server while it answers (so a new build is taken
// at once) and from the copy kept here when it does not. Only the page's own
// files are kept; nothing else is fetched.
'use strict';
const cacheName = 'tarvex-page';
const pageFiles = [
  './', 'index.html', 'page.js', 'tarvex.js', 'tarvex.wasm', 'README.txt', 'manifest.webmanifest',
  'icon.svg', 'icon-192.png', 'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
                      .then((cache) => cache.addAll(pageFiles))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request)
                        .then((response) => {
                          if (response.ok) {
                            // one copy of each file, whatever the address's ?run= lines
                            const copy = response.clone();
                            const address = request.url.split('?')[0];
                            caches.open(cacheName).then((cache) => cache.put(address, copy));
                          }
                          return response;
                        })
                        .catch(() => caches.match(request, {ignoreSearch: true})
                                         .then((kept) => kept || Response.error())));
});
