#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/Log.h"
#include "platform/physics/CompoundSphereAlgorithm.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/SphereBoxAlgorithm.h"

namespace dunk {

namespace {

// The sweep-and-prune broadphase needs bounds; bodies outside still collide, only less efficiently.
constexpr float kWorldHalfSize = 1000.0f;
// A court holds a few dozen bodies at most (a spree's balls included); sweep and prune keeps a handle and
// six edges for each possible body from the start, about 130 bytes each, all of them written.
constexpr uint32_t kMaxBodies = 1024;
constexpr int kManifoldPoolSize = 512;   // touching pairs kept without a heap allocation
constexpr int kAlgorithmPoolSize = 512;  // near pairs' collision algorithms kept likewise
constexpr float kMaxRayDistance = 10000.0f;
const glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(glm::quat q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// A rotation we can use: finite and not (nearly) zero, so that normalising it is meaningful.
bool UsableRotation(glm::quat q) { return Finite(q) && glm::dot(q, q) > 1e-12f; }

btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

std::string ShapeProblem(const ShapeDef& shape) {
    if (shape.type == ShapeDef::Type::Sphere) {
        if (!Finite(shape.radius) || shape.radius <= 0.0f) return "sphere radius must be positive";
    } else {
        const glm::vec3 h = shape.halfExtents;
        if (!Finite(h) || h.x <= 0.0f || h.y <= 0.0f || h.z <= 0.0f) return "box half extents must be positive";
    }
    if (!Finite(shape.localPosition)) return "shape position is not finite";
    if (!UsableRotation(shape.localRotation)) return "shape rotation is not a usable quaternion";
    return {};
}

std::string DefProblem(const BodyDef& def) {
    if (def.shapes.empty()) return "no shapes";
    for (const ShapeDef& shape : def.shapes) {
        std::string problem = ShapeProblem(shape);
        if (!problem.empty()) return problem;
    }
    if (!Finite(def.position)) return "position is not finite";
    if (!UsableRotation(def.rotation)) return "rotation is not a usable quaternion";
    if (def.kind == BodyKind::Dynamic && (!Finite(def.mass) || def.mass <= 0.0f)) {
        return "a dynamic body needs a positive mass";
    }
    for (float v : {def.friction, def.restitution, def.rollingFriction, def.linearDamping, def.angularDamping,
                    def.maxAngularSpeed}) {
        if (!Finite(v) || v < 0.0f) return "friction, restitution, damping and speed limit must be >= 0";
    }
    if (def.layer >= kPhysicsLayerCount) return "layer must be 0..31";
    return {};
}

// Radius of the largest sphere that fits the shape: how far the body may move in one step before it could
// pass through a thin wall.
float InnerRadius(const ShapeDef& shape) {
    if (shape.type == ShapeDef::Type::Sphere) return shape.radius;
    return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
}

// Triggers never pair with triggers; everything else follows the usual group/mask rule (so static and
// kinematic bodies never pair with each other).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const bool groups = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        if (!groups) return false;
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return a->hasContactResponse() || b->hasContactResponse();
    }
};

// Bullet's world, except that the list of predictive contacts (the hits continuous detection foresees)
// keeps its storage between steps (Bullet's own version frees and reallocates it in every such step), and
// the bounds of bodies that have not moved are not worked out again.
class ReusingDynamicsWorld : public btDiscreteDynamicsWorld {
    static constexpr int kBoundsCurrent = 1;  // in the body's second user index (Bullet's default is -1)

public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet works out the bounds of every awake body each step: the triggers (kept awake) and the hoop's
    // kinematic parts included, which move only through PhysicsWorld::SetTransform. Such a body's bounds
    // are worked out once after each move (MarkBoundsCurrent), and the same sum again is skipped. (A new
    // body's bounds lack the contact margin until that first time, as in Bullet's own version.)
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
            if (object->isStaticOrKinematicObject()) {
                if (object->getUserIndex2() == kBoundsCurrent) continue;
                object->setUserIndex2(kBoundsCurrent);
            }
            updateSingleAabb(object);
        }
    }
    // After updateSingleAabb on a static or kinematic body.
    static void MarkBoundsCurrent(btCollisionObject& object) { object.setUserIndex2(kBoundsCurrent); }

    // Bullet derives a kinematic body's velocity each step from its last pose and its pose now. For a body
    // that has not moved since, that is the sum of the step before with the same poses and step, whose
    // results the body still holds: it is not worked out again (the hoop's parts stand still on most
    // levels, and the sum takes two matrix-to-rotation conversions and an arc cosine).
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (body == nullptr || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
            KinematicStep& last = LastStepOf(*body);
            if (last.Repeats(*body, timeStep)) continue;
            last.from = body->getInterpolationWorldTransform();
            last.to = body->getWorldTransform();
            last.step = timeStep;
            body->saveKinematicState(timeStep);
            last.linear = body->getLinearVelocity();
            last.angular = body->getAngularVelocity();
        }
    }

    void removeRigidBody(btRigidBody* body) override {
        std::erase_if(kinematicSteps_, [body](const KinematicStep& s) { return s.body == body; });
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

private:
    // The inputs and results of a kinematic body's last velocity sum.
    struct KinematicStep {
        const btRigidBody* body = nullptr;
        btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
        btScalar step = 0.0f;
        btVector3 linear{0.0f, 0.0f, 0.0f}, angular{0.0f, 0.0f, 0.0f};

        // Bit for bit: the same poses (unmoved since), the same step, and the results still in place.
        bool Repeats(const btRigidBody& b, btScalar timeStep) const {
            return Same(step, timeStep) && Same(from, to) && Same(b.getInterpolationWorldTransform(), from) &&
                   Same(b.getWorldTransform(), to) && Same(b.getLinearVelocity(), linear) &&
                   Same(b.getAngularVelocity(), angular) && Same(b.getInterpolationLinearVelocity(), linear) &&
                   Same(b.getInterpolationAngularVelocity(), angular);
        }
        static bool Same(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof a) == 0; }
        static bool Same(const btVector3& a, const btVector3& b) {
            return Same(a.x(), b.x()) && Same(a.y(), b.y()) && Same(a.z(), b.z());
        }
        static bool Same(const btTransform& a, const btTransform& b) {
            return Same(a.getOrigin(), b.getOrigin()) && Same(a.getBasis()[0], b.getBasis()[0]) &&
                   Same(a.getBasis()[1], b.getBasis()[1]) && Same(a.getBasis()[2], b.getBasis()[2]);
        }
    };

    KinematicStep& LastStepOf(const btRigidBody& body) {
        for (KinematicStep& s : kinematicSteps_) {
            if (s.body == &body) return s;
        }
        KinematicStep fresh;
        fresh.body = &body;
        fresh.step = -1.0f;  // never repeated before a first sum
        kinematicSteps_.push_back(fresh);
        return kinematicSteps_.back();
    }

    std::vector<KinematicStep> kinematicSteps_;  // one for each kinematic body stepped

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);
        if (m_nonStaticRigidBodies.size() > 0) {
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
        }
    }
};

}  // namespace

