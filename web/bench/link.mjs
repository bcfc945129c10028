// What the measuring scripts serve the site through: web/serve.mjs, or a bare static file
// server of node (no compression, no cache headers) as the floor to compare it with, each
// behind a relay that counts the bytes the server sends, headers included.
import {spawn} from 'node:child_process';
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer as createHttpServer} from 'node:http';
import {connect, createServer} from 'node:net';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const builtSite = path.join(here, '..', '..', 'build-web', 'site');

const listening = (server) => new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server.address().port)));

// node web/serve.mjs (or another version of it, `script`) on the folder, in a process of its
// own: {url, pid, stop}.
export async function startServe(site, script = path.join(here, '..', 'serve.mjs')) {
  const child = spawn(process.execPath, [script, '0', site], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    child.stdout.once('data', (chunk) => resolve(String(chunk).trim()));
    child.on('exit', (code) => reject(new Error(`${script} ended with ${code}`)));
  });
  return {url, pid: child.pid, stop: () => child.kill()};
}

// The floor: each file read from disk as it is, in this process.
export async function startBare(site) {
  const server = createHttpServer(async (request, response) => {
    let file = path.join(site, decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    const info = await stat(file).catch(() => null);
    if (!info?.isFile()) {
      response.writeHead(404);
      return response.end();
    }
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                   '.woff2': 'font/woff2', '.webp': 'image/webp'};
    response.writeHead(200, {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', 'Content-Length': info.size});
    createReadStream(file).pipe(response);
  });
  const port = await listening(server);
  return {url: `http://127.0.0.1:${port}/`, pid: process.pid, stop: () => server.close()};
}

// A relay in front of a server: {url, received(), reset(), stop}, received() the bytes that
// came back from the server since the last reset.
export async function startCounter(target) {
  const {hostname, port} = new URL(target);
  let bytes = 0;
  const sockets = new Set();
  const relay = createServer((client) => {
    const upstream = connect(Number(port), hostname);
    sockets.add(client).add(upstream);
    upstream.on('data', (chunk) => { bytes += chunk.length; });
    client.pipe(upstream).pipe(client);
    const close = () => { client.destroy(); upstream.destroy(); sockets.delete(client); sockets.delete(upstream); };
    client.on('error', close).on('close', close);
    upstream.on('error', close).on('close', close);
  });
  const relayPort = await listening(relay);
  return {
    url: `http://127.0.0.1:${relayPort}/`,
    received: () => bytes,
    reset: () => { bytes = 0; },
    stop: () => { for (const s of sockets) s.destroy(); relay.close(); },
  };
}
