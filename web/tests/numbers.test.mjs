// Numbers in and out of the page: entries typed in full width by a Japanese input method, the
// message that quotes one that is still not a number, and the longest results, each shown
// whole with every character apart.
import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, text, type} from './harness.mjs';

after(closeBrowser);

const results = ['Edit7', 'Edit8', 'Edit10', 'Edit11'];

async function resultTexts(page) {
  const texts = [];
  for (const id of results) texts.push(await text(page, id));
  return texts;
}

// A page of text pasted into an entry by mistake: it reaches the compiled side through the
// heap (on the stack it overflowed into static data, and every later press showed blanks),
// the message quotes its beginning, and the window computes as before once it is put right.
test('a megabyte pasted into an entry is refused whole and breaks nothing', async () => {
  const {page, errors} = await openPage();
  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');
  const pasted = `x${'1234567890'.repeat(140000)}`;
  await control(page, 'Edit2').fill(pasted);
  await click(page, 'Form1/Button1');
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  assert.equal(await text(page, 'MessageText'),
               `'${pasted.slice(0, 40)}…' は浮動小数点数ではありません`);
  await click(page, 'MessageOK');
  await type(page, 'Edit2', '11.8');
  await click(page, 'Form1/Button1');
  assert.ok(!(await control(page, 'MessageBox').isVisible()));
  assert.equal(await text(page, 'Edit7'), '884.205253396256');
  assert.deepEqual(errors, []);
});

test('full-width entries compute as their ASCII twins', async () => {
  const {page, errors} = await openPage();
  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');
  const typed = {Edit1: '０．１', Edit2: '１１．８', Edit3: '０．６', Edit4: '１ｅ１５', Edit5: '１ｅ１８'};
  for (const [id, value] of Object.entries(typed)) {
    await type(page, id, value);
    assert.equal(await text(page, id), value);
  }
  await click(page, 'Form1/Button1');
  assert.ok(!(await control(page, 'MessageBox').isVisible()));
  const fullWidth = await resultTexts(page);

  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');  // the same parameters in ASCII
  await click(page, 'Form1/Button1');
  const ascii = await resultTexts(page);
  assert.deepEqual(fullWidth, ascii);
  assert.equal(ascii[0], '884.205253396256');
  assert.deepEqual(errors, []);
});

// In the window face 「１１，８」 would look like "11,8": the message's face gives a full-width
// character a whole em.
test('an entry still not a number is quoted where full width shows', async () => {
  const {page, errors} = await openPage();
  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');
  await type(page, 'Edit2', '１１，８');
  await click(page, 'Form1/Button1');
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  assert.equal(await text(page, 'MessageText'), "'１１，８' は浮動小数点数ではありません");
  const widths = await control(page, 'MessageText').evaluate((el) => {
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = getComputedStyle(el).font;
    return ['1', '１', '.', '．', '-', '－', 'e', 'ｅ'].map((c) => measure.measureText(c).width);
  });
  for (let i = 0; i < widths.length; i += 2) assert.equal(widths[i + 1], 2 * widths[i], `pair ${i / 2}`);
  await click(page, 'MessageOK');
  assert.deepEqual(errors, []);
});

