// The page's server on a folder of its own: it serves the site's regular files, follows a
// link only as far as the folder, and refuses every path that leaves it; it sends the copies
// the build compressed, as the client's Accept-Encoding asks, and keeps answering under a
// crowd of requests.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {Agent, get} from 'node:http';
import {mkdirSync, mkdtempSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, brotliDecompressSync, constants, gunzipSync, gzipSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
let scratch;
let base;

const PAGE = '<!doctype html><title>site</title>';
// As the build leaves a text file: NAME.br and NAME.gz beside it, written after it.
function withCopies(file, bytes) {
  writeFileSync(file, bytes);
  writeFileSync(`${file}.br`, brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 4}}));
  writeFileSync(`${file}.gz`, gzipSync(bytes));
}

const servers = [];

// A server of its own, started afresh on the folder: nothing read or worked out yet.
async function startServer(site) {
  const server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), '0', site]);
  servers.push(server);
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => resolve(String(chunk).trim()));
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return url;
}

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), 'kerunamo-serve-'));
  const site = path.join(scratch, 'site');
  mkdirSync(path.join(site, 'fonts'), {recursive: true});
  withCopies(path.join(site, 'index.html'), Buffer.from(PAGE));
  writeFileSync(path.join(site, 'fonts', 'face.woff2'), 'font');
  // A script changed after its copies were made: they are out of date.
  withCopies(path.join(site, 'changed.js'), Buffer.from('old'));
  writeFileSync(path.join(site, 'changed.js'), 'new');
  const past = new Date(Date.now() - 60_000);
  for (const copy of ['changed.js.br', 'changed.js.gz']) utimesSync(path.join(site, copy), past, past);
  writeFileSync(path.join(scratch, 'secret.txt'), 'outside the site');
  symlinkSync(path.join(scratch, 'secret.txt'), path.join(site, 'outside.txt'));
  symlinkSync(scratch, path.join(site, 'up'));
  symlinkSync(path.join(site, 'fonts', 'face.woff2'), path.join(site, 'inside.woff2'));
  base = await startServer(site);
});

after(() => {
  for (const server of servers) server.kill();
  rmSync(scratch, {recursive: true, force: true});
});

test('serves what lies in the site and nothing a link points to elsewhere', async () => {
  const cases = [
    ['/', 200, PAGE],
    ['/fonts/face.woff2', 200, 'font'],
    ['/inside.woff2', 200, 'font'],   // a link that stays inside
    ['/outside.txt', 404, null],      // a link to a file outside
    ['/up/secret.txt', 404, null],    // through a link to a folder outside
    ['/fonts', 404, null],            // a folder is never listed
    ['/missing.js', 404, null],
    ['/../secret.txt', 404, null],    // the dots resolve at the site's root
    ['/%2e%2e/secret.txt', 404, null],
    ['/a%5c..%5csecret.txt', 400, null],  // a backslash is never a path
    ['/index.html.br', 404, null],    // a compressed copy is a way of sending its file, not a file
  ];
  for (const [url, status, body] of cases) {
    const response = await request(base, url);
    assert.equal(response.status, status, url);
    if (body !== null) assert.equal(response.body, body, url);
  }
});

