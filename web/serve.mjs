// Serves the built site (build-web/site) on 127.0.0.1 for trying the page and for the browser
// tests. Plain node, no dependency.
//   node web/serve.mjs [port] [folder]
// Port 0 takes any free port; the address actually used is printed as the first line. With
// KERUNAMO_SERVE_LOG=1 in the environment, each answer is printed after it as a line
// "GET /path status body coding wire" (bytes of the body, coding "-" for the file as it is,
// bytes on the wire with the headers), for the tests that count what a visit downloads.
import {createHash} from 'node:crypto';
import {createReadStream, existsSync} from 'node:fs';
import {realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const port = Number(process.argv[2] ?? 8080);
const root = path.resolve(process.argv[3] ?? path.join(here, '..', 'build-web', 'site'));

if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: not a port: ${process.argv[2]}`);
  process.exit(2);
}

if (!existsSync(root)) {
  console.error(`serve: ${root} does not exist (scripts/web-build.sh builds it)`);
  process.exit(1);
}
// Where the folder really is: a served file's real path must lie inside it.
const realRoot = await realpath(root);

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Text files and the module are sent compressed, as a production server sends them, so that
// the page here loads what a phone on mobile data would. They are compressed once, at build
// time (scripts/web-build.sh writes NAME.br and NAME.gz beside each), never per request: a
// cold start under hundreds of parallel requests then costs what reading the files costs.
// Fonts and pictures are compressed already.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);
// The codings we keep beside a file, best first: on equal q-values brotli, the smaller, wins.
const codings = [['br', '.br'], ['gzip', '.gz']];

// What a client takes, from its Accept-Encoding: coding -> q-value (1 unless it says). A
// coding it lists with q=0 it refuses; "*" stands for every coding it does not list. No header
// at all asks for the file as it is.
function acceptedCodings(header) {
  const accepted = new Map();
  if (header === undefined) return accepted;
  for (const item of String(header).split(',')) {
    const [name, ...params] = item.split(';').map((part) => part.trim());
    if (!name) continue;
    let q = 1;
    for (const param of params) {
      const [key, value] = param.split('=').map((part) => part.trim());
      if (key.toLowerCase() !== 'q') continue;
      // A malformed q-value makes the coding unacceptable rather than preferred.
      q = /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(value ?? '') ? Number(value) : 0;
    }
    // (x-gzip is an old name of gzip)
    accepted.set(name.toLowerCase() === 'x-gzip' ? 'gzip' : name.toLowerCase(), q);
  }
  return accepted;
}

function qualityOf(accepted, coding) {
  if (accepted.has(coding)) return accepted.get(coding);
  if (accepted.has('*')) return accepted.get('*');
  // The file as it is stays acceptable unless refused by name or by "*", but any coding the
  // client names is preferred to it.
  return coding === 'identity' ? Number.MIN_VALUE : 0;
}

// The representation to send: {coding, file, info} for the best coding the client takes among
// those at hand (coding null for the file as it is), or null when it refuses every one. A
// compressed copy older than its file is out of date (the file was changed after the build)
// and is passed over.
async function representation(file, info, extension, header) {
  const accepted = acceptedCodings(header);
  let best = null;
  let bestQ = 0;
  if (compressible.has(extension)) {
    for (const [coding, suffix] of codings) {
      const q = qualityOf(accepted, coding);
      if (q <= bestQ) continue;
      const copy = await stat(file + suffix).catch(() => null);
      if (!copy?.isFile() || copy.mtimeMs < info.mtimeMs) continue;
      best = {coding, file: file + suffix, info: copy};
      bestQ = q;
    }
  }
  const identityQ = qualityOf(accepted, 'identity');
  if (identityQ > bestQ) return {coding: null, file, info};
  return best;
}

// A strong validator for each representation: a digest of the bytes sent, so that a copy of
// the site elsewhere or a rebuild that leaves a file as it was keeps its tag, and a changed
// file never does. Worked out once per file version, shared by requests that come together.
const digests = new Map();  // file -> {mtimeMs, size, digest: Promise<string>}

function digestOf(file, info) {
  const kept = digests.get(file);
  if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept.digest;
  const digest = new Promise((resolve, reject) => {
    const hash = createHash('sha256');
    createReadStream(file).on('error', reject).on('data', (chunk) => hash.update(chunk))
      .on('end', () => resolve(hash.digest('base64url').slice(0, 27)));
  });
  digests.set(file, {mtimeMs: info.mtimeMs, size: info.size, digest});
  digest.catch(() => digests.delete(file));
  return digest;
}

// Whether If-None-Match names the tag (weakly compared, as the header asks).
function matches(header, tag) {
  if (header === undefined) return false;
  const bare = (t) => t.trim().replace(/^W\//, '');
  return String(header).split(',').some((t) => t.trim() === '*' || bare(t) === bare(tag));
}

// Headers through setHeader, so that the log can read them back.
function answer(response, status, headers) {
  for (const [name, value] of Object.entries(headers)) response.setHeader(name, value);
  response.writeHead(status);
}

function fail(response, status, message, headers = {}) {
  const body = Buffer.from(`${message}\n`);
  answer(response, status, {...headers, 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': body.length});
  response.end(body);
}

// The file a request names, or null when the path is malformed or leaves the site folder.
function fileFor(requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0') || pathname.includes('\\')) return null;
  if (pathname.split('/').some((part) => part === '..')) return null;
  const file = path.resolve(root, `.${pathname}`);
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return pathname.endsWith('/') ? path.join(file, 'index.html') : file;
}

const log = process.env.KERUNAMO_SERVE_LOG === '1';

const server = createServer(async (request, response) => {
  if (log) {
    // A browser sends a connection's next request only after this answer, so what the socket
    // writes in between is this answer, headers and all.
    const socket = request.socket;
    const before = socket.bytesWritten;
    response.on('finish', () => {
      const length = request.method === 'HEAD' ? 0 : Number(response.getHeader('content-length') ?? 0);
      setImmediate(() => console.log(`${request.method} ${request.url} ${response.statusCode} ${length} ` +
                                     `${response.getHeader('content-encoding') ?? '-'} ${socket.bytesWritten - before}`));
    });
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    return fail(response, 405, 'method not allowed');
  }
  const named = fileFor(request.url);
  if (!named) return fail(response, 400, 'bad path');
  // A link placed in the folder is followed only as far as the folder: what it points to
  // elsewhere on the machine is not the site's to serve.
  let file;
  let info;
  try {
    file = await realpath(named);
    info = await stat(file);
  } catch {
    return fail(response, 404, 'not found');
  }
  if (!file.startsWith(realRoot + path.sep)) return fail(response, 404, 'not found');
  // A folder is never listed; its index.html is served only under the folder's own path.
  if (!info.isFile()) return fail(response, 404, 'not found');
  const extension = path.extname(named).toLowerCase();
  // The compressed copies are ways of sending their file, not files of the site.
  if (codings.some(([, suffix]) => named.endsWith(suffix))) return fail(response, 404, 'not found');
  const chosen = await representation(file, info, extension, request.headers['accept-encoding']);
  const headers = {
    'Content-Type': types[extension] ?? 'application/octet-stream',
    // The files keep their names from build to build, so a copy kept by the browser is checked
    // with the server (a small 304 when it is still the same) before each use; the service
    // worker keeps the offline copy.
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  // What a cache keeps for one client must not reach another that takes other codings.
  if (compressible.has(extension)) headers.Vary = 'Accept-Encoding';
  if (!chosen) {
    return fail(response, 406, 'none of the accepted encodings (br, gzip, identity) is available', headers);
  }
  let tag;
  try {
    tag = `"${await digestOf(chosen.file, chosen.info)}${chosen.coding ? `-${chosen.coding}` : ''}"`;
  } catch {
    return fail(response, 500, 'could not read the file');
  }
  headers.ETag = tag;
  if (matches(request.headers['if-none-match'], tag)) {
    answer(response, 304, headers);
    return response.end();
  }
  if (chosen.coding) headers['Content-Encoding'] = chosen.coding;
  headers['Content-Length'] = chosen.info.size;
  answer(response, 200, headers);
  if (request.method === 'HEAD') return response.end();
  createReadStream(chosen.file)
    .on('error', () => response.destroy())
    .pipe(response);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