// The runs of columns with ink in them across an edit's text, as the browser drew it: one per
// character when every character stands apart from its neighbours.
async function inkRuns(page, id) {
  const edit = control(page, id);
  const box = await edit.boundingBox();
  const inset = 2 * (box.width / (await edit.evaluate((el) => el.offsetWidth)));  // border and padding
  const png = await page.screenshot({
    clip: {x: box.x + inset, y: box.y + inset, width: box.width - 2 * inset, height: box.height - 2 * inset},
  });
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${data}`;
    await picture.decode();
    const canvas = document.createElement('canvas');
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let runs = 0;
    let previous = false;
    for (let x = 0; x < canvas.width; ++x) {
      let ink = false;
      for (let y = 0; y < canvas.height && !ink; ++y) {
        const i = 4 * (y * canvas.width + x);
        ink = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3 < 128;
      }
      if (ink && !previous) ++runs;
      previous = ink;
    }
    return runs;
  }, png.toString('base64'));
}

// Only results in the narrow face are measured so: the browser smooths the window face, whose
// digits then share a grey column here and there (the desktop draws it one-bit, and its text
// fit test measures a typical road too).
test('the smallest and largest results keep every character apart', async () => {
  const {page, errors} = await openPage();
  const roads = [
    {name: 'smallest', area: '1e-300', permittivity: '1e-300', density: '1e300', longest: 21},
    {name: 'largest', area: '1e7', permittivity: '1e300', density: '1e15', longest: 20},
  ];
  for (const road of roads) {
    await click(page, 'N1');
    await click(page, 'N11');
    await click(page, 'N21');
    await type(page, 'Edit1', road.area);
    await type(page, 'Edit2', road.permittivity);
    await type(page, 'Edit4', road.density);
    await type(page, 'Edit5', road.density);
    await click(page, 'Form1/Button1');
    assert.ok(!(await control(page, 'MessageBox').isVisible()), road.name);
    let longest = 0;
    for (const id of results) {
      const shown = await text(page, id);
      longest = Math.max(longest, shown.length);
      assert.ok(await control(page, id).evaluate((el) => el.scrollWidth <= el.clientWidth), `${road.name} ${id}`);
      assert.equal(await inkRuns(page, id), shown.length, `${road.name} ${id} ${shown}`);
    }
    assert.equal(longest, road.longest, road.name);
  }
  assert.deepEqual(errors, []);
});

// A result's face follows its text alone: one that was too wide for its edit and is short
// again is back in the window face, whatever it showed in between.
test('a result leaves the narrow face when its text is short again', async () => {
  const {page, errors} = await openPage();
  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');
  const entries = ['Edit1', 'Edit2', 'Edit4', 'Edit5'];
  const typical = [];
  for (const id of entries) typical.push(await control(page, id).inputValue());
  const faces = async () => {
    const shown = [];
    for (const id of results) {
      shown.push(await control(page, id).evaluate((el) => `${getComputedStyle(el).fontFamily} ${getComputedStyle(el).fontSize}`));
    }
    return shown;
  };
  const press = async (values) => {
    for (const [i, id] of entries.entries()) await type(page, id, values[i]);
    await click(page, 'Form1/Button1');
    assert.ok(!(await control(page, 'MessageBox').isVisible()), values.join(' '));
    return faces();
  };
  const first = await press(typical);
  const long = await press(['1e-300', '1e-300', '1e300', '1e300']);
  assert.notDeepEqual(long, first, 'the smallest road shows no result in the narrow face');
  assert.deepEqual(await press(typical), first);
  assert.deepEqual(errors, []);
});

// What the browser would make of an entry the desktop reads otherwise: a NUL ended the text
// there (and "0.6" then computed), a dropped text starting with a line break was read as what
// follows the break (the desktop keeps the first line, here empty).
test('a NUL or a dropped line break is read as the desktop reads it', async () => {
  const {page, errors} = await openPage();
  await click(page, 'N1');
  await click(page, 'N11');
  await click(page, 'N21');
  await control(page, 'Edit3').fill('0.6\u00001');
  await click(page, 'Form1/Button1');
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  assert.equal(await text(page, 'MessageText'), "'0.6\u00001' は浮動小数点数ではありません");
  await click(page, 'MessageOK');

  await type(page, 'Edit3', '0.7');
  // A text chosen in another field of the page and dragged to the end of the entry.
  await page.evaluate(() => {
    const source = document.createElement('textarea');
    source.id = 'DragSource';
    source.value = '\n5';
    source.style.cssText = 'position:fixed;left:0;top:0;width:120px;height:48px;z-index:100;font:16px monospace';
    document.body.append(source);
    source.focus();
    source.select();
  });
  const from = await control(page, 'DragSource').boundingBox();
  const to = await control(page, 'Edit3').boundingBox();
  await page.mouse.move(from.x + 6, from.y + 28);
  await page.mouse.down();
  await page.mouse.move(from.x + 30, from.y + 30, {steps: 5});
  await page.mouse.move(to.x + to.width - 4, to.y + to.height / 2, {steps: 5});
  await page.mouse.up();
  assert.equal(await text(page, 'Edit3'), '0.7');
  await click(page, 'Form1/Button1');
  assert.ok(!(await control(page, 'MessageBox').isVisible()));
  const dropped = await resultTexts(page);
  await type(page, 'Edit3', '0.7');
  await click(page, 'Form1/Button1');
  assert.deepEqual(dropped, await resultTexts(page));
  assert.deepEqual(errors, []);
});
