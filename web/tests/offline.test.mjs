import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {createHash} from 'node:crypto';
import {existsSync} from 'node:fs';
import {cp, mkdtemp, readFile, rm, unlink, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, gzipSync} from 'node:zlib';

import {closeBrowser, control, openPage} from './harness.mjs';

after(closeBrowser);

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KERUNAMO_SITE ?? path.join(here, '..', '..', 'build-web', 'site');

// A copy of the built site on a server of its own, so that a test can put a new build in its
// place; the server prints a line for each answer (web/serve.mjs), kept in `answers`.
async function serveCopy(t) {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'kerunamo-site-'));
  await cp(site, dir, {recursive: true, preserveTimestamps: true});
  const server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), '0', dir],
                       {stdio: ['ignore', 'pipe', 'inherit'], env: {...process.env, KERUNAMO_SERVE_LOG: '1'}});
  t.after(async () => {
    server.kill();
    await rm(dir, {recursive: true, force: true});
  });
  let printed = '';
  const answers = [];
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      printed += data;
      const lines = printed.split('\n');
      printed = lines.pop();
      for (const line of lines) {
        const found = line.match(/^http:\/\/127\.0\.0\.1:\d+\/$/);
        if (found) resolve(found[0]);
        const [method, where, status, body] = line.split(' ');
        if (method === 'GET') answers.push({path: where, status: Number(status), body: Number(body)});
      }
    });
    server.on('exit', () => reject(new Error(`the server ended: ${printed}`)));
  });
  // A new build: another version of the worker's list, and every file of the site that can be
  // changed without breaking it changed, with its compressed copies made again as the build
  // makes them: the page says which build it is, the scripts and the style end in a comment,
  // the module carries a custom section (which a module may hold anywhere after its header).
  const rebuild = async (name) => {
    const edit = async (file, change) => {
      const where = path.join(dir, file);
      const bytes = change(await readFile(where));
      await writeFile(where, bytes);
      for (const [suffix, compress] of [['.br', brotliCompressSync], ['.gz', gzipSync]]) {
        if (existsSync(where + suffix)) await writeFile(where + suffix, compress(bytes));
      }
    };
    const text = (change) => (bytes) => Buffer.from(change(bytes.toString('utf8')));
    await edit('sw.js', text((s) => s.replace(/version: "(\w+)"/, `version: "$1${name}"`)));
    await edit('index.html', text((s) => s.replace('<head>', `<head>\n<meta name="build" content="${name}">`)));
    for (const file of ['skin.js', 'kerunamo.js']) await edit(file, text((s) => `${s}\n// build ${name}\n`));
    await edit('style.css', text((s) => `${s}\n/* build ${name} */\n`));
    const section = Buffer.concat([Buffer.from([5]), Buffer.from('build'), Buffer.from(name)]);
    await edit('kerunamo.wasm', (bytes) => Buffer.concat([bytes, Buffer.from([0, section.length]), section]));
  };
  return {dir, url, rebuild, answers};
}

// The files the worker keeps, as its list names them.
async function listed(dir) {
  const worker = await readFile(path.join(dir, 'sw.js'), 'utf8');
  return JSON.parse(worker.match(/^const SITE = \{version: "\w+", files: (\[.*\])\};$/m)[1]);
}

// A digest of what each listed file is in the worker's cache, or null for a file it lacks.
const kept = (page, files) => page.evaluate(async (names) => {
  const [name] = await caches.keys();
  const cache = await caches.open(name);
  const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
  return Promise.all(names.map(async (f) => {
    const hit = await cache.match(f);
    return hit ? hex(await crypto.subtle.digest('SHA-256', await hit.arrayBuffer())) : null;
  }));
}, files);

// What each listed file of the site in `dir` is, as a digest of its bytes ("./" is index.html).
const digests = (dir, files) => Promise.all(files.map(async (f) =>
  createHash('sha256').update(await readFile(path.join(dir, f === './' ? 'index.html' : f))).digest('hex')));

test('a first visit downloads each file once, and the page then opens without a network', async (t) => {
  const {dir, url, answers} = await serveCopy(t);
  const {page, context} = await openPage({url});
  // The service worker has kept the site and serves this page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const files = await listed(dir);
  // Whole, each file as the server has it.
  assert.deepEqual(await kept(page, files), await digests(dir, files));
  // The worker took what the page had loaded: a file comes whole once, and the worker's checks
  // that it is still current are answered with a 304 and no body.
  const whole = answers.filter((a) => a.status === 200).map((a) => a.path).sort();
  const once = ['/', ...files.filter((f) => f !== './' && f !== 'index.html').map((f) => `/${f}`), '/sw.js'].sort();
  assert.deepEqual(whole, once);
  assert.ok(answers.every((a) => a.status === 200 || (a.status === 304 && a.body === 0)), JSON.stringify(answers));

  await context.setOffline(true);
  await page.reload();
  await control(page, 'Form1').waitFor({state: 'visible'});
  assert.equal(await page.evaluate(() => navigator.onLine), false);
});

const build = (page) => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
const cacheNames = (page) => page.evaluate(() => caches.keys());

test('a new build is taken on the next visit, with one reload, and replaces every file', async (t) => {
  const {dir, url, rebuild} = await serveCopy(t);
  const {page, context, errors} = await openPage({url});
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const [first] = await cacheNames(page);
  await page.close();

  await rebuild('next');
  const next = await context.newPage();
  let loads = 0;
  next.on('load', () => ++loads);
  await next.goto(url);
  // The new worker first keeps the whole site, which a busy machine takes longer over than a
  // page's usual half minute.
  await next.waitForFunction(() => document.querySelector('meta[name="build"]') !== null, null, {timeout: 90_000});
  await control(next, 'Form1').waitFor({state: 'visible'});
  assert.equal(await build(next), 'next');
  assert.equal(loads, 2);  // the older worker's page, then the new build's
  const names = await cacheNames(next);
  assert.deepEqual(names, [`${first}next`]);
  // Nothing of the first build is left in it: the browser held every file from the first
  // visit, and each was asked for again.
  const files = await listed(dir);
  assert.deepEqual(await kept(next, files), await digests(dir, files));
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