struct PhysicsWorld::Body {
    BodyId id = kNoBody;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool gravity = true;
    uint32_t layer = 0;
    float maxAngularSpeed = 0.0f;
    // Declared so that the rigid body goes first, then the compound, then the shapes it refers to.
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
};

struct PhysicsWorld::Impl {
    explicit Impl(Log* externalLog)
        : ownLog(externalLog ? nullptr : std::make_unique<Log>()),
          log(externalLog ? externalLog : ownLog.get()),
          configuration(PoolSizes()),
          dispatcher(&configuration),
          // Sweep and prune rather than the default dynamic tree: the tree rebalances itself by comparing
          // node addresses, so the order in which it finds pairs (and so the solver's order) could depend on
          // where the heap put its nodes. Sweep and prune depends only on coordinates and creation order.
          broadphase(btVector3(-kWorldHalfSize, -kWorldHalfSize, -kWorldHalfSize),
                     btVector3(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize), kMaxBodies + 1),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        // Balls against the floor, walls, ring, net and the box triggers: the direct sphere-box test.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        dispatcher.registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &compoundSphere);
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, &sphereCompound);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // Static bodies keep their bounds unless SetTransform moves them.
        world.setForceUpdateAllAabbs(false);
        world.setGravity(ToBt(kDefaultGravity));
    }

    ~Impl() {
        // Bodies leave the world before the world goes, or it would touch freed objects.
        for (auto& entry : bodies) world.removeRigidBody(entry.second->rigid.get());
        bodies.clear();
    }

    Body* Find(BodyId id) const {
        const auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : it->second.get();
    }

    Body* Lookup(BodyId id, const char* operation) const {
        Body* body = Find(id);
        if (!body) log->Error(std::string("PhysicsWorld::") + operation + ": no body " + std::to_string(id));
        return body;
    }

    void LimitAngularSpeed(Body& body) {
        if (body.maxAngularSpeed <= 0.0f) return;
        const btVector3 w = body.rigid->getAngularVelocity();
        const btScalar speed2 = w.length2();
        if (speed2 > body.maxAngularSpeed * body.maxAngularSpeed) {
            body.rigid->setAngularVelocity(w * (body.maxAngularSpeed / std::sqrt(speed2)));
        }
    }

    static const Body* BodyOf(const btCollisionObject* object) {
        return static_cast<const Body*>(object->getUserPointer());
    }

    void CollectEvents();

    struct NearestSolidRay;

    std::unique_ptr<Log> ownLog;
    Log* log;
    // Bullet's default pools hold 4096 contact manifolds (about 3.6 MB, every page written when the pool
    // is threaded) and 4096 collision algorithms (about 1 MB more); a court with a few balls in flight
    // keeps far fewer. Past a pool Bullet takes from the heap, so a busier scene still works.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
        info.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
        return info;
    }

    btDefaultCollisionConfiguration configuration;
    SphereBoxAlgorithm::CreateFunc sphereBox{false};
    SphereBoxAlgorithm::CreateFunc boxSphere{true};
    CompoundSphereAlgorithm::CreateFunc compoundSphere{false};
    CompoundSphereAlgorithm::CreateFunc sphereCompound{true};
    btCollisionDispatcher dispatcher;
    PairFilter pairFilter;
    bt32BitAxisSweep3 broadphase;
    btSequentialImpulseConstraintSolver solver;
    ReusingDynamicsWorld world;

    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    std::vector<Body*> speedLimited;  // creation order, so limits apply in the same order on every run
    BodyId lastId = kNoBody;
    glm::vec3 gravity = kDefaultGravity;

    PairTracker overlaps;  // (trigger, other)
    PairTracker touches;   // (smaller id, larger id)
    std::vector<TriggerEvent> triggerEvents;
    std::vector<ContactEvent> contactEvents;
};

