// The page's server on a cold start under 500 parallel requests for the module (as a crowd of
// students opening the page at once), with one plain request for the page sent after them:
// the time until all are answered, the time the page took, and the server's peak memory.
// web/serve.mjs (which sends the build's compressed copies) beside a bare static file server
// of node sending the file as it is, both started afresh in the same run. A measurement, not
// a test.
//   node web/bench/server-load.mjs [site folder]
// BEFORE_SERVE (a serve.mjs of an earlier build) adds it to the table; REQUESTS sets the crowd.
import {readFileSync} from 'node:fs';
import {Agent, get} from 'node:http';

import {builtSite, startBare, startServe} from './link.mjs';

const site = process.argv[2] ?? builtSite;
const requests = Number(process.env.REQUESTS ?? 500);

function fetchBytes(url, headers, agent) {
  const started = performance.now();
  return new Promise((resolve, reject) => {
    get(url, {headers, agent}, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => resolve({status: response.statusCode, bytes, ms: performance.now() - started}));
    }).on('error', reject);
  });
}

const peakMemory = (pid) => Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmHWM:\s+(\d+)/)[1]) / 1024;

async function measure(name, server) {
  const agent = new Agent({maxSockets: Infinity});
  const headers = {'Accept-Encoding': 'gzip, deflate, br'};
  const started = performance.now();
  const crowd = Array.from({length: requests}, () => fetchBytes(`${server.url}kerunamo.wasm`, headers, agent));
  const page = await fetchBytes(server.url, headers, agent);
  const answers = await Promise.all(crowd);
  const all = performance.now() - started;
  const failed = answers.filter((a) => a.status !== 200).length;
  const memory = server.pid === process.pid ? 'in this process' : `${peakMemory(server.pid).toFixed(0)} MB peak`;
  console.log(`${name.padEnd(36)} all ${(all / 1000).toFixed(2).padStart(7)} s  page ${(page.ms / 1000).toFixed(2).padStart(7)} s  ` +
              `${(answers[0].bytes / 1000).toFixed(0)} KB each  ${memory}${failed ? `  ${failed} failed` : ''}`);
  agent.destroy();
}

console.log(`${requests} parallel cold requests for kerunamo.wasm, then one for the page`);
for (const [name, start] of [
  ['web/serve.mjs', () => startServe(site)],
  ['bare static server, as it is', () => startBare(site)],
  ...(process.env.BEFORE_SERVE ? [['earlier serve.mjs', () => startServe(site, process.env.BEFORE_SERVE)]] : []),
]) {
  const server = await start();
  await measure(name, server);
  server.stop();
}
