// The roads a student takes, clicked and typed in the page: each analysis with its results,
// report, blinking notice and "( O K )"; the refusals with their dialogs; the help topics, the
// surprise, the About box and the history window; the same road by keyboard alone. The
// pictures must be the native build's to the pixel, and nothing may go to the console.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {after, test} from 'node:test';

import {click, closeBrowser, control, openPage, text, type} from './harness.mjs';

after(closeBrowser);

// The checksums the native build's test of the same presses holds (PictureChecksumTest).
const pictures = {
  Image1: [3581416316, 2018924998],
  Image3: [2499450423, 3630239025],
  Image4: [1409866087, 941653054],
};

async function checksum(page, id) {
  return page.evaluate((name) => {
    const canvas = document.querySelector(`[id="Form1"] [id="${name}"]`);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (const byte of data) hash = Math.imul(hash ^ byte, 16777619) >>> 0;
    return hash;
  }, id);
}

async function choose(page, ...items) {
  for (const item of items) await click(page, item);
}

async function shown(page, id) {
  return control(page, id).isVisible();
}

// Answers the dialog that should be open, returning its caption and text.
async function answerMessage(page) {
  await control(page, 'MessageBox').waitFor({state: 'visible'});
  const message = {caption: await text(page, 'MessageCaption'), text: await text(page, 'MessageText')};
  await click(page, 'MessageOK');
  await control(page, 'MessageBox').waitFor({state: 'hidden'});
  return message;
}