namespace {

// Points at most this far apart count; a manifold holds nothing farther than its breaking threshold,
// except the predictive ones that continuous detection adds for hits it foresees later in the step.
bool AnyPointWithin(const btPersistentManifold& manifold, btScalar distance) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= distance) return true;
    }
    return false;
}

}  // namespace

// Every pair Bullet found this step is in the dispatcher's manifolds. A trigger counts a body as inside only
// at a point of actual overlap; a contact counts points up to the breaking threshold (a few millimetres),
// which keeps a resting ball from flickering between touching and not.
void PhysicsWorld::Impl::CollectEvents() {
    overlaps.BeginStep();
    touches.BeginStep();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int i = 0; i < manifoldCount; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const Body* a = BodyOf(manifold->getBody0());
        const Body* b = BodyOf(manifold->getBody1());
        if (a->trigger != b->trigger) {
            if (AnyPointWithin(*manifold, 0.0f)) {
                if (a->trigger) {
                    overlaps.Add(a->id, b->id);
                } else {
                    overlaps.Add(b->id, a->id);
                }
            }
        } else if (!a->trigger && AnyPointWithin(*manifold, manifold->getContactBreakingThreshold())) {
            touches.Add(std::min(a->id, b->id), std::max(a->id, b->id));
        }
    }
    overlaps.EndStep();
    touches.EndStep();

    overlaps.ForEachChange([this](PairTracker::Change change, uint32_t trigger, uint32_t other) {
        TriggerEvent::Phase phase = TriggerEvent::Phase::Stay;
        if (change == PairTracker::Change::Began) phase = TriggerEvent::Phase::Enter;
        if (change == PairTracker::Change::Ended) phase = TriggerEvent::Phase::Leave;
        triggerEvents.push_back({phase, trigger, other});
    });
    touches.ForEachChange([this](PairTracker::Change change, uint32_t a, uint32_t b) {
        if (change == PairTracker::Change::Began) contactEvents.push_back({a, b});
    });
}

