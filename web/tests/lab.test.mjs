// The lab in the page: a step of the slider changes the picture on show in place (the same
// elements, new points and words), and after a drag, or a change of page, that picture is the
// one its document draws afresh; a new junction shows its first picture at once, says that the
// sweeps are being completed, and draws them a moment later.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, text} from './harness.mjs';

after(closeBrowser);

async function openLab() {
  const opened = await openPage();
  for (const item of ['N1', 'N11', 'N21', 'Form1/Button1', 'V1', 'L1']) await click(opened.page, item);
  await control(opened.page, 'Form4').waitFor({state: 'visible'});
  return opened;
}

const slide = (page, position) =>
  control(page, 'Form4/VoltageBar').locator('input').evaluate((el, p) => {
    el.value = String(p);
    el.dispatchEvent(new Event('input', {bubbles: true}));
  }, position);

const showPage = (page, button) =>
  page.evaluate((b) => document.querySelector(`[id="Form4"] [id="${b}"]`).click(), button);

// The picture on show and the page's document (as saved) drawn afresh, both as markup.
async function shownAndFresh(page) {
  const [file] = await Promise.all([page.waitForEvent('download'), click(page, 'Form4/SaveSvgButton')]);
  const saved = (await readFile(await file.path())).toString('utf8');
  return control(page, 'Form4/Svg1').evaluate((el, documentText) => {
    const fresh = new DOMParser().parseFromString(documentText, 'image/svg+xml').documentElement;
    const markup = new XMLSerializer();
    return {shown: markup.serializeToString(el.firstChild), fresh: markup.serializeToString(document.importNode(fresh, true))};
  }, saved);
}

test('a dragged picture is changed in place and ends as the one drawn afresh', async () => {
  const {page, context, errors} = await openLab();
  const drags = [
    ['PageButton1', [-100, -105, -110, -150, -120, -100]],
    ['PageButton3', [-100, -200, -300, -250, -150]],
    ['PageButton5', [30, 31, 35, 50, 60, 45]],
    ['PageButton6', [40, 41, 55, 42]],
  ];
  for (const [button, positions] of drags) {
    await showPage(page, button);
    const after = await shownAndFresh(page);
    assert.equal(after.shown, after.fresh, `${button}, as shown`);
    await control(page, 'Form4/Svg1').evaluate((el) => { el.firstChild.kept = true; });
    for (const p of positions) await slide(page, p);
    assert.equal(await control(page, 'Form4/Svg1').evaluate((el) => el.firstChild.kept), true, `${button}: rebuilt`);
    const dragged = await shownAndFresh(page);
    assert.equal(dragged.shown, dragged.fresh, `${button}, dragged`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a new junction shows its first picture before its sweeps', async () => {
  const {page, context, errors} = await openLab();
  await showPage(page, 'PageButton5');
  // Read in the same task as the change: the picture the first frame paints.
  const first = await control(page, 'Form4/TemperatureEdit').evaluate((box) => {
    const el = box.matches('input') ? box : box.querySelector('input');
    el.value = '301';
    el.dispatchEvent(new Event('input', {bubbles: true}));
    const form = document.querySelector('[id="Form4"]');
    return {label: form.querySelector('[id="Label1"]').textContent, memo: form.querySelector('[id="Memo1"]').innerText,
            curves: form.querySelectorAll('[id="Svg1"] polyline').length};
  });
  assert.equal(first.label, '計算中…');
  assert.match(first.memo, /計算中…/);
  assert.equal(first.curves, 0);
  await control(page, 'Form4/Svg1').locator('polyline').first().waitFor({state: 'attached'});
  assert.equal(await text(page, 'Form4/Label1'), '');
  assert.doesNotMatch(await text(page, 'Form4/Memo1'), /計算中/);
  assert.match(await text(page, 'Form4/Memo1'), /1\/C² の直線が V 軸と交わる点/);
  const drawn = await shownAndFresh(page);
  assert.equal(drawn.shown, drawn.fresh);
  assert.deepEqual(errors, []);
  await context.close();
});
