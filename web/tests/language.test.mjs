// English beside Japanese in the page: a browser that does not read Japanese starts in English,
// the choice in the menu switches every window at once and keeps what was typed and computed,
// and the page remembers it over the browser's own language.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, text, type} from './harness.mjs';

after(closeBrowser);

const JAPANESE = /[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]/;

// Every text the windows on show put on the screen (the language menu names Japanese in Japanese).
const shownText = (page) => page.evaluate(() =>
  [...document.querySelectorAll('.window:not([hidden])')].map((w) => w.innerText).join('\n')
    .replaceAll('日本語', ''));

async function choose(page, ...items) {
  for (const item of items) await click(page, item);
}

test('an English browser gets English windows, and the choice switches them back and is kept', async () => {
  const {page, context, errors} = await openPage({device: {locale: 'en-US'}});
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.equal(await page.title(), 'Kerunamo');
  await choose(page, 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  const widths = await text(page, 'Edit8');
  assert.match(widths, /\d/);
  assert.doesNotMatch(await shownText(page), JAPANESE);

  await choose(page, 'V1', 'Language1', 'Japanese1');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  assert.equal(await text(page, 'Form1/Button1'), '熱平衡状態');
  // The records kept their state: the same result, now in a window built in Japanese.
  assert.equal(await text(page, 'Edit8'), widths);
  assert.equal(await page.title(), 'ケルナモ');

  await page.reload();
  await control(page, 'Form1').waitFor({state: 'visible'});
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  await choose(page, 'V1', 'Language1', 'English1');
  assert.doesNotMatch(await shownText(page), JAPANESE);
  assert.deepEqual(errors, []);
  await context.close();
});

test('Enter in an entry presses the analysis the entry is for', async () => {
  const {page, context} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await type(page, 'Edit1', '1');
  await page.keyboard.press('Enter');
  assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
  await type(page, 'Edit6', '0.3');
  await page.keyboard.press('Enter');
  assert.equal(await text(page, 'Form1/Label7'), '電圧印加中');
  await context.close();
});
