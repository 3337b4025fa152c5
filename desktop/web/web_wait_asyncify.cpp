// The page's wait under ASYNCIFY: the wasm's stack is unwound into its own
// memory while the page runs and rewound when the wait's promise settles.
#include <emscripten.h>

#include "desktop/web/web_page_bridge.h"

EM_ASYNC_JS(int, ta_page_wait, (int timeoutMs, int wakeOnEvent),
            { return await taPage.wait(timeoutMs, wakeOnEvent != 0); });
