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
};

}  // namespace dunk
