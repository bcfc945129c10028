// The page's server on a folder of its own: it serves the site's regular files, follows a
// link only as far as the folder, and refuses every path that leaves it.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {get} from 'node:http';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync} from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
let server;
let base;
let scratch;

before(async () => {
  scratch = mkdtempSync(path.join(tmpdir(), 'kerunamo-serve-'));
  const site = path.join(scratch, 'site');
  mkdirSync(path.join(site, 'fonts'), {recursive: true});
  writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>site</title>');
  writeFileSync(path.join(site, 'fonts', 'face.woff2'), 'font');
  writeFileSync(path.join(scratch, 'secret.txt'), 'outside the site');
  symlinkSync(path.join(scratch, 'secret.txt'), path.join(site, 'outside.txt'));
  symlinkSync(scratch, path.join(site, 'up'));
  symlinkSync(path.join(site, 'fonts', 'face.woff2'), path.join(site, 'inside.woff2'));
  server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), '0', site]);
  base = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => resolve(String(chunk).trim()));
    server.on('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
});

after(() => {
  server?.kill();
  rmSync(scratch, {recursive: true, force: true});
});

test('serves what lies in the site and nothing a link points to elsewhere', async () => {
  const cases = [
    ['/', 200, '<!doctype html><title>site</title>'],
    ['/fonts/face.woff2', 200, 'font'],
    ['/inside.woff2', 200, 'font'],   // a link that stays inside
    ['/outside.txt', 404, null],      // a link to a file outside
    ['/up/secret.txt', 404, null],    // through a link to a folder outside
    ['/fonts', 404, null],            // a folder is never listed
    ['/missing.js', 404, null],
    ['/../secret.txt', 404, null],    // the dots resolve at the site's root
    ['/%2e%2e/secret.txt', 404, null],
    ['/a%5c..%5csecret.txt', 400, null],  // a backslash is never a path
  ];
  for (const [url, status, body] of cases) {
    const response = await request(url);
    assert.equal(response.status, status, url);
    if (body !== null) assert.equal(response.body, body, url);
  }
});

test('a browser that takes brotli gets the text files compressed, and the same bytes out of them', async () => {
  const page = await request('/', {'Accept-Encoding': 'gzip, br;q=1'});
  assert.equal(page.encoding, 'br');
  assert.equal(brotliDecompressSync(page.bytes).toString(), '<!doctype html><title>site</title>');
  // A face is compressed already; a client that takes no brotli gets the file as it is.
  assert.equal((await request('/fonts/face.woff2', {'Accept-Encoding': 'br'})).encoding, undefined);
  const plain = await request('/', {'Accept-Encoding': 'gzip'});
  assert.equal(plain.encoding, undefined);
  assert.equal(plain.body, '<!doctype html><title>site</title>');
});

// A request with its path exactly as written: fetch() would resolve the dots itself.
function request(rawPath, headers = {}) {
  const {hostname, port} = new URL(base);
  return new Promise((resolve, reject) => {
    get({hostname, port, path: rawPath, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const bytes = Buffer.concat(chunks);
        resolve({status: response.statusCode, body: bytes.toString('utf8'), bytes,
                 encoding: response.headers['content-encoding']});
      });
    }).on('error', reject);
  });
}