test('the typical road of each analysis', async () => {
  const {page, errors} = await openPage();
  const roads = [
    {menu: ['N1', 'C1', 'D1'], defaults: 'N21', equilibrium: 'Form1/Button1', apply: 'Button3', image: 'Image1',
     width: 'Edit7', widthText: '884.205253396256'},
    {menu: ['N1', 'C1', 'S1', 'P2'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5', image: 'Image3',
     width: 'Edit8', widthText: '279.750022174024'},
    {menu: ['N1', 'C1', 'S1', 'N6'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5', image: 'Image4',
     width: 'Edit7', widthText: '279.750022174024'},
  ];
  for (const road of roads) {
    await choose(page, ...road.menu);
    assert.equal(await text(page, 'Form1/Label7'), '準備状態');
    await choose(page, 'N1', 'N11', road.defaults);
    await click(page, road.equilibrium);
    assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
    assert.equal(await text(page, road.width), road.widthText);
    assert.equal(await checksum(page, road.image), pictures[road.image][0], `${road.image} at equilibrium`);

    if ((await text(page, 'Button2')) === '順バイアス') await click(page, 'Button2');
    assert.equal(await text(page, 'Form1/Label1'), '(+)');
    await click(page, road.apply);
    assert.equal(await text(page, 'Form1/Label7'), '電圧印加中');
    assert.equal(await checksum(page, road.image), pictures[road.image][1], `${road.image} under voltage`);
    assert.ok(await shown(page, 'Memo3'));
    assert.match(await text(page, 'Memo3'), /空乏層幅と静電容量の変化量について/);
    assert.match(await text(page, 'Memo3'), /だけ増加しました。/);
    // The notice blinks into view 400 ms after the report.
    await control(page, 'Form1/Label3').waitFor({state: 'visible', timeout: 2000});
    await control(page, 'ListBox2').locator('.item').click();
    assert.ok(!(await shown(page, 'Memo3')));
    assert.ok(!(await shown(page, 'Form1/Label3')));
  }
  assert.deepEqual(errors, []);
});

// Reverse biases far beyond Vd, typed either way: computed, drawn smaller with the note on
// the picture, and the very pixels of the native build (PictureChecksumTest, FittedRoads).
test('large reverse biases are computed and drawn inside the picture', async () => {
  const {page, errors} = await openPage();
  const roads = [
    {menu: ['N1', 'C1', 'D1'], defaults: 'N21', equilibrium: 'Form1/Button1', apply: 'Button3', image: 'Image1',
     reverseButton: true, volts: ['0.1', '5'], picture: 1990901127},
    {menu: ['N1', 'C1', 'S1', 'P2'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5', image: 'Image3',
     reverseButton: true, volts: ['2', '50'], picture: 2264740023},
    {menu: ['N1', 'C1', 'S1', 'N6'], defaults: 'N12', equilibrium: 'Button4', apply: 'Button5', image: 'Image4',
     reverseButton: false, volts: ['-50', '-5'], picture: 3654496756},
  ];
  for (const road of roads) {
    await choose(page, ...road.menu);
    await choose(page, 'N1', 'N11', road.defaults);
    await click(page, road.equilibrium);
    const reverse = (await text(page, 'Button2')) === '逆バイアス';
    if (reverse !== road.reverseButton) await click(page, 'Button2');
    for (const volts of road.volts) {
      await type(page, 'Edit6', volts);
      await click(page, road.apply);
    }
    assert.ok(!(await shown(page, 'MessageBox')), road.image);
    assert.equal(await text(page, 'Form1/Label7'), '電圧印加中');
    assert.equal(await text(page, 'Form1/Label1'), '(+)', `${road.image}: the signs tell a reverse bias`);
    assert.ok(await shown(page, 'Form1/Label45'));
    assert.match(await text(page, 'Form1/Label45'), /^※ 縮小表示 ：/);
    assert.equal(await checksum(page, road.image), road.picture, road.image);
  }
  assert.deepEqual(errors, []);
});

test('refusals show their dialog and leave the state behind', async () => {
  const {page, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  assert.ok(await control(page, 'Button3').isEnabled());

  await type(page, 'Edit3', '1.5');
  await click(page, 'Form1/Button1');
  assert.deepEqual(await answerMessage(page),
                   {caption: ' エラー <計算上の問題>', text: '拡散電位が大きすぎます\n\n     ( Vd < 1 )'});
  assert.ok(!(await control(page, 'Button3').isEnabled()));

  await type(page, 'Edit3', 'abc');
  await click(page, 'Form1/Button1');
  assert.deepEqual(await answerMessage(page),
                   {caption: 'ケルナモ', text: "'abc' は浮動小数点数ではありません"});

  await type(page, 'Edit3', '');
  await click(page, 'Form1/Button1');
  assert.deepEqual(await answerMessage(page),
                   {caption: ' エラー <パラメータの欠落>', text: 'パラメータの入力が未完成です。'});
  assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
  assert.deepEqual(errors, []);
});

test('help topics, the surprise, the About box and the history window', async () => {
  const {page, errors} = await openPage();
  const items = control(page, 'ListBox1').locator('.item');
  const starts = ['　このプログラムは', '１．メニュー項目の中の', '本プログラムでは', '太い実線は'];
  for (let topic = 0; topic < 4; ++topic) {
    await items.nth(topic).click();
    assert.ok(await shown(page, 'Memo2'));
    assert.ok((await text(page, 'Memo2')).includes(starts[topic]), `topic ${topic}`);
    // The topic memo covers the list; "( O K )" uncovers it.
    await control(page, 'ListBox2').locator('.item').click();
  }
  await items.nth(4).click();
  assert.ok((await text(page, 'Memo2')).length > 0);
  await control(page, 'ListBox2').locator('.item').click();
  assert.ok(!(await shown(page, 'Memo2')));

  await choose(page, 'Help1', 'N3');
  assert.ok(await shown(page, 'AboutBox'));
  assert.equal(await text(page, 'AboutBox/Label4'), 'Version 1.0');
  await click(page, 'OKButton');
  assert.ok(!(await shown(page, 'AboutBox')));

  await choose(page, 'Help1', 'P1');
  assert.ok(await shown(page, 'Form2'));
  const memo = control(page, 'Form2/Memo1');
  await memo.click();
  await memo.press('Control+End');
  await page.keyboard.type(' メモ');
  await click(page, 'Form2/Button1');
  assert.ok(!(await shown(page, 'Form2')));
  await choose(page, 'Help1', 'P1');
  assert.ok((await text(page, 'Form2/Memo1')).endsWith('ｐｎ 接合の解析部分完成。 メモ'));
  assert.deepEqual(errors, []);
});

test('the typical road by keyboard alone', async () => {
  const {page, errors} = await openPage();
  const focused = () => page.evaluate(() => document.activeElement?.id);
  const tabTo = async (id) => {
    for (let i = 0; i < 30 && (await focused()) !== id; ++i) await page.keyboard.press('Tab');
    assert.equal(await focused(), id);
  };
  // メニュー(M) → デフォルトパラメータ(E) → ｐｎ接合ダイオードの解析用(1)
  await page.keyboard.press('Alt+m');
  await page.keyboard.press('e');
  await page.keyboard.press('1');
  assert.equal(await text(page, 'Edit4'), '1e15');
  await tabTo('Button1');
  await page.keyboard.press('Enter');
  assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
  await tabTo('Button2');
  await page.keyboard.press('Space');
  assert.equal(await text(page, 'Button2'), '逆バイアス');
  await tabTo('Button3');
  await page.keyboard.press('Enter');
  assert.equal(await text(page, 'Form1/Label7'), '電圧印加中');
  await tabTo('ListBox2');
  await page.keyboard.press('Enter');
  assert.ok(!(await shown(page, 'Memo3')));
  assert.deepEqual(errors, []);
});

// The box's one button keeps Enter after a click on the box's text or beside the box.
test('Enter closes a message after a click anywhere', async () => {
  const {page, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await type(page, 'Edit3', 'abc');
  for (const where of ['MessageText', 'beside']) {
    await click(page, 'Form1/Button1');
    await control(page, 'MessageBox').waitFor({state: 'visible'});
    if (where === 'beside') await page.mouse.click(3, 3);
    else await click(page, where);
    await page.keyboard.press('Enter');
    assert.ok(!(await shown(page, 'MessageBox')), where);
  }
  assert.deepEqual(errors, []);
});

test('a pasted line break keeps only the first line', async () => {
  const {page, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  const edit = control(page, 'Edit6');
  await edit.focus();
  await edit.press('Control+A');
  await edit.evaluate((el) => {
    const data = new DataTransfer();
    data.setData('text/plain', '0.2\nrest');
    el.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
  });
  assert.equal(await text(page, 'Edit6'), '0.2');
  assert.deepEqual(errors, []);
});

// Every text whole in the page too, measured as the browser lays it out: report lines on one
// line each and all within the report memo, results within their edits, help topics within
// their memo with each numbered step starting a line.
test('every text fits its control in the browser', async () => {
  const {page, errors} = await openPage();
  const fits = (id) => page.evaluate((name) => {
    const el = document.querySelector(`[id="Form1"] [id="${name}"]`);
    const lines = [...el.querySelectorAll('.line')];
    return {
      width: el.scrollWidth <= el.clientWidth,
      height: el.scrollHeight <= el.clientHeight,
      oneLine: lines.every((line) => line.getClientRects().length <= 1 && line.offsetHeight <= 12),
      lines: lines.map((line) => line.textContent),
    };
  }, id);
  const resultsFit = () => page.evaluate(() => ['Edit7', 'Edit8', 'Edit10', 'Edit11'].every((name) => {
    const el = document.getElementById(name);
    return el.scrollWidth <= el.clientWidth;
  }));
  await choose(page, 'N1', 'N11', 'N21');
  for (const [nd, volts] of [['1e15', '0.1'], ['1e15', '0.01'], ['1e30', '1e-9'], ['1e14', '0.1']]) {
    await type(page, 'Edit4', nd);
    await type(page, 'Edit5', nd === '1e15' ? '1e18' : nd);
    await type(page, 'Edit6', volts);
    await click(page, 'Form1/Button1');
    assert.ok(await resultsFit(), `${nd} equilibrium`);
    await click(page, 'Button3');
    assert.ok(await resultsFit(), `${nd} ${volts}`);
    const report = await fits('Memo3');
    assert.ok(report.width && report.height && report.oneLine, `${nd} ${volts}: ${JSON.stringify(report)}`);
  }
  await control(page, 'ListBox2').locator('.item').click();
  const items = control(page, 'ListBox1').locator('.item');
  for (let topic = 0; topic < 4; ++topic) {
    await items.nth(topic).click();
    const memo = await fits('Memo2');
    assert.ok(memo.width && memo.height, `topic ${topic}`);
    if (topic === 1) {
      for (const step of ['１．', '２．', '３．', '４．', '５．'])
        assert.equal(memo.lines.filter((line) => line.startsWith(step)).length, 1, step);
    }
    await control(page, 'ListBox2').locator('.item').click();
  }
  assert.deepEqual(errors, []);
});

// On a tablet: a tap is a click, on the menu, the buttons and the lists alike.
test('touch works like a click', async () => {
  const {page, context, errors} = await openPage({touch: true});
  const tap = (id) => control(page, id).tap();
  for (const id of ['N1', 'N11', 'N21', 'Form1/Button1']) await tap(id);
  assert.equal(await text(page, 'Form1/Label7'), '熱平衡状態');
  await tap('Button3');
  assert.ok(await shown(page, 'Memo3'));
  await control(page, 'ListBox2').locator('.item').tap();
  assert.ok(!(await shown(page, 'Memo3')));
  await control(page, 'ListBox1').locator('.item').nth(2).tap();
  assert.ok((await text(page, 'Memo2')).includes('本プログラムでは'));
  assert.deepEqual(errors, []);
  await context.close();
});

// The window of the working and the plots shows its pages and hands their files to the
// browser's download.
test('the working and the plots, with their downloads', async () => {
  const {page, context, errors} = await openPage();
  await choose(page, 'V1', 'G1');
  assert.ok(await shown(page, 'Form3'));
  assert.match(await text(page, 'Form3/Label1'), /^まだ計算されていません。/);
  await click(page, 'Form3/CloseButton');
  await choose(page, 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  await choose(page, 'V1', 'G1');
  assert.ok((await text(page, 'Form3/Memo1')).length > 0);
  // The working is a table: every "=" of its rows starts at the same place.
  const starts = await control(page, 'Form3/Memo1').evaluate((memo) =>
    [...memo.querySelectorAll('.line.row')].map((row) => Math.round(row.children[1].getBoundingClientRect().left)));
  assert.ok(starts.length > 20, `${starts.length} rows`);
  assert.equal(new Set(starts).size, 1, `the "=" column starts at ${[...new Set(starts)]}`);
  await click(page, 'Form3/CopyButton');
  assert.match(await text(page, 'Form3/Label2'), /^コピーしました/);
  for (const [button, title] of [['PageButton2', 'C–V 特性'], ['PageButton3', '1/C²–V 特性'],
                                 ['PageButton4', '空乏層内の電荷・電界・電位']]) {
    await click(page, `Form3/${button}`);
    assert.ok((await control(page, 'Form3/Svg1').innerHTML()).includes(title), title);
  }
  await click(page, 'Form3/PageButton2');
  // Named after the analysis, the page and the voltage of the press shown (V0 at equilibrium).
  const saved = {};
  for (const [button, name] of [['SaveCsvButton', 'pn-c-v-V0.csv'], ['SaveSvgButton', 'pn-c-v-V0.svg'],
                                ['SavePngButton', 'pn-c-v-V0.png'], ['DiagramPngButton', 'pn-band-V0.png'],
                                ['DiagramSvgButton', 'pn-band-V0.svg']]) {
    const [file] = await Promise.all([page.waitForEvent('download'), click(page, `Form3/${button}`)]);
    assert.equal(file.suggestedFilename(), name);
    saved[button] = await readFile(await file.path());
    assert.equal(await text(page, 'Form3/Label2'), `${name} を保存しました`);
  }
  // The page's PNG at the size the plot is shown, or twice it with the box checked.
  const pngSize = async () => {
    const [file] = await Promise.all([page.waitForEvent('download'), click(page, 'Form3/SavePngButton')]);
    const bytes = await readFile(await file.path());
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];  // IHDR's width and height
  };
  const plot = await control(page, 'Form3/Svg1').evaluate((el) => [el.clientWidth, el.clientHeight]);
  assert.deepEqual(await pngSize(), plot);
  await click(page, 'Form3/DoublePngCheckBox');
  assert.ok(await control(page, 'Form3/DoublePngCheckBox').locator('input').isChecked());
  assert.deepEqual(await pngSize(), plot.map((n) => 2 * n));
  await click(page, 'Form3/DoublePngCheckBox');
  assert.ok(!(await control(page, 'Form3/DoublePngCheckBox').locator('input').isChecked()));
  // Every caption of the window on one line within its control, on the working page too.
  for (const pageButton of ['PageButton2', 'PageButton1']) {
    await click(page, `Form3/${pageButton}`);
    const captions = await page.evaluate(() =>
      [...document.querySelectorAll('[id="Form3"] button.control, [id="Form3"] .check')]
        .filter((el) => !el.hidden)
        .map((el) => {
          const range = document.createRange();
          range.selectNodeContents(el.querySelector('span') ?? el);
          const rects = [...range.getClientRects()].filter((r) => r.width > 0);
          const box = el.getBoundingClientRect();
          const text = range.getBoundingClientRect();
          return {
            name: el.id,
            fits: new Set(rects.map((r) => Math.round(r.top))).size === 1 && text.left >= box.left - 0.5 &&
              text.right <= box.right + 0.5 && text.bottom <= box.bottom + 0.5,
          };
        }));
    assert.ok(captions.length >= 10, pageButton);
    assert.deepEqual(captions.filter((c) => !c.fits), [], pageButton);
  }
  // The band diagram as the drawing area shows it: a PNG of its size, and an SVG with its texts.
  const png = saved.DiagramPngButton;
  assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [481, 505]);
  assert.match(saved.DiagramSvgButton.toString('utf8'), /<text [^>]*>熱平衡状態<\/text>/);
  assert.deepEqual(errors, []);
  await context.close();
});

// The lab window: opened on the last press, it answers each step of the voltage slider at
// once, on the I–V page too, and its Vbi goes into the main window's Vd entry as if typed.
test('the lab follows its slider and hands Vbi to the main window', async () => {
  const {page, context, errors} = await openPage();
  await choose(page, 'N1', 'N11', 'N21');
  await click(page, 'Form1/Button1');
  await choose(page, 'V1', 'L1');
  assert.ok(await shown(page, 'Form4'));
  const vbi = (await text(page, 'Form4/Memo1')).match(/Vbi = ([0-9.]+) V/);
  assert.ok(vbi, await text(page, 'Form4/Memo1'));
  assert.ok(!(await control(page, 'Form4/Svg1').innerHTML()).includes('#ff0000'));
  // A step of the slider, as a drag reports it: the entry, the numbers and the red curves follow.
  await control(page, 'Form4/VoltageBar').locator('input').evaluate((el) => {
    el.value = '-200';
    el.dispatchEvent(new Event('input', {bubbles: true}));
  });
  assert.equal(await text(page, 'Form4/VoltageEdit'), '-2');
  assert.match(await text(page, 'Form4/Memo1'), /V = -2 V の厳密解/);
  assert.ok((await control(page, 'Form4/Svg1').innerHTML()).includes('#ff0000'));
  // The I–V page: the marker follows the slider into the forward bias, step by step.
  await page.evaluate(() => document.querySelector('[id="Form4"] [id="PageButton5"]').click());
  for (const [position, shown] of [['50', '0.5 V'], ['60', '0.6 V']]) {
    await control(page, 'Form4/VoltageBar').locator('input').evaluate((el, p) => {
      el.value = p;
      el.dispatchEvent(new Event('input', {bubbles: true}));
    }, position);
    assert.ok((await control(page, 'Form4/Svg1').innerHTML()).includes(`● V = ${shown} で J = `), shown);
    assert.match(await text(page, 'Form4/Memo1'), new RegExp(`V = ${shown} の電流`));
  }
  await page.evaluate(() => document.querySelector('[id="Form4"] [id="VbiButton"]').click());
  assert.equal(await text(page, 'Form1/Edit3'), vbi[1]);
  assert.deepEqual(errors, []);
  await context.close();
});
