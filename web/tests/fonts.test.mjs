// Every character the program can show has a glyph in the face the page takes it from, and
// the symbol face draws Greek at the window face's size: 「比誘電率 εr」, 「2εrε0/q」, and exponents
// large enough to read.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {after, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {closeBrowser, openPage} from './harness.mjs';

after(closeBrowser);

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.join(here, '..', '..');
const site = process.env.KERUNAMO_SITE ?? path.join(top, 'build-web', 'site');

test('the shipped faces hold every character of the sources', () => {
  // The same collection the build cuts the faces to, checked against the faces it shipped.
  const out = execFileSync('/usr/bin/python3', ['scripts/web-fonts.py', 'check', site], {cwd: top, encoding: 'utf8'});
  assert.match(out, /each with a glyph/);
});

test('Greek and superscripts are drawn at the size of the letters around them', async () => {
  const {page, errors} = await openPage();
  const sizes = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('2d');
    g.font = '12px "KerunamoGothic"';
    const measure = (t) => {
      const m = g.measureText(t);
      return {width: m.width, ascent: m.actualBoundingBoxAscent, descent: m.actualBoundingBoxDescent};
    };
    return {e: measure('e'), epsilon: measure('ε'), rho: measure('ρ'), phi: measure('φ'), up: measure('⁻³'),
            line: measure('2εrε0/q'), ascii: measure('2ere0/q')};
  });
  // Mona's own Greek is a letter of half that height centred in a full-width cell.
  for (const name of ['epsilon', 'rho', 'phi']) {
    assert.ok(sizes[name].width < 9, `${name}: ${JSON.stringify(sizes)}`);
    assert.ok(sizes[name].ascent >= 0.9 * sizes.e.ascent, `${name}: ${JSON.stringify(sizes)}`);
  }
  assert.ok(Math.abs(sizes.line.width - sizes.ascii.width) < 3, JSON.stringify(sizes));
  // Exponents come from the symbol face, not Mona's full-width cells (24 pixels for two), and
  // are large enough to tell 10⁻⁸ from 10⁻⁹: 6 pixels of ink in a 12-pixel line (their own
  // superscript size leaves 4, where 8 and 9 are one blot).
  assert.ok(sizes.up.width > 0 && sizes.up.width < 18, JSON.stringify(sizes));
  assert.ok(sizes.up.ascent + sizes.up.descent >= 6, JSON.stringify(sizes));
  // The canvas measures in the loaded face only: the face must be in the page's fonts.
  assert.ok(await page.evaluate(() => document.fonts.check('12px "KerunamoGothic"', 'ε⁻')));
  assert.deepEqual(errors, []);
});
