#pragma once
// Puts synthetic input into the window's event queue (SDL's, in backend/sdl), as the system would: mouse
// in window points (y down from the top), touch normalised to the window (0..1, y down), keys and window
// changes. For tests and scripted demos of the real window; the next SystemWindow::PumpEvents sees them.
#include <cstdint>

namespace dunk {

class SystemWindow;

enum class InjectedKey { Escape, Backspace, AndroidBack, Space };
enum class InjectedWindowChange { FocusLost, FocusGained, Minimized, Restored, Close };

class InputInjector {
public:
    explicit InputInjector(const SystemWindow& window);

    void MouseButton(bool down, int x, int y, bool leftButton = true);
    void MouseMotion(int x, int y);
    // Mouse events that SDL makes up from touches carry a special device id; the window must ignore them.
    void SyntheticMouseFromTouch(bool down, int x, int y);
    void Finger(bool down, int64_t fingerId, float x, float y);
    void FingerMotion(int64_t fingerId, float x, float y);
    void Key(InjectedKey key, bool repeat = false);
    void WindowChange(InjectedWindowChange change);
    void Quit();

private:
    uint32_t windowId_;
};

}  // namespace dunk
