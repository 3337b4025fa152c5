// Both programs' pages in Debian's headless Chromium talking to tasim through
// the stand-in for Web Serial (serial_stand_in.js) and the bridge
// (serial_bridge.mjs), which opens tasim's pseudo-terminal at each speed the
// page asks for: taconfig's start-up and main-window lines as on Linux, the
// store question's Yes, the port remembered and, once gone, chosen again;
// taupdate's whole transfer, a silent adapter, a port pulled mid-transfer,
// the tab closed mid-transfer; and the page of a browser without Web Serial.
//
//   SITE_DIR=build/web/site TASIM=build/default/sim/tasim \
//   FIRMWARE_IMAGE=build/web/firmware/firmware_image.bin node --test tests/web/serial_pages.test.mjs
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { servePages } from './serve_pages.mjs';
import { startBridge, startTasim } from './serial_bridge.mjs';

const siteDir = process.env.SITE_DIR;
const tasimPath = process.env.TASIM;
const imagePath = process.env.FIRMWARE_IMAGE;
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const standIn = readFileSync(new URL('./serial_stand_in.js', import.meta.url), 'utf8');

// What taconfig sends from its start to its main window filled (tests/programs/taconfig_e2e_test.cpp).
const kStartUpLines = 'ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n';
const kPortMessage = 'COMポート1がオープンできません。';
// The USB ids of the stand-in's ports: an FTDI converter, and port b a Prolific one.
const kFtdi = { usbVendorId: 0x0403, usbProductId: 0x6001 };
const kIds = { b: { usbVendorId: 0x067b, usbProductId: 0x2303 } };

let server;
let bridge;
let browser;
const adapters = [];

before(async () => {
  assert.ok(siteDir && tasimPath && imagePath, 'SITE_DIR, TASIM and FIRMWARE_IMAGE are set');
  server = await servePages(siteDir);
  bridge = await startBridge();
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  await bridge?.close();
  await server?.close();
  await Promise.all(adapters.map((adapter) => adapter.stop()));
});

// A tasim plugged in as the stand-in's port `id`, with `args`; its log of lines heard.
async function plugAdapter(id, args = []) {
  const adapter = await startTasim(tasimPath, args);
  adapters.push(adapter);
  bridge.plug(id, adapter.link);
  return adapter;
}

// A page of `program` in `context` whose navigator.serial is the stand-in:
// `ports` plugged in, `pick` the one the user picks in the chooser.
async function openPage(context, program, { ports = [], pick = null } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const config = { bridge: bridge.url, ports: ports.map((id) => ({ id, ...(kIds[id] || kFtdi) })), pick };
  await page.addInitScript({ content: `${standIn}\ninstallSerialStandIn(${JSON.stringify(config)});` });
  await page.goto(`${server.url}/${program}.html`);
  await page.locator('#connect:enabled').waitFor();
  return { page, errors };
}

