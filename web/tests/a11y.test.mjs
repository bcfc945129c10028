// Every window of the page checked by axe-core against WCAG 2.0, 2.1 and 2.2, levels A and AA:
// the main window in each analysis, before and after a press, the teaching window on each of
// its pages, the lab window on each of its pages, the About box, the history window and a
// message box.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, type} from './harness.mjs';

after(closeBrowser);

const require = createRequire(import.meta.url);
const TAGS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

// The violations axe finds in the page as it is now, one line each with the elements at fault.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.addScriptTag({path: require.resolve('axe-core')});
  }
  const result = await page.evaluate((tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), TAGS);
  return result.violations.map((v) =>
    `${v.id}: ${v.nodes.map((n) => `${n.target.join(' ')} (${(n.failureSummary ?? '').split('\n')[1]?.trim()})`).join('; ')}`);
}

async function choose(page, ...items) {
  for (const item of items) await click(page, item);
}

for (const locale of ['ja-JP', 'en-US']) test(`every window passes axe at WCAG 2.2 AA (${locale})`, async () => {
  // The page's own policy allows no injected script; the checker comes in past it.
  const {page, context, errors} = await openPage({device: {bypassCSP: true, locale}});
  const found = [];
  const check = async (where) => {
    for (const v of await violations(page)) found.push(`${where}: ${v}`);
  };
  await check('main window at start');
  const analyses = [
    {menu: ['N1', 'C1', 'D1'], defaults: 'N21', equilibrium: 'Form1/Button1', apply: 'Button3'},
    {menu: ['N1', 'C1', 'S1', 'P2'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5'},
    {menu: ['N1', 'C1', 'S1', 'N6'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5'},
  ];
  for (const [i, road] of analyses.entries()) {
    await choose(page, ...road.menu, 'N1', 'N11', road.defaults);
    await click(page, road.equilibrium);
    await click(page, road.apply);
    await control(page, 'Form1/Label3').waitFor({state: 'visible', timeout: 2000});
    await check(`main window, analysis ${i + 1}, under voltage`);
    await control(page, 'ListBox2').locator('.item').click();
  }
  // A help topic over the list.
  await control(page, 'ListBox1').locator('.item').first().click();
  await check('main window with a help topic');
  await control(page, 'ListBox2').locator('.item').click();

  await choose(page, 'V1', 'G1');
  for (const button of ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4']) {
    await click(page, `Form3/${button}`);
    await check(`teaching window, ${button}`);
  }
  await click(page, 'Form3/CloseButton');

  await choose(page, 'V1', 'L1');
  for (const button of ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4', 'PageButton5', 'PageButton6',
                        'PageButton7']) {
    await click(page, `Form4/${button}`);
    await check(`lab window, ${button}`);
  }
  await click(page, 'Form4/CloseButton');

  await choose(page, 'Help1', 'N3');
  await check('About box');
  await click(page, 'OKButton');
  await choose(page, 'Help1', 'P1');
  await check('history window');
  await click(page, 'Form2/Button1');

  await choose(page, 'N1', 'C1', 'D1', 'N1', 'N11', 'N21');
  await type(page, 'Edit3', 'abc');
  await click(page, 'Form1/Button1');
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  await check('message box');
  await click(page, 'MessageOK');

  assert.deepEqual(found, []);
  assert.deepEqual(errors, []);
  await context.close();
});

// The names a screen reader hears come from the records: an entry with its unit in words, a
// result column that follows the analysis, a picture by what it shows; a report is announced
// once in the live region, not at every blink of its notice.
test('names come from the records and a report is announced once', async () => {
  const {page, context, errors} = await openPage();
  const label = (id) => control(page, id).getAttribute('aria-label');
  assert.equal(await label('Edit1'), '接合面積 S、平方センチメートル');
  assert.equal(await label('Edit7'), '空乏層幅 ｎ 形半導体側、ナノメートル');
  assert.equal(await control(page, 'Form1/Image1').getAttribute('role'), 'img');
  assert.equal(await label('Form1/Image1'), 'ｐｎ 接合ダイオードのエネルギーバンド図');
  await choose(page, 'N1', 'C1', 'S1', 'P2');
  assert.equal(await label('Edit7'), '空乏層幅 金属側、ナノメートル');

  await choose(page, 'N1', 'C1', 'D1', 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  await click(page, 'Button3');
  const said = page.locator('#Announcer');
  await said.filter({hasText: 'お知らせ'}).waitFor({state: 'attached', timeout: 2000});
  // Blinks go by; the region is not emptied and said again.
  const changes = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    new MutationObserver(() => { count += 1; }).observe(document.getElementById('Announcer'),
                                                        {childList: true, characterData: true, subtree: true});
    setTimeout(() => resolve(count), 2000);
  }));
  assert.equal(changes, 0);
  assert.equal(await said.textContent(), 'お知らせ：変化の報告が情報パネルにあります');
  assert.deepEqual(errors, []);
  await context.close();
});

// The page after the program has ended: its one button.
test('the closing line passes axe too', async () => {
  const {page, context} = await openPage({device: {bypassCSP: true}});
  await choose(page, 'N1', 'Exit1');
  await control(page, 'Restart').waitFor({state: 'visible'});
  assert.deepEqual(await violations(page), []);
  await context.close();
});
