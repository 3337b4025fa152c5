// taupdate's whole transfer over Web Serial (the stand-in and its bridge to
// tasim, tests/web/) with the tab visible and with it hidden behind another
// tab the whole time, in headful Chromium under Xvfb (not a test: it prints
// what it measured). Playwright cannot show a hidden tab's throttling (it
// turns it off), so Chromium is started by hand with its DevTools port, the
// tabs are opened and brought to the front through the DevTools HTTP
// endpoints, and the page is reached over its DevTools socket only to press
// its buttons and read the outcome.
//
// Each against the transfer's own pace: one chunk of 100 bytes a 100 ms tick
// (firmware/firmware_transfer.h), 29.4 s for the 29392 bytes of the image.
//
//   TASIM=build/release/sim/tasim node bench/web/hidden_transfer.mjs SITE_DIR
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { Buffer } from 'node:buffer';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../../tests/web/', import.meta.url));
const WebSocket = require('ws');
const { servePages } = await import('../../tests/web/serve_pages.mjs');
const { startBridge, startTasim } = await import('../../tests/web/serial_bridge.mjs');

const siteDir = process.argv[2];
if (!siteDir || !process.env.TASIM) {
  console.error('usage: TASIM=path/to/tasim node bench/web/hidden_transfer.mjs SITE_DIR');
  process.exit(2);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const work = mkdtempSync(join(tmpdir(), 'hidden-transfer-'));
const children = [];
const start = (program, args, env) => {
  const child = spawn(program, args, { stdio: 'ignore', env: { ...process.env, ...env } });
  children.push(child);
  return child;
};

try {
  const bridge = await startBridge();
  // The pages, and taupdate's page with the stand-in in it and its port already granted and
  // remembered, so that no click of the user's is needed.
  const pages = join(work, 'pages');
  cpSync(siteDir, pages, { recursive: true });
  cpSync(new URL('../../tests/web/serial_stand_in.js', import.meta.url), join(pages, 'serial_stand_in.js'));
  const config = { bridge: bridge.url, ports: [{ id: 'h', usbVendorId: 0x0403, usbProductId: 0x6001 }], pick: 'h' };
  const seed = `<script src="serial_stand_in.js"></script><script>
localStorage.setItem('stand-in/granted', '["h"]');
localStorage.setItem('ZEL/taupdate/Setting/WebSerialPort', '{"usbVendorId":1027,"usbProductId":24577,"index":0}');
installSerialStandIn(${JSON.stringify(config)});
new MutationObserver(function() {
  var box = document.querySelector('.ta-box');
  if (!window.taOutcomeAt && window.taTransferStart && box) window.taOutcomeAt = performance.now();
}).observe(document.body, {childList: true, subtree: true});
</script>\n`;
  const page = readFileSync(join(pages, 'taupdate.html'), 'utf8').replace('<script src="web_serial.js">', `${seed}<script src="web_serial.js">`);
  writeFileSync(join(pages, 'taupdate-bench.html'), page);
  const server = await servePages(pages);

  const display = ':97';
  start('Xvfb', [display, '-screen', '0', '1280x900x24', '-nolisten', 'tcp']);
  await sleep(500);
  const devtoolsPort = 9400 + (process.pid % 500);
  start('/usr/bin/chromium', [`--remote-debugging-port=${devtoolsPort}`, `--user-data-dir=${join(work, 'profile')}`,
                              '--no-first-run', '--no-default-browser-check', '--no-sandbox',
                              'about:blank'], { DISPLAY: display });
  const endpoint = `http://127.0.0.1:${devtoolsPort}`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(`${endpoint}/json/version`);
      break;
    } catch {
      await sleep(100);
    }
  }
  const newTab = async (url) => (await fetch(`${endpoint}/json/new?${url}`, { method: 'PUT' })).json();

  // Evaluates `expression` in the tab, over a DevTools socket opened for it alone.
  const evaluate = async (tab, expression) => {
    const socket = new WebSocket(tab.webSocketDebuggerUrl);
    await new Promise((resolve) => socket.on('open', resolve));
    const reply = new Promise((resolve) => socket.on('message', (data) => resolve(JSON.parse(data))));
    socket.send(JSON.stringify({ id: 1, method: 'Runtime.evaluate',
                                 params: { expression, awaitPromise: true, returnByValue: true } }));
    const { result } = await reply;
    socket.close();
    return result.result.value;
  };
  // Clicks `selector` once it can be clicked, then runs `then`.
  const press = (selector, then = '') => `(async () => {
    for (;;) {
      const e = document.querySelector(${JSON.stringify(selector)});
      if (e && !e.disabled && e.offsetParent) { e.click(); ${then}; return true; }
      await new Promise((r) => setTimeout(r, 50));
    }
  })()`;

  const run = async (hidden) => {
    const adapter = await startTasim(process.env.TASIM, ['--pace', '--image', '@image.bin']);
    bridge.plug('h', adapter.link);
    const tab = await newTab(`${server.url}/taupdate-bench.html`);
    await sleep(1000);
    await evaluate(tab, press('#connect'));
    await evaluate(tab, press('.ta-window[aria-label=taupdate] .ta-button.ta-default'));
    await evaluate(tab, press('.ta-window:not([inert]) .ta-box .ta-button.ta-default',
                              'window.taTransferStart = performance.now()'));
    if (hidden) await newTab('about:blank');  // in front: the page's tab is hidden now
    await sleep(2000);
    const wasHidden = await evaluate(tab, 'document.hidden');
    for (let i = 0; i < 240 && !(await evaluate(tab, '!!window.taOutcomeAt')); ++i) await sleep(500);
    const seconds = await evaluate(tab, '(window.taOutcomeAt - window.taTransferStart) / 1000');
    const text = await evaluate(tab, "(document.querySelector('.ta-box') || {}).textContent || ''");
    let image = Buffer.alloc(0);
    try {
      image = readFileSync(join(adapter.folder, 'image.bin'));
    } catch {
      console.log(`no image; the page said: ${text || await evaluate(tab, 'document.body.innerText')}`);
    }
    // The pace: one chunk a tick, 100 bytes a chunk, 100 ms a tick.
    const paced = Math.ceil(image.length / 100) / 10;
    console.log(`taupdate over Web Serial, tab ${wasHidden ? 'hidden' : 'visible'}: the transfer ` +
                `${seconds.toFixed(1)} s, ${(seconds / paced).toFixed(3)}× the paced ${paced.toFixed(1)} s; ` +
                `the outcome "${text.replace(/\s+/g, ' ')}", ${image.length} bytes received`);
    await fetch(`${endpoint}/json/close/${tab.id}`);
    await adapter.stop();
  };
  await run(false);
  await run(true);
  await bridge.close();
  await server.close();
} finally {
  for (const child of children.reverse()) child.kill('SIGTERM');
  await sleep(300);
  rmSync(work, { recursive: true, force: true });
}
