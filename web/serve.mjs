// Serves the built site (build-web/site) on 127.0.0.1 for trying the page and for the browser
// tests. Plain node, no dependency.
//   node web/serve.mjs [port] [folder]
// Port 0 takes any free port; the address actually used is printed as the first line.
import {createReadStream, existsSync} from 'node:fs';
import {readFile, realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {promisify} from 'node:util';
import {brotliCompress, constants} from 'node:zlib';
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

// Sent compressed with brotli to a browser that takes it, as a production server does, so that
// the page here loads what a phone on mobile data would. Fonts and pictures are compressed
// already.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.txt']);
const compress = promisify(brotliCompress);
const compressed = new Map();  // file -> {mtimeMs, size, body}

async function brotliOf(file, info) {
  const kept = compressed.get(file);
  if (kept && kept.mtimeMs === info.mtimeMs && kept.size === info.size) return kept.body;
  const body = await compress(await readFile(file), {params: {[constants.BROTLI_PARAM_QUALITY]: 11}});
  compressed.set(file, {mtimeMs: info.mtimeMs, size: info.size, body});
  return body;
}

function fail(response, status, message) {
  response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
  response.end(`${message}\n`);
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

const server = createServer(async (request, response) => {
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
  const headers = {
    'Content-Type': types[extension] ?? 'application/octet-stream',
    'Content-Length': info.size,
    // A rebuild shows on the next reload; the service worker keeps the offline copy.
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  };
  if (compressible.has(extension)) {
    headers.Vary = 'Accept-Encoding';
    const accepted = String(request.headers['accept-encoding'] ?? '').split(',').map((e) => e.trim().split(';')[0]);
    if (accepted.includes('br')) {
      let body;
      try {
        body = await brotliOf(file, info);
      } catch {
        return fail(response, 500, 'could not read the file');
      }
      response.writeHead(200, {...headers, 'Content-Encoding': 'br', 'Content-Length': body.length});
      return response.end(request.method === 'HEAD' ? undefined : body);
    }
  }
  response.writeHead(200, headers);
  if (request.method === 'HEAD') return response.end();
  createReadStream(file)
    .on('error', () => response.destroy())
    .pipe(response);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
