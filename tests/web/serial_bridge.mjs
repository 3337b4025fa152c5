// The far end of the page's stand-in serial ports (serial_stand_in.js): a
// WebSocket server on 127.0.0.1 that, for each open of a port, opens tasim's
// pseudo-terminal at the speed asked (pty_relay.py) and carries the bytes both
// ways, acknowledging each write once the terminal took it. Also starts the
// tasim processes that play the adapters.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { WebSocketServer } from 'ws';

const relayPath = fileURLToPath(new URL('./pty_relay.py', import.meta.url));

// tasim on a fresh link in a folder of its own, with `args` (an argument
// "@name" names a file in that folder); resolves once it serves.
export function startTasim(tasimPath, args = []) {
  const folder = mkdtempSync(join(tmpdir(), 'tasim-web-'));
  const link = join(folder, 'port');
  const inFolder = args.map((arg) => (arg.startsWith('@') ? join(folder, arg.slice(1)) : arg));
  const child = spawn(tasimPath, ['--link', link, ...inFolder], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  child.stderr.on('data', (data) => { output += data; });
  const ready = new Promise((resolve, reject) => {
    child.stdout.on('data', (data) => {
      output += data;
      if (output.includes(`ready ${link}\n`)) resolve();
    });
    child.on('exit', (code) => reject(new Error(`tasim ended (${code}): ${output}`)));
    setTimeout(() => reject(new Error(`tasim did not start: ${output}`)), 10000);
  });
  const ended = new Promise((resolve) => child.on('exit', resolve));
  return ready.then(() => ({
    link,
    folder,
    output: () => output,
    stop: async () => {
      child.kill('SIGTERM');
      await ended;
      rmSync(folder, { recursive: true, force: true });
    },
  }));
}

export async function startBridge() {
  const adapters = new Map();  // port id: tasim's link
  const relays = new Map();   // each relay running: its port id
  const sockets = new Map();   // port id: its open sockets
  const server = new WebSocketServer({ host: '127.0.0.1', port: 0 });
  await new Promise((resolve) => server.on('listening', resolve));

  server.on('connection', (socket, request) => {
    const query = new URL(request.url, 'http://x').searchParams;
    const id = query.get('port');
    const link = adapters.get(id);
    if (!link) {
      socket.send(JSON.stringify({ error: 'Failed to open serial port.' }));
      socket.close();
      return;
    }
    const relay = spawn('python3', [relayPath, link, query.get('baud')],
                        { stdio: ['pipe', 'pipe', 'pipe', 'pipe'] });
    relays.set(relay, id);
    if (!sockets.has(id)) sockets.set(id, new Set());
    sockets.get(id).add(socket);
    let why = '';
    relay.stderr.on('data', (data) => { why += data; });
    relay.stdin.on('error', () => {});
    createInterface({ input: relay.stdio[3] }).on('line', (line) => {
      if (socket.readyState !== socket.OPEN) return;
      if (line === 'open') socket.send(JSON.stringify({ opened: true }));
      const acked = /^acked (\d+)$/.exec(line);
      if (acked) socket.send(JSON.stringify({ acked: Number(acked[1]) }));
    });
    relay.stdout.on('data', (data) => {
      if (socket.readyState === socket.OPEN) socket.send(data);
    });
    relay.on('exit', () => {
      relays.delete(relay);
      if (socket.readyState === socket.OPEN) {
        socket.send(JSON.stringify({ lost: why || 'The device has been lost.' }));
        socket.close();
      }
    });
    socket.on('message', (data, isBinary) => {
      if (isBinary) relay.stdin.write(data);
    });
    socket.on('close', () => {
      sockets.get(id)?.delete(socket);
      relay.kill('SIGTERM');
    });
  });

  return {
    url: `ws://127.0.0.1:${server.address().port}`,
    // The stand-in's port `id` leads to tasim's `link`.
    plug: (id, link) => adapters.set(id, link),
    // Port `id` is pulled out: its open sockets are told, and it opens no more.
    unplug: (id) => {
      adapters.delete(id);
      for (const socket of sockets.get(id) || []) {
        socket.send(JSON.stringify({ lost: 'The device has been lost.' }));
        socket.close();
      }
    },
    // The relays still running for port `id`: that port still open somewhere.
    liveRelays: (id) => [...relays.values()].filter((of) => of === id).length,
    close: async () => {
      for (const relay of relays.keys()) relay.kill('SIGTERM');
      await new Promise((resolve) => server.close(resolve));
    },
  };
}