test('the coding sent is the best the client accepts, q=0 refusing, with the bytes of the file', async () => {
  // [Accept-Encoding (undefined: none sent), the coding of the page (null: as it is; 406: none)]
  const cases = [
    [undefined, null],
    ['', null],
    ['gzip, deflate, br', 'br'],  // equal q-values: the smaller coding
    ['BR', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['x-gzip', 'gzip'],          // gzip's old name
    ['br; q=0.0, gzip;q=0.1', 'gzip'],
    ['gzip;q=0.5, br;q=0.4', 'gzip'],
    ['br;q=0.001', 'br'],         // any coding named comes before the file as it is
    ['br;q=0, gzip;q=0', null],
    ['identity;q=1, br;q=0.5', null],
    ['deflate', null],            // no copy in that coding
    ['gzip;q=2', null],           // a malformed q-value accepts nothing
    ['*', 'br'],
    ['*;q=0, gzip', 'gzip'],
    ['*;q=0', 406],
    ['br;q=0, gzip;q=0, identity;q=0', 406],
  ];
  const tags = new Map();
  for (const [accept, coding] of cases) {
    const response = await request(base, '/', accept === undefined ? {} : {'Accept-Encoding': accept});
    const what = `Accept-Encoding: ${accept}`;
    assert.equal(response.headers.vary, 'Accept-Encoding', what);
    if (coding === 406) {
      assert.equal(response.status, 406, what);
      continue;
    }
    assert.equal(response.status, 200, what);
    assert.equal(response.headers['content-encoding'], coding ?? undefined, what);
    assert.equal(Number(response.headers['content-length']), response.bytes.length, what);
    const decoded = {br: brotliDecompressSync, gzip: gunzipSync}[coding]?.(response.bytes) ?? response.bytes;
    assert.equal(decoded.toString(), PAGE, what);
    tags.set(coding, response.headers.etag);
  }
  // Each coding is a representation of its own, with a tag of its own.
  assert.equal(new Set(tags.values()).size, 3, [...tags.values()].join(' '));

  // A face is compressed already and goes as it is, or not at all.
  const face = await request(base, '/fonts/face.woff2', {'Accept-Encoding': 'br'});
  assert.equal(face.headers['content-encoding'], undefined);
  assert.equal(face.body, 'font');
  assert.equal((await request(base, '/fonts/face.woff2', {'Accept-Encoding': 'identity;q=0'})).status, 406);
  // A copy older than its file is not the file any more.
  const changed = await request(base, '/changed.js', {'Accept-Encoding': 'br, gzip'});
  assert.equal(changed.headers['content-encoding'], undefined);
  assert.equal(changed.body, 'new');
});

test('a copy the client holds is confirmed with a 304 while it is current, and replaced once not', async () => {
  const first = await request(base, '/', {'Accept-Encoding': 'br'});
  assert.match(first.headers['cache-control'], /no-cache/);  // checked before each use
  const tag = first.headers.etag;
  assert.match(tag, /^"[^"]+"$/);
  const cases = [
    [tag, 'br', 304],
    [`W/${tag}`, 'br', 304],            // If-None-Match compares weakly
    [`"other", ${tag}`, 'br', 304],
    ['"other"', 'br', 200],
    [tag, 'gzip', 200],                 // the tag of another coding's bytes
  ];
  for (const [held, accept, status] of cases) {
    const response = await request(base, '/', {'Accept-Encoding': accept, 'If-None-Match': held});
    assert.equal(response.status, status, `${held} ${accept}`);
    if (status === 304) {
      assert.equal(response.bytes.length, 0);
      assert.equal(response.headers.etag, tag);
    }
  }
});

test('500 parallel requests on a cold start are all answered, and a plain one is not kept waiting behind them', async (t) => {
  const site = path.join(scratch, 'crowd');
  mkdirSync(site);
  // A module's worth of bytes, compressible as a module is.
  const words = [];
  for (let i = 0, length = 0; length < 650_000; ++i) {
    words.push((i * 2654435761 % 1000003).toString(36));
    length += words.at(-1).length + 1;
  }
  const module = Buffer.from(words.join(' '));
  withCopies(path.join(site, 'kerunamo.wasm'), module);
  withCopies(path.join(site, 'index.html'), Buffer.from(PAGE));
  const url = await startServer(site);
  const agent = new Agent({maxSockets: Infinity});
  t.after(() => agent.destroy());
  const expected = statSync(path.join(site, 'kerunamo.wasm.br')).size;

  let done = 0;
  const crowd = Array.from({length: 500}, () =>
    request(url, '/kerunamo.wasm', {'Accept-Encoding': 'br'}, agent).then((response) => {
      ++done;
      return response;
    }));
  const page = await request(url, '/', {'Accept-Encoding': 'br'}, agent);
  const doneWhenPageCame = done;
  const answers = await Promise.all(crowd);
  assert.equal(page.status, 200);
  for (const answer of answers) {
    assert.equal(answer.status, 200);
    assert.equal(answer.bytes.length, expected);
  }
  assert.ok(doneWhenPageCame < answers.length, 'the page was answered only after all 500');
  assert.deepEqual(brotliDecompressSync(answers[0].bytes), module);
});

// A request with its path exactly as written: fetch() would resolve the dots itself.
function request(server, rawPath, headers = {}, agent = undefined) {
  const {hostname, port} = new URL(server);
  return new Promise((resolve, reject) => {
    get({hostname, port, path: rawPath, headers, agent}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const bytes = Buffer.concat(chunks);
        resolve({status: response.statusCode, body: bytes.toString('utf8'), bytes, headers: response.headers});
      });
    }).on('error', reject);
  });
}
