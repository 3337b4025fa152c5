// Both programs' pages in Debian's headless Chromium against the adapter
// simulated in the page ("try it without the box"): taconfig's main window
// filled with the simulated adapter's values, its help in a new tab, the
// English windows, and taupdate's whole transfer to its outcome; and the
// host's contract suite on the real page.
//
//   PAGES_DIR=build/web/pages CONTRACT_DIR=build/web/tests/web/contract \
//   node --test tests/web/simulated_pages.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { chromium } from 'playwright-core';

import { servePages } from './serve_pages.mjs';

const pagesDir = process.env.PAGES_DIR;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const contractDir = process.env.CONTRACT_DIR;

let server;
let contractServer;
let browser;

before(async () => {
  assert.ok(pagesDir, 'PAGES_DIR names the built pages (build/web/pages)');
  server = await servePages(pagesDir);
  if (contractDir) contractServer = await servePages(contractDir);
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  await server?.close();
  await contractServer?.close();
});

// A page of `program` in a fresh context speaking `locale`, started on the simulated adapter.
async function openSimulated(program, locale) {
  const context = await browser.newContext({ locale, viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${server.url}/${program}.html`);
  await page.locator('#simulated:enabled').click();
  return { context, page, errors };
}

// The text of field `index` (in template order) of the window captioned `caption`.
function windowNamed(page, caption) {
  return page.locator(`.ta-window[aria-label="${caption}"]:not([inert])`);
}

test('taconfig: the main window fills with the simulated adapter, F1 opens the guide', async () => {
  const { context, page, errors } = await openSimulated('taconfig', 'ja-JP');
  const main = windowNamed(page, 'taconfig').filter({ hasText: '通信料金' });
  await main.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 15000 });
  const fields = await main.locator('.ta-field').allTextContents();
  // The adapter's factory values: charges, last numbers, the cause.
  for (const value of ['40', '12340', '0312345678', '0459876543', '0120444555', '#16 正常切断']) {
    assert.ok(fields.includes(value), `${value} among ${JSON.stringify(fields)}`);
  }
  // The Qt window's client size: 343×251 dialog units at 8×16 pixels a unit.
  const client = await main.locator('.ta-client').boundingBox();
  assert.deepEqual([client.width, client.height], [686, 502]);

  const guide = context.waitForEvent('page');
  await page.keyboard.press('F1');
  const tab = await guide;
  await tab.waitForLoadState();
  assert.match(decodeURIComponent(tab.url()), /taconfigﾍﾙﾌﾟ\.html$/);
  await tab.close();

  // Esc ends the main window; the store question's No ends the program.
  await page.keyboard.press('Escape');
  const question = page.locator('.ta-window:not([inert]) .ta-box');
  await question.waitFor();
  await question.getByRole('button', { name: 'いいえ' }).click();
  await page.waitForFunction(() => document.body.dataset.ended === 'ended');
  assert.deepEqual(errors, []);
  await context.close();
});

test('taconfig: English windows where the browser is not Japanese', async () => {
  const { context, page, errors } = await openSimulated('taconfig', 'en-US');
  const main = windowNamed(page, 'taconfig').filter({ hasText: 'Normal call clearing' });
  await main.waitFor({ timeout: 15000 });
  assert.ok(await main.getByRole('button', { name: 'Exit' }).count());
  assert.deepEqual(errors, []);
  await context.close();
});

test('taupdate: the whole transfer to the simulated adapter ends in its success message', async () => {
  const { context, page, errors } = await openSimulated('taupdate', 'ja-JP');
  const main = windowNamed(page, 'taupdate');
  await main.getByRole('button', { name: 'OK' }).click();
  const confirmation = page.locator('.ta-window:not([inert]) .ta-box', { hasText: '本当に実行' });
  await confirmation.waitFor({ timeout: 15000 });
  const started = Date.now();
  await confirmation.getByRole('button', { name: 'OK' }).click();
  const outcome = page.locator('.ta-window:not([inert]) .ta-box', { hasText: '正常に終了しました' });
  await outcome.waitFor({ timeout: 90000 });
  const seconds = (Date.now() - started) / 1000;
  console.log(`taupdate's transfer: ${seconds.toFixed(1)} s`);
  await outcome.getByRole('button', { name: 'OK' }).click();
  await page.waitForFunction(() => document.body.dataset.ended === 'ended');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a second tab of a program says it is open in another tab', async () => {
  const first = await openSimulated('taupdate', 'en-US');
  await windowNamed(first.page, 'taupdate').waitFor();
  const second = await first.context.newPage();
  await second.goto(`${server.url}/taupdate.html`);
  await second.locator('#simulated:enabled').click();
  await second.waitForFunction(() => document.body.dataset.ended === 'elsewhere');
  assert.match(await second.locator('#status').textContent(), /already open in another tab/);
  await first.context.close();
});

test("the host's contract suite on the real page", { skip: !contractDir && 'CONTRACT_DIR unset' }, async () => {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  const output = [];
  page.on('console', (message) => output.push(message.text()));
  page.on('pageerror', (error) => output.push(`page error: ${error.message}`));
  await page.goto(`${contractServer.url}/host_contract.html`);
  await page.waitForFunction(() => window.taContractResult !== undefined, null, { timeout: 60000 });
  const result = await page.evaluate(() => window.taContractResult);
  assert.equal(result, 0, output.join('\n'));
  assert.match(output.join('\n'), /\[  PASSED  \] 10 tests/);
  await context.close();
});
