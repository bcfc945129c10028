// Keeps the site's files so the page opens without a network once it has been opened.
// Everything the page needs is fetched at install and then served from the cache first.
// Only this origin is ever cached or fetched: requests to anywhere else are left alone.

// scripts/web-build.sh rewrites this line with every file of the built site and a digest of
// their contents, so each build that changes a file gets a cache of its own.
const SITE = {version: "dev", files: ["./", "index.html", "skin.js", "style.css", "kerunamo.js", "kerunamo.wasm", "fonts/mona.woff2", "fonts/narrow.woff2"]};

const PREFIX = "kerunamo-";
const CACHE = PREFIX + SITE.version;

function sameOrigin(url) {
  return new URL(url, self.location.href).origin === self.location.origin;
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, so a new version never keeps an older file.
    const requests = SITE.files.filter(sameOrigin).map((f) => new Request(f, {cache: "reload"}));
    try {
      await cache.addAll(requests);
    } catch (error) {
      // Every file or none: this version's cache goes, the worker before it keeps serving, and
      // the next visit tries again.
      await caches.delete(CACHE);
      throw error;
    }
    // A page already open has loaded everything it uses, so the new files can take over.
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
    // The pages it now serves learn that a new build took over. A page still starting is
    // told too: its messages wait until its script listens, so none is lost to timing.
    for (const client of await self.clients.matchAll({type: "window"})) client.postMessage({kerunamo: "new-build"});
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !sameOrigin(request.url)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A query string names no other file.
    const hit = await cache.match(request, {ignoreSearch: true});
    return hit || fetch(request);
  })());
});
