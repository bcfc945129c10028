import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {cp, mkdtemp, readFile, rm, unlink, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {closeBrowser, control, openPage} from './harness.mjs';

after(closeBrowser);

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KERUNAMO_SITE ?? path.join(here, '..', '..', 'build-web', 'site');

test('once opened, the page opens again without a network', async () => {
  const {page, context} = await openPage();
  // The service worker has kept the site and serves this page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await control(page, 'Form1').waitFor({state: 'visible'});
  assert.equal(await page.evaluate(() => navigator.onLine), false);
});

// A copy of the built site on a server of its own, so that a test can put a new build in its
// place.
async function serveCopy(t) {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'kerunamo-site-'));
  await cp(site, dir, {recursive: true});
  const server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), '0', dir],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  t.after(async () => {
    server.kill();
    await rm(dir, {recursive: true, force: true});
  });
  let printed = '';
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      printed += data;
      const found = printed.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) resolve(found[0]);
    });
    server.on('exit', () => reject(new Error(`the server ended: ${printed}`)));
  });
  // A new build: another version of the worker's list and a page that says which it is.
  const rebuild = async (name) => {
    const worker = path.join(dir, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(/version: "(\w+)"/, `version: "$1${name}"`));
    const index = path.join(dir, 'index.html');
    await writeFile(index, (await readFile(index, 'utf8')).replace('<head>', `<head>\n<meta name="build" content="${name}">`));
  };
  return {dir, url, rebuild};
}

const build = (page) => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
const cacheNames = (page) => page.evaluate(() => caches.keys());

test('a new build is taken on the next visit, with one reload', async (t) => {
  const {url, rebuild} = await serveCopy(t);
  const {page, context, errors} = await openPage({url});
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const [first] = await cacheNames(page);
  await page.close();

  await rebuild('next');
  const next = await context.newPage();
  let loads = 0;
  next.on('load', () => ++loads);
  await next.goto(url);
  // The new worker first keeps the whole site (about 850 KB through the server), which a busy
  // machine takes longer over than a page's usual half minute.
  await next.waitForFunction(() => document.querySelector('meta[name="build"]') !== null, null, {timeout: 90_000});
  await control(next, 'Form1').waitFor({state: 'visible'});
  assert.equal(await build(next), 'next');
  assert.equal(loads, 2);  // the older worker's page, then the new build's
  const names = await cacheNames(next);
  assert.deepEqual(names, [`${first}next`]);
  assert.deepEqual(errors, []);
});

test('a build that cannot be kept whole leaves no cache and the old one serving', async (t) => {
  const {dir, url, rebuild} = await serveCopy(t);
  const {page} = await openPage({url});
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const before = await cacheNames(page);

  await rebuild('broken');
  await unlink(path.join(dir, 'fonts', 'narrow.woff2'));  // listed, but no longer served
  const outcome = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing;
    if (worker && worker.state !== 'redundant') {
      await new Promise((resolve) => worker.addEventListener('statechange', () => {
        if (worker.state === 'redundant' || worker.state === 'activated') resolve();
      }));
    }
    return worker?.state ?? 'none';
  });
  assert.equal(outcome, 'redundant');
  assert.deepEqual(await cacheNames(page), before);
  await page.reload();
  await control(page, 'Form1').waitFor({state: 'visible'});
  assert.equal(await build(page), 'first');
});
