// Figures of the browser build, measured in Debian's headless Chromium
// against the simulated adapter (not a test: it prints what it measured).
//
//   node bench/web/measure_pages.mjs PAGES_DIR [runs]
//
// Per program: the wasm and its glue, raw and gzip -9; the time from the
// page's navigation until the program can start; from the click on "try it
// without the box" until taconfig's main window holds the adapter's values;
// the page's waits on the way (each a suspension of the wasm); taupdate's
// whole transfer.
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const { chromium } = require('playwright-core');
const { servePages } = await import('../../tests/web/serve_pages.mjs');

const pagesDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
if (!pagesDir) {
  console.error('usage: node bench/web/measure_pages.mjs PAGES_DIR [runs]');
  process.exit(2);
}

for (const file of ['taconfig.wasm', 'taconfig.js', 'taupdate.wasm', 'taupdate.js', 'web_page.js']) {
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

await browser.close();
await server.close();
