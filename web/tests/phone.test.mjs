// The page on a phone, held upright and sideways: every window laid out for the screen's width
// (nothing reached by panning sideways, no text under 12 pixels, nothing to tap smaller than a
// fingertip's 24 × 24 pixels), each window's road walked by taps alone, the slider dragged by a
// thumb, axe clean; the reader's pinch zoom left alone. A desktop screen keeps the windows as
// the records place them, to the pixel.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {after, test} from 'node:test';

import {closeBrowser, control, openPage, text} from './harness.mjs';

after(closeBrowser);

const require = createRequire(import.meta.url);
const LEAST_TEXT = 12;    // CSS pixels
const LEAST_TARGET = 24;  // CSS pixels, each way

// What is wrong, for a finger and an eye, with the page as it is now: a line per fault. Text
// drawn inside a plot's SVG is part of the picture, scaled to the width with it, and is not
// counted; the labels standing on the band diagram are page text and are.
function faults(page) {
  return page.evaluate(({LEAST_TEXT, LEAST_TARGET}) => {
    const found = [];
    const name = (el) => `${el.closest('.window, dialog')?.id ?? ''}/${el.id || el.className || el.tagName}`;
    const shown = (el) => el.checkVisibility({visibilityProperty: true}) && el.getClientRects().length > 0;
    const width = document.documentElement.clientWidth;
    const scroller = document.scrollingElement;
    if (scroller.scrollWidth > width) found.push(`the page scrolls sideways: ${scroller.scrollWidth} > ${width}`);
    const areas = [...document.querySelectorAll('.window:not([hidden]), dialog[open]')];
    for (const area of areas) {
      if (area.scrollWidth > area.clientWidth) found.push(`${area.id} scrolls sideways`);
      for (const el of area.querySelectorAll('*')) {
        if (!shown(el) || el.closest('svg')) continue;
        const box = el.getBoundingClientRect();
        // Whatever is on screen lies across it, not beyond either side.
        if (box.width > 0 && (box.left < -0.5 || box.right > width + 0.5)) {
          found.push(`${name(el)} lies beyond the screen: ${Math.round(box.left)}..${Math.round(box.right)}`);
        }
        const ownText = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
        const size = parseFloat(getComputedStyle(el).fontSize);
        if ((ownText || el.matches('input, textarea, select')) && size < LEAST_TEXT) {
          found.push(`${name(el)} "${(el.value ?? el.textContent).slice(0, 20)}" at ${size}px`);
        }
        // A check box is pressed by its caption too: the two are one target.
        const target = el.matches('input[type="checkbox"]') ? el.closest('label') :
          el.matches('button, input, select, textarea, .menu-title, .menu-item, .list .item') ? el : null;
        if (!target) continue;
        const t = target.getBoundingClientRect();
        if (t.width < LEAST_TARGET || t.height < LEAST_TARGET) {
          found.push(`${name(target)} is ${Math.round(t.width)} × ${Math.round(t.height)}`);
        }
      }
    }
    return [...new Set(found)];
  }, {LEAST_TEXT, LEAST_TARGET});
}

