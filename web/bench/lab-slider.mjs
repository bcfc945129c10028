// The lab's slider in Debian's chromium against the served site (web.sh, or KERUNAMO_URL): one
// step of the voltage slider (the input event to the next painted frame: a solve of the
// electrostatics and of the current from their last solutions, the numbers and the page's SVG
// drawn anew) on each page, beside the main
// window's equilibrium press measured the same way in the same page. The goal is a step within
// one 60 Hz frame (16.7 ms). Also a change of the junction, which solves both sweeps anew.
// Medians of ROUNDS (40); CPU=4 measures on a processor slowed fourfold. A measurement, not a
// test.
import {launch} from './browser.mjs';

const url = process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/';
const rounds = Number(process.env.ROUNDS ?? 40);
const browser = await launch();
const page = await (await browser.newContext({locale: 'ja-JP'})).newPage();
// CPU=4 slows the page's processor fourfold, as on a mid-range phone (chromium's emulation).
if (Number(process.env.CPU ?? 1) > 1) {
  await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', {rate: Number(process.env.CPU)});
}
await page.goto(url);
await page.locator('[id="Form1"]').waitFor({state: 'visible'});
const pick = async (...ids) => {
  for (const id of ids) await page.evaluate((i) => document.querySelector(`[id="${i}"]`).click(), id);
};
await pick('N1', 'N11', 'N21');
await page.evaluate(() => document.querySelector('[id="Form1"] [id="Button1"]').click());
await pick('V1', 'L1');
await page.locator('[id="Form4"]').waitFor({state: 'visible'});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// An action in the page, timed to the frame painted after it.
const timed = (action, arg) =>
  page.evaluate(
    ([body, a]) =>
      new Promise((resolve) => {
        const start = performance.now();
        new Function('a', body)(a);
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
      }),
    [action, arg]);

const step = `const el = document.querySelector('[id="Form4"] [id="VoltageBar"] input');
  el.value = String(a); el.dispatchEvent(new Event('input', {bubbles: true}));`;
const press = `document.querySelector('[id="Form1"] [id="Button1"]').click();`;

const figures = {};
for (const pageButton of ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4', 'PageButton5',
                          'PageButton6', 'PageButton7']) {
  await page.evaluate((b) => document.querySelector(`[id="Form4"] [id="${b}"]`).click(), pageButton);
  const times = [];
  // Reverse steps on the depletion layer's pages, forward ones where the current flows.
  const forward = ['PageButton5', 'PageButton6', 'PageButton7'].includes(pageButton);
  for (let i = 0; i < rounds; ++i) times.push(await timed(step, forward ? 40 + (i % 20) : -100 - (i % 20) * 5));
  figures[pageButton] = median(times);
}
// A change of the junction: new solvers, the C–V sweep and the I–V sweep of 101 points, and
// the page drawn anew (the temperature typed as 300 and 301 K in turn).
const change = `const box = document.querySelector('[id="Form4"] [id="TemperatureEdit"]');
  const el = box.matches('input') ? box : box.querySelector('input');
  el.value = String(a); el.dispatchEvent(new Event('input', {bubbles: true}));`;
const changes = [];
for (let i = 0; i < Math.min(rounds, 20); ++i) changes.push(await timed(change, 300 + (i % 2)));
const presses = [];
for (let i = 0; i < rounds; ++i) presses.push(await timed(press));
for (const [name, ms] of Object.entries(figures)) console.log(`slider step, ${name}: ${ms.toFixed(1)} ms`);
console.log(`junction changed (both sweeps anew), I–V page: ${median(changes).toFixed(1)} ms`);
console.log(`main window's equilibrium press: ${median(presses).toFixed(1)} ms`);
await browser.close();
