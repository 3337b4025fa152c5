// A stand-in for navigator.serial (Web Serial), injected into the page before
// its scripts run, for the tests: headless Chromium has no port chooser. Its
// ports carry their bytes over a WebSocket to the bridge (serial_bridge.mjs),
// one connection for each open, at the speed asked. It keeps the API's shape
// and rules where the page relies on them: requestPort grants a port (kept in
// local storage, as the browser keeps a permission), getPorts gives the
// granted ones that are plugged in, open({baudRate}), the streams (a write's
// promise settles once the far end took the bytes), close() refused while a
// stream is locked, getInfo, and 'disconnect' at navigator.serial.
//
//   installSerialStandIn({bridge: 'ws://…', ports: [{id, usbVendorId, usbProductId}], pick: id})
// `pick`: the port the user picks in the chooser (null: the chooser is cancelled);
// a test may change it later as window.taStandIn.pick.
function installSerialStandIn(config) {
  'use strict';
  var grantedKey = 'stand-in/granted';
  var listeners = [];
  var ports = new Map();
  window.taStandIn = {requests: 0, opens: [], pick: config.pick};

  function granted() {
    try {
      return JSON.parse(localStorage.getItem(grantedKey)) || [];
    } catch (e) {
      return [];
    }
  }
  function grant(id) {
    var ids = granted();
    if (ids.indexOf(id) < 0) ids.push(id);
    localStorage.setItem(grantedKey, JSON.stringify(ids));
  }
  function failure(name, message) { return new DOMException(message, name); }

  function StandInPort(spec) {
    this.spec = spec;
    this.readable = null;
    this.writable = null;
    this.socket = null;
  }
  StandInPort.prototype.getInfo = function() {
    return {usbVendorId: this.spec.usbVendorId, usbProductId: this.spec.usbProductId};
  };
  StandInPort.prototype.open = function(options) {
    var port = this;
    if (port.socket) return Promise.reject(failure('InvalidStateError', 'The port is already open.'));
    if (!options || !(options.baudRate > 0)) {
      return Promise.reject(new TypeError('Failed to execute open: baudRate is required'));
    }
    window.taStandIn.opens.push({port: port.spec.id, baudRate: options.baudRate,
                                 bufferSize: options.bufferSize, flowControl: options.flowControl});
    return new Promise(function(resolve, reject) {
      var socket = new WebSocket(config.bridge + '/?port=' + encodeURIComponent(port.spec.id) +
                                 '&baud=' + options.baudRate);
      socket.binaryType = 'arraybuffer';
      port.socket = socket;
      var opened = false;
      var reading = null;
      var pending = [];  // writes not yet taken: {end, resolve, reject}
      var sent = 0;
      function lost(message) {
        var error = failure('NetworkError', message);
        if (reading) {
          try { reading.error(error); } catch (e) {}
        }
        pending.splice(0).forEach(function(w) { w.reject(error); });
        if (port.socket === socket) {
          port.socket = null;
          listeners.forEach(function(listener) { listener({type: 'disconnect', target: port}); });
        }
      }
      socket.onmessage = function(event) {
        if (typeof event.data !== 'string') {
          if (reading) reading.enqueue(new Uint8Array(event.data));
          return;
        }
        var message = JSON.parse(event.data);
        if (message.opened) {
          opened = true;
          port.readable = new ReadableStream({
            start: function(controller) { reading = controller; },
            cancel: function() { reading = null; },
          });
          port.writable = new WritableStream({
            write: function(chunk) {
              return new Promise(function(resolve, reject) {
                sent += chunk.length;
                pending.push({end: sent, resolve: resolve, reject: reject});
                socket.send(chunk);
              });
            },
            abort: function(reason) {
              pending.splice(0).forEach(function(w) { w.reject(reason); });
            },
          });
          resolve();
        } else if (message.acked !== undefined) {
          while (pending.length && pending[0].end <= message.acked) pending.shift().resolve();
        } else if (message.error) {
          port.socket = null;
          reject(failure('NetworkError', message.error));
        } else if (message.lost) {
          lost(message.lost);
        }
      };
      socket.onclose = function() {
        if (!opened && port.socket === socket) {
          port.socket = null;
          reject(failure('NetworkError', 'Failed to open serial port.'));
        } else if (opened) {
          lost('The device has been lost.');
        }
      };
    });
  };
  StandInPort.prototype.close = function() {
    var port = this;
    if ((port.readable && port.readable.locked) || (port.writable && port.writable.locked)) {
      return Promise.reject(failure('InvalidStateError', 'Cannot close a locked stream'));
    }
    var socket = port.socket;
    port.socket = null;
    port.readable = port.writable = null;
    if (socket) socket.close();
    return Promise.resolve();
  };

  function portOf(spec) {
    if (!ports.has(spec.id)) ports.set(spec.id, new StandInPort(spec));
    return ports.get(spec.id);
  }
  function plugged(id) {
    return config.ports.filter(function(spec) { return spec.id === id; })[0];
  }

  var serial = {
    requestPort: function() {
      window.taStandIn.requests++;
      if (!navigator.userActivation.isActive) {
        return Promise.reject(failure('SecurityError', 'Must be handling a user gesture to show a permission request.'));
      }
      var spec = window.taStandIn.pick && plugged(window.taStandIn.pick);
      if (!spec) return Promise.reject(failure('NotFoundError', 'No port selected by the user.'));
      grant(spec.id);
      return Promise.resolve(portOf(spec));
    },
    getPorts: function() {
      var ids = granted();
      return Promise.resolve(config.ports
                                 .filter(function(spec) { return ids.indexOf(spec.id) >= 0; })
                                 .map(portOf));
    },
    addEventListener: function(type, listener) {
      if (type === 'disconnect') listeners.push(listener);
    },
    removeEventListener: function() {},
  };
  Object.defineProperty(Navigator.prototype, 'serial', {get: function() { return serial; }, configurable: true});
}
