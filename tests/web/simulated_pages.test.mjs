// Both programs' pages of the site in Debian's headless Chromium against the
// adapter simulated in the page ("try it without the box"): taconfig's main
// window filled with the simulated adapter's values, its help in a new tab,
// the English windows, and taupdate's whole transfer to its outcome; the site
// installable and offline after a first visit, every character the windows
// show in the site's font; and the host's contract suite on the real page.
//
//   SITE_DIR=build/web/site CONTRACT_DIR=build/web/tests/web/contract \
//   FONT_PYTHON=/usr/bin/python3 node --test tests/web/simulated_pages.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { servePages } from './serve_pages.mjs';

const siteDir = process.env.SITE_DIR;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const contractDir = process.env.CONTRACT_DIR;

let server;
let contractServer;
let browser;

before(async () => {
  assert.ok(siteDir, 'SITE_DIR names the built site (build/web/site)');
  server = await servePages(siteDir);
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

// A browser profile of its own (not a private window, where nothing is installed).
test('the site can be installed and works offline after the first visit: the start page, a program and its font', async () => {
  const host = await servePages(siteDir);
  const profile = mkdtempSync(join(tmpdir(), 'ta-site-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox'], locale: 'ja-JP',
    viewport: { width: 1000, height: 800 },
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${host.url}/`);
  // The service worker has put the whole site into its cache and taken the page over.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const cdp = await context.newCDPSession(page);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
  await host.close();
  await context.setOffline(true);

  await page.reload();
  assert.equal(await page.locator('#heading').textContent(), 'KORVIA X-7');
  await page.locator('#taconfig').click();
  await page.locator('#simulated:enabled').click();
  const main = windowNamed(page, 'taconfig').filter({ hasText: '通信料金' });
  await main.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 15000 });
  assert.ok(await page.evaluate(() => document.fonts.check('12px "TA IPAPGothic"')), 'the font, offline');
  assert.deepEqual(errors, []);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
});

// The characters the site's font holds (fontTools reads its cmap).
function fontCharacters() {
  const script = 'import sys\nfrom fontTools.ttLib import TTFont\n' +
      'sys.stdout.write("".join(map(chr, TTFont(sys.argv[1]).getBestCmap())))';
  const python = process.env.FONT_PYTHON || 'python3';
  return new Set(execFileSync(python, ['-c', script, join(siteDir, 'ipapgothic-subset.woff2')],
                              { encoding: 'utf8', env: { ...process.env, PYTHONIOENCODING: 'utf-8' } }));
}

// Every character of the page's text as shown, edits and lists included.
function shownText(page) {
  return page.evaluate(() => document.body.innerText +
      Array.from(document.querySelectorAll('input, option'), (e) => e.value ?? e.text).join(''));
}

// The template texts of the windows up (not the message boxes, which flow) that run out
// of their control's box.
function textsOutside(page) {
  return page.evaluate(() => {
    const outside = [];
    for (const frame of document.querySelectorAll('.ta-window:not([hidden])')) {
      for (const control of frame.querySelectorAll('.ta-client:not(.ta-box) > :not(select)')) {
        const box = control.getBoundingClientRect();
        const walker = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          const range = document.createRange();
          range.selectNodeContents(node);
          const text = range.getBoundingClientRect();
          if (node.textContent.trim() && (text.left < box.left - 0.5 || text.right > box.right + 0.5 ||
                                          text.bottom > box.bottom + 0.5)) {
            outside.push(`${frame.getAttribute('aria-label')}: ${node.textContent.trim()}`);
          }
        }
      }
    }
    return outside;
  });
}

test('every character the windows show is in the site\'s font, and every text inside its control', async () => {
  const shown = [];
  const outside = new Set();
  const activeWindow = (page) => page.locator('.ta-window:not([inert]):not([hidden])').last();
  const open = async (page, label) => {
    await activeWindow(page).getByRole('button', { name: label, exact: true }).click();
    await page.waitForTimeout(300);
    shown.push(await shownText(page));
    for (const text of await textsOutside(page)) outside.add(text);
  };

  for (const [locale, texts] of [
    ['ja-JP', { call: '発着信設定', book: '電話帳', cancel: 'キャンセル', detail: '詳細設定', about: 'バージョン情報', reset: '初期化', no: 'いいえ', exit: '終了', done: '12340' }],
    ['en-US', { call: 'Call Settings', book: 'Phone Book', cancel: 'Cancel', detail: 'Advanced', about: 'About', reset: 'Reset', no: 'No', exit: 'Exit', done: 'Normal call clearing' }],
  ]) {
    const { context, page } = await openSimulated('taconfig', locale);
    await windowNamed(page, 'taconfig').filter({ hasText: texts.done }).waitFor({ timeout: 15000 });
    shown.push(await shownText(page));
    for (const text of await textsOutside(page)) outside.add(text);
    await open(page, texts.call);
    await open(page, texts.book);
    await activeWindow(page).getByRole('button', { name: texts.cancel, exact: true }).click();
    await activeWindow(page).getByRole('button', { name: texts.cancel, exact: true }).click();
    await open(page, texts.detail);
    await activeWindow(page).getByRole('button', { name: texts.cancel, exact: true }).click();
    await open(page, texts.about);
    await activeWindow(page).getByRole('button', { name: 'OK', exact: true }).click();
    await open(page, texts.reset);
    await activeWindow(page).getByRole('button', { name: texts.cancel, exact: true }).click();
    await open(page, texts.exit);
    await activeWindow(page).getByRole('button', { name: texts.no, exact: true }).click();
    await page.waitForFunction(() => document.body.dataset.ended === 'ended');
    shown.push(await shownText(page));
    await context.close();
  }
  const { context, page } = await openSimulated('taupdate', 'ja-JP');
  await windowNamed(page, 'taupdate').waitFor();
  shown.push(await shownText(page));
  await open(page, 'OK');
  await context.close();

  const font = fontCharacters();
  const missing = [...new Set(shown.join(''))].filter((c) => !/\s/.test(c) && !font.has(c));
  assert.deepEqual(missing, [], `characters shown that the font lacks: ${missing.join(' ')}`);
  assert.deepEqual([...outside], [], 'texts that run out of their controls');
});
