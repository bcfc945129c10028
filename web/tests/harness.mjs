// Drives the page in Debian's chromium. KERUNAMO_URL is where scripts/test-web.sh serves the
// built site. Every control is the element whose id is its name; two windows may both have a
// control of one name (Form1 and Form2 each have a Button1), so a control is named either
// alone ('Edit1') or with its window ('Form2/Button1'). A name that matches more than one
// element makes the helper fail rather than pick one.
import {chromium} from 'playwright-core';

export const pageUrl = process.env.KERUNAMO_URL ?? 'http://127.0.0.1:8080/';

let browser = null;

async function launch() {
  browser ??= await chromium.launch({
    executablePath: process.env.KERUNAMO_CHROMIUM ?? '/usr/bin/chromium',
    // --no-sandbox: the tests run as root, where chromium's sandbox refuses to start.
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  return browser;
}

function selector(id) {
  const [form, name] = id.includes('/') ? id.split('/') : [null, id];
  return form ? `[id="${form}"] [id="${name}"]` : `[id="${name}"]`;
}

// The element of a control, for what the helpers below do not cover.
export function control(page, id) {
  return page.locator(selector(id));
}

// Opens the page in a fresh context (no cache, no service worker, no storage from another
// test) and waits for the main window, which shows after the two-second splash.
// `errors` collects every console error and uncaught page error from then on.
// Options: url (default pageUrl), waitFor (element id, default 'Form1'; null to wait for none),
// touch (a touch screen, for tap()), device (more of playwright's context options: a phone's
// viewport, scale factor and isMobile; bypassCSP to inject a checker such as axe-core; locale,
// the browser's language, Japanese unless a test asks for another).
export async function openPage({url = pageUrl, waitFor = 'Form1', touch = false, device = {}} = {}) {
  const context = await (await launch()).newContext({
    locale: 'ja-JP', ...(touch ? {hasTouch: true, isMobile: false} : {}), ...device});
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const where = message.location()?.url;
    errors.push(`console: ${message.text()}${where ? ` (${where})` : ''}`);
  });
  page.on('pageerror', (error) => errors.push(`page: ${error.stack ?? error.message}`));
  await page.goto(url);
  if (waitFor) await control(page, waitFor).waitFor({state: 'visible'});
  return {page, context, errors};
}

// What a control shows: an edit's or memo's value, otherwise its rendered text.
export async function text(page, id) {
  return control(page, id).evaluate((el) =>
    el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement ? el.value : el.innerText);
}

export async function click(page, id) {
  await control(page, id).click();
}

// Replaces what an edit holds by typing, key by key, as a user would.
export async function type(page, id, value) {
  const edit = control(page, id);
  await edit.focus();
  await edit.press('Control+A');
  if (value === '') await edit.press('Delete');
  else await page.keyboard.type(value);
}

export async function closeBrowser() {
  if (browser) await browser.close();
  browser = null;
}