async function axe(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({path: require.resolve('axe-core')});
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']}}));
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join('; ')}`);
}

// A thumb laid on the slider's knob and drawn to the slider's left end, as touch events.
async function dragToStart(page, context, id) {
  const range = control(page, id).locator('input');
  await range.scrollIntoViewIfNeeded();
  const at = await range.evaluate((el) => {
    const box = el.getBoundingClientRect();
    const half = parseFloat(getComputedStyle(el, '::-webkit-slider-thumb').width) / 2;
    const share = (el.valueAsNumber - Number(el.min)) / (Number(el.max) - Number(el.min));
    return {x: box.left + half + (box.width - 2 * half) * share, y: box.top + box.height / 2, left: box.left};
  });
  const cdp = await context.newCDPSession(page);
  const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y: at.y}]});
  await touch('touchStart', at.x);
  for (let step = 1; step <= 10; ++step) await touch('touchMove', at.x + (at.left - 20 - at.x) * step / 10);
  await touch('touchEnd');
  await cdp.detach();
}

const phones = [
  {name: 'upright', viewport: {width: 390, height: 844}, locale: 'ja-JP'},
  {name: 'upright', viewport: {width: 390, height: 844}, locale: 'en-US'},
  {name: 'sideways', viewport: {width: 844, height: 390}, locale: 'ja-JP'},
];

for (const {name, viewport, locale} of phones) {
  test(`a phone held ${name} (${locale}): every window fits, reads and is walked by taps`, async () => {
    const {page, context, errors} = await openPage({
      device: {viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale, bypassCSP: true},
    });
    const viewportMeta = await page.locator('meta[name="viewport"]').getAttribute('content');
    assert.doesNotMatch(viewportMeta, /user-scalable\s*=\s*(no|0)|maximum-scale/);
    assert.equal(await page.evaluate(() => innerWidth), viewport.width);
    const found = [];
    const check = async (where, {withAxe = false} = {}) => {
      for (const f of await faults(page)) found.push(`${where}: ${f}`);
      if (withAxe) for (const v of await axe(page)) found.push(`${where}: ${v}`);
    };
    const tap = (id) => control(page, id).tap();
    // The main window fills the width, a sideways phone's at a phone's width in the middle.
    const main = await control(page, 'Form1').boundingBox();
    assert.ok(main.width >= viewport.width - 1, JSON.stringify(main));

    await check('main window at start', {withAxe: true});
    await tap('N1');
    await check('the menu open');
    await tap('N11');
    await check('its submenu open');
    await tap('N21');
    await tap('Form1/Button1');
    assert.equal(await text(page, 'Edit7'), '884.205253396256');
    await tap('Button2');
    await tap('Button3');
    assert.ok(await control(page, 'Memo3').isVisible());
    await control(page, 'Form1/Label3').waitFor({state: 'visible', timeout: 2000});
    await check('main window under voltage', {withAxe: true});
    await control(page, 'ListBox2').locator('.item').tap();
    assert.ok(!(await control(page, 'Memo3').isVisible()));
    await control(page, 'ListBox1').locator('.item').nth(1).tap();
    assert.ok(await control(page, 'Memo2').isVisible());
    await check('a help topic');
    await control(page, 'ListBox2').locator('.item').tap();

    await tap('V1');
    await tap('G1');
    for (const button of ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4']) {
      await tap(`Form3/${button}`);
      assert.equal(await control(page, `Form3/${button}`).getAttribute('aria-current'), 'true');
      await check(`working and plots, ${button}`);
    }
    await tap('Form3/CloseButton');
    assert.ok(!(await control(page, 'Form3').isVisible()));

    await tap('V1');
    await tap('L1');
    for (const button of ['PageButton1', 'PageButton2', 'PageButton3', 'PageButton4', 'PageButton5', 'PageButton6',
                          'PageButton7']) {
      await tap(`Form4/${button}`);
      await check(`lab, ${button}`, {withAxe: button === 'PageButton1'});
    }
    const before = await text(page, 'VoltageEdit');
    await dragToStart(page, context, 'VoltageBar');
    const range = control(page, 'VoltageBar').locator('input');
    assert.equal(await range.evaluate((el) => el.value === el.min), true, 'the thumb reached the start');
    assert.notEqual(await text(page, 'VoltageEdit'), before);
    await tap('Form4/CloseButton');
    assert.ok(!(await control(page, 'Form4').isVisible()));

    await tap('Help1');
    await tap('N3');
    await check('About box');
    await tap('OKButton');
    await tap('Help1');
    await tap('P1');
    await check('history');
    await tap('Form2/Button1');
    assert.ok(!(await control(page, 'Form2').isVisible()));

    await control(page, 'Edit3').tap();
    await control(page, 'Edit3').fill('abc');
    await tap('Form1/Button1');
    await control(page, 'MessageBox').waitFor({state: 'visible'});
    await check('a message');
    await tap('MessageOK');
    await control(page, 'MessageBox').waitFor({state: 'hidden'});

    assert.deepEqual(found, []);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// A desktop screen, with a mouse or a touch screen, keeps every window whole at the size and
// every control at the place its record gives: the layout for a narrow screen never applies.
for (const touch of [false, true]) {
  test(`a desktop screen${touch ? ' with touch' : ''} shows the windows as the records place them`, async () => {
    const {page, context} = await openPage({device: {viewport: {width: 1280, height: 800}, hasTouch: touch}});
    const main = await page.evaluate(() => {
      const box = document.getElementById('Form1').getBoundingClientRect();
      return {width: box.width, bottom: box.bottom, innerHeight, natural: document.getElementById('Form1').offsetWidth};
    });
    assert.ok(main.width >= main.natural && main.bottom <= main.innerHeight, JSON.stringify(main));
    for (const id of ['V1', 'L1']) await control(page, id).click();
    const misplaced = await page.evaluate(() => [...document.querySelectorAll('.window:not([hidden]) .control')]
      .filter((el) => el.checkVisibility() && !el.matches('.list.reach'))
      .filter((el) => el.offsetLeft !== parseFloat(el.style.left) || el.offsetTop !== parseFloat(el.style.top) ||
              (el.style.width && el.offsetWidth !== parseFloat(el.style.width)) ||
              (el.style.height && el.offsetHeight !== parseFloat(el.style.height)))
      .map((el) => `${el.closest('.window').id}/${el.id}`));
    assert.deepEqual(misplaced, []);
    await context.close();
  });
}
