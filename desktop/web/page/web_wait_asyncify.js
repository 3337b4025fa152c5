// Part of the glue (--pre-js) where the wasm waits by ASYNCIFY: the run is
// started through ccall, which returns a promise of its exit code.
Module['taWait'] = 'asyncify';
Module['taRun'] = function(link) {
  return ccall('ta_run', 'number', ['number'], [link], {async: true});
};
