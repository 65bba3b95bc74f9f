#pragma once
// The engine: owns every object and component, the scenes, time, scheduling and the services (input,
// audio, overlay UI, physics, stored settings, OS). One frame is one call of RunFrame, in this order:
//   network answers → input → physics steps (each: FixedUpdate hooks, physics step, trigger/contact hooks) → Start hooks →
//   Update hooks → due scheduled operations and sequences → LateUpdate hooks (tweens, animations) →
//   deferred destruction and scene load → stored settings flushed if changed.
// Rendering is the backend's business after RunFrame. Headless runs with the same seed, input and frame
// times give the same result. It is its objects' host (ObjectHost): the log, time, scheduler, screen and
// services its components reach, and its own services are in that host's table under their types.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SlotTable.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/net/ServiceConfig.h"

namespace dunk {

class Audio;
class Camera;
class HttpClient;
class ImageDecoder;
class ImageStore;
class Log;
class Os;
class PhysicsScene;
class RemoteConfigService;
class Settings;
class Ui;

// Definition of an engine, with defaults.
struct EngineDef {
    uint64_t seed = 1;
    std::filesystem::path settingsFile;  // empty: settings live in memory only
    int screenWidth = 540;               // pixels
    int screenHeight = 960;
    std::string language;                // overrides the system language when not empty
    bool headless = true;                // headless: addresses are recorded, never opened
    ServiceConfig services;              // online services; by default none is configured
    std::filesystem::path remoteConfigCache;  // last good remote configuration; empty: none is kept
};

class Engine final : public ObjectHost {
public:
    explicit Engine(Log& log, EngineDef def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // GetLog, GetTime, GetScheduler, ScreenSize, SafeInsets, FindService, LiveComponents: ObjectHost's.
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    Audio& GetAudio() { return *audio_; }
    Ui& GetUi() { return *ui_; }
    PhysicsScene& GetPhysics() { return *physics_; }
    Settings& GetSettings() { return *settings_; }
    Os& GetOs() { return *os_; }
    // Online services. Their answers are delivered on the main loop, at the start of a frame.
    HttpClient& GetHttp() { return *http_; }
    // Takes every network answer and image decode in flight, or its timeout, within `maxMs`. Only for runs
    // without real time (headless, tests), which so see each answer in the frame after its request.
    void Settle(int maxMs);
    RemoteConfigService& GetRemoteConfig() { return *remoteConfig_; }
    // Decodes images from outside off the main loop; answers on the main loop, like the HttpClient's.
    ImageDecoder& GetImageDecoder() { return *imageDecoder_; }
    // Images made at run time (advert creatives), for the window to upload.
    ImageStore& GetImages() { return *images_; }

    // A service the program adds (the game's adverts): the engine owns it, polls it once a frame (after
    // the network answers are in and the clock has moved on), and destroys it after the objects and
    // before its own services, newest first. One of each type; FindService<T>() finds it.
    class AddedService {
    public:
        virtual ~AddedService() = default;
        virtual void Poll(double unscaledSeconds) { (void)unscaledSeconds; }
    };
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_.Provide<T>(ref);
        added_.push_back(std::move(service));
        return ref;
    }

    // While held, game time and sound stand still and the pointer and back key reach only the overlay
    // objects under the pointer (the advert on top); the back key is then in HeldBackPressed().
    void HoldForOverlay(bool hold);
    bool HeldForOverlay() const { return overlayHold_; }
    bool HeldBackPressed() const { return heldBack_; }
    const ServiceConfig& Services() const { return serviceConfig_; }
    bool Headless() const { return headless_; }
    // How much of the program's start-up preparation (assets, sounds) is done, 0 to 1: a loading screen
    // shows it. 1 unless a backend prepares something after the first frame.
    float PreparedShare() const { return preparedShare_; }
    void SetPreparedShare(float share) { preparedShare_ = share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share); }

