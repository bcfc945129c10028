// A page of text pasted into an entry by mistake (1.4 million characters), measured in
// Debian's chromium against the served site (web.sh, or KERUNAMO_URL): the paste to the next
// painted frame, the cursor sent to the end, one key typed there, and the entry put right
// again, each in the window's entry and, as the floor, in a bare input of the same size and
// face added to the same page (what the browser itself costs for a text that long). Medians of
// ROUNDS (5); a measurement, not a test.
import {launch} from './browser.mjs';

const url = process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/';
const rounds = Number(process.env.ROUNDS ?? 5);
const browser = await launch();
const page = await (await browser.newContext({locale: 'ja-JP'})).newPage();
await page.goto(url);
const entry = page.locator('[id="Form1"] [id="Edit2"]');
await entry.waitFor({state: 'visible'});
await page.evaluate(() => {
  const bare = document.createElement('input');
  bare.id = 'Bare';
  bare.style.cssText = 'position:fixed;left:0;bottom:0;width:89px;height:20px;font:12px KerunamoGothic;z-index:99';
  document.body.append(bare);
});
const inputs = {entry, bare: page.locator('#Bare')};

const text = `x${'1234567890'.repeat(140000)}`;
const frame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
const timed = async (action) => {
  const start = Date.now();
  await action();
  await frame();
  return Date.now() - start;
};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const figures = {entry: {paste: [], end: [], key: [], back: []}, bare: {paste: [], end: [], key: [], back: []}};
for (let round = 0; round < rounds; ++round) {
  for (const [name, input] of Object.entries(inputs)) {
    const f = figures[name];
    f.paste.push(await timed(() => input.fill(text)));
    f.end.push(await timed(() => input.press('End')));
    f.key.push(await timed(() => page.keyboard.type('9')));
    f.back.push(await timed(() => input.fill('11.8')));
  }
}
for (const [name, f] of Object.entries(figures)) {
  console.log(`${name.padEnd(6)} paste ${median(f.paste)} ms, End ${median(f.end)} ms, one key ${median(f.key)} ms, ` +
              `put right ${median(f.back)} ms`);
}
await browser.close();
