// Each window a scope of its own for the keyboard: Tab goes round the window in front, a window
// takes the focus when it opens and gives it back when it closes, Escape closes the windows
// whose record says so, and a dialog is never hidden behind the main window.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, type} from './harness.mjs';

after(closeBrowser);

const focus = (page) => page.evaluate(() => {
  const el = document.activeElement;
  return {id: el?.id ?? '', window: el?.closest('.window')?.id ?? ''};
});

async function choose(page, ...items) {
  for (const item of items) await click(page, item);
}

// Presses Tab (or Shift+Tab) `times` times, returning the windows the focus passed through and
// the controls it visited.
async function tabRound(page, key, times) {
  const windows = new Set();
  const visited = new Set();
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(key);
    const at = await focus(page);
    windows.add(at.window);
    visited.add(at.id);
  }
  return {windows: [...windows], visited};
}

test('secondary windows take the focus, keep Tab inside, and give the focus back', async () => {
  const {page, context, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  await control(page, 'Edit3').focus();
  const windows = [
    {open: ['V1', 'G1'], name: 'Form3', escapeCloses: true},
    {open: ['V1', 'L1'], name: 'Form4', escapeCloses: true},
    // The history window does not close on Escape on the desktop either: its record says so.
    {open: ['Help1', 'P1'], name: 'Form2', escapeCloses: false, close: 'Form2/Button1'},
  ];
  for (const w of windows) {
    await choose(page, ...w.open);
    assert.equal((await focus(page)).window, w.name, `${w.name} takes the focus`);
    for (const key of ['Tab', 'Shift+Tab']) {
      const round = await tabRound(page, key, 40);
      assert.deepEqual(round.windows, [w.name], `${key} in ${w.name}`);
      assert.ok(round.visited.size > 1, `${key} in ${w.name} moves`);
    }
    await page.keyboard.press('Escape');
    assert.equal(await control(page, w.name).isVisible(), !w.escapeCloses, `Escape in ${w.name}`);
    if (!w.escapeCloses) await click(page, w.close);
    assert.deepEqual(await focus(page), {id: 'Edit3', window: 'Form1'}, `back from ${w.name}`);
  }
  // Tab in the main window stays there too, the teaching window open behind it.
  await choose(page, 'V1', 'G1');
  // A click on a part of the main window the teaching window leaves uncovered.
  const [x, y] = await page.evaluate(() => {
    const box = document.getElementById('Form1').getBoundingClientRect();
    for (let y = box.top + 2; y < box.bottom; y += 8) {
      for (let x = box.left + 2; x < box.right; x += 8) {
        if (document.elementFromPoint(x, y)?.closest('.window')?.id === 'Form1') return [x, y];
      }
    }
    return [];
  });
  await page.mouse.click(x, y);
  await control(page, 'Edit4').focus();
  assert.deepEqual((await tabRound(page, 'Tab', 40)).windows, ['Form1']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the About box takes the focus on its OK button and stays in front of the main window', async () => {
  const {page, context, errors} = await openPage();
  await choose(page, 'Help1', 'N3');
  assert.deepEqual(await focus(page), {id: 'OKButton', window: 'AboutBox'});
  // A click on the main window, beside the box.
  await click(page, 'Form1/Label2');
  const onTop = await page.evaluate(() => {
    const box = document.getElementById('AboutBox').getBoundingClientRect();
    const at = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return at?.closest('.window')?.id;
  });
  assert.equal(onTop, 'AboutBox');
  await click(page, 'OKButton');
  assert.ok(!(await control(page, 'AboutBox').isVisible()));
  assert.deepEqual(errors, []);
  await context.close();
});

test('a message box holds the focus and gives it back', async () => {
  const {page, context, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await type(page, 'Edit3', 'abc');
  await control(page, 'Form1/Button1').focus();
  await page.keyboard.press('Enter');
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  assert.equal((await focus(page)).id, 'MessageOK');
  await page.keyboard.press('Tab');
  assert.equal((await focus(page)).id, 'MessageOK');
  await page.keyboard.press('Enter');
  assert.ok(!(await control(page, 'MessageBox').isVisible()));
  assert.deepEqual(await focus(page), {id: 'Button1', window: 'Form1'});
  assert.deepEqual(errors, []);
  await context.close();
});
