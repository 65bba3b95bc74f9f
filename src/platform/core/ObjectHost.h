#pragma once
// What objects and their components have from the one that owns them (the engine): the log, game time,
// the scheduler, the services found by type (audio, physics, the overlay...), the screen's size and safe
// insets, and the live components. All of it outlives every object. The owner also makes copies of
// templates and destroys objects for them, and hears when a component is attached, an object is switched
// on or off, or a component is enabled or disabled. The accessors are plain, so a component may read them
// every frame; only those few word-of-change calls are virtual.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ServiceTable.h"
#include "platform/core/Time.h"

namespace dunk {

class Component;
class GameObject;
class Log;
class Template;

class ObjectHost {
public:
    // The screen's edges the system keeps for itself (a notch, rounded corners, the home bar), in pixels
    // like ScreenSize: the overlay's edge anchors stay inside them. Zero unless the window reports some.
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool operator==(const Insets&) const = default;
    };

    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    Log& GetLog() const { return log_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }

    // The service of type T, or nullptr when none is provided.
    template <class T>
    T* FindService() const { return services_.Find<T>(); }
    // The service of type T, which must be provided (the engine's own always are).
    template <class T>
    T& GetService() const { return services_.Get<T>(); }

    // Screen size in pixels (the window's drawable size; fixed when headless).
    Vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(int width, int height) {
        screen_ = Vec2(static_cast<float>(width > 1 ? width : 1), static_cast<float>(height > 1 ? height : 1));
    }
    const Insets& SafeInsets() const { return safeInsets_; }
    void SetSafeInsets(const Insets& insets) { safeInsets_ = insets; }

    // Every component not yet destroyed, in creation order.
    const std::vector<Component*>& LiveComponents() const { return live_; }

    // A copy of `tmpl` under `parent`, placed where the template puts it; its created hooks run before
    // this returns.
    virtual GameObject& Instantiate(const Template& tmpl, GameObject* parent) = 0;
    // Deferred to the end of the frame; children go with their parent.
    virtual void Destroy(GameObject& object) = 0;

protected:
    ObjectHost(Log& log, Vec2 screen) : log_(log), scheduler_(time_), screen_(screen) {}
    ~ObjectHost() = default;

    Log& log_;
    Time time_;
    Scheduler scheduler_;
    ServiceTable services_;  // the owner provides its services here
    Vec2 screen_;
    Insets safeInsets_;
    std::vector<Component*> live_;  // kept by the owner as components come and go

private:
    friend class Component;
    friend class GameObject;
    // Word from the objects and components themselves.
    virtual void AttachComponent(GameObject& object, Component& component) = 0;
    virtual void ActiveChanged(GameObject& object, bool wasActive) = 0;
    virtual void EnabledChanged(Component& component) = 0;
};

}  // namespace dunk
