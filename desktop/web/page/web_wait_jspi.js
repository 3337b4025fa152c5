// Part of the glue (--pre-js) where the wasm waits by JSPI. emcc 3.1.6 has no
// option for it, so it is wired here: the one import that returns a promise
// (ta_page_wait, wait_jspi.cpp) suspends the wasm through
// WebAssembly.Suspending, and the program's run is entered through
// WebAssembly.promising, so that it returns a promise of its exit code.
Module['taWait'] = 'jspi';
Module['instantiateWasm'] = function(imports, receiveInstance) {
  if (typeof WebAssembly.Suspending !== 'function' || typeof WebAssembly.promising !== 'function') {
    // No JSPI (Firefox, Safari): the program cannot run here, and the page says so.
    if (Module['taCannotRun']) Module['taCannotRun']();
    return {};
  }
  Object.keys(imports).forEach(function(module) {
    var functions = imports[module];
    Object.keys(functions).forEach(function(name) {
      if (functions[name] === ta_page_wait) {
        functions[name] = new WebAssembly.Suspending(ta_page_wait);
      }
    });
  });
  var loaded = fetch(wasmBinaryFile, {credentials: 'same-origin'});
  WebAssembly.instantiateStreaming(loaded, imports).catch(function() {
    // A host that serves .wasm under another type than application/wasm: from the bytes.
    return fetch(wasmBinaryFile, {credentials: 'same-origin'})
        .then(function(response) { return response.arrayBuffer(); })
        .then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
  }).then(function(result) {
    receiveInstance(result.instance, result.module);
  }, function(reason) {
    err('the program could not be loaded: ' + reason);
    abort(reason);
  });
  return {};
};
Module['taRun'] = function(link) {
  return WebAssembly.promising(Module['_ta_run'])(link);
};
