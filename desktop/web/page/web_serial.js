// The page's serial port (Web Serial) as the wasm sees it (browser_serial_port.cpp
// calls it; page_port_device.cpp waits on it): open, close and each write
// start at once and settle later, each step telling the wasm's wait ("news").
// Which port: the one the start button chose or remembered, or, once that one
// would not open or was lost, the one the user picks with the browser's
// chooser at the next open. The port is remembered in local storage by its
// USB ids and its place among the granted ports with those ids, since the
// browser keeps only the permission.
'use strict';

var taSerial = (function() {
  // PagePort::State, in order.
  var State = {closed: 0, choosing: 1, opening: 2, open: 3, closing: 4, gone: 5};
  // Bytes the browser buffers each way. Small, since nothing tells when the
  // browser's share of the output has left: about one firmware chunk (100
  // bytes), 5 ms of line time at 230400 bit/s.
  var kBufferSize = 128;
  // Error numbers for the program's messages: a port that would not open, one lost.
  var kOpenFailed = 5;  // EIO
  var kLost = 19;       // ENODEV

  var chosen = null;       // the SerialPort the next open uses
  var askOnOpen = false;   // none will do: the next open asks the user
  var openPort = null;     // the SerialPort open now (or opening)
  var state = State.closed;
  var failure = {code: 0, text: ''};
  var reader = null;
  var writer = null;
  var writing = false;
  var input = [];          // Uint8Arrays received, oldest first
  var inputOffset = 0;     // into input[0]
  var inputSize = 0;
  var closing = Promise.resolve();  // the last close, which an open waits for
  var news = function() {};
  var choose = null;       // function(done): asks the user for a port, done(port or null)

  function noop() {}
  function tell(newState) {
    state = newState;
    news();
  }
  function failureOf(error, code) {
    return {code: code, text: (error && error.message) || String(error)};
  }
  function dropInput() {
    input = [];
    inputOffset = 0;
    inputSize = 0;
  }

  // The port is gone (unplugged, or reading or writing failed for good). The
  // first open after it fails, so that the program shows its port message;
  // the one after that asks the user.
  function lose(error) {
    if (state !== State.open) return;
    failure = failureOf(error, kLost);
    chosen = null;
    askOnOpen = false;
    tell(State.gone);
  }

  function pump(port) {
    var r = port.readable.getReader();
    reader = r;
    function next() {
      r.read().then(function(result) {
        if (reader !== r) return;
        if (result.done) {
          lose(new Error('the port stopped giving data'));
          return;
        }
        if (result.value && result.value.length) {
          input.push(result.value);
          inputSize += result.value.length;
          news();
        }
        next();
      }, function(error) {
        if (reader !== r) return;
        try { r.releaseLock(); } catch (e) {}
        // A line error (break, framing, parity, overrun) ends one stream only;
        // the port gives a new one and reading goes on.
        if (/^(Break|Framing|Parity|BufferOverrun)Error$/.test(error.name) && port.readable) {
          pump(port);
        } else {
          lose(error);
        }
      });
    }
    next();
  }

  function openChosen(bitsPerSecond) {
    var port = chosen;
    openPort = port;
    state = State.opening;
    closing.then(function() {
      return port.open({baudRate: bitsPerSecond, dataBits: 8, stopBits: 1, parity: 'none',
                        flowControl: 'hardware', bufferSize: kBufferSize});
    }).then(function() {
      if (state !== State.opening || openPort !== port) {
        port.close().catch(noop);  // given up meanwhile
        return;
      }
      writer = port.writable.getWriter();
      dropInput();
      pump(port);
      tell(State.open);
    }, function(error) {
      if (state !== State.opening || openPort !== port) return;
      openPort = null;
      failure = failureOf(error, kOpenFailed);
      chosen = null;
      askOnOpen = true;
      tell(State.closed);
    });
  }

  function startOpen(bitsPerSecond) {
    if (chosen) {
      openChosen(bitsPerSecond);
      return;
    }
    if (!askOnOpen || !choose) {
      failure = {code: kLost, text: 'the port chosen before is not there'};
      askOnOpen = true;
      tell(State.closed);
      return;
    }
    state = State.choosing;
    choose(function(port) {
      if (state !== State.choosing) return;
      if (!port) {
        failure = {code: kLost, text: 'no port was chosen'};
        tell(State.closed);
        return;
      }
      chosen = port;
      askOnOpen = false;
      openChosen(bitsPerSecond);
    });
  }

  // At once: the write in flight is dropped (a held line must not hold the close).
  function startClose() {
    var r = reader;
    var w = writer;
    var port = openPort;
    reader = writer = openPort = null;
    writing = false;
    dropInput();
    state = State.closing;
    closing = Promise.all([r ? r.cancel().catch(noop) : null, w ? w.abort().catch(noop) : null])
        .then(function() {
          try { if (r) r.releaseLock(); } catch (e) {}
          try { if (w) w.releaseLock(); } catch (e) {}
          return port ? port.close() : null;
        })
        .catch(noop)
        .then(function() {
          if (state === State.closing) tell(State.closed);
        });
  }

  function startWrite(bytes) {
    var w = writer;
    if (!w) return;
    writing = true;
    w.write(bytes).then(function() {
      if (writer !== w) return;
      writing = false;
      news();
    }, function(error) {
      if (writer !== w) return;
      writing = false;
      lose(error);
    });
  }

  function takeInput(into) {
    var taken = 0;
    while (taken < into.length && input.length) {
      var chunk = input[0];
      var n = Math.min(into.length - taken, chunk.length - inputOffset);
      into.set(chunk.subarray(inputOffset, inputOffset + n), taken);
      taken += n;
      inputOffset += n;
      if (inputOffset === chunk.length) {
        input.shift();
        inputOffset = 0;
      }
    }
    inputSize -= taken;
    return taken;
  }

  if (navigator.serial) {
    navigator.serial.addEventListener('disconnect', function(event) {
      if (event.target === openPort) lose(new Error('the port was unplugged'));
      if (event.target === chosen) chosen = null;
    });
  }

  return {
    State: State,
    // --- What the wasm calls ---
    startOpen: startOpen,
    startClose: startClose,
    state: function() { return state; },
    failure: function() { return failure; },
    startWrite: startWrite,
    writeInFlight: function() { return writing; },
    inputWaiting: function() { return inputSize; },
    takeInput: takeInput,

    // --- The page's own ---
    // Tells `listener` each time the port has news.
    onNews: function(listener) { news = listener; },
    // How the next open that needs a port asks the user for one.
    setChooser: function(chooser) { choose = chooser; },
    // The port to use from now on (none: the next open fails, then asks).
    use: function(port) {
      chosen = port;
      askOnOpen = false;
    },
  };
}());