const box = (page, text) => page.locator('.ta-window:not([inert]) .ta-box', { hasText: text });
const mainWindow = (page, caption) => page.locator(`.ta-window[aria-label="${caption}"]:not([inert])`);
const heard = (adapter) => {
  const log = join(adapter.folder, 'lines.log');
  return existsSync(log) ? readFileSync(log, 'utf8') : '';
};
async function until(condition, what, limitMs = 10000) {
  const deadline = Date.now() + limitMs;
  while (!(await condition())) {
    assert.ok(Date.now() < deadline, `timed out: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Starts taupdate's transfer on the stand-in's port `id` and waits until it is under way.
async function transferUnderWay(context, id) {
  const opened = await openPage(context, 'taupdate', { ports: [id], pick: id });
  await opened.page.locator('#connect').click();
  await mainWindow(opened.page, 'taupdate').getByRole('button', { name: 'OK' }).click();
  const confirmation = box(opened.page, '本当に実行');
  await confirmation.waitFor({ timeout: 20000 });
  await confirmation.getByRole('button', { name: 'OK' }).click();
  await opened.page.locator('.ta-progress-bar').waitFor();
  await until(() => opened.page.evaluate(() => parseFloat(document.querySelector('.ta-progress-bar').style.width) > 5),
              'the bar moved');
  return opened;
}

// The tests use ports of their own, so they run side by side in one browser.
describe('the pages on Web Serial', { concurrency: true }, () => {
  test('taconfig: start-up and main window as on Linux, Yes stores, the port remembered and chosen again once gone', async () => {
    const a = await plugAdapter('a', ['--log', '@lines.log']);
    const context = await browser.newContext({ locale: 'ja-JP' });

    // First visit: the start button opens the chooser.
    const first = await openPage(context, 'taconfig', { ports: ['a'], pick: 'a' });
    await first.page.locator('#connect').click();
    const main = mainWindow(first.page, 'taconfig').filter({ hasText: '通信料金' });
    await main.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    assert.equal(heard(a), kStartUpLines);
    const opens = await first.page.evaluate(() => window.taStandIn.opens);
    assert.deepEqual(opens.at(-1), { port: 'a', baudRate: 230400, bufferSize: 128, flowControl: 'hardware' });
    assert.equal(await first.page.evaluate(() => window.taStandIn.requests), 1);
    // Esc, then Yes to the store question: AT$S.
    await first.page.keyboard.press('Escape');
    await box(first.page, '不揮発').getByRole('button', { name: 'はい' }).click();
    await first.page.waitForFunction(() => document.body.dataset.ended === 'ended');
    await until(() => heard(a).endsWith('AT$S\n'), 'AT$S heard');
    assert.equal(heard(a), kStartUpLines + 'AT$S\n');
    assert.deepEqual(first.errors, []);
    await first.page.close();
    await until(() => bridge.liveRelays('a') === 0, 'the port closed');

    // The next visit uses the remembered port without asking.
    const second = await openPage(context, 'taconfig', { ports: ['a'], pick: null });
    await second.page.locator('#connect').click();
    await mainWindow(second.page, 'taconfig').locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    assert.equal(await second.page.evaluate(() => window.taStandIn.requests), 0);
    await second.page.close();
    await until(() => bridge.liveRelays('a') === 0, 'the port closed');

    // Gone: the port message, then the chooser in place of the COM1–COM9 choice.
    const b = await plugAdapter('b', ['--log', '@lines.log']);
    const third = await openPage(context, 'taconfig', { ports: ['b'], pick: 'b' });
    await third.page.locator('#connect').click();
    const message = box(third.page, kPortMessage);
    await message.waitFor({ timeout: 20000 });
    await message.getByRole('button', { name: 'OK' }).click();
    await mainWindow(third.page, 'taconfig').locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    assert.equal(await third.page.evaluate(() => window.taStandIn.requests), 1);
    assert.equal(heard(b), kStartUpLines);
    assert.deepEqual(third.errors, []);
    await third.page.close();
    await until(() => bridge.liveRelays('b') === 0, 'the port closed');

    // Gone again, and the message closed by Esc once the click's activation has
    // lapsed: the browser would refuse its chooser, so the page asks for a click first.
    const fourth = await openPage(context, 'taconfig', { ports: ['a'], pick: 'a' });
    await fourth.page.locator('#connect').click();
    const again = box(fourth.page, kPortMessage);
    await again.waitFor({ timeout: 20000 });
    await fourth.page.waitForTimeout(5500);
    await fourth.page.keyboard.press('Escape');
    await fourth.page.locator('.ta-chooser').getByRole('button', { name: 'ポートを選ぶ…' }).click();
    await mainWindow(fourth.page, 'taconfig').locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    assert.equal(heard(a), kStartUpLines + 'AT$S\n' + kStartUpLines + kStartUpLines);
    assert.deepEqual(fourth.errors, []);
    await context.close();
  });

  test('taconfig: a port pulled while the main window is up gives the no-answer message', async () => {
    await plugAdapter('n');
    const context = await browser.newContext({ locale: 'ja-JP' });
    const { page, errors } = await openPage(context, 'taconfig', { ports: ['n'], pick: 'n' });
    await page.locator('#connect').click();
    const main = mainWindow(page, 'taconfig').filter({ hasText: '通信料金' });
    await main.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    bridge.unplug('n');
    const pulled = Date.now();
    await main.getByRole('button', { name: '詳細設定' }).click();
    await box(page, '応答がありません').waitFor({ timeout: 15000 });
    assert.ok(Date.now() - pulled < 3000, `${Date.now() - pulled} ms after the pull`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('taupdate: the whole transfer reaches tasim as the embedded image', async () => {
    const a = await plugAdapter('u', ['--pace', '--image', '@image.bin']);
    const context = await browser.newContext({ locale: 'ja-JP' });
    const { page, errors } = await openPage(context, 'taupdate', { ports: ['u'], pick: 'u' });
    await page.locator('#connect').click();
    await mainWindow(page, 'taupdate').getByRole('button', { name: 'OK' }).click();
    const confirmation = box(page, '本当に実行');
    await confirmation.waitFor({ timeout: 20000 });
    const started = Date.now();
    await confirmation.getByRole('button', { name: 'OK' }).click();
    const outcome = box(page, '正常に終了しました');
    await outcome.waitFor({ timeout: 90000 });
    console.log(`taupdate's transfer over the bridge: ${((Date.now() - started) / 1000).toFixed(1)} s`);
    assert.ok(readFileSync(join(a.folder, 'image.bin')).equals(readFileSync(imagePath)), 'the image tasim received');
    await outcome.getByRole('button', { name: 'OK' }).click();
    await page.waitForFunction(() => document.body.dataset.ended === 'ended');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('taupdate: a silent adapter gives the port message; another port chosen is used next', async () => {
    await plugAdapter('s', ['--fault', 'silent']);
    await plugAdapter('g');
    const context = await browser.newContext({ locale: 'ja-JP' });
    const { page, errors } = await openPage(context, 'taupdate', { ports: ['s', 'g'], pick: 's' });
    await page.locator('#connect').click();
    const main = mainWindow(page, 'taupdate');
    const started = Date.now();
    await main.getByRole('button', { name: 'OK' }).click();
    const message = box(page, kPortMessage);
    await message.waitFor({ timeout: 30000 });
    // Six speeds, each a second and a bit for the identification: as on Linux.
    assert.ok(Date.now() - started < 14000, `${Date.now() - started} ms`);
    await message.getByRole('button', { name: 'OK' }).click();
    // The window stays for another try; the page's button picks another port for it.
    await page.evaluate(() => { window.taStandIn.pick = 'g'; });
    await page.locator('#other-port').click();
    await page.locator('#status', { hasText: 'このポート' }).waitFor();
    await main.getByRole('button', { name: 'OK' }).click();
    const confirmation = box(page, '本当に実行');
    await confirmation.waitFor({ timeout: 20000 });
    await confirmation.getByRole('button', { name: 'キャンセル' }).click();
    await main.getByRole('button', { name: 'ｷｬﾝｾﾙ' }).click();
    await page.waitForFunction(() => document.body.dataset.ended === 'ended');
    assert.deepEqual(errors, []);
    await context.close();
    await until(() => bridge.liveRelays('s') + bridge.liveRelays('g') === 0, 'the ports closed');
  });

  test('taupdate: a port pulled mid-transfer gives the failure message at once', async () => {
    await plugAdapter('p', ['--pace']);
    const context = await browser.newContext({ locale: 'ja-JP' });
    const { page, errors } = await transferUnderWay(context, 'p');
    const pulled = Date.now();
    bridge.unplug('p');
    const outcome = box(page, 'バージョンアップに失敗しました');
    await outcome.waitFor({ timeout: 15000 });
    assert.ok(Date.now() - pulled < 3000, `${Date.now() - pulled} ms after the pull`);
    await outcome.getByRole('button', { name: 'OK' }).click();
    await page.waitForFunction(() => document.body.dataset.ended === 'ended');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('taupdate: the tab closed mid-transfer leaves no process behind', async () => {
    const a = await plugAdapter('c', ['--pace', '--image', '@image.bin']);
    const context = await browser.newContext({ locale: 'ja-JP' });
    const { page } = await transferUnderWay(context, 'c');
    assert.equal(bridge.liveRelays('c'), 1);
    await page.close({ runBeforeUnload: false });
    await until(() => bridge.liveRelays('c') === 0, 'the port closed with the tab', 5000);
    assert.ok(!existsSync(join(a.folder, 'image.bin')), 'no image completed');
    await context.close();
  });

  test('a browser without Web Serial says which browsers work, on the start page too; the simulated adapter stays where the wasm can run', async () => {
    const context = await browser.newContext({ locale: 'en-US' });
    const page = await context.newPage();
    await page.addInitScript(() => { delete Navigator.prototype.serial; });
    await page.goto(`${server.url}/taconfig.html`);
    await page.locator('#simulated:enabled').waitFor();
    assert.match(await page.locator('#serial-note').textContent(), /Chrome, Edge or Opera on a desktop computer/);
    assert.equal(await page.locator('#connect').isVisible(), false);
    // The start page says it too, in the browser's language.
    const start = await browser.newContext({ locale: 'ja-JP' });
    const startPage = await start.newPage();
    await startPage.addInitScript(() => { delete Navigator.prototype.serial; });
    await startPage.goto(`${server.url}/`);
    assert.match(await startPage.locator('#serial-note').textContent(), /Chrome、Edge または Opera/);
    assert.ok(await startPage.locator('#taconfig-simulated').isVisible());
    await start.close();
    // Nor the wasm's way to wait (JSPI), as in Firefox and Safari: no program at all, and the
    // sentence says which browsers run it instead of a page that stays loading.
    const bare = await context.newPage();
    await bare.addInitScript(() => {
      delete Navigator.prototype.serial;
      delete WebAssembly.Suspending;
    });
    await bare.goto(`${server.url}/taupdate.html`);
    await bare.waitForFunction(() => document.body.dataset.ended === 'unsupported');
    assert.match(await bare.locator('#serial-note').textContent(), /cannot run the program.*version 137 or later/);
    assert.equal(await bare.locator('#simulated').isVisible(), false);
    await context.close();
  });
});
