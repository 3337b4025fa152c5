// The page's wait under JSPI (the browser's own stack switching): the import
// returns the wait's promise; web_wait_jspi.js wraps it in
// WebAssembly.Suspending and the program's run in WebAssembly.promising, which
// emcc 3.1.6 cannot do itself.
#include <emscripten.h>

#include "desktop/web/browser_page.h"

EM_JS(int, ta_page_wait, (int timeoutMs, int wake), { return taPage.wait(timeoutMs, wake); });