PhysicsWorld::PhysicsWorld(Log* log) : impl_(std::make_unique<Impl>(log)) {}

PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    const std::string problem = DefProblem(def);
    if (!problem.empty()) {
        impl_->log->Error("PhysicsWorld::CreateBody: " + problem + "; no body created");
        return kNoBody;
    }
    if (impl_->bodies.size() >= kMaxBodies) {
        impl_->log->Error("PhysicsWorld::CreateBody: the world already holds " + std::to_string(kMaxBodies) +
                          " bodies; no body created");
        return kNoBody;
    }

    auto body = std::make_unique<Body>();
    body->id = ++impl_->lastId;
    body->kind = def.kind;
    body->trigger = def.trigger;
    body->gravity = def.gravity;
    body->layer = def.layer;
    body->maxAngularSpeed = def.kind == BodyKind::Dynamic ? def.maxAngularSpeed : 0.0f;

    for (const ShapeDef& shape : def.shapes) {
        if (shape.type == ShapeDef::Type::Sphere) {
            body->parts.push_back(std::make_unique<btSphereShape>(shape.radius));
        } else {
            // btBoxShape shrinks its margin by itself for thin boxes.
            body->parts.push_back(std::make_unique<btBoxShape>(ToBt(shape.halfExtents)));
        }
    }
    const ShapeDef& first = def.shapes.front();
    const bool plain = def.shapes.size() == 1 && first.localPosition == glm::vec3(0.0f) &&
                       glm::normalize(first.localRotation) == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    btCollisionShape* shape = body->parts.front().get();
    if (!plain) {
        // No child tree: our compounds are small, and a linear pass over children has a fixed order.
        body->compound = std::make_unique<btCompoundShape>(false, static_cast<int>(def.shapes.size()));
        for (size_t i = 0; i < def.shapes.size(); ++i) {
            body->compound->addChildShape(MakeTransform(def.shapes[i].localPosition, def.shapes[i].localRotation),
                                          body->parts[i].get());
        }
        shape = body->compound.get();
    }

    const bool dynamic = def.kind == BodyKind::Dynamic;
    const btScalar mass = dynamic ? def.mass : 0.0f;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);  // a compound uses its bounding box
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = MakeTransform(def.position, def.rotation);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    info.m_rollingFriction = def.rollingFriction;
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    body->rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *body->rigid;
    rigid.setUserPointer(body.get());

    int flags = rigid.getCollisionFlags();
    if (def.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);

    if (dynamic && !def.gravity) {
        // Without the flag, adding the body to the world would give it the world's gravity.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (dynamic && def.ccd) {
        if (plain) {
            const float inner = InnerRadius(first);
            // Sweeps only for steps longer than the radius: a shorter step cannot carry the centre past a
            // thin wall (the contact pushes it back to the side it came from), and a sweep per fast body
            // per step is the most costly part of a step with many balls in the air.
            rigid.setCcdMotionThreshold(inner);
            rigid.setCcdSweptSphereRadius(0.9f * inner);
        } else {
            impl_->log->Error("PhysicsWorld::CreateBody: continuous collision detection needs a single shape at "
                              "the body's origin; body " + std::to_string(body->id) + " has none");
        }
    }

    impl_->world.addRigidBody(&rigid);
    // Kinematic bodies must stay awake for Bullet to derive their velocity from their motion; triggers stay
    // awake so that their overlaps are refreshed every step, even with a sleeping body inside.
    if (def.kind == BodyKind::Kinematic || def.trigger) rigid.forceActivationState(DISABLE_DEACTIVATION);

    const BodyId id = body->id;
    if (body->maxAngularSpeed > 0.0f) impl_->speedLimited.push_back(body.get());
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    if (id == kNoBody) return;
    Body* body = impl_->Lookup(id, "DestroyBody");
    if (!body) return;
    impl_->world.removeRigidBody(body->rigid.get());
    impl_->overlaps.Forget(id);
    impl_->touches.Forget(id);
    auto& limited = impl_->speedLimited;
    limited.erase(std::remove(limited.begin(), limited.end(), body), limited.end());
    impl_->bodies.erase(id);
}

