/*
 * Joins the game to the browser page: calls go out through the EM_JS functions, and the page's
 * events come back through the exported C functions at the end. The callbacks are kept in
 * file-wide pointers, since those exported functions take no arguments. When the page is hidden or
 * stands aside, the game's callback runs first and the FileStore is persisted after it, so what
 * the callback saved is included.
 */
#include "platform/backend/web/Page.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/backend/FileStore.h"

namespace dunk {

namespace {

bool (*frameFunction)() = nullptr;
void (*hiddenFunction)() = nullptr;
void (*standAsideFunction)() = nullptr;

// A false from the frame function clears the pointer and cancels the browser's loop; frames resume
// only through another RunFrames.
void RunOneFrame() {
    if (frameFunction != nullptr && !frameFunction()) {
        frameFunction = nullptr;
        emscripten_cancel_main_loop();
    }
}

EM_JS(char*, LocationSearch, (), {
    const text = window.location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(int, InnerWidth, (), { return window.innerWidth | 0; });
EM_JS(int, InnerHeight, (), { return window.innerHeight | 0; });

EM_JS(void, ListenForHidden, (), {
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") _dunk_web_page_hidden();
    });
    window.addEventListener("pagehide", function() { _dunk_web_page_hidden(); });
});

EM_JS(void, TellGameShown, (), {
    if (typeof Module.dunkGameShown === "function") Module.dunkGameShown();
});

EM_JS(void, SetDocumentLanguage, (const char* code), { document.documentElement.lang = UTF8ToString(code); });

EM_JS(void, PersistOnInterval, (int milliseconds), {
    setInterval(function() { _dunk_web_persist(); }, milliseconds);
});

}  // namespace

std::string Page::QueryString() {
    char* text = LocationSearch();
    std::string query = text;
    std::free(text);
    return query;
}

int Page::Width() { return InnerWidth(); }

int Page::Height() { return InnerHeight(); }

void Page::RunFrames(bool (*frame)()) {
    frameFunction = frame;
    // 0 frames per second means the browser's own requestAnimationFrame pace; false lets this call
    // return to its caller.
    emscripten_set_main_loop(RunOneFrame, 0, false);
}

void Page::OnHidden(void (*hidden)()) {
    // Read before the pointer changes, so replacing one callback with another adds no second pair
    // of listeners.
    const bool listening = hiddenFunction != nullptr;
    hiddenFunction = hidden;
    if (!listening) ListenForHidden();
}

void Page::PersistEvery(int milliseconds) { PersistOnInterval(milliseconds); }

void Page::OnStandAside(void (*standAside)()) { standAsideFunction = standAside; }

void Page::GameShown() { TellGameShown(); }

void Page::SetLanguage(const std::string& code) { SetDocumentLanguage(code.c_str()); }

}  // namespace dunk

extern "C" {
EMSCRIPTEN_KEEPALIVE void dunk_web_stand_aside() {
    if (dunk::standAsideFunction != nullptr) dunk::standAsideFunction();
    dunk::FileStore::Persist();
}
// Leaving the page can fire both visibilitychange and pagehide, so the callback must bear running
// twice in a row.
EMSCRIPTEN_KEEPALIVE void dunk_web_page_hidden() {
    if (dunk::hiddenFunction != nullptr) dunk::hiddenFunction();
    dunk::FileStore::Persist();
}
}
