// Where a lab slider step's time goes in chromium on a processor slowed fourfold: the browser's
// own counters (style, layout, script, the whole task, and how many style and layout passes)
// per step, over 40 steps on the lab's pages 1, 3 and 5,
// three rounds. Each site named on the command line (default KERUNAMO_URL) is opened in a tab
// of its own and they take turns, so that two builds are compared in the same run:
//   node web/bench/lab-step-phases.mjs http://127.0.0.1:8080/ http://127.0.0.1:8081/
// (Paint is not among the counters: it is in the task's time beside script, style and layout.)
// A measurement, not a test.
import {launch} from './browser.mjs';

const urls = process.argv.length > 2 ? process.argv.slice(2) : [process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/'];
const browser = await launch();
const setup = async (url) => {
  const page = await (await browser.newContext({locale: 'ja-JP'})).newPage();
  const cdp = await page.context().newCDPSession(page);
  await page.goto(url);
  await page.locator('[id="Form1"]').waitFor({state: 'visible'});
  for (const id of ['N1', 'N11', 'N21']) await page.evaluate((i) => document.querySelector(`[id="${i}"]`).click(), id);
  await page.evaluate(() => document.querySelector('[id="Form1"] [id="Button1"]').click());
  for (const id of ['V1', 'L1']) await page.evaluate((i) => document.querySelector(`[id="${i}"]`).click(), id);
  await page.locator('[id="Form4"]').waitFor({state: 'visible'});
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  return {page, cdp};
};
// Each site's lab, on its first page, slowed.
const sites = [];
for (const u of urls) sites.push(await setup(u));
const pick = ['RecalcStyleDuration', 'LayoutDuration', 'ScriptDuration', 'TaskDuration', 'RecalcStyleCount', 'LayoutCount'];
const metrics = async (cdp) => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.filter((m) => pick.includes(m.name)).map((m) => [m.name, m.value]));
// Per site and page: the counters' growth over the steps, averaged per step.
const totals = urls.map(() => ({}));
for (let round = 0; round < 3; ++round) {
  for (const [k, {page, cdp}] of sites.entries()) {
    for (const [b, fwd] of [['PageButton1', 0], ['PageButton3', 0], ['PageButton5', 1]]) {
      await page.evaluate((id) => document.querySelector(`[id="Form4"] [id="${id}"]`).click(), b);
      const m0 = await metrics(cdp);
      await page.evaluate(async (f) => {
        const el = document.querySelector('[id="Form4"] [id="VoltageBar"] input');
        // Reverse steps on the depletion layer's pages, forward ones where the current flows;
        // each to its painted frame.
        for (let i = 0; i < 40; ++i) {
          const k = i % 40;
          el.value = String(f ? 40 + (k < 20 ? k : 40 - k) : -100 - (k < 20 ? k : 40 - k) * 5);
          el.dispatchEvent(new Event('input', {bubbles: true}));
          await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
        }
      }, fwd);
      const m1 = await metrics(cdp);
      const t = (totals[k][b] ??= {});
      for (const n of pick) t[n] = (t[n] ?? 0) + (m1[n] - m0[n]) / 120;
    }
  }
}
for (const [k, u] of urls.entries()) {
  console.log(u);
  for (const [b, t] of Object.entries(totals[k])) console.log(' ', b, Object.entries(t).map(([n, v]) => `${n.replace('Duration', '')}=${n.endsWith('Count') ? v.toFixed(2) : (v * 1000).toFixed(2) + 'ms'}`).join(' '));
}
await browser.close();