bool PhysicsWorld::Exists(BodyId id) const { return impl_->Find(id) != nullptr; }

void PhysicsWorld::Step(float dt) {
    impl_->triggerEvents.clear();
    impl_->contactEvents.clear();
    if (!Finite(dt) || dt <= 0.0f) {
        impl_->log->Error("PhysicsWorld::Step: time step must be positive, got " + std::to_string(dt));
        return;
    }
    // No substeps: exactly one step of dt, and no interpolated transforms.
    impl_->world.stepSimulation(dt, 0, dt);
    for (Body* body : impl_->speedLimited) impl_->LimitAngularSpeed(*body);
    impl_->CollectEvents();
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEvents() const { return impl_->triggerEvents; }

const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return impl_->contactEvents; }

struct PhysicsWorld::Impl::NearestSolidRay : btCollisionWorld::ClosestRayResultCallback {
    NearestSolidRay(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse()) return false;
        return (layerMask & (1u << BodyOf(object)->layer)) != 0;
    }

    uint32_t layerMask;
};

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask) const {
    const float length = Finite(direction) ? glm::length(direction) : 0.0f;
    if (!Finite(origin) || !Finite(length) || length < 1e-12f || std::isnan(maxDistance)) {
        impl_->log->Error("PhysicsWorld::Raycast: origin and direction must be finite, direction non-zero");
        return std::nullopt;
    }
    if (maxDistance <= 0.0f || layerMask == 0) return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * (reach / length));
    Impl::NearestSolidRay ray(from, to, layerMask);
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    btVector3 normal = ray.m_hitNormalWorld;
    if (normal.length2() > 0.0f) normal.normalize();
    return RayHit{Impl::BodyOf(ray.m_collisionObject)->id, ToGlm(ray.m_hitPointWorld), ToGlm(normal),
                  ray.m_closestHitFraction * reach};
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) {
        impl_->log->Error("PhysicsWorld::SetGravity: gravity is not finite");
        return;
    }
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Bullet's own setGravity skips sleeping bodies, which would wake up later with the old gravity.
    for (auto& entry : impl_->bodies) {
        Body& body = *entry.second;
        if (body.kind != BodyKind::Dynamic || !body.gravity) continue;
        body.rigid->setGravity(ToBt(gravity));
        body.rigid->activate(true);
    }
}

