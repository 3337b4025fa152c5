// Part of each program's emscripten glue (--pre-js): what the page's calls
// (browser_page.cpp) share.

// A text for the wasm: UTF-8 in memory it frees.
function taStringToC(text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}
