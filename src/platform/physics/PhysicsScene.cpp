/*
 * Keeps a body in the physics world for each collider that wants one, matches poses between bodies
 * and transforms, and turns the world's events into calls on components. A collider goes from the
 * pending list to a body, then into an id map for lookups and an ordered list for syncing.
 * Transform revisions tell a move made elsewhere from the scene's own write, so a pose written
 * back is not sent to the world again. The containers hold handles, which are checked at each use
 * because the collider may be gone.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace dunk {

PhysicsScene::PhysicsScene(Log& log) : world_(std::make_unique<PhysicsWorld>(&log)) {}

PhysicsScene::~PhysicsScene() = default;

void PhysicsScene::Register(Collider& collider) {
    // Stops a second entry while the flag is set. Disabling and enabling again before a step does
    // queue the collider twice, but Ensure makes a body only where there is none.
    if (collider.wantsBody_) return;
    collider.wantsBody_ = true;
    pending_.push_back(Handle<Collider>(collider));
}

// Gives kNoBody for a collider that is not registered or whose body the world refused.
BodyId PhysicsScene::Ensure(Collider& collider) {
    if (collider.wantsBody_ && collider.body_ == kNoBody) MakeBody(collider);
    return collider.body_;
}

void PhysicsScene::MakePendingBodies() {
    if (pending_.empty()) return;
    for (size_t i = 0; i < pending_.size(); ++i) {
        // An entry can be out of date: the collider may be gone, disabled since, or already given
        // its body by a direct Ensure. Nothing is made in those cases.
        if (Collider* c = pending_[i].Get()) Ensure(*c);
    }
    pending_.clear();
}

void PhysicsScene::MakeBody(Collider& collider) {
    GameObject& object = collider.Object();
    const Transform& t = object.GetTransform();
    const RigidBody* rb = object.GetComponent<RigidBody>();

    BodyDef def;
    def.kind = rb == nullptr ? BodyKind::Static : (rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    def.trigger = collider.isTrigger;
    def.shapes = collider.shapes;
    // Colliders take their object's world scale into their shapes.
    const Mat4 m = t.WorldMatrix();
    // The length of each of the first three columns is the scale along that axis, whatever the
    // rotation. Lengths have no sign, so a mirrored axis counts as a positive scale.
    const Vec3 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
    for (ShapeDef& s : def.shapes) {
        s.localPosition *= scale;
        s.halfExtents *= scale;
        // A sphere cannot stretch, so it takes the largest axis: at scale (1, 2, 3) a radius of
        // 0.5 becomes 1.5, while box half extents (1, 1, 1) become (1, 2, 3). Only the copy in def
        // is scaled, so making the body again does not scale twice.
        s.radius *= std::max(scale.x, std::max(scale.y, scale.z));
    }
    def.position = t.Position();
    def.rotation = t.Rotation();
    def.friction = collider.friction;
    def.restitution = collider.restitution;
    def.rollingFriction = collider.rollingFriction;
    // CreateBody refuses layers above 31; the mask wraps them instead, so 33 becomes 1.
    def.layer = object.Layer() & 31u;
    if (rb != nullptr) {
        def.mass = rb->mass;
        def.gravity = rb->useGravity_;
        def.ccd = rb->continuousCollision;
        def.linearDamping = rb->linearDamping;
        def.angularDamping = rb->angularDamping;
        def.maxAngularSpeed = rb->maxAngularSpeed;
    }
    const BodyId id = world_->CreateBody(def);
    if (id == kNoBody) {  // the world logged why; do not ask again every step
        collider.wantsBody_ = false;
        return;
    }
    collider.body_ = id;
    collider.builtAs_ = def.kind;
    // The body was just made at this pose, so PlaceMovedBodies has nothing to do until the
    // transform changes again.
    collider.syncedRevision_ = t.Revision();
    byBody_[id] = Handle<Collider>(collider);
    registered_.push_back(Handle<Collider>(collider));
}

void PhysicsScene::Unregister(Collider& collider) {
    // Cleared before the early return, so that an entry still in pending_ makes no body later.
    collider.wantsBody_ = false;
    if (collider.body_ == kNoBody) return;
    world_->DestroyBody(collider.body_);
    byBody_.erase(collider.body_);
    collider.body_ = kNoBody;
    const Handle<Collider> self(collider);
    // Drops dead handles in the same pass and keeps the order of the rest, on which syncing
    // relies.
    std::erase_if(registered_, [&](const Handle<Collider>& h) { return !h || h == self; });
}

void PhysicsScene::Rebuild(Collider& collider) {
    if (collider.body_ == kNoBody) return;
    const RigidBody* rb = collider.Object().GetComponent<RigidBody>();
    const BodyKind wanted = rb == nullptr ? BodyKind::Static : (rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
    // Only a change of kind makes a new body; changed shapes, mass or friction alone do not.
    if (wanted == collider.builtAs_) return;
    // The new body gets a new id and goes to the end of registered_. The old one's velocity and
    // touching pairs go with it, so no leave event follows for them.
    Unregister(collider);
    collider.wantsBody_ = true;
    MakeBody(collider);
}

void PhysicsScene::PlaceMovedBodies() {
    for (size_t i = 0; i < registered_.size(); ++i) {
        Collider* c = registered_[i].Get();
        if (c == nullptr || c->body_ == kNoBody) continue;
        const Transform& t = c->Object().GetTransform();
        const uint64_t revision = t.Revision();
        if (revision == c->syncedRevision_) continue;
        world_->SetTransform(c->body_, t.Position(), t.Rotation());
        // Recorded even if the world refuses the pose, so an unusable one is logged once and not
        // at every step.
        c->syncedRevision_ = revision;
    }
}

void PhysicsScene::WriteBackDynamicBodies() {
    for (size_t i = 0; i < registered_.size(); ++i) {
        Collider* c = registered_[i].Get();
        // The kind the body was made as says whether physics moves it; no component lookup per step.
        if (c == nullptr || c->body_ == kNoBody || c->builtAs_ != BodyKind::Dynamic) continue;
        Transform& t = c->Object().GetTransform();
        t.SetPosition(world_->Position(c->body_));
        t.SetRotation(world_->Rotation(c->body_));
        // Read after both writes. An older revision would make the next PlaceMovedBodies take this
        // write for an outside move, and SetTransform would then wake a sleeping body.
        c->syncedRevision_ = t.Revision();
    }
}

Collider* PhysicsScene::ColliderOf(BodyId body) const {
    const auto it = byBody_.find(body);
    return it != byBody_.end() ? it->second.Get() : nullptr;
}

namespace {
// Gives nullptr for an object that is inactive or about to be destroyed, which makes
// DispatchEvents skip the event.
GameObject* Live(const Collider* c) {
    if (c == nullptr) return nullptr;
    GameObject& o = c->Object();
    return o.DestroyPending() || !o.ActiveInHierarchy() ? nullptr : &o;
}

template <class Hook>
void Tell(GameObject& object, GameObject& other, Hook hook) {
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        // Checked before each hook, because the one before may have destroyed either object; the
        // remaining components then hear nothing.
        if (!object.DestroyPending() && !other.DestroyPending()) hook(*components[i], other);
    }
}
}  // namespace

void PhysicsScene::DispatchEvents() {
    const std::vector<TriggerEvent>& triggers = world_->TriggerEvents();
    for (size_t i = 0; i < triggers.size(); ++i) {
        const TriggerEvent e = triggers[i];
        // Looked up anew for each event, since hooks run for an earlier one may have removed a
        // body or deactivated an object.
        GameObject* trigger = Live(ColliderOf(e.trigger));
        GameObject* other = Live(ColliderOf(e.other));
        if (trigger == nullptr || other == nullptr) continue;
        switch (e.phase) {
            case TriggerEvent::Phase::Enter:
                Tell(*trigger, *other, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
                Tell(*other, *trigger, [](Component& c, GameObject& o) { c.OnTriggerEnter(o); });
                break;
            case TriggerEvent::Phase::Stay:
                Tell(*trigger, *other, [](Component& c, GameObject& o) { c.OnTriggerStay(o); });
                Tell(*other, *trigger, [](Component& c, GameObject& o) { c.OnTriggerStay(o); });
                break;
            case TriggerEvent::Phase::Leave:
                Tell(*trigger, *other, [](Component& c, GameObject& o) { c.OnTriggerLeave(o); });
                Tell(*other, *trigger, [](Component& c, GameObject& o) { c.OnTriggerLeave(o); });
                break;
        }
    }
    const std::vector<ContactEvent>& contacts = world_->ContactEvents();
    for (size_t i = 0; i < contacts.size(); ++i) {
        GameObject* a = Live(ColliderOf(contacts[i].a));
        GameObject* b = Live(ColliderOf(contacts[i].b));
        if (a == nullptr || b == nullptr) continue;
        Tell(*a, *b, [](Component& c, GameObject& o) { c.OnContact(o); });
        Tell(*b, *a, [](Component& c, GameObject& o) { c.OnContact(o); });
    }
}

// New bodies come first so that they take part in this step. Events come last: hooks see the poses
// after the step, and may enable or disable colliders while no sync loop is walking registered_.
void PhysicsScene::Step(float dt) {
    MakePendingBodies();
    PlaceMovedBodies();
    world_->Step(dt);
    WriteBackDynamicBodies();
    DispatchEvents();
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    // Lets a ray hit a collider enabled since the last step. Moved transforms are not sent to the
    // world here, so the ray meets existing bodies where they were last placed.
    MakePendingBodies();
    const std::optional<RayHit> hit = world_->Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    if (!hit) return std::nullopt;
    Collider* c = ColliderOf(hit->body);
    if (c == nullptr) return std::nullopt;
    RaycastHit out;
    out.collider = Handle<Collider>(c);
    out.object = Handle<GameObject>(c->Object());
    out.rigidBody = Handle<RigidBody>(c->Object().GetComponent<RigidBody>());
    out.point = hit->point;
    out.distance = hit->distance;
    return out;
}

GameObject* PhysicsScene::PickObject(const Ray& ray) {
    // 1e4 equals the world's own limit on ray length, so a larger number would reach no farther.
    const std::optional<RaycastHit> hit = Raycast(ray, 1e4f);
    return hit ? hit->object.Get() : nullptr;
}

}  // namespace dunk
