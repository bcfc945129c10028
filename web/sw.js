// Keeps the site's files so the page opens without a network once it has been opened.
// Everything the page needs is kept at install (from what the page has loaded already, once the
// server says it is current) and then served from the cache first.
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
    // What the page has just loaded is in the browser's HTTP cache, and a first visit should
    // not download it again: each file is asked for with "no-cache", which makes the browser
    // check its copy with the server (web/serve.mjs tags every file with a digest of its
    // bytes) and take it when the server answers that it is the same, a 304 of a few hundred
    // bytes. A copy the server no longer has is never taken, so a new version keeps no older
    // file. The page itself is one file under two names.
    const files = SITE.files.filter(sameOrigin);
    const fetched = new Map();
    const page = (f) => f === "./" || f === "index.html";
    try {
      const responses = await Promise.all(files.map(async (f) => {
        const url = page(f) ? "./" : f;
        if (!fetched.has(url)) fetched.set(url, fetch(new Request(url, {cache: "no-cache"})));
        const response = (await fetched.get(url)).clone();
        if (!response.ok) throw new TypeError(`${f}: ${response.status}`);
        return [f, response];
      }));
      // Stored only once every file has come, so a version's cache holds every file or none.
      await Promise.all(responses.map(([f, response]) => cache.put(f, response)));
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
