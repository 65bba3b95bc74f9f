/*
 * Runs the game: it owns the services and objects, drives each frame and swaps scenes. RunFrame
 * polls outside work, dispatches the pointer, runs the physics steps, then the Start, Update,
 * scheduled and LateUpdate calls, and only then destroys what was queued and carries out a
 * requested scene load. A component goes through Created, OnEnabled and Start before its per-frame
 * hooks, and waits in pending lists while its object is inactive. Destroy and LoadScene only
 * record a request, which keeps the hook lists from shrinking while a frame walks them.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/render/ImageStore.h"
#include "platform/backend/HttpClient.h"
#include "platform/backend/ImageDecoder.h"
#include "platform/net/RemoteConfigService.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Ui.h"

namespace dunk {

Engine::Engine(Log& log, EngineDef def)
    : ObjectHost(log, Vec2(static_cast<float>(def.screenWidth), static_cast<float>(def.screenHeight))),
      random_(def.seed),
      settings_(std::make_unique<Settings>(def.settingsFile, log)),
      audio_(std::make_unique<Audio>(time_)),
      ui_(std::make_unique<Ui>(*this)),
      physics_(std::make_unique<PhysicsScene>(log)),
      os_(std::make_unique<Os>(log, def.language, def.headless)),
      headless_(def.headless),
      serviceConfig_(def.services),
      http_(std::make_unique<HttpClient>()),
      imageDecoder_(std::make_unique<ImageDecoder>()) {
    RemoteConfigSettings remote;
    remote.url = serviceConfig_.remoteConfigUrl;
    remote.cacheFile = def.remoteConfigCache;
    remote.http.timeoutMs = serviceConfig_.timeoutMs;
    // Built in the body, after http_, because it works through that client; the destructor drops
    // it first for the same reason.
    remoteConfig_ = std::make_unique<RemoteConfigService>(*http_, log_, std::move(remote));
    images_ = std::make_unique<ImageStore>();
    services_.Provide<Input>(input_);
    services_.Provide<Settings>(*settings_);
    services_.Provide<Audio>(*audio_);
    services_.Provide<Ui>(*ui_);
    services_.Provide<PhysicsScene>(*physics_);
    services_.Provide<Os>(*os_);
    services_.Provide<HttpClient>(*http_);
    services_.Provide<ImageDecoder>(*imageDecoder_);
    services_.Provide<RemoteConfigService>(*remoteConfig_);
    services_.Provide<ImageStore>(*images_);
}

// The engine is the host of every object it makes, so the way back to it from an object or component is
// a cast (the game's code asks for the engine; the platform's modules ask the host).
Engine& GameObject::GetEngine() const { return static_cast<Engine&>(host_); }

Engine& Component::GetEngine() const { return static_cast<Engine&>(owner_->Host()); }

// Besides holding the clock and the audio, the flag makes RunFrame suppress the frame's input
// after the pointer dispatch.
void Engine::HoldForOverlay(bool hold) {
    overlayHold_ = hold;
    time_.SetHeld(hold);
    audio_->SetHeld(hold);
}

Engine::~Engine() {
    // Components may still refer to services while they go; destroy objects first.
    for (auto& object : objects_) {
        // Roots are enough, since DestroyNow takes the children along.
        if (object && object->GetTransform().Parent() == nullptr) DestroyNow(*object);
    }
    objects_.clear();
    scheduler_.Purge();
    remoteConfig_.reset();  // cancels its transfers while the client is still there
    while (!added_.empty()) added_.pop_back();
}

// The returned reference stays valid while objects_ grows, because the vector holds owning
// pointers and not the objects themselves. It ends when DestroyNow resets that pointer.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.table_ = &slots_;
    ref.slot_ = slots_.Acquire(static_cast<Trackable*>(&ref));
    if (parent != nullptr) ref.GetTransform().SetParent(&parent->GetTransform());
    objects_.push_back(std::move(object));
    return ref;
}

GameObject& Engine::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& copy = CreateObject(tmpl.CopyName(), parent);
    tmpl.Build(copy);
    // Set after Build, so the given placement replaces whatever the template put on the copy's
    // root. The overload below keeps the template's own.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

GameObject& Engine::Instantiate(const Template& tmpl, GameObject* parent) {
    BuildScope scope(*this);
    GameObject& copy = CreateObject(tmpl.CopyName(), parent);
    tmpl.Build(copy);
    return copy;
}

void Engine::AttachComponent(GameObject& object, Component& component) {
    component.owner_ = &object;
    component.table_ = &slots_;
    component.slot_ = slots_.Acquire(static_cast<Trackable*>(&component));
    // The type's hook mask decides which per-frame lists the component joins, and Forget uses this
    // stored copy to take it off the same lists. Each list keeps the order of attachment, which is
    // therefore the order the hooks run in.
    component.hooks_ = component.Type().Hooks();
    live_.push_back(&component);
    if (component.hooks_ & ComponentType::kUpdate) updates_.push_back(&component);
    if (component.hooks_ & ComponentType::kFixedUpdate) fixedUpdates_.push_back(&component);
    if (component.hooks_ & ComponentType::kLateUpdate) lateUpdates_.push_back(&component);
    startsDue_ = true;
    pendingCreated_.push_back(Handle<Component>(component));
    pendingStart_.push_back(Handle<Component>(component));
    // While something is being built the flush waits, so Created does not run on an object that
    // still lacks some of its components.
    if (buildDepth_ == 0) FlushCreated();
}

void Engine::FlushCreated() {
    // Created hooks may create more components; take the list as it grows.
    for (size_t i = 0; i < pendingCreated_.size(); ++i) {
        Component* c = pendingCreated_[i].Get();
        if (c == nullptr || c->created_ || c->destroyPending_) continue;
        if (!c->Object().ActiveInHierarchy()) continue;
        // Set before the call: a Created hook that attaches a component can re-enter this
        // function, which must not run the same hook twice.
        c->created_ = true;
        startsDue_ = true;
        c->Created();
        if (c->ActiveAndEnabled() && !c->notifiedEnabled_) {
            c->notifiedEnabled_ = true;
            c->OnEnabled();
        }
    }
    // Components on inactive objects stay in the list; ActiveChanged flushes it again when an
    // object becomes active.
    std::erase_if(pendingCreated_, [](const Handle<Component>& h) {
        const Component* c = h.Get();
        return c == nullptr || c->created_;
    });
}

void Engine::ActiveChanged(GameObject& object, bool wasActive) {
    const bool isActive = object.ActiveInHierarchy();
    // Switching on a child whose parent is off changes nothing in the hierarchy: it was inactive
    // and still is, so no hook runs.
    if (wasActive == isActive) return;
    startsDue_ = true;
    // The flush comes first. It announces newly created components itself and sets
    // notifiedEnabled_, so NotifyEnabled does not call their OnEnabled a second time.
    if (isActive && buildDepth_ == 0) FlushCreated();
    NotifyEnabled(object, isActive);
}

void Engine::NotifyEnabled(GameObject& object, bool active) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.created_ || c.destroyPending_) continue;
        const bool shouldBe = active && c.enabled_;
        // notifiedEnabled_ holds the last state the component was told, which keeps OnEnabled and
        // OnDisabled strictly alternating however often this runs.
        if (shouldBe && !c.notifiedEnabled_) {
            c.notifiedEnabled_ = true;
            c.OnEnabled();
        } else if (!shouldBe && c.notifiedEnabled_) {
            c.notifiedEnabled_ = false;
            c.OnDisabled();
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        // A child that is switched off itself was inactive before and stays so, and with it
        // everything below, so that branch is left out.
        if (child->Object().ActiveSelf()) NotifyEnabled(child->Object(), active);
    }
}

void Engine::EnabledChanged(Component& component) {
    // Set before the early return, because a component that was disabled so far may still be
    // waiting for its Start.
    startsDue_ = true;
    if (!component.created_ || component.destroyPending_) return;
    const bool shouldBe = component.ActiveAndEnabled();
    if (shouldBe && !component.notifiedEnabled_) {
        component.notifiedEnabled_ = true;
        component.OnEnabled();
    } else if (!shouldBe && component.notifiedEnabled_) {
        component.notifiedEnabled_ = false;
        component.OnDisabled();
    }
}

// Only marks and queues the object, and a second call does nothing. Its components and children
// are marked when DestroyNow reaches them; until then the object still exists, but Find,
// FindAllWithTag and ObjectCount leave it out.
void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(Handle<GameObject>(object));
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentDestroyQueue_.push_back(Handle<Component>(component));
}

void Engine::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->GetTransform().Parent() != nullptr) root = &root->GetTransform().Parent()->Object();
    // The mark goes on the root because LoadPendingScene looks at roots only, so keeping a child
    // keeps its whole tree.
    root->keptAcrossLoads_ = true;
}

// Returns the earliest created match among active objects, or null.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && !object->destroyPending_ && object->Name() == name && object->ActiveInHierarchy())
            return object.get();
    }
    return nullptr;
}

// Unlike Find, this includes inactive objects.
std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object && !object->destroyPending_ && object->Tag() == tag) found.push_back(object.get());
    }
    return found;
}

size_t Engine::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                             [](const auto& o) { return o && !o->destroyPending_; }));
}

// An enabled camera on the active object named "MainCamera" wins whatever its depth; otherwise the
// choice falls to RenderCamera.
Camera* Engine::MainCamera() const {
    if (GameObject* named = Find("MainCamera")) {
        if (Camera* camera = named->GetComponent<Camera>(); camera != nullptr && camera->Enabled()) return camera;
    }
    return RenderCamera();
}

Camera* Engine::RenderCamera() const {
    Camera* best = nullptr;
    for (Component* c : live_) {
        auto* camera = ComponentCast<Camera>(c);
        if (camera == nullptr || c->destroyPending_ || !camera->ActiveAndEnabled()) continue;
        // The strict comparison lets the earlier attached camera win a tie: of depths 0, 1 and 1
        // the second is taken.
        if (best == nullptr || camera->depth > best->depth) best = camera;
    }
    return best;
}

// Only records the request; the running scene stays until LoadPendingScene at the end of the
// frame. An unknown name leaves the current scene alone.
bool Engine::LoadScene(std::string_view name) {
    if (!scenes_.Has(name)) {
        log_.Error("Unknown scene \"" + std::string(name) + "\": load ignored");
        return false;
    }
    scenes_.RequestLoad(std::string(name));
    return true;
}

// Destroys the old scene's objects before it returns. It must not be called from a hook, since
// that would shrink the lists RunFrame is walking and could destroy the caller itself.
bool Engine::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    LoadPendingScene();
    return true;
}

GameObject* Engine::PointerTarget(const Vec2& p) const {
    // The overlay is drawn over the world, so a hit there hides whatever the camera ray would
    // find.
    if (GameObject* overlay = ui_->HitTest(p)) return overlay;
    if (Camera* camera = MainCamera()) return physics_->PickObject(camera->ScreenPointToRay(p));
    return nullptr;
}

void Engine::DispatchPointer() {
    // With no press, hold or release there is no contact, as after a finger is lifted, so nothing
    // counts as hovered.
    if (!input_.PointerPressed() && !input_.PointerReleased() && !input_.PointerHeld()) {
        if (GameObject* hovered = hoveredObject_.Get()) {
            for (size_t i = 0; i < hovered->components_.size(); ++i) hovered->components_[i]->OnPointerLeave();
        }
        hoveredObject_.Reset();
        return;
    }
    GameObject* target = PointerTarget(input_.PointerPosition());
    if (hoveredObject_.Get() != target) {
        if (GameObject* old = hoveredObject_.Get()) {
            for (size_t i = 0; i < old->components_.size(); ++i) old->components_[i]->OnPointerLeave();
        }
        hoveredObject_ = Handle<GameObject>(target);
        if (target != nullptr) {
            for (size_t i = 0; i < target->components_.size(); ++i) target->components_[i]->OnPointerEnter();
        }
    }
    if (input_.PointerPressed()) {
        // What was under the pointer when it went down, wherever it has moved since in this frame (where
        // it has not, the target just found: the hover hooks between move nothing).
        const Vec2 at = input_.PressPosition();
        GameObject* pressed = at == input_.PointerPosition() ? target : PointerTarget(at);
        // Remembered as a handle so that the release goes to the object that was pressed, even if
        // the pointer has left it, and to nothing if that object is gone by then.
        pressedObject_ = Handle<GameObject>(pressed);
        if (pressed != nullptr) {
            for (size_t i = 0; i < pressed->components_.size(); ++i) {
                if (pressed->components_[i]->ActiveAndEnabled()) pressed->components_[i]->OnPointerPress();
            }
        }
    }
    // Tested after the press and not as an alternative to it, so a tap that starts and ends within
    // one frame gets both hooks in order.
    if (input_.PointerReleased()) {
        if (GameObject* pressed = pressedObject_.Get()) {
            for (size_t i = 0; i < pressed->components_.size(); ++i) {
                if (pressed->components_[i]->ActiveAndEnabled()) pressed->components_[i]->OnPointerRelease();
            }
        }
        pressedObject_.Reset();
    }
}

void Engine::PhysicsStep() {
    time_.AdvancePhysicsStep();
    const size_t count = fixedUpdates_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = fixedUpdates_[i];
        if (c->started_ && !c->destroyPending_ && c->ActiveAndEnabled()) c->FixedUpdate();
    }
    // Runs after the FixedUpdate hooks, so what they change on bodies takes part in this same
    // step.
    physics_->Step(time_.PhysicsStep());
}

void Engine::RunStarts() {
    if (!startsDue_) return;
    startsDue_ = false;  // a Start below that makes another one due sets it again
    // The size is read anew each round, so a component attached by a Start hook can start in this
    // pass too. Entries that are not ready stay listed, and enabling or activating them makes a
    // new pass due.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (c == nullptr || c->started_ || !c->created_ || c->destroyPending_ || !c->ActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](const Handle<Component>& h) {
        const Component* c = h.Get();
        return c == nullptr || c->started_;
    });
}

void Engine::Settle(int maxMs) {
    // An answer may start a decode (an advert's image) and a decode's end may start a request.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (http_->InFlight() + imageDecoder_->InFlight() > 0) {
        // Measured against one fixed deadline, so the rounds share maxMs: 200 ms into a limit of
        // 500, the next round passes on 300. Work still running at the limit is left in flight.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        http_->Settle(static_cast<int>(left.count()));
        imageDecoder_->Settle(static_cast<int>(left.count()));
    }
}

void Engine::RunFrame(double realSeconds) {
    http_->Poll();
    imageDecoder_->Poll();
    remoteConfig_->Poll();
    const int steps = time_.BeginFrame(realSeconds);
    for (const auto& service : added_) service->Poll(time_.UnscaledSeconds());
    // Under an advert the pointer reaches only what lies under it (the advert is on top), and nothing
    // of this frame's input reaches the game afterwards, even if the advert closes in this dispatch.
    const bool held = overlayHold_;
    // Read before Suppress, which would otherwise hide the back press; heldBack_ keeps it for this
    // frame.
    heldBack_ = held && input_.BackPressed();
    DispatchPointer();
    if (held) input_.Suppress();
    // The count may be 0 or more than 1, depending on the time passed. The steps precede
    // RunStarts, so a component that starts in this frame gets its first FixedUpdate in a later
    // one.
    for (int i = 0; i < steps; ++i) PhysicsStep();
    RunStarts();
    // Components made during a loop wait for the next frame's.
    size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updates_[i];
        if (c->started_ && !c->destroyPending_ && c->ActiveAndEnabled()) c->Update();
    }
    // Scheduled calls run between the two update passes, so LateUpdate already sees their effects.
    // A scene load requested here is still carried out at the end of this frame.
    scheduler_.RunDue();
    count = lateUpdates_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = lateUpdates_[i];
        if (c->started_ && !c->destroyPending_ && c->ActiveAndEnabled()) c->LateUpdate();
    }
    ProcessDestruction();
    LoadPendingScene();
    // Placed after destruction and the scene load, so that settings written by their hooks are
    // saved in the same frame.
    settings_->FlushIfDirty();
    input_.EndFrame();
}

void Engine::DestroyNow(GameObject& object) {
    // Children first, so that no hook sees a half-destroyed parent.
    while (!object.GetTransform().Children().empty()) {
        // Ends only because the nested call detaches the child with SetParent(nullptr), which
        // shortens this list.
        DestroyNow(object.GetTransform().Children().back()->Object());
    }
    object.destroyPending_ = true;
    for (auto& c : object.components_) {
        c->destroyPending_ = true;
        if (c->notifiedEnabled_) {
            c->notifiedEnabled_ = false;
            c->OnDisabled();
        }
        if (c->created_) c->OnDestroyed();
    }
    // A second pass, so that the hooks above all run while every sibling component still exists
    // and has its slot.
    for (auto& c : object.components_) {
        slots_.Release(c->slot_);
        Forget(*c);
    }
    object.components_.clear();
    object.GetTransform().SetParent(nullptr);
    slots_.Release(object.slot_);
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    // Emptied rather than erased, so callers walking objects_ by position are not shifted. They
    // remove the empty entries afterwards.
    if (it != objects_.end()) it->reset();
}

void Engine::Forget(Component& component) {
    auto drop = [&component](std::vector<Component*>& list) {
        list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    };
    drop(live_);
    if (component.hooks_ & ComponentType::kUpdate) drop(updates_);
    if (component.hooks_ & ComponentType::kFixedUpdate) drop(fixedUpdates_);
    if (component.hooks_ & ComponentType::kLateUpdate) drop(lateUpdates_);
}

void Engine::ProcessDestruction() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].Get();
        // The component may already have gone together with its object.
        if (c == nullptr) continue;
        GameObject& owner = c->Object();
        if (c->notifiedEnabled_) {
            c->notifiedEnabled_ = false;
            c->OnDisabled();
        }
        if (c->created_) c->OnDestroyed();
        slots_.Release(c->slot_);
        Forget(*c);
        // Frees the component, so it comes after every other use of c.
        std::erase_if(owner.components_, [c](const auto& own) { return own.get() == c; });
    }
    componentDestroyQueue_.clear();
    // Destruction may queue more (a destroyed hook destroying something else).
    while (!destroyQueue_.empty()) {
        std::vector<Handle<GameObject>> queue;
        // The batch is swapped out because hooks can add to destroyQueue_ while it is walked; the
        // outer loop picks those up next.
        queue.swap(destroyQueue_);
        for (const Handle<GameObject>& h : queue) {
            if (GameObject* object = h.Get()) DestroyNow(*object);
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    scheduler_.Purge();
}

void Engine::LoadPendingScene() {
    std::optional<std::string> pending = scenes_.TakePending();
    if (!pending) return;
    // The old scene goes completely before the new one is built, so the builder cannot find
    // leftovers, only objects marked to be kept.
    for (auto& object : objects_) {
        if (object && !object->keptAcrossLoads_ && object->GetTransform().Parent() == nullptr) DestroyNow(*object);
    }
    std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
    destroyQueue_.clear();
    scheduler_.Purge();
    pressedObject_.Reset();
    hoveredObject_.Reset();
    if (sceneLoadHook_) sceneLoadHook_(*pending);
    scenes_.SetActive(*pending);
    const SceneManager::Builder* builder = scenes_.Find(*pending);
    // Spans the whole builder call, so Created hooks wait until the scene's objects are all there
    // to be found.
    BuildScope scope(*this);
    if (builder != nullptr && *builder) (*builder)(*this);
}

// Runs the quit hooks once, on inactive components too, provided they were created. It destroys
// nothing; that is left to the destructor. The settings are flushed last, so values the hooks
// store are saved.
void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        if (live_[i]->created_ && !live_[i]->destroyPending_) live_[i]->OnApplicationQuit();
    }
    settings_->FlushIfDirty();
}

}  // namespace dunk
