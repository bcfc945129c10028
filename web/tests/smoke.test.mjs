import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {closeBrowser, openPage} from './harness.mjs';

after(closeBrowser);

test('the page opens on the main window without an error', async () => {
  const {page, errors} = await openPage();
  assert.equal(await page.locator('#Form1').isVisible(), true);
  assert.deepEqual(errors, []);
});
