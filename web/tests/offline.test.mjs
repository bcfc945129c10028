import assert from 'node:assert/strict';
import {after, test} from 'node:test';

import {closeBrowser, control, openPage} from './harness.mjs';

after(closeBrowser);

test('once opened, the page opens again without a network', async () => {
  const {page, context} = await openPage();
  // The service worker has kept the site and serves this page.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await control(page, 'Form1').waitFor({state: 'visible'});
  assert.equal(await page.evaluate(() => navigator.onLine), false);
});
