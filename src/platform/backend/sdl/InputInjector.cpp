/*
 * Builds SDL input and window events by hand and pushes them onto SDL's own queue, where
 * SystemWindow::PumpEvents polls them like real ones. Nothing takes effect until that pump runs,
 * and events come out in the order they were pushed. Apart from the quit event, they carry the
 * window id read at construction.
 */
#include "platform/backend/InputInjector.h"

#include <SDL.h>

#include "platform/backend/SystemWindow.h"

namespace dunk {

InputInjector::InputInjector(const SystemWindow& window) : windowId_(window.WindowId()) {}

void InputInjector::MouseButton(bool down, int x, int y, bool leftButton) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId_;
    // Must differ from SDL_TOUCH_MOUSEID, or the pump would drop the press as a touch duplicate.
    event.button.which = 0;
    event.button.button = static_cast<Uint8>(leftButton ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // Window points with y down. With an 800x600 window and a 1600x1200 drawable, the pump turns
    // (10, 20) into (21, 1159).
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void InputInjector::MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId_;
    event.motion.which = 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void InputInjector::SyntheticMouseFromTouch(bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId_;
    // This id marks the event as a copy of a touch, so the pump ignores it and the pointer state
    // stays as it was.
    event.button.which = SDL_TOUCH_MOUSEID;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void InputInjector::Finger(bool down, int64_t fingerId, float x, float y) {
    SDL_Event event{};
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = fingerId;
    // Normalised to the window, y down: (0.25, 0.25) on a 1600x1200 drawable becomes (400, 900).
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = down ? 1.0f : 0.0f;
    event.tfinger.windowID = windowId_;
    SDL_PushEvent(&event);
}

void InputInjector::FingerMotion(int64_t fingerId, float x, float y) {
    SDL_Event event{};
    event.type = SDL_FINGERMOTION;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    event.tfinger.windowID = windowId_;
    SDL_PushEvent(&event);
}

// Sends a key-down with no matching key-up. The pump reports a back press for Escape, Backspace
// and AndroidBack, but not for Space or when repeat is set.
void InputInjector::Key(InjectedKey key, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = windowId_;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    switch (key) {
        case InjectedKey::Escape: event.key.keysym.sym = SDLK_ESCAPE; break;
        case InjectedKey::Backspace: event.key.keysym.sym = SDLK_BACKSPACE; break;
        case InjectedKey::AndroidBack: event.key.keysym.sym = SDLK_AC_BACK; break;
        case InjectedKey::Space: event.key.keysym.sym = SDLK_SPACE; break;
    }
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    SDL_PushEvent(&event);
}

// Tells the pump of a change without touching the real window. FocusLost and Minimized also make
// it release a held pointer.
void InputInjector::WindowChange(InjectedWindowChange change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId_;
    switch (change) {
        case InjectedWindowChange::FocusLost: event.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case InjectedWindowChange::FocusGained: event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case InjectedWindowChange::Minimized: event.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
        case InjectedWindowChange::Restored: event.window.event = SDL_WINDOWEVENT_RESTORED; break;
        case InjectedWindowChange::Close: event.window.event = SDL_WINDOWEVENT_CLOSE; break;
    }
    SDL_PushEvent(&event);
}

// Needs no window id; the pump sets quitRequested just as it does for Close.
void InputInjector::Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace dunk
