// Figures of the browser build, measured in Debian's headless Chromium
// against the simulated adapter (not a test: it prints what it measured).
//
//   node bench/web/measure_pages.mjs PAGES_DIR [runs]
//
// Per program: the wasm and its glue, raw and gzip -9; the time from the
// page's navigation until the program can start; from the click on "try it
// without the box" until taconfig's main window holds the adapter's values;
// the page's waits on the way (each a suspension of the wasm); taupdate's
// whole transfer. With TASIM (a build machine's tasim) set, the same through
// the Web Serial stand-in and its bridge to tasim (tests/web/), and the page's
// main thread while a silent adapter is probed at every speed.
//
//   TASIM=build/default/sim/tasim node bench/web/measure_pages.mjs PAGES_DIR [runs]
import { existsSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');
const { servePages } = await import('../../tests/web/serve_pages.mjs');
const { startBridge, startTasim } = await import('../../tests/web/serial_bridge.mjs');

const pagesDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
if (!pagesDir) {
  console.error('usage: node bench/web/measure_pages.mjs PAGES_DIR [runs]');
  process.exit(2);
}

for (const file of ['taconfig.wasm', 'taconfig.js', 'taupdate.wasm', 'taupdate.js', 'web_page.js',
                    'web_serial.js']) {
  if (!existsSync(join(pagesDir, file))) continue;
  const bytes = readFileSync(join(pagesDir, file));
  const gzipped = gzipSync(bytes, { level: 9 }).length;
  console.log(`${file.padEnd(14)} ${String(bytes.length).padStart(7)} B, gzip -9 ${String(gzipped).padStart(6)} B`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await servePages(pagesDir);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });

// Counts the page's waits and the time spent inside the wasm between them.
const countWaits = () => {
  const wait = taPage.wait;
  window.taWaits = 0;
  taPage.wait = (ms, wake) => {
    ++window.taWaits;
    return wait(ms, wake);
  };
};

const ready = [];
const filled = [];
const waits = [];
for (let run = 0; run < runs; ++run) {
  const context = await browser.newContext({ locale: 'ja-JP' });
  const page = await context.newPage();
  await page.goto(`${server.url}/taconfig.html`);
  await page.locator('#simulated:enabled').waitFor();
  ready.push(await page.evaluate(() => performance.now()));
  await page.evaluate(countWaits);
  await page.locator('#simulated').click();
  await page.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
  filled.push(await page.evaluate(() => performance.now() - window.taClickedAt));
  waits.push(await page.evaluate(() => window.taWaits));
  await context.close();
}
console.log(`taconfig: ready ${median(ready).toFixed(0)} ms after navigation; ` +
            `main window filled ${median(filled).toFixed(0)} ms after the click ` +
            `(median of ${runs}; ${median(waits)} waits)`);

{
  const context = await browser.newContext({ locale: 'ja-JP' });
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await devtools.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  await page.goto(`${server.url}/taupdate.html`);
  await page.evaluate(countWaits);
  await page.locator('#simulated:enabled').click();
  await page.locator('.ta-window[aria-label=taupdate]').getByRole('button', { name: 'OK' }).click();
  const confirmation = page.locator('.ta-window:not([inert]) .ta-box', { hasText: '本当に実行' });
  await confirmation.waitFor({ timeout: 20000 });
  const started = Date.now();
  const busyBefore = await busy();
  const waitsBefore = await page.evaluate(() => window.taWaits);
  await confirmation.getByRole('button', { name: 'OK' }).click();
  await page.locator('.ta-box', { hasText: '正常に終了しました' }).waitFor({ timeout: 120000 });
  const seconds = (Date.now() - started) / 1000;
  const busySeconds = (await busy()) - busyBefore;
  const transferWaits = (await page.evaluate(() => window.taWaits)) - waitsBefore;
  console.log(`taupdate: the transfer ${seconds.toFixed(1)} s; the page's main thread busy ` +
              `${(busySeconds * 1000).toFixed(0)} ms of it (${(100 * busySeconds / seconds).toFixed(2)} %), ` +
              `${transferWaits} waits`);
  await context.close();
}

if (process.env.TASIM) {
  const standIn = readFileSync(new URL('../../tests/web/serial_stand_in.js', import.meta.url), 'utf8');
  const bridge = await startBridge();
  // A page on the stand-in's port `id`, plugged to a tasim started with `args`.
  const bridged = async (program, id, args) => {
    const adapter = await startTasim(process.env.TASIM, args);
    bridge.plug(id, adapter.link);
    const context = await browser.newContext({ locale: 'ja-JP' });
    const page = await context.newPage();
    const config = { bridge: bridge.url, ports: [{ id, usbVendorId: 0x0403, usbProductId: 0x6001 }], pick: id };
    await page.addInitScript({ content: `${standIn}\ninstallSerialStandIn(${JSON.stringify(config)});` });
    await page.goto(`${server.url}/${program}.html`);
    await page.locator('#connect:enabled').waitFor();
    await page.evaluate(countWaits);
    const devtools = await context.newCDPSession(page);
    await devtools.send('Performance.enable');
    const busy = async () => (await devtools.send('Performance.getMetrics')).metrics
      .find((metric) => metric.name === 'TaskDuration').value;
    return { page, busy, done: async () => { await context.close(); await adapter.stop(); } };
  };

  const serialFilled = [];
  for (let run = 0; run < runs; ++run) {
    const { page, done } = await bridged('taconfig', `c${run}`, []);
    await page.locator('#connect').click();
    await page.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
    serialFilled.push(await page.evaluate(() => performance.now() - window.taClickedAt));
    await done();
  }
  console.log(`taconfig over Web Serial (stand-in, bridge, tasim): main window filled ` +
              `${median(serialFilled).toFixed(0)} ms after the click (median of ${runs})`);

  {
    const { page, busy, done } = await bridged('taupdate', 'u', ['--pace']);
    await page.locator('#connect').click();
    await page.locator('.ta-window[aria-label=taupdate]').getByRole('button', { name: 'OK' }).click();
    const confirmation = page.locator('.ta-window:not([inert]) .ta-box', { hasText: '本当に実行' });
    await confirmation.waitFor({ timeout: 20000 });
    const started = Date.now();
    const busyBefore = await busy();
    await confirmation.getByRole('button', { name: 'OK' }).click();
    await page.locator('.ta-box', { hasText: '正常に終了しました' }).waitFor({ timeout: 120000 });
    const seconds = (Date.now() - started) / 1000;
    const busySeconds = (await busy()) - busyBefore;
    console.log(`taupdate over Web Serial: the transfer ${seconds.toFixed(1)} s; the page's main thread ` +
                `busy ${(busySeconds * 1000).toFixed(0)} ms of it (${(100 * busySeconds / seconds).toFixed(2)} %)`);
    await done();
  }

  {
    const { page, busy, done } = await bridged('taupdate', 's', ['--fault', 'silent']);
    await page.locator('#connect').click();
    const started = Date.now();
    const busyBefore = await busy();
    const waitsBefore = await page.evaluate(() => window.taWaits);
    await page.locator('.ta-window[aria-label=taupdate]').getByRole('button', { name: 'OK' }).click();
    await page.locator('.ta-box', { hasText: 'オープンできません' }).waitFor({ timeout: 60000 });
    const seconds = (Date.now() - started) / 1000;
    const busySeconds = (await busy()) - busyBefore;
    const waits = (await page.evaluate(() => window.taWaits)) - waitsBefore;
    console.log(`a silent adapter over Web Serial: the port message after ${seconds.toFixed(1)} s ` +
                `(six speeds); the main thread busy ${(busySeconds * 1000).toFixed(0)} ms ` +
                `(${(100 * busySeconds / seconds).toFixed(2)} %), ${waits} waits`);
    await done();
  }
  await bridge.close();
}

await browser.close();
await server.close();
