// The lab's slider in Debian's chromium against the served site (web.sh, or KERUNAMO_URL), at
// full speed and on a processor slowed fourfold (CPU, "1,4" by default; chromium's emulation of
// a mid-range phone), each beside the same page's baselines measured the same way:
// - a slider step on each page: the input event to the next painted frame (a solve of the
//   electrostatics and of the current from their last solutions, the numbers and the picture);
//   goal: within one 60 Hz frame (16.7 ms)
// - pictures shown per second while the thumb is dragged for two seconds, one input a frame
//   (frames whose picture changed); goal: 60 at 4×
// - a change of the junction to its first picture (the sweeps come after it), and to the
//   sweeps drawn; goal: the first within 100 ms at 4×
// - baselines: a bare SVG in the page with one attribute changed, to its painted frame, and
//   the main window's equilibrium press.
// Medians of ROUNDS (40). A measurement, not a test.
import {launch} from './browser.mjs';

const url = process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/';
const rounds = Number(process.env.ROUNDS ?? 40);
const rates = (process.env.CPU ?? '1,4').split(',').map(Number);
const browser = await launch();
const page = await (await browser.newContext({locale: 'ja-JP'})).newPage();
const cdp = await page.context().newCDPSession(page);
await page.goto(url);
await page.locator('[id="Form1"]').waitFor({state: 'visible'});
const pick = async (...ids) => {
  for (const id of ids) await page.evaluate((i) => document.querySelector(`[id="${i}"]`).click(), id);
};
await pick('N1', 'N11', 'N21');
await page.evaluate(() => document.querySelector('[id="Form1"] [id="Button1"]').click());
await pick('V1', 'L1');
await page.locator('[id="Form4"]').waitFor({state: 'visible'});
// The baseline's picture: an SVG of its own beside the windows.
await page.evaluate(() => {
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.id = 'Baseline';
  svg.setAttribute('width', '100');
  svg.setAttribute('height', '100');
  svg.innerHTML = '<polyline points="0,0 50,50 100,0" fill="none" stroke="red"/>';
  document.body.append(svg);
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
// An action in the page, timed to the frame painted after it.
const timed = (action, arg) =>
  page.evaluate(
    ([body, a]) =>
      new Promise((resolve) => {
        const start = performance.now();
        // Asked for before the action, so that what the action itself leaves for after the
        // frame (a junction's sweeps) runs after this resolves.
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
        new Function('a', body)(a);
      }),
    [action, arg]);

const slider = `const el = document.querySelector('[id="Form4"] [id="VoltageBar"] input');`;
const step = `${slider} el.value = String(a); el.dispatchEvent(new Event('input', {bubbles: true}));`;
const press = `document.querySelector('[id="Form1"] [id="Button1"]').click();`;
const bare = `document.querySelector('#Baseline polyline').setAttribute('points', '0,0 50,' + a + ' 100,0');`;
const pages = ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4', 'PageButton5', 'PageButton6', 'PageButton7'];
// Reverse steps on the depletion layer's pages, forward ones where the current flows.
const forwardPages = ['PageButton5', 'PageButton6', 'PageButton7'];
const show = (b) => page.evaluate((id) => document.querySelector(`[id="Form4"] [id="${id}"]`).click(), b);

// Two seconds of a thumb dragged one position a frame, up and down the range: the frames
// painted, and those that showed a new picture (the page's SVG changed since the frame before).
const drag = (forward) =>
  page.evaluate(
    ([body, fwd]) =>
      new Promise((resolve) => {
        const svg = document.querySelector('[id="Form4"] [id="Svg1"]');
        let changed = false;
        const seen = new MutationObserver(() => { changed = true; });
        seen.observe(svg, {subtree: true, childList: true, attributes: true, characterData: true});
        const move = new Function('a', body);
        const start = performance.now();
        let frames = 0, pictures = 0, i = 0;
        const frame = () => {
          if (changed) ++pictures;
          changed = false;
          ++frames;
          if (performance.now() - start >= 2000) {
            seen.disconnect();
            resolve({frames, pictures, seconds: (performance.now() - start) / 1000});
            return;
          }
          const k = i++ % 40;
          move(fwd ? 40 + (k < 20 ? k : 40 - k) : -100 - (k < 20 ? k : 40 - k) * 5);
          requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      }),
    [step, forward]);

// A change of the junction (the temperature typed as 300 and 301 K in turn) on the I–V page:
// to the frame painted after it (its first picture), and to the frame after the sweeps drawn.
const change = `const box = document.querySelector('[id="Form4"] [id="TemperatureEdit"]');
  const el = box.matches('input') ? box : box.querySelector('input');
  el.value = String(a); el.dispatchEvent(new Event('input', {bubbles: true}));`;
const changed = (a) =>
  page.evaluate(
    ([body, t]) =>
      new Promise((resolve) => {
        const svg = document.querySelector('[id="Form4"] [id="Svg1"]');
        const start = performance.now();
        requestAnimationFrame(() => setTimeout(() => {
          const first = performance.now() - start;
          const done = () => {
            if (svg.querySelector('polyline')) {
              requestAnimationFrame(() => setTimeout(() => resolve({first, done: performance.now() - start}), 0));
            } else {
              setTimeout(done, 1);
            }
          };
          done();
        }, 0));
        new Function('a', body)(t);
      }),
    [change, a]);

for (const rate of rates) {
  await cdp.send('Emulation.setCPUThrottlingRate', {rate});
  const lines = [];
  const bares = [];
  for (let i = 0; i < rounds; ++i) bares.push(await timed(bare, 10 + (i % 40)));
  lines.push(`baseline, a bare SVG's attribute: ${median(bares).toFixed(1)} ms`);
  for (const b of pages) {
    await show(b);
    const forward = forwardPages.includes(b);
    const times = [];
    for (let i = 0; i < rounds; ++i) times.push(await timed(step, forward ? 40 + (i % 20) : -100 - (i % 20) * 5));
    const d = await drag(forward);
    lines.push(`slider step, ${b}: ${median(times).toFixed(1)} ms; dragged 2 s: ` +
               `${(d.pictures / d.seconds).toFixed(1)} pictures/s in ${(d.frames / d.seconds).toFixed(1)} frames/s`);
  }
  await show('PageButton5');
  const firsts = [], dones = [];
  for (let i = 0; i < Math.min(rounds, 20); ++i) {
    const c = await changed(300 + (i % 2));
    firsts.push(c.first);
    dones.push(c.done);
  }
  lines.push(`junction changed, I–V page: first picture ${median(firsts).toFixed(1)} ms, ` +
             `the sweeps drawn ${median(dones).toFixed(1)} ms`);
  const presses = [];
  for (let i = 0; i < rounds; ++i) presses.push(await timed(press));
  lines.push(`main window's equilibrium press: ${median(presses).toFixed(1)} ms`);
  console.log(`--- CPU ${rate}×`);
  for (const l of lines) console.log(l);
}
await browser.close();
