// The whole site over mobile data. Every file the page loads (the service worker's list holds
// each file the page needs, the lab included) as the server sends it: the copy the build
// compressed with brotli or gzip, or the file itself where it is compressed already (fonts,
// the picture). The limit holds for brotli, which every browser takes over HTTPS; gzip is for
// the browsers and proxies that take only that.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {readFile, stat} from 'node:fs/promises';
import path from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {closeBrowser, openPage} from './harness.mjs';

after(closeBrowser);

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KERUNAMO_SITE ?? path.join(here, '..', '..', 'build-web', 'site');
const LIMIT = 300_000;  // bytes
// What an answer's status line and headers take on the wire, at most (web/serve.mjs sends some
// 250 to 330 bytes).
const HEADERS = 600;

async function siteFiles() {
  const worker = await readFile(path.join(site, 'sw.js'), 'utf8');
  const listed = JSON.parse(worker.match(/^const SITE = \{version: "\w+", files: (\[.*\])\};$/m)[1]);
  return ['index.html', 'sw.js', ...listed.filter((f) => f !== './' && f !== 'index.html')];
}

// The bytes the server sends for a file to a client taking that coding.
async function sent(file, suffix) {
  const copy = path.join(site, file + suffix);
  return (await stat(existsSync(copy) ? copy : path.join(site, file))).size;
}

const kilobytes = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;

test('the site is at most 300 KB over the wire with brotli, and each file is sent compressed', async () => {
  const rows = [];
  for (const file of await siteFiles()) {
    rows.push({file, bytes: (await stat(path.join(site, file))).size, gzip: await sent(file, '.gz'), brotli: await sent(file, '.br')});
  }
  const total = (key) => rows.reduce((sum, row) => sum + row[key], 0);
  const line = (r) => `${String(r.bytes).padStart(9)} ${String(r.gzip).padStart(9)} ${String(r.brotli).padStart(9)}  ${r.file}`;
  console.log(['    bytes      gzip    brotli  file', ...rows.map(line),
               line({file: 'total', bytes: total('bytes'), gzip: total('gzip'), brotli: total('brotli')})].join('\n'));
  assert.ok(rows.some((r) => r.file === 'kerunamo.wasm') && rows.some((r) => r.file.endsWith('.woff2')));
  // The build left a copy in each coding beside every text file and the module.
  for (const r of rows.filter((r) => /\.(html|js|css|wasm)$/.test(r.file))) {
    assert.ok(r.brotli < r.bytes && r.gzip < r.bytes, `${r.file} has no compressed copies`);
  }
  assert.ok(total('brotli') <= LIMIT, `${total('brotli')} bytes with brotli, over ${LIMIT}`);
});

// A first visit as a browser makes it, counted at the server: the page and all it loads, the
// service worker and what it keeps, headers included.
async function firstVisit(t, acceptEncoding) {
  const server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), '0', site],
                       {stdio: ['ignore', 'pipe', 'inherit'], env: {...process.env, KERUNAMO_SERVE_LOG: '1'}});
  t.after(() => server.kill());
  const answers = [];
  let printed = '';
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const lines = (printed + data).split('\n');
      printed = lines.pop();
      for (const line of lines) {
        if (line.startsWith('http://')) resolve(line);
        const [method, where, status, , coding, wire] = line.split(' ');
        if (method === 'GET') answers.push({where, status: Number(status), coding, wire: Number(wire)});
      }
    });
    server.on('exit', () => reject(new Error(`the server ended: ${printed}`)));
  });
  const {page} = await openPage({url, device: acceptEncoding ? {extraHTTPHeaders: {'Accept-Encoding': acceptEncoding}} : {}});
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // Until the worker's check of each file it keeps has been answered and printed.
  const checked = (await siteFiles()).filter((f) => f !== 'index.html' && f !== 'sw.js').map((f) => `/${f}`);
  checked.push('/');
  while (!checked.every((w) => answers.some((a) => a.where === w && a.status === 304))) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await page.context().close();
  return answers;
}

test('a first visit, all included, downloads each file once, compressed: at most 300 KB with brotli', async (t) => {
  const files = await siteFiles();
  // [the client's Accept-Encoding (null: chromium's own, which takes brotli), its copies, limit]
  const cases = [[null, '.br', LIMIT], ['gzip, deflate', '.gz', null]];
  for (const [accept, suffix, limit] of cases) {
    const answers = await firstVisit(t, accept);
    const wire = answers.reduce((sum, a) => sum + a.wire, 0);
    let once = answers.length * HEADERS;
    for (const file of files) once += await sent(file, suffix);
    console.log(`first visit, ${accept ?? 'chromium'}: ${kilobytes(wire)} in ${answers.length} answers ` +
                `(each file once with headers: at most ${kilobytes(once)}; the goal ${kilobytes(LIMIT)})`);
    // The service worker's checks of what the page loaded come back without a body.
    assert.ok(wire <= once, `${wire} bytes, more than each file once (${once}): ${JSON.stringify(answers)}`);
    if (limit) assert.ok(wire <= limit, `${wire} bytes over the wire, over ${limit}`);
  }
});
