// The page's wait under ASYNCIFY: the wasm's stack is unwound into its own
// memory while the page runs and rewound when the wait's promise settles.
#include <emscripten.h>

#include "desktop/web/browser_page.h"

// clang-format off
EM_ASYNC_JS(int, ta_page_wait_async, (int timeoutMs, int wake), {
  return await taPage.wait(timeoutMs, wake);
});
// clang-format on

// A function of its own: the import of an EM_ASYNC_JS is named apart from
// its C name, which other sources could not refer to.
extern "C" int ta_page_wait(int timeoutMs, int wake) {
  return ta_page_wait_async(timeoutMs, wake);
}
