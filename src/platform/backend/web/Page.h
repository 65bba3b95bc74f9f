#pragma once
// The page the game runs in, for the browser's entry point (web/WebMain.cpp) only: the address's query
// string, the page's size, the browser's frame callback and the moments the page may be left for good.
// Part of the browser backend and of no contract: the desktop's program has a command line, a window and
// a loop of its own instead.
#include <string>

namespace dunk {

class Page {
public:
    // "?scene=Game&seed=7" as in the address bar, empty when there is none.
    static std::string QueryString();
    // The page's size in CSS pixels.
    static int Width();
    static int Height();
    // Calls `frame` on each of the browser's frame callbacks until it returns false; returns at once.
    static void RunFrames(bool (*frame)());
    // Calls `hidden` whenever the page is hidden (another tab, the phone's home screen) or left; the
    // FileStore's folder is copied back after it.
    static void OnHidden(void (*hidden)());
    // Copies the FileStore's folder back every `milliseconds`, for whatever changed outside a save.
    static void PersistEvery(int milliseconds);
    // Calls `standAside` when the page's shell gives the game over to another tab: the game must save and
    // stop; the shell waits for the folder's copy to IndexedDB before the other tab reads it.
    static void OnStandAside(void (*standAside)());
    // Tells the page's shell that the game's own picture is up, so its loading screen gives way to it.
    static void GameShown();
    // The language the page is in, as the game speaks it ("en", "uk"): the document's lang.
    static void SetLanguage(const std::string& code);
};

}  // namespace dunk
