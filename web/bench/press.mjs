// The browser's figures, measured in Debian's chromium against the served site (web.sh, or
// KERUNAMO_URL): the time from navigation to the splash on screen, and press-to-picture for
// every press (the click to the next painted frame), each beside two floors: a click on a
// button that does nothing, and one that redraws and puts on a canvas a picture of the
// drawing area's size. Medians of many rounds; a measurement, not a test.
import {launch} from './browser.mjs';

const url = process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/';
const rounds = Number(process.env.ROUNDS ?? 60);
const browser = await launch();

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Navigation to the splash on screen.
const splash = [];
for (let i = 0; i < 9; ++i) {
  const context = await browser.newContext({locale: 'ja-JP'});
  const page = await context.newPage();
  await page.addInitScript(() => {
    const watch = () => {
      const shown = document.querySelector('.window.frameless');
      if (shown && !shown.hidden) window.splashAt = performance.now();
      else requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.splashAt !== undefined);
  splash.push(await page.evaluate(() => window.splashAt));
  await context.close();
}
console.log(`navigation to splash        median ${median(splash).toFixed(1)} ms`);

const context = await browser.newContext({locale: 'ja-JP'});
const page = await context.newPage();
await page.goto(url);
await page.locator('[id="Form1"]').waitFor({state: 'visible'});

// In the page itself: the click, the handler and the mirroring up to a laid-out page (the
// work of the press), and the click to the next painted frame (which headless chromium
// paces at 60 Hz, so it shows whether the press still fits in the frame it began in).
const pressToPicture = (selector, n) => page.evaluate(async ({selector, n}) => {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const work = [];
  const painted = [];
  for (let i = 0; i < n; ++i) {
    const button = document.querySelector(selector);
    await frame();
    const start = performance.now();
    button.click();
    document.body.getBoundingClientRect();  // layout of what changed
    work.push(performance.now() - start);
    await new Promise((resolve) => requestAnimationFrame(resolve));
    painted.push(performance.now() - start);
  }
  return {work, painted};
}, {selector, n});

const report = (name, {work, painted}) =>
  console.log(`${name.padEnd(28)}work median ${median(work).toFixed(2)} ms   ` +
              `to next frame median ${median(painted).toFixed(2)} ms`);

const menu = async (...ids) => {
  for (const id of ids) await page.locator(`[id="${id}"]`).click();
};

// The floor: a button in the page that runs nothing.
await page.evaluate(() => {
  const idle = document.createElement('button');
  idle.id = 'IdleButton';
  document.body.append(idle);
});
report('empty click (floor)', await pressToPicture('#IdleButton', rounds));

// The floor a press stands on: a button that redraws a picture of the drawing area's size
// (cleared white, a few lines drawn) and puts it on a canvas, as a press puts its picture.
// Taken away afterwards, so that it covers nothing the presses click.
await page.evaluate(() => {
  const canvas = document.createElement('canvas');
  canvas.id = 'PictureFloor';
  canvas.width = 481;
  canvas.height = 505;
  canvas.style.cssText = 'position: absolute; left: 0; top: 0';
  const image = new ImageData(481, 505);
  const pixels = new Uint32Array(image.data.buffer);
  const button = document.createElement('button');
  button.id = 'PictureButton';
  button.addEventListener('click', () => {
    pixels.fill(0xffffffff);
    for (let i = 0; i < 6; ++i) {
      for (let x = 20; x < 460; ++x) pixels[(60 + 70 * i - Math.round((x - 20) * 20 / 440)) * 481 + x] = 0xff000000;
    }
    for (let y = 10; y < 495; ++y) pixels[y * 481 + 240] = 0xff0000ff;
    canvas.getContext('2d').putImageData(image, 0, 0);
  });
  document.body.append(canvas, button);
});
report('picture click (floor)', await pressToPicture('#PictureButton', rounds));
await page.evaluate(() => {
  document.getElementById('PictureFloor').remove();
  document.getElementById('PictureButton').remove();
});

const presses = [
  ['pn equilibrium', ['N1', 'C1', 'D1'], 'N21', '[id="Form1"] [id="Button1"]', null],
  ['pn applied', null, null, '[id="Button3"]', '[id="Form1"] [id="Button1"]'],
  ['metal/p equilibrium', ['N1', 'C1', 'S1', 'P2'], 'N12', '[id="Button4"]', null],
  ['metal/p applied', null, null, '[id="Button5"]', '[id="Button4"]'],
  ['metal/n equilibrium', ['N1', 'C1', 'S1', 'N6'], 'N12', '[id="Button4"]', null],
  ['metal/n applied', null, null, '[id="Button5"]', '[id="Button4"]'],
];
for (const [name, analysis, defaults, button, before] of presses) {
  if (analysis) await menu(...analysis, 'N1', 'N11', defaults);
  if (before) await page.locator(before).click();
  const times = await pressToPicture(button, rounds);
  // The report's notice would blink on: close the panel between kinds.
  await page.evaluate(() => document.querySelector('[id="ListBox2"] .item')?.dispatchEvent(
    new PointerEvent('pointerup', {bubbles: true, button: 0})));
  report(name, times);
}
await browser.close();
