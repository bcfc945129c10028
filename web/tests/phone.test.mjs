// The page on a phone, held upright and sideways: the windows scaled to the screen's width,
// nothing reached by panning sideways, the reader's pinch zoom left alone, and a tap on a
// scaled control pressing it.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {closeBrowser, control, openPage, text} from './harness.mjs';

after(closeBrowser);

const phones = [
  {name: 'upright', viewport: {width: 390, height: 844}},
  {name: 'sideways', viewport: {width: 844, height: 390}},
];

// Where a window lies on the screen, and how wide the page is laid out and scrolls.
function layout(page, id) {
  return page.evaluate((name) => {
    const box = document.getElementById(name).getBoundingClientRect();
    return {left: box.left, right: box.right, width: box.width, innerWidth,
            scrollWidth: document.scrollingElement.scrollWidth};
  }, id);
}

for (const {name, viewport} of phones) {
  test(`a phone held ${name}: the windows fit across and a tap presses`, async () => {
    const {page, context, errors} = await openPage({
      device: {viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
    });
    const viewportMeta = await page.locator('meta[name="viewport"]').getAttribute('content');
    assert.doesNotMatch(viewportMeta, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    const main = await layout(page, 'Form1');
    // The page is laid out at the screen's width, not widened to a window.
    assert.equal(main.innerWidth, viewport.width);
    assert.ok(main.scrollWidth <= main.innerWidth, JSON.stringify(main));
    assert.ok(main.left >= 0 && main.right <= main.innerWidth, JSON.stringify(main));
    // Scaled to the width, not shrunk to the height as well: upright it fills the width.
    if (name === 'upright') assert.ok(main.width > 0.9 * viewport.width, JSON.stringify(main));

    for (const id of ['N1', 'N11', 'N21']) await control(page, id).tap();
    await control(page, 'Form1/Button1').tap();
    assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
    assert.equal(await text(page, 'Edit7'), '884.205253396256');

    // The lab, wider than the main window, fits across too.
    for (const id of ['V1', 'L1']) await control(page, id).tap();
    const lab = await layout(page, 'Form4');
    assert.ok(lab.left >= 0 && lab.right <= lab.innerWidth + 0.5, JSON.stringify(lab));
    assert.ok(lab.scrollWidth <= lab.innerWidth, JSON.stringify(lab));
    await control(page, 'Form4/CloseButton').tap();
    assert.ok(!(await control(page, 'Form4').isVisible()));
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// A desktop screen keeps the main window whole and at least at its own size.
test('a desktop screen shows the main window whole, unshrunk', async () => {
  const {page, context} = await openPage({device: {viewport: {width: 1280, height: 800}}});
  const main = await page.evaluate(() => {
    const box = document.getElementById('Form1').getBoundingClientRect();
    return {width: box.width, bottom: box.bottom, innerHeight, natural: document.getElementById('Form1').offsetWidth};
  });
  assert.ok(main.width >= main.natural && main.bottom <= main.innerHeight, JSON.stringify(main));
  await context.close();
});
