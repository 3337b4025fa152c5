// Figures of the browser build, measured on its site in Debian's headless
// Chromium against the simulated adapter (not a test: it prints what it
// measured).
//
//   node bench/web/measure_pages.mjs SITE_DIR [runs]
//
// Sizes, gzip -9: per program its wasm and glue, the font, what a first visit
// loads (the start page and what it links; and every file of the site, which
// the service worker fetches then). Times: from the page's navigation until
// the program can start; from the click on "try it without the box" until
// taconfig's main window holds the adapter's values; the page's waits on the
// way (each a suspension of the wasm); the page's main thread over 10 s with
// taconfig's main window up and nothing happening; taupdate's whole transfer.
// With TASIM (a build machine's tasim) set, the same through the Web Serial
// stand-in and its bridge to tasim (tests/web/), and the page's main thread
// over 10 s of a silent adapter's probe and over its whole probe.
//
//   TASIM=build/release/sim/tasim node bench/web/measure_pages.mjs SITE_DIR [runs]
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');
const { servePages } = await import('../../tests/web/serve_pages.mjs');
const { startBridge, startTasim } = await import('../../tests/web/serial_bridge.mjs');

const siteDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
if (!siteDir) {
  console.error('usage: node bench/web/measure_pages.mjs SITE_DIR [runs]');
  process.exit(2);
}

const gzipped = (file) => gzipSync(readFileSync(join(siteDir, file)), { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
for (const file of readdirSync(siteDir).sort()) {
  const size = readFileSync(join(siteDir, file)).length;
  console.log(`${file.padEnd(26)} ${String(size).padStart(7)} B, gzip -9 ${String(gzipped(file)).padStart(6)} B`);
}
for (const program of ['taconfig', 'taupdate']) {
  console.log(`${program}: wasm + JavaScript ${kb(gzipped(`${program}.wasm`) + gzipped(`${program}.js`))} gzipped`);
}
console.log(`the font: ${kb(gzipped('ipapgothic-subset.woff2'))} (woff2; gzip adds nothing)`);
const everyFile = readdirSync(siteDir).reduce((sum, file) => sum + gzipped(file), 0);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await servePages(siteDir);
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

{
  // A first visit to the start page: what its own load fetches, and what the service worker
  // then fetches into its cache (every file of the site), each as gzip -9 would carry it.
  const context = await browser.newContext({ locale: 'ja-JP' });
  const page = await context.newPage();
  const fetched = new Set();
  // The page's own requests; the service worker's are its context's only.
  page.on('request', (request) => fetched.add(decodeURIComponent(new URL(request.url()).pathname)));
  await page.goto(`${server.url}/`);
  const ownLoad = [...fetched].filter((path) => path !== '/').map((path) => path.slice(1));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const onePage = ['index.html', ...ownLoad.filter((file) => file !== 'index.html')];
  const pageBytes = onePage.reduce((sum, file) => sum + gzipped(file), 0);
  // The worker fetches every file again, past the HTTP cache, so that a new version is whole.
  console.log(`first visit: ${kb(pageBytes + everyFile)} gzipped, the start page's own ` +
              `${kb(pageBytes)} (${onePage.join(', ')}) and the service worker's copy of every file ` +
              `${kb(everyFile)}`);
  await context.close();
}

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

// The page's main thread over `seconds` of the program waiting (CDP's TaskDuration).
async function busyOver(context, page, seconds) {
  const devtools = await context.newCDPSession(page);
  await devtools.send('Performance.enable');
  const busy = async () => (await devtools.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await busy();
  const waitsBefore = await page.evaluate(() => window.taWaits);
  await page.waitForTimeout(seconds * 1000);
  const busySeconds = (await busy()) - before;
  const waitsDuring = (await page.evaluate(() => window.taWaits)) - waitsBefore;
  return `${(busySeconds * 1000).toFixed(0)} ms busy in ${seconds} s ` +
         `(${(100 * busySeconds / seconds).toFixed(2)} %), ${waitsDuring} waits`;
}

{
  const context = await browser.newContext({ locale: 'ja-JP' });
  const page = await context.newPage();
  await page.goto(`${server.url}/taconfig.html`);
  await page.evaluate(countWaits);
  await page.locator('#simulated:enabled').click();
  await page.locator('.ta-field', { hasText: '12340' }).waitFor({ timeout: 20000 });
  console.log(`taconfig's main window up, nothing happening: ${await busyOver(context, page, 10)}`);
  await context.close();
}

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
    const { page, done } = await bridged('taupdate', 's10', ['--fault', 'silent']);
    await page.locator('#connect').click();
    await page.locator('.ta-window[aria-label=taupdate]').getByRole('button', { name: 'OK' }).click();
    console.log(`a silent adapter over Web Serial, 10 s of its probe: ` +
                `${await busyOver(page.context(), page, 10)}`);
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