    // Objects. A new object is active, at the origin, a root unless `parent` is given.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of `tmpl` named "<template>(Clone)"; its created hooks run before this returns.
    GameObject& Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // A copy placed where the template puts it, under `parent` (overlay copies).
    GameObject& Instantiate(const Template& tmpl, GameObject* parent) override;
    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject& object) override;
    void Destroy(Component& component);
    void KeepAcrossLoads(GameObject& object);

    // First active object with that name, or nullptr.
    GameObject* Find(std::string_view name) const;
    // Every object with that tag, active or not, in creation order.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // The same objects handed to `visit` one by one, without making a list (for every frame).
    template <class Visit>
    void ForEachWithTag(std::string_view tag, Visit&& visit) const {
        for (const auto& object : objects_) {
            if (object && !object->destroyPending_ && object->Tag() == tag) visit(static_cast<const GameObject&>(*object));
        }
    }
    // First component of type T on an active object, in creation order.
    template <class T>
    T* FindComponent() const {
        for (Component* c : live_) {
            if (auto* t = ComponentCast<T>(c); t != nullptr && !c->destroyPending_ && c->Object().ActiveInHierarchy())
                return t;
        }
        return nullptr;
    }
    size_t ObjectCount() const;

    // The camera of the active object named "MainCamera", else the active camera of highest depth.
    Camera* MainCamera() const;
    // The camera the world is drawn through: the active, enabled camera of highest depth.
    Camera* RenderCamera() const;

    // Scenes.
    bool LoadScene(std::string_view name);  // at the end of the frame; false and an error line if unknown
    bool LoadSceneNow(std::string_view name);  // at once, between frames (start-up, tests)
    // Called with the scene's name as each load begins, after the old scene is gone and before the new one
    // is built (the program's own bookkeeping: where a game starts); one hook, replaced by the next.
    using SceneLoadHook = std::function<void(const std::string&)>;
    void SetSceneLoadHook(SceneLoadHook hook) { sceneLoadHook_ = std::move(hook); }
    const std::string& ActiveScene() const { return scenes_.ActiveName(); }

    void RunFrame(double realSeconds);
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Runs the application-quit hooks once; call before the engine goes away.
    void Shutdown();

    // Building a scene or copy: created hooks wait until the outermost scope ends.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
        ~BuildScope() {
            if (--engine_.buildDepth_ == 0) engine_.FlushCreated();
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    // Word from the objects and components (ObjectHost).
    void AttachComponent(GameObject& object, Component& component) override;
    void ActiveChanged(GameObject& object, bool wasActive) override;
    void EnabledChanged(Component& component) override;

    void DispatchPointer();
    void PhysicsStep();
    void RunStarts();
    void FlushCreated();
    void ProcessDestruction();
    void DestroyNow(GameObject& object);
    void LoadPendingScene();
    void NotifyEnabled(GameObject& object, bool active);
    void Forget(Component& component);  // out of the live list and the hook lists
    GameObject* PointerTarget(const Vec2& screen) const;

    SlotTable slots_;
    Random random_;
    SceneLoadHook sceneLoadHook_;
    Input input_;
    SceneManager scenes_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<PhysicsScene> physics_;
    std::unique_ptr<Os> os_;
    bool headless_ = true;
    ServiceConfig serviceConfig_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<ImageDecoder> imageDecoder_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    float preparedShare_ = 1.0f;
    std::unique_ptr<ImageStore> images_;
    std::vector<std::unique_ptr<AddedService>> added_;
    bool overlayHold_ = false;
    bool heldBack_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Component>> pendingCreated_;
    std::vector<Handle<Component>> pendingStart_;
    // Whether a pending Start may have become due since the last look: set by whatever can make one due
    // (a new component, its created hook, an object or component switched on), so a frame in which
    // nothing of the kind happened does not walk the components that wait inactive.
    bool startsDue_ = false;
    // The live components that have each per-frame hook, in creation order (the live list's order).
    std::vector<Component*> updates_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> lateUpdates_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    Handle<GameObject> pressedObject_;
    Handle<GameObject> hoveredObject_;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace dunk
