// What a control shows of its state and what a number shows of its characters: a control out
// of use is greyed whatever colour its record gives its caption, and a screen at 150 % keeps
// an entry's decimal point apart from its digits.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage} from './harness.mjs';

after(closeBrowser);

const look = (page, id) => control(page, id).evaluate((el) => {
  const style = getComputedStyle(el);
  return {disabled: el.disabled, color: style.color, background: style.backgroundImage + style.backgroundColor};
});

test('a control out of use is greyed, beside one in use of the same kind', async () => {
  const {page, context, errors} = await openPage();
  const compare = async (inUse, outOfUse) => {
    const on = await look(page, inUse);
    const off = await look(page, outOfUse);
    assert.deepEqual([on.disabled, off.disabled], [false, true], outOfUse);
    assert.notEqual(off.color, on.color, `${outOfUse} reads as ${inUse} does`);
    assert.equal(off.color, 'rgb(160, 160, 160)', outOfUse);
    return {on, off};
  };
  // The lab on a pn junction: no metal to choose, and no barrier to type.
  for (const id of ['V1', 'L1']) await click(page, id);
  await compare('MaterialBox', 'MetalBox');
  await compare('TemperatureEdit', 'BarrierEdit');
  await click(page, 'Form4/CloseButton');
  // A Schottky analysis before its equilibrium: its voltage press is out of use, and flat.
  for (const id of ['N1', 'C1', 'S1', 'P2']) await click(page, id);
  const {on, off} = await compare('Button4', 'Button5');
  assert.notEqual(off.background, on.background);
  assert.deepEqual(errors, []);
  await context.close();
});

// Mona's full stop fills its narrow advance; at one and a half device pixels to a CSS pixel the
// smoothing spreads it into the digits beside it, unless it leaves room on either side.
test('at 150 % the decimal point stands apart from the digits', async () => {
  const {page, context, errors} = await openPage({device: {deviceScaleFactor: 1.5}});
  const dot = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('2d');
    g.font = '12px "KerunamoGothic", sans-serif';
    const m = g.measureText('.');
    return {before: -m.actualBoundingBoxLeft, after: m.width - m.actualBoundingBoxRight};
  });
  // Half a CSS pixel is most of a device pixel here.
  assert.ok(dot.before >= 0.5 && dot.after >= 0.5, JSON.stringify(dot));
  assert.deepEqual(errors, []);
  await context.close();
});
