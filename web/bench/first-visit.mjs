// A first visit on a slow mobile link (1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip,
// chromium's own emulation through the DevTools protocol): the bytes the server sends (the
// page, all it loads, the service worker and what it keeps, headers included), when the
// module is asked for and when the splash is on screen. web/serve.mjs with brotli (chromium's
// own Accept-Encoding) and for a client taking only gzip, beside a bare static file server of
// node sending the same files as they are. Medians of ROUNDS (5) fresh visits; a measurement,
// not a test.
//   node web/bench/first-visit.mjs [site folder]
// BEFORE_SITE and BEFORE_SERVE (a folder and a serve.mjs of an earlier build) add that build
// to the table, measured in the same run.
import {launch} from './browser.mjs';
import {builtSite, startBare, startCounter, startServe} from './link.mjs';

const site = process.argv[2] ?? builtSite;
const rounds = Number(process.env.ROUNDS ?? 5);
const SLOW = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await launch();

async function visit(url, acceptEncoding) {
  const context = await browser.newContext({locale: 'ja-JP',
    ...(acceptEncoding ? {extraHTTPHeaders: {'Accept-Encoding': acceptEncoding}} : {})});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', SLOW);
  let navigated = null;
  let moduleAsked = null;
  cdp.on('Network.requestWillBeSent', ({request, timestamp}) => {
    if (navigated === null) navigated = timestamp;
    if (moduleAsked === null && request.url.endsWith('/kerunamo.wasm')) moduleAsked = (timestamp - navigated) * 1000;
  });
  await page.addInitScript(() => {
    const watch = () => {
      const shown = document.querySelector('.window.frameless');
      if (shown && !shown.hidden) window.splashAt = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.splashAt !== undefined, null, {timeout: 120_000});
  const splash = await page.evaluate(() => window.splashAt);
  // The visit is over once the service worker has kept the site and serves the page.
  await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                         (await caches.keys()).length > 0, null, {timeout: 120_000});
  await page.waitForTimeout(1000);  // the worker's last answers
  await context.close();
  return {splash, moduleAsked};
}

async function measure(name, server, acceptEncoding) {
  const counter = await startCounter(server.url);
  const bytes = [];
  const splash = [];
  const asked = [];
  for (let i = 0; i < rounds; ++i) {
    counter.reset();
    const v = await visit(counter.url, acceptEncoding);
    bytes.push(counter.received());
    splash.push(v.splash);
    asked.push(v.moduleAsked);
  }
  counter.stop();
  console.log(`${name.padEnd(44)} ${(median(bytes) / 1000).toFixed(1).padStart(8)} KB ` +
              `${median(asked).toFixed(0).padStart(7)} ms ${median(splash).toFixed(0).padStart(7)} ms`);
}

console.log(`${'first visit, 1.6 Mbit/s, 150 ms'.padEnd(44)} ${'bytes'.padStart(11)} ${'module'.padStart(10)} ${'splash'.padStart(10)}`);
const serve = await startServe(site);
const bare = await startBare(site);
await measure('web/serve.mjs, brotli (chromium)', serve);
await measure('web/serve.mjs, gzip only', serve, 'gzip, deflate');
await measure('bare static server, as they are', bare);
if (process.env.BEFORE_SITE) {
  const before = await startServe(process.env.BEFORE_SITE, process.env.BEFORE_SERVE);
  await measure('earlier build, brotli (chromium)', before);
  await measure('earlier build, gzip only', before, 'gzip, deflate');
  before.stop();
}
serve.stop();
bare.stop();
await browser.close();
