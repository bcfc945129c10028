// The whole site over mobile data: every file the page loads (the service worker's list, which
// holds each file the page needs, the lab included) compressed as a server sends it. The
// limit holds for brotli, which every browser accepts over HTTPS; gzip is printed beside it.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.KERUNAMO_SITE ?? path.join(here, '..', '..', 'build-web', 'site');
const LIMIT = 300_000;  // bytes

test('the site is at most 300 KB over the wire', async () => {
  const worker = await readFile(path.join(site, 'sw.js'), 'utf8');
  const listed = JSON.parse(worker.match(/^const SITE = \{version: "\w+", files: (\[.*\])\};$/m)[1]);
  const files = ['index.html', 'sw.js', ...listed.filter((f) => f !== './' && f !== 'index.html')];
  const rows = [];
  for (const file of files) {
    const bytes = await readFile(path.join(site, file));
    rows.push({
      file,
      bytes: bytes.length,
      gzip: gzipSync(bytes, {level: 9}).length,
      brotli: brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length,
    });
  }
  const total = (key) => rows.reduce((sum, row) => sum + row[key], 0);
  const line = (r) => `${String(r.bytes).padStart(9)} ${String(r.gzip).padStart(9)} ${String(r.brotli).padStart(9)}  ${r.file}`;
  console.log(['    bytes      gzip    brotli  file', ...rows.map(line),
               line({file: 'total', bytes: total('bytes'), gzip: total('gzip'), brotli: total('brotli')})].join('\n'));
  assert.ok(files.includes('kerunamo.wasm') && files.some((f) => f.endsWith('.woff2')), files.join(' '));
  assert.ok(total('brotli') <= LIMIT, `${total('brotli')} bytes with brotli, over ${LIMIT}`);
});