glm::vec3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetTransform(BodyId id, glm::vec3 position, glm::quat rotation) {
    Body* body = impl_->Lookup(id, "SetTransform");
    if (!body) return;
    if (!Finite(position) || !UsableRotation(rotation)) {
        impl_->log->Error("PhysicsWorld::SetTransform: position or rotation is not usable for body " +
                          std::to_string(id));
        return;
    }
    const btTransform transform = MakeTransform(position, rotation);
    btRigidBody& rigid = *body->rigid;
    switch (body->kind) {
        case BodyKind::Dynamic:
            rigid.setCenterOfMassTransform(transform);
            rigid.updateInertiaTensor();
            rigid.activate(true);
            break;
        case BodyKind::Kinematic:
            // The interpolation transform keeps the pose of the last step: Bullet derives the body's velocity
            // for the next step from the difference.
            rigid.setWorldTransform(transform);
            break;
        case BodyKind::Static:
            rigid.setWorldTransform(transform);
            rigid.setInterpolationWorldTransform(transform);
            break;
    }
    // Rays and the next step's pairs see the new place at once.
    impl_->world.updateSingleAabb(&rigid);
    if (body->kind != BodyKind::Dynamic) ReusingDynamicsWorld::MarkBoundsCurrent(rigid);
}

glm::vec3 PhysicsWorld::Position(BodyId id) const {
    const Body* body = impl_->Lookup(id, "Position");
    return body ? ToGlm(body->rigid->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::Rotation(BodyId id) const {
    const Body* body = impl_->Lookup(id, "Rotation");
    return body ? ToGlm(body->rigid->getWorldTransform().getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = impl_->Lookup(id, "SetLinearVelocity");
    if (!body || body->kind != BodyKind::Dynamic) return;
    if (!Finite(velocity)) {
        impl_->log->Error("PhysicsWorld::SetLinearVelocity: velocity is not finite for body " + std::to_string(id));
        return;
    }
    body->rigid->setLinearVelocity(ToBt(velocity));
    body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const Body* body = impl_->Lookup(id, "LinearVelocity");
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    Body* body = impl_->Lookup(id, "SetAngularVelocity");
    if (!body || body->kind != BodyKind::Dynamic) return;
    if (!Finite(velocity)) {
        impl_->log->Error("PhysicsWorld::SetAngularVelocity: velocity is not finite for body " + std::to_string(id));
        return;
    }
    body->rigid->setAngularVelocity(ToBt(velocity));
    impl_->LimitAngularSpeed(*body);
    body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const Body* body = impl_->Lookup(id, "AngularVelocity");
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::AddTorqueImpulseLocal(BodyId id, glm::vec3 torqueInBodyFrame) {
    Body* body = impl_->Lookup(id, "AddTorqueImpulseLocal");
    if (!body || body->kind != BodyKind::Dynamic) return;
    if (!Finite(torqueInBodyFrame)) {
        impl_->log->Error("PhysicsWorld::AddTorqueImpulseLocal: torque is not finite for body " +
                          std::to_string(id));
        return;
    }
    btRigidBody& rigid = *body->rigid;
    rigid.applyTorqueImpulse(rigid.getWorldTransform().getBasis() * ToBt(torqueInBodyFrame));
    impl_->LimitAngularSpeed(*body);
    rigid.activate(true);
}

void PhysicsWorld::SetGravityEnabled(BodyId id, bool enabled) {
    Body* body = impl_->Lookup(id, "SetGravityEnabled");
    if (!body) return;
    body->gravity = enabled;
    if (body->kind != BodyKind::Dynamic) return;
    btRigidBody& rigid = *body->rigid;
    if (enabled) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(impl_->gravity));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    rigid.activate(true);
}

bool PhysicsWorld::GravityEnabled(BodyId id) const {
    const Body* body = impl_->Lookup(id, "GravityEnabled");
    return body && body->gravity;
}

void PhysicsWorld::Activate(BodyId id) {
    Body* body = impl_->Lookup(id, "Activate");
    if (body) body->rigid->activate(true);
}

}  // namespace dunk