// Which port the page remembers for `program`, and finding it again among
// the ports the browser lets this page use.
var taRememberedPort = {
  key: function(program) { return 'ZEL/' + program + '/Setting/WebSerialPort'; },
  // Its USB ids and its place among the granted ports with the same ids.
  describe: function(port, ports) {
    var info = port.getInfo();
    var same = ports.filter(function(p) { return taRememberedPort.sameIds(p.getInfo(), info); });
    return {usbVendorId: info.usbVendorId, usbProductId: info.usbProductId,
            index: Math.max(same.indexOf(port), 0)};
  },
  sameIds: function(a, b) {
    return a.usbVendorId === b.usbVendorId && a.usbProductId === b.usbProductId;
  },
  store: function(program, port) {
    return navigator.serial.getPorts().then(function(ports) {
      try {
        localStorage.setItem(taRememberedPort.key(program),
                             JSON.stringify(taRememberedPort.describe(port, ports)));
      } catch (e) {
        // Storage refused: the port is asked for again at the next visit.
      }
    });
  },
  stored: function(program) {
    try {
      var value = JSON.parse(localStorage.getItem(taRememberedPort.key(program)));
      return value && typeof value === 'object' ? value : null;
    } catch (e) {
      return null;
    }
  },
  // The port remembered for `program`, null when it is not there now.
  find: function(program) {
    var stored = taRememberedPort.stored(program);
    return navigator.serial.getPorts().then(function(ports) {
      var same = ports.filter(function(p) { return taRememberedPort.sameIds(p.getInfo(), stored); });
      return same[stored.index] || null;
    });
  },
};
