/*
 * Tests PhysicsWorld without the engine around it: small helpers fill in body definitions, the
 * tests create bodies from them, step the world by a fixed 0.02 s and compare positions,
 * velocities, events and ray hits with values worked out from the geometry. Events are read after
 * each step and describe that step alone, so a test that needs a history collects them as it goes.
 * The fixture supplies one world and a capturing log; tests that repeat a setup under several
 * conditions make a fresh local world for each, so that no body or overlap carries over.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "platform/Log.h"

namespace dunk {
namespace {

// Many expected numbers rest on this step: a move of 0.1 m per step is 5 m/s, and 50 steps are one
// second.
constexpr float kStep = 0.02f;
using Phase = TriggerEvent::Phase;

BodyDef Sphere(BodyKind kind, glm::vec3 position, float radius) {
    BodyDef def;
    def.kind = kind;
    def.position = position;
    ShapeDef shape;
    shape.type = ShapeDef::Type::Sphere;
    shape.radius = radius;
    def.shapes.push_back(shape);
    return def;
}

// Leaves the shape's type at its default, so it relies on a new ShapeDef being a box.
BodyDef Box(BodyKind kind, glm::vec3 position, glm::vec3 halfExtents) {
    BodyDef def;
    def.kind = kind;
    def.position = position;
    ShapeDef shape;
    shape.halfExtents = halfExtents;
    def.shapes.push_back(shape);
    return def;
}

// The radius of 0.1 m is written out again in the expectations of many tests, so a change here has
// to be made there too.
BodyDef Ball(glm::vec3 position, bool gravity = true) {
    BodyDef def = Sphere(BodyKind::Dynamic, position, 0.1f);
    def.mass = 0.6f;
    def.gravity = gravity;
    def.ccd = true;
    return def;
}

BodyDef TriggerBox(BodyKind kind, glm::vec3 position, glm::vec3 halfExtents) {
    BodyDef def = Box(kind, position, halfExtents);
    def.trigger = true;
    return def;
}

// Keeps the order and any repeats, so comparing the result with a list of one phase also catches a
// second event for the same pair in one step.
std::vector<Phase> PhasesOf(const std::vector<TriggerEvent>& events, BodyId trigger, BodyId other) {
    std::vector<Phase> phases;
    for (const TriggerEvent& e : events) {
        if (e.trigger == trigger && e.other == other) phases.push_back(e.phase);
    }
    return phases;
}

// Searches everything captured since the log was last cleared, not just the lines of the latest
// call.
bool ErrorMentions(const Log& log, std::string_view text) {
    for (const LogLine& line : log.Captured()) {
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        log.SetEcho(false);
        log.SetCapture(true);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }

    // Declared before the world, which keeps its address: members are built in this order and
    // destroyed in the reverse one, so the log is there for the world's whole life.
    Log log;
    PhysicsWorld world{&log};
};

// Each step's events must match what the shapes did: Enter for the first step that starts with the ball
// overlapping the slab, Stay for each further one, Leave for the first step that starts with it out again.
TEST_F(PhysicsWorldTest, BallFallingThroughTriggerEntersStaysAndLeavesWithTheGeometry) {
    const glm::vec3 centre{0.0f, 1.0f, 0.0f};
    const float halfHeight = 0.1f;
    const BodyId trigger = world.CreateBody(TriggerBox(BodyKind::Static, centre, {0.5f, halfHeight, 0.5f}));
    const BodyId ball = world.CreateBody(Ball({0.0f, 2.0f, 0.0f}));

    std::vector<Phase> all;
    bool wasInside = false;
    for (int step = 0; step < 60; ++step) {
        // Read before the step, because the events tell about the pose the step starts from. The
        // ball overlaps while its centre is less than 0.1 + 0.1 = 0.2 m from the slab's centre: at
        // y = 1.15 it is inside, at y = 1.25 it is not.
        const float y = world.Position(ball).y;
        const bool inside = std::abs(y - centre.y) < halfHeight + 0.1f;
        world.Step(kStep);
        std::vector<Phase> expected;
        if (inside && !wasInside) expected = {Phase::Enter};
        if (inside && wasInside) expected = {Phase::Stay};
        if (!inside && wasInside) expected = {Phase::Leave};
        const std::vector<Phase> got = PhasesOf(world.TriggerEvents(), trigger, ball);
        EXPECT_EQ(got, expected) << "step " << step << " from y " << y;
        // No event may concern another pair or have the two sides swapped, since such an event
        // would be counted here but not in the filtered list.
        EXPECT_EQ(world.TriggerEvents().size(), got.size());
        all.insert(all.end(), got.begin(), got.end());
        wasInside = inside;
    }
    // Guards against a run in which the ball never met the slab and all the comparisons matched on
    // empty lists. At about 4 to 5 m/s it needs several steps for the 0.4 m of overlap.
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.front(), Phase::Enter);
    EXPECT_EQ(all.back(), Phase::Leave);
    EXPECT_TRUE(world.ContactEvents().empty());
    EXPECT_LT(world.Position(ball).y, 0.0f) << "a trigger must not stop the ball";
}

TEST_F(PhysicsWorldTest, NearButNotOverlappingIsNoEnter) {
    // A box turned 45 degrees has bounds well beyond its faces.
    BodyDef turned = TriggerBox(BodyKind::Static, {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // Turned about z, the box reaches 0.707 m along x and y, while its face along the diagonal is
    // still 0.5 m from the centre.
    turned.rotation = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    const BodyId trigger = world.CreateBody(turned);
    const glm::vec3 faceNormal = glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f));
    struct Case {
        const char* name;
        float gap;  // from the ball's surface to the face, metres
        bool inside;
    };
    // The overlapping case has to come last: after it, a case outside would begin with a Leave and
    // not with the empty list expected here.
    const Case cases[] = {
        {"in the bounds, well off the face", 0.18f, false},
        {"a millimetre off the face", 0.001f, false},
        {"a millimetre into the face", -0.001f, true},
    };
    const BodyId ball = world.CreateBody(Ball(faceNormal * 2.0f, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a gap of 0.18 the ball's centre is 0.78 m out on the diagonal, so at x = y = 0.55.
        // Its near side is at 0.45 on each axis, inside the box's bounds of 0.707, and only an
        // exact test of the shapes can tell that the two do not touch.
        world.SetTransform(ball, faceNormal * (0.5f + 0.1f + c.gap), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (int step = 0; step < 3; ++step) {
            world.Step(kStep);
            const std::vector<Phase> phases = PhasesOf(world.TriggerEvents(), trigger, ball);
            if (!c.inside) {
                EXPECT_TRUE(phases.empty()) << "step " << step;
            } else {
                EXPECT_EQ(phases, std::vector<Phase>{step == 0 ? Phase::Enter : Phase::Stay}) << "step " << step;
            }
        }
    }
}

// A box on its own or a turned child of a compound, made before the ball or after it (the pair then comes
// to the narrow phase as box-sphere or sphere-box): the ball overlaps it only past its surface. Bullet
// rounds a box's edges and corners by its margin (0.1 of the smallest half extent here, 4 cm at most), so
// past an edge or a corner the ball reaches in 3 cm to be sure of the overlap.
TEST_F(PhysicsWorldTest, ABallOverlapsATriggerBoxOnlyPastItsSurface) {
    const glm::vec3 centre{0.4f, 1.0f, -0.2f};
    const glm::quat turn = glm::normalize(glm::quat(0.9f, 0.2f, -0.3f, 0.1f));
    const glm::vec3 half{0.3f, 0.2f, 0.25f};
    // The side picks the feature by how many axes are not zero: one is a face, two an edge, three
    // a corner.
    struct Place {
        const char* name;
        glm::vec3 side;  // in the box's frame: -1, 0 or 1 on each axis
        float reach;     // into the box past its sharp surface, metres
        bool inside;
    };
    const Place places[] = {
        {"a millimetre off a face", {0.0f, 1.0f, 0.0f}, -0.001f, false},
        {"a millimetre into a face", {0.0f, 1.0f, 0.0f}, 0.001f, true},
        {"a millimetre into the face below", {0.0f, -1.0f, 0.0f}, 0.001f, true},
        {"a millimetre off an edge", {1.0f, 0.0f, -1.0f}, -0.001f, false},
        {"past an edge", {1.0f, 0.0f, -1.0f}, 0.03f, true},
        {"a millimetre off a corner", {-1.0f, 1.0f, 1.0f}, -0.001f, false},
        {"past a corner", {-1.0f, 1.0f, 1.0f}, 0.03f, true},
    };
    for (bool compound : {false, true}) {
        for (bool boxFirst : {true, false}) {
            for (const Place& place : places) {
                SCOPED_TRACE(std::string(place.name) + (compound ? ", compound" : ", plain") +
                             (boxFirst ? ", box made first" : ", ball made first"));
                // A new world for each placement, so each one starts without a known overlap and
                // its first step can only give Enter or nothing.
                PhysicsWorld local(&log);
                BodyDef box = TriggerBox(BodyKind::Static, centre, half);
                if (compound) {
                    // The body stays at the origin and its shape carries the whole offset and
                    // turn, which puts the box in the same place in the world as in the plain
                    // case.
                    box.position = glm::vec3(0.0f);
                    box.shapes[0].localPosition = centre;
                    box.shapes[0].localRotation = turn;
                } else {
                    box.rotation = turn;
                }
                // The middle of the face or edge, or the corner itself, in the box's own frame:
                // side (1, 0, -1) gives (0.3, 0, -0.25), the middle of an edge.
                const glm::vec3 feature = place.side * half;
                // The ball's centre goes out from that point by its radius less the reach, then
                // the box's turn and centre are applied. A reach of 0.001 puts it 0.099 m from the
                // face, a millimetre in; a reach of -0.001 puts it at 0.101, a millimetre off.
                const glm::vec3 at = centre + turn * (feature + glm::normalize(place.side) * (0.1f - place.reach));
                // The order of creation decides which id is smaller, so the two ids are sorted out
                // again into trigger and ball afterwards.
                const BodyId first = local.CreateBody(boxFirst ? box : Ball(at, false));
                const BodyId second = local.CreateBody(boxFirst ? Ball(at, false) : box);
                const BodyId trigger = boxFirst ? first : second;
                const BodyId ball = boxFirst ? second : first;
                local.Step(kStep);
                EXPECT_EQ(PhasesOf(local.TriggerEvents(), trigger, ball),
                          place.inside ? std::vector<Phase>{Phase::Enter} : std::vector<Phase>{});
            }
        }
    }
}

// The same four ways of meeting a box, solid: on a gentle slope (a turned box) the ball stays on the top face
// and rolls down it without slipping, its spin times its radius its speed: the contact is on the ball's
// surface, straight below its centre.
TEST_F(PhysicsWorldTest, ABallRollsDownATurnedBoxsTopFace) {
    // A positive turn about z lifts the +x end, so downhill is towards -x along the face.
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec3 half{2.0f, 0.1f, 1.0f};
    const glm::vec3 boxCentre{0.0f, 0.0f, 0.05f};
    const glm::vec3 up = tilt * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 downhill = tilt * glm::vec3(-1.0f, 0.0f, 0.0f);
    // The middle of the top face, used both to place the ball and to measure its height along the
    // face's normal.
    const glm::vec3 top = boxCentre + up * half.y;
    for (bool compound : {false, true}) {
        for (bool boxFirst : {true, false}) {
            SCOPED_TRACE(std::string(compound ? "compound" : "plain") + (boxFirst ? ", box made first" : ", ball made first"));
            PhysicsWorld local(&log);
            BodyDef box = Box(BodyKind::Static, boxCentre, half);
            box.friction = 1.0f;
            if (compound) {
                box.position = glm::vec3(0.0f);
                box.shapes[0].localPosition = boxCentre;
                box.shapes[0].localRotation = tilt;
            } else {
                box.rotation = tilt;
            }
            // Starts one millimetre above the face, so the ball settles onto it almost without a
            // drop.
            BodyDef ballDef = Ball(top + up * 0.101f);
            ballDef.friction = 1.0f;
            ballDef.restitution = 0.0f;
            // Damping would take away spin and spoil the comparison of spin with speed, and a
            // friction of 1 is far more than rolling on 10 degrees needs.
            ballDef.angularDamping = 0.0f;
            const BodyId first = local.CreateBody(boxFirst ? box : ballDef);
            const BodyId second = local.CreateBody(boxFirst ? ballDef : box);
            const BodyId ball = boxFirst ? second : first;
            // A solid ball rolling down 10 degrees gains about 1.2 m/s each second, so after 0.8 s
            // it does close to 1 m/s and has gone about 0.4 m, well within the 2 m to the end of
            // the face.
            for (int i = 0; i < 40; ++i) local.Step(kStep);
            const glm::vec3 p = local.Position(ball);
            const glm::vec3 v = local.LinearVelocity(ball);
            EXPECT_NEAR(glm::dot(p - top, up), 0.1f, 0.003f) << "on the face, not sunk in nor lifted";
            EXPECT_GT(glm::dot(v, downhill), 0.3f);
            // Rolling without slipping means speed equals spin times radius. A contact point off
            // the ball's surface or not below its centre would break this ratio, which may be off
            // by 2 percent.
            EXPECT_NEAR(glm::length(local.AngularVelocity(ball)) * 0.1f, glm::length(v), 0.02f * glm::length(v));
        }
    }
}

// The trigger moves over a ball that has fallen asleep (floating, gravity off).
// A compound trigger too: two boxes with a gap wider than the ball between them, so the ball is inside,
// outside and inside again as the trigger passes (its children move with it).
TEST_F(PhysicsWorldTest, MovingTriggerReportsTheBodyItPassesOver) {
    for (bool compound : {false, true}) {
        for (BodyKind kind : {BodyKind::Static, BodyKind::Kinematic}) {
            SCOPED_TRACE(std::string(kind == BodyKind::Static ? "static trigger" : "kinematic trigger") +
                         (compound ? ", two boxes" : ""));
            PhysicsWorld local(&log);
            const BodyId ball = local.CreateBody(Ball({0.0f, 0.0f, 0.0f}, false));
            // Goes from x = -2 to x = 2 in 40 moves of 0.1 m, so it begins and ends clear of the
            // ball at the origin.
            glm::vec3 at{-2.0f, 0.0f, 0.0f};
            BodyDef def = TriggerBox(kind, at, {0.3f, 0.3f, 0.3f});
            if (compound) {
                // Inner faces 0.25 from the middle: the ball is out of both while within 0.15 of it.
                def.shapes.push_back(def.shapes[0]);
                // The first shape was copied before its offset was set, so both boxes have the
                // same size and differ only in place.
                def.shapes[0].localPosition = {-0.55f, 0.0f, 0.0f};
                def.shapes[1].localPosition = {0.55f, 0.0f, 0.0f};
            }
            const BodyId trigger = local.CreateBody(def);
            // Three seconds without motion, for the ball to fall asleep; the passing trigger has
            // to notice it all the same.
            for (int i = 0; i < 150; ++i) local.Step(kStep);

            std::vector<Phase> phases;
            for (int i = 0; i < 40; ++i) {
                at.x += 0.1f;
                local.SetTransform(trigger, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                local.Step(kStep);
                for (Phase p : PhasesOf(local.TriggerEvents(), trigger, ball)) phases.push_back(p);
            }
            // Each overlap: Enter, Stay..., Leave.
            int overlaps = 0;
            for (size_t i = 0; i < phases.size(); ++i) {
                // Finds the borders of each overlap from its neighbours: in Enter, Stay, Leave,
                // Enter, Stay, Leave the entries 0 and 3 are first and 2 and 5 are last. A missing
                // Leave or a doubled Enter puts a phase where another one is expected.
                const bool first = i == 0 || phases[i - 1] == Phase::Leave;
                const bool last = i + 1 == phases.size() || phases[i + 1] == Phase::Enter;
                EXPECT_EQ(phases[i], first ? Phase::Enter : (last ? Phase::Leave : Phase::Stay)) << i;
                if (first) ++overlaps;
            }
            EXPECT_EQ(overlaps, compound ? 2 : 1);
            // Three phases for each overlap is the least that shows an Enter, a Stay and a Leave.
            ASSERT_GE(phases.size(), compound ? 6u : 3u);
            EXPECT_EQ(phases.back(), Phase::Leave);
            // Compared exactly, since even a tiny push from a trigger would move a ball that has
            // no other force on it.
            EXPECT_EQ(local.Position(ball), glm::vec3(0.0f)) << "a trigger must not push";
        }
    }
}

TEST_F(PhysicsWorldTest, DestroyingEitherSideOfAnOverlapReportsNoLeave) {
    for (bool destroyTrigger : {false, true}) {
        SCOPED_TRACE(destroyTrigger ? "trigger destroyed" : "ball destroyed");
        PhysicsWorld local(&log);
        const BodyId trigger = local.CreateBody(TriggerBox(BodyKind::Static, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
        const BodyId ball = local.CreateBody(Ball({0.0f, 0.0f, 0.0f}, false));
        local.Step(kStep);
        ASSERT_EQ(PhasesOf(local.TriggerEvents(), trigger, ball), std::vector<Phase>{Phase::Enter});
        local.Step(kStep);
        // The overlap must be known and continuing before one side goes; otherwise the silence
        // afterwards would prove nothing.
        ASSERT_EQ(PhasesOf(local.TriggerEvents(), trigger, ball), std::vector<Phase>{Phase::Stay});

        local.DestroyBody(destroyTrigger ? trigger : ball);
        EXPECT_FALSE(local.Exists(destroyTrigger ? trigger : ball));
        // More than one step, so that an event held back for a later step would be caught as well.
        for (int i = 0; i < 3; ++i) {
            local.Step(kStep);
            EXPECT_TRUE(local.TriggerEvents().empty());
        }
    }
}

TEST_F(PhysicsWorldTest, RaysSeeThroughTriggersAndFilterByLayer) {
    constexpr uint32_t kBallLayer = 3;
    // Lies across the ray from z = 0.5 to 1.5, in front of both solid bodies, and none of the
    // cases may report it.
    world.CreateBody(TriggerBox(BodyKind::Static, {0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}));
    BodyDef ballDef = Ball({0.0f, 0.0f, 3.0f}, false);
    ballDef.layer = kBallLayer;
    const BodyId ball = world.CreateBody(ballDef);
    const BodyId wall = world.CreateBody(Box(BodyKind::Static, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.1f}));
    world.Step(kStep);

    const float kInfinite = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        uint32_t mask;
        float maxDistance;
        BodyId expected;
        float distance;
    };
    // Distances run to the near surface: the ball at 3 - 0.1 = 2.9, the wall at 5 - 0.1 = 4.9. The
    // ray of 2 m ends between the trigger and the ball. Its direction has length 2, so if that
    // length scaled the limit, the ray would reach 4 m and wrongly hit the ball.
    const Case cases[] = {
        {"all layers: the ball behind the trigger", kAllPhysicsLayers, kInfinite, ball, 2.9f},
        {"only the ball's layer", 1u << kBallLayer, 100.0f, ball, 2.9f},
        {"ball's layer masked out: the wall", ~(1u << kBallLayer), kInfinite, wall, 4.9f},
        {"too short to pass the trigger", kAllPhysicsLayers, 2.0f, kNoBody, 0.0f},
        {"empty mask", 0u, kInfinite, kNoBody, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // direction deliberately not unit length
        const std::optional<RayHit> hit = world.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, c.maxDistance, c.mask);
        if (c.expected == kNoBody) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the hit point's z is the distance
        // itself, in metres and not in multiples of the direction's length.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

// A ray meets the nearest body on its way, whatever the order the bodies were made in, wherever a body
// was moved to, and however far along a long ray it lies.
TEST_F(PhysicsWorldTest, RaysMeetTheNearestBodyOnTheirWay) {
    // Made first although it is the farther of the two on the z axis, so a search that stops at
    // the first body in order of creation would return it instead of the ball.
    const BodyId far = world.CreateBody(Box(BodyKind::Static, {0.0f, 0.0f, 6.0f}, {3.0f, 3.0f, 0.1f}));
    const BodyId nearBall = world.CreateBody(Sphere(BodyKind::Static, {0.0f, 0.0f, 2.0f}, 0.25f));
    const BodyId moved = world.CreateBody(Box(BodyKind::Static, {-4.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}));
    const BodyId kinematic = world.CreateBody(Box(BodyKind::Kinematic, {4.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}));
    const BodyId distant = world.CreateBody(Box(BodyKind::Static, {0.0f, 500.0f, 0.0f}, {1.0f, 0.5f, 1.0f}));
    // A step before the moves lets the world take in the bodies at their old places, so a ray
    // could still find them there if a move did not update everything.
    world.Step(kStep);
    world.SetTransform(moved, {-4.0f, 0.0f, 3.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.SetTransform(kinematic, {4.0f, 3.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.Step(kStep);

    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float maxDistance;
        BodyId expected;
        float distance;
    };
    // The expected distances are those to the near faces: 2 - 0.25 = 1.75 for the ball, 6 - 0.1 =
    // 5.9 for the board, 3 - 0.2 = 2.8 for the moved box, 2.8 plus the metre below zero for the
    // kinematic one, and 500 - 0.5 = 499.5 for the distant one. The last ray passes at x = 1.2,
    // only 0.2 m beside a box that ends at 1.0.
    const Case cases[] = {
        {"the ball before the board made first", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, nearBall, 1.75f},
        {"past the ball's side: the board", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, far, 5.9f},
        {"a static box where it was moved to", {-4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, moved, 2.8f},
        {"nothing where it was", {-4.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.0f}, 100.0f, kNoBody, 0.0f},
        {"a kinematic box where it was moved to", {4.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 100.0f, kinematic, 3.8f},
        {"far along a long ray", {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10000.0f, distant, 499.5f},
        {"a long ray that passes beside it", {1.2f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10000.0f, kNoBody, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RayHit> hit = world.Raycast(c.origin, c.direction, c.maxDistance, kAllPhysicsLayers);
        if (c.expected == kNoBody) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, c.expected);
        // The tolerance is 2 mm up to 10 m and then grows with the distance, to about 0.1 m at
        // 499.5 m, as the precision of a float along a long ray falls.
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f * std::max(1.0f, c.distance / 10.0f));
    }
}

// A kinematic body's velocity is its last step's move: it stops when the body stands still, and follows
// each new move or turn, however long the body stood before.
TEST_F(PhysicsWorldTest, AKinematicBodysVelocityFollowsEachStepsMove) {
    const BodyId box = world.CreateBody(Box(BodyKind::Kinematic, {0.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}));
    const glm::quat level(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat turned = glm::angleAxis(0.02f, glm::vec3(0.0f, 1.0f, 0.0f));  // 1 rad/s over a step
    // When move is false, the target and the turn are not used and the body is stepped without a
    // call to SetTransform.
    struct Step {
        const char* what;
        bool move;
        glm::vec3 to;
        glm::quat turn;
        float speedX, spinY;  // m/s, rad/s after the step
    };
    // Each row goes on from the one before, so their order matters: 0.1 m in 0.02 s is 5 m/s, from
    // 0.1 to 0.3 is 10 m/s, and back to 0.1 is -10 m/s. The last row keeps the turn already made,
    // so its spin is zero although its rotation is not level.
    const Step steps[] = {
        {"standing", false, {}, level, 0.0f, 0.0f},
        {"moved 0.1 m", true, {0.1f, 0.0f, 0.0f}, level, 5.0f, 0.0f},
        {"stood one step", false, {}, level, 0.0f, 0.0f},
        {"stood two steps", false, {}, level, 0.0f, 0.0f},
        {"moved 0.2 m more", true, {0.3f, 0.0f, 0.0f}, level, 10.0f, 0.0f},
        {"turned in place", true, {0.3f, 0.0f, 0.0f}, turned, 0.0f, 1.0f},
        {"stood after the turn", false, {}, level, 0.0f, 0.0f},
        {"moved back", true, {0.1f, 0.0f, 0.0f}, turned, -10.0f, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.move) world.SetTransform(box, s.to, s.turn);
        world.Step(kStep);
        EXPECT_NEAR(world.LinearVelocity(box).x, s.speedX, 1e-3f);
        EXPECT_NEAR(world.AngularVelocity(box).y, s.spinY, 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, ContactBeginsOncePerTouchInIdOrder) {
    // Balls first, floor last: the floor has the largest id, so every event reads (ball, floor).
    BodyId balls[3];
    // At x = -1, 0 and 1 the balls are too far apart to touch each other, and from equal heights
    // they reach the floor in the same step.
    for (int i = 0; i < 3; ++i) {
        BodyDef def = Ball({-1.0f + i, 1.0f, 0.0f});
        // Without any bounce on either side the first touch lasts; a rebound would end it and
        // bring a second event on landing.
        def.restitution = 0.0f;
        balls[i] = world.CreateBody(def);
    }
    BodyDef floorDef = Box(BodyKind::Static, {0.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f});
    floorDef.restitution = 0.0f;
    const BodyId floor = world.CreateBody(floorDef);
    // A trigger on the way down touches the balls too, but is never a contact.
    world.CreateBody(TriggerBox(BodyKind::Static, {0.0f, 0.5f, 0.0f}, {3.0f, 0.2f, 3.0f}));

    std::vector<std::vector<std::pair<BodyId, BodyId>>> perStep;
    for (int i = 0; i < 150; ++i) {
        world.Step(kStep);
        std::vector<std::pair<BodyId, BodyId>> pairs;
        for (const ContactEvent& e : world.ContactEvents()) pairs.emplace_back(e.a, e.b);
        // Keeps just the steps that had contacts, so a size of one means that all of them began in
        // the same step and none began later.
        if (!pairs.empty()) perStep.push_back(pairs);
    }
    const std::vector<std::pair<BodyId, BodyId>> together = {{balls[0], floor}, {balls[1], floor}, {balls[2], floor}};
    ASSERT_EQ(perStep.size(), 1u) << "the three balls land in one step and then rest without new contacts";
    EXPECT_EQ(perStep[0], together);

    // Lifted and dropped again: a new touch, a new event.
    world.SetTransform(balls[1], {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    int again = 0;
    // Two seconds, where the fall of 0.9 m takes less than half a second, so a repeated event
    // while the ball rests would be seen.
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        for (const ContactEvent& e : world.ContactEvents()) {
            EXPECT_EQ(e.a, balls[1]);
            EXPECT_EQ(e.b, floor);
            ++again;
        }
    }
    EXPECT_EQ(again, 1);
}

TEST_F(PhysicsWorldTest, FastBallNeedsContinuousDetectionToStopAtAThinBox) {
    // 30 m/s at 0.02 s per step is 0.6 m per step: from y = 1 the ball's discrete positions straddle the
    // 0.02 m box without ever overlapping it.
    for (bool ccd : {true, false}) {
        SCOPED_TRACE(ccd ? "with ccd" : "without ccd");
        PhysicsWorld local(&log);
        local.CreateBody(Box(BodyKind::Static, {0.0f, 0.0f, 0.0f}, {1.0f, 0.01f, 1.0f}));
        // Gravity is off, so the speed of 30 m/s stays as set and the positions are easy to
        // follow: 1.0, 0.4, then -0.2. The ball covers 0.3 to 0.5 and then -0.3 to -0.1, and the
        // box from -0.01 to 0.01 lies between.
        BodyDef def = Ball({0.0f, 1.0f, 0.0f}, false);
        def.ccd = ccd;
        const BodyId ball = local.CreateBody(def);
        local.SetLinearVelocity(ball, {0.0f, -30.0f, 0.0f});
        int contacts = 0;
        for (int i = 0; i < 10; ++i) {
            // Taken before the step to measure the gap at its start: the height less half the
            // box's thickness less the ball's radius, which must be under 5 mm when a contact is
            // reported.
            const float before = local.Position(ball).y;
            local.Step(kStep);
            for (size_t k = 0; k < local.ContactEvents().size(); ++k) {
                ++contacts;
                // Reported by the step that started with the ball on the box, not by the one that only
                // foresaw the hit.
                EXPECT_LT(before - 0.01f - 0.1f, 0.005f) << "contact reported with the ball still away";
            }
        }
        if (ccd) {
            EXPECT_GT(local.Position(ball).y, 0.0f);
            EXPECT_EQ(contacts, 1);
        } else {
            // Without the sweep the ball goes on at full speed and ends far below the box, with no
            // contact on its way.
            EXPECT_LT(local.Position(ball).y, -0.5f);
            EXPECT_EQ(contacts, 0);
        }
    }
}

TEST_F(PhysicsWorldTest, KinematicPlateCarriesTheBallWithItsWall) {
    // Frictionless, so only the wall can move the ball, and only with the plate's velocity.
    BodyDef plateDef;
    plateDef.kind = BodyKind::Kinematic;
    plateDef.friction = 0.0f;
    plateDef.restitution = 0.0f;
    ShapeDef plate;
    plate.halfExtents = {1.0f, 0.05f, 0.5f};
    ShapeDef wall;
    wall.halfExtents = {0.05f, 0.2f, 0.5f};
    // The wall's inner face is at -0.5 + 0.05 = -0.45 from the plate's centre.
    wall.localPosition = {-0.5f, 0.25f, 0.0f};
    plateDef.shapes = {plate, wall};
    const BodyId plateId = world.CreateBody(plateDef);
    // The ball's left side is at -0.4, so 5 cm are free before the wall reaches it, and it starts
    // 1 cm above its resting height of 0.05 + 0.1 = 0.15.
    BodyDef ballDef = Ball({-0.3f, 0.16f, 0.0f});
    ballDef.friction = 0.0f;
    ballDef.restitution = 0.0f;
    const BodyId ball = world.CreateBody(ballDef);
    Steps(150);  // settles and falls asleep
    // Confirms that the ball has not wandered on the frictionless plate, so the gap to the wall is
    // still the one intended.
    ASSERT_NEAR(world.Position(ball).x, -0.3f, 1e-3f);

    glm::vec3 at{0.0f};
    for (int i = 0; i < 50; ++i) {
        at.x += 0.02f;  // 1 m/s
        // Moved by a new transform before each step; the world works out the plate's velocity from
        // that, and the wall has to wake the sleeping ball and pass this velocity on.
        world.SetTransform(plateId, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world.Step(kStep);
    }
    EXPECT_NEAR(world.LinearVelocity(plateId).x, 1.0f, 1e-3f);
    // Bullet adds a little to resolve the first step's overlap with the wall, so the ball may lead it slightly.
    const glm::vec3 p = world.Position(ball);
    // The wall's inner face in the world after the last move. The ball's left side less this face
    // is the gap, negative if the ball has sunk in.
    const float wallFace = at.x - 0.45f;
    EXPECT_GE(p.x - 0.1f - wallFace, -0.01f) << "the ball must not sink into the wall";
    EXPECT_LE(p.x - 0.1f - wallFace, 0.15f) << "the ball travels with the wall";
    EXPECT_NEAR(p.y, 0.15f, 0.02f) << "the ball stays on the plate";
    const float vx = world.LinearVelocity(ball).x;
    EXPECT_GE(vx, 0.95f) << "pushed with the plate's velocity, not just shoved out of the wall";
    EXPECT_LE(vx, 1.25f);
}

TEST_F(PhysicsWorldTest, GravitySwitchedOnLaterMakesAFloatingBodyFall) {
    EXPECT_EQ(world.Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    const BodyId ball = world.CreateBody(Ball({0.0f, 10.0f, 0.0f}, false));
    EXPECT_FALSE(world.GravityEnabled(ball));
    Steps(150);  // long enough to fall asleep
    // An exact comparison: with gravity off the ball must not have moved at all in three seconds.
    EXPECT_EQ(world.Position(ball).y, 10.0f);

    // The body is probably asleep by now, so switching gravity on has to wake it as well, or it
    // would go on floating.
    world.SetGravityEnabled(ball, true);
    EXPECT_TRUE(world.GravityEnabled(ball));
    constexpr int kCount = 50;
    Steps(kCount);
    // One second, so the exact fall is 4.905 m and the upper bound lies 0.196 m above it. Adding
    // the speed before the move in each step gives about 5.003 m, between the two.
    const float t = kCount * kStep;
    const float fallen = 10.0f - world.Position(ball).y;
    EXPECT_NEAR(world.LinearVelocity(ball).y, -9.81f * t, 1e-3f);
    // Stepped integration lands between the exact fall and one step's worth of speed more.
    EXPECT_GE(fallen, 0.5f * 9.81f * t * t - 1e-3f);
    EXPECT_LE(fallen, 0.5f * 9.81f * t * t + 9.81f * kStep * t + 1e-3f);

    // A new world gravity reaches every body with gravity on, sleeping ones included, and no other.
    const BodyId floater = world.CreateBody(Ball({5.0f, 10.0f, 0.0f}, false));
    world.CreateBody(Box(BodyKind::Static, {-5.0f, -0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}));
    // The box's top is at y = 0, so the ball is made exactly at its resting height of 0.1.
    const BodyId rester = world.CreateBody(Ball({-5.0f, 0.1f, 0.0f}));
    Steps(150);  // the resting ball falls asleep
    world.SetGravity({0.0f, 5.0f, 0.0f});
    // The ball has been falling for several more seconds, so the change in speed is compared and
    // not the speed itself: 5 m/s² over 10 steps of 0.02 s is 1 m/s upwards.
    const float before = world.LinearVelocity(ball).y;
    Steps(10);
    EXPECT_NEAR(world.LinearVelocity(ball).y - before, 5.0f * 10 * kStep, 1e-3f);
    // In 0.2 s the new gravity lifts a body by about 0.1 m, from 0.1 to 0.2, so a ball that stayed
    // asleep would be well below this limit.
    EXPECT_GT(world.Position(rester).y, 0.15f);
    EXPECT_EQ(world.Position(floater).y, 10.0f);
}

TEST_F(PhysicsWorldTest, TorqueImpulseIsGivenInTheBodysOwnAxes) {
    // Without gravity the body stays where it was made and only the impulse acts on it.
    world.SetGravity({0.0f, 0.0f, 0.0f});
    struct Case {
        const char* name;
        glm::quat rotation;
        float maxAngularSpeed;
        glm::vec3 expectedAxis;
    };
    const glm::vec3 y{0.0f, 1.0f, 0.0f};
    const glm::vec3 z{0.0f, 0.0f, 1.0f};
    // The expected axis is the local -x turned by the body's rotation: 90 degrees about y takes it
    // to +z, and 90 degrees about z takes it to -y. A limit of 0 stands for the cases in which no
    // top speed is checked.
    const Case cases[] = {
        {"upright", glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.0f, {-1.0f, 0.0f, 0.0f}},
        {"turned 90 degrees about y", glm::angleAxis(glm::half_pi<float>(), y), 0.0f, {0.0f, 0.0f, 1.0f}},
        {"turned 90 degrees about z", glm::angleAxis(glm::half_pi<float>(), z), 0.0f, {0.0f, -1.0f, 0.0f}},
        {"turned about y, speed limited", glm::angleAxis(glm::half_pi<float>(), y), 7.0f, {0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sphere: its inertia is the same about every axis, so only the torque's direction decides the spin.
        BodyDef def = Sphere(BodyKind::Dynamic, {0.0f, 0.0f, 0.0f}, 0.5f);
        def.rotation = c.rotation;
        def.maxAngularSpeed = c.maxAngularSpeed;
        const BodyId body = world.CreateBody(def);
        world.AddTorqueImpulseLocal(body, {-1.0f, 0.0f, 0.0f});
        if (c.maxAngularSpeed > 0.0f) {
            // The limit has to hold at once after the impulse, before any step has run.
            EXPECT_NEAR(glm::length(world.AngularVelocity(body)), c.maxAngularSpeed, 1e-4f);
        }
        world.Step(kStep);
        const glm::vec3 w = world.AngularVelocity(body);
        const float speed = glm::length(w);
        // Makes sure that there is a real spin before dividing by its length; the direction of a
        // very small one would be mostly rounding error.
        ASSERT_GT(speed, 1.0f);
        const glm::vec3 axis = w / speed;
        EXPECT_NEAR(axis.x, c.expectedAxis.x, 1e-4f);
        EXPECT_NEAR(axis.y, c.expectedAxis.y, 1e-4f);
        EXPECT_NEAR(axis.z, c.expectedAxis.z, 1e-4f);
        // The next case puts its body in the same place, and the two would push each other apart
        // if this one stayed.
        world.DestroyBody(body);
    }
}

// Everything the game uses at once, run in two worlds side by side (so their objects sit at different
// addresses), must agree to the last bit, events included.
TEST_F(PhysicsWorldTest, SameCallsGiveBitIdenticalWorlds) {
    // Both scenes get the same calls in the same order and so the same ids, which lets the ids of
    // the first scene be used to ask the second one as well.
    struct Scene {
        explicit Scene(Log* log) : world(log) {}
        PhysicsWorld world;
        std::vector<BodyId> balls;
        BodyId plate = kNoBody;
    };
    const auto build = [](Scene& s) {
        s.world.CreateBody(Box(BodyKind::Static, {0.0f, -0.5f, 0.0f}, {4.0f, 0.5f, 4.0f}));
        BodyDef ring;
        // Twelve boxes on a circle of radius 0.19 m. The turn by -a points each box's x axis
        // outwards, and its length of 0.12 m along the circle is more than the 0.1 m between
        // neighbours, so the ring has no gaps.
        for (int i = 0; i < 12; ++i) {
            const float a = glm::two_pi<float>() * i / 12.0f;
            ShapeDef piece;
            piece.halfExtents = {0.03f, 0.01f, 0.06f};
            piece.localPosition = {0.19f * std::cos(a), 0.0f, 0.19f * std::sin(a)};
            piece.localRotation = glm::angleAxis(-a, glm::vec3(0.0f, 1.0f, 0.0f));
            ring.shapes.push_back(piece);
        }
        ring.position = {0.0f, 1.0f, 0.6f};
        s.world.CreateBody(ring);
        s.world.CreateBody(TriggerBox(BodyKind::Static, {0.0f, 0.9f, 0.6f}, {0.15f, 0.05f, 0.15f}));
        BodyDef plate = Box(BodyKind::Kinematic, {-1.5f, 0.2f, 0.0f}, {0.5f, 0.05f, 0.5f});
        s.plate = s.world.CreateBody(plate);
        for (int i = 0; i < 24; ++i) {
            // Neighbours are as little as 0.09 m apart along x, less than a ball's diameter, so
            // the balls also meet each other. Every third one, starting with the first, floats
            // without gravity.
            BodyDef ball = Ball({-1.0f + 0.09f * i, 1.5f + 0.13f * (i % 5), -0.5f + 0.05f * (i % 7)}, i % 3 != 0);
            ball.restitution = 0.8f;
            ball.rotation = glm::angleAxis(0.3f * i, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
            const BodyId id = s.world.CreateBody(ball);
            s.world.SetLinearVelocity(id, {0.5f - 0.04f * i, 1.0f, 0.3f * (i % 4)});
            s.world.AddTorqueImpulseLocal(id, {-1.0f, 0.0f, 0.0f});
            s.balls.push_back(id);
        }
    };
    const auto drive = [](Scene& s, int step) {
        s.world.SetTransform(s.plate, {-1.5f + 0.5f * std::sin(0.05f * step), 0.2f, 0.0f},
                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Gravity for the floating balls comes on in mid-run, so that switching it is part of the
        // comparison too.
        if (step == 40) {
            for (BodyId id : s.balls) s.world.SetGravityEnabled(id, true);
        }
        // Removing a body in the middle of the run changes the world's lists, and both worlds have
        // to go on alike after that.
        if (step == 120) s.world.DestroyBody(s.balls[5]);
        s.world.Step(kStep);
    };

    Scene first(&log);
    build(first);
    // Leave the heap's free lists in a scrambled order, so that the second world's objects land at addresses
    // in a different order than the first one's.
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 4000; ++i) blocks.emplace_back(new char[24 + 8 * (i % 12)]);
        // 7919 and 4000 have no common divisor, so the index visits each block exactly once, and
        // successive blocks freed are far apart in the order they were made.
        for (size_t i = 0; i < blocks.size(); ++i) blocks[(i * 7919) % blocks.size()].reset();
    }
    Scene second(&log);
    build(second);
    for (int step = 0; step < 300; ++step) {
        drive(first, step);
        drive(second, step);
        for (BodyId id : first.balls) {
            // Ball 5 is gone after step 120, and its id is then skipped for both worlds.
            if (!first.world.Exists(id)) continue;
            const glm::vec3 p1 = first.world.Position(id), p2 = second.world.Position(id);
            const glm::quat q1 = first.world.Rotation(id), q2 = second.world.Rotation(id);
            // Compares bits and not values: 0 and -0 count as different here, and two equal NaN
            // patterns as the same. The test stops at the first difference, since all later steps
            // would differ as a result.
            for (int k = 0; k < 3; ++k) ASSERT_EQ(std::bit_cast<uint32_t>(p1[k]), std::bit_cast<uint32_t>(p2[k]));
            for (int k = 0; k < 4; ++k) ASSERT_EQ(std::bit_cast<uint32_t>(q1[k]), std::bit_cast<uint32_t>(q2[k]));
        }
        const auto& t1 = first.world.TriggerEvents();
        const auto& t2 = second.world.TriggerEvents();
        ASSERT_EQ(t1.size(), t2.size()) << "step " << step;
        for (size_t i = 0; i < t1.size(); ++i) {
            EXPECT_EQ(t1[i].phase, t2[i].phase);
            EXPECT_EQ(t1[i].trigger, t2[i].trigger);
            EXPECT_EQ(t1[i].other, t2[i].other);
        }
        const auto& c1 = first.world.ContactEvents();
        const auto& c2 = second.world.ContactEvents();
        ASSERT_EQ(c1.size(), c2.size()) << "step " << step;
        for (size_t i = 0; i < c1.size(); ++i) {
            EXPECT_EQ(c1[i].a, c2[i].a);
            EXPECT_EQ(c1[i].b, c2[i].b);
            if (i > 0) {
                // Strictly rising pairs, so the events are sorted by the two ids and no pair
                // appears twice in a step.
                EXPECT_LT(std::pair(c1[i - 1].a, c1[i - 1].b), std::pair(c1[i].a, c1[i].b));
            }
        }
    }
    // The scene must actually have done something for the comparison to mean anything.
    EXPECT_LT(first.world.Position(first.balls[0]).y, 1.0f);
}

TEST_F(PhysicsWorldTest, BadDefinitionsAreRefusedAndLogged) {
    struct Case {
        const char* name;
        BodyDef def;
    };
    // Each definition has a single defect, so a refusal points to the check for that defect and
    // not to another one.
    std::vector<Case> cases;
    cases.push_back({"no shapes", BodyDef{}});
    BodyDef zeroRadius = Sphere(BodyKind::Dynamic, {0.0f, 0.0f, 0.0f}, 0.0f);
    cases.push_back({"zero radius", zeroRadius});
    cases.push_back({"negative box", Box(BodyKind::Static, {0.0f, 0.0f, 0.0f}, {1.0f, -1.0f, 1.0f})});
    BodyDef nanPosition = Ball({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    cases.push_back({"NaN position", nanPosition});
    BodyDef zeroRotation = Ball({0.0f, 0.0f, 0.0f});
    // All four parts are zero, so there is no length to divide by and no rotation to get from it.
    zeroRotation.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    cases.push_back({"zero quaternion", zeroRotation});
    BodyDef massless = Ball({0.0f, 0.0f, 0.0f});
    massless.mass = 0.0f;
    cases.push_back({"dynamic without mass", massless});
    BodyDef badLayer = Ball({0.0f, 0.0f, 0.0f});
    // The masks of the ray tests are 32 bits wide with one bit for a layer, so the layers run from
    // 0 to 31 and this is the first one outside.
    badLayer.layer = 32;
    cases.push_back({"layer 32", badLayer});
    BodyDef negativeFriction = Ball({0.0f, 0.0f, 0.0f});
    negativeFriction.friction = -1.0f;
    cases.push_back({"negative friction", negativeFriction});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the error of the case before would satisfy the check below.
        log.ClearCaptured();
        EXPECT_EQ(world.CreateBody(c.def), kNoBody);
        EXPECT_TRUE(ErrorMentions(log, "PhysicsWorld::CreateBody"));
    }
}

TEST_F(PhysicsWorldTest, StaleIdsAndOddValuesAreHarmless) {
    const BodyId first = world.CreateBody(Ball({0.0f, 0.0f, 0.0f}));
    world.DestroyBody(first);
    const BodyId second = world.CreateBody(Ball({0.0f, 0.0f, 0.0f}));
    // An old id therefore never comes to mean a newer body, even though the first one was gone
    // before the second was made.
    EXPECT_GT(second, first) << "ids are never reused";
    EXPECT_FALSE(world.Exists(first));
    EXPECT_FALSE(world.Exists(kNoBody));

    log.ClearCaptured();
    // The calls from here on use the id of a destroyed body. They have to be logged and otherwise
    // do nothing; reading gives a zero position and no gravity.
    world.SetTransform(first, {1.0f, 1.0f, 1.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.SetLinearVelocity(first, {1.0f, 0.0f, 0.0f});
    world.AddTorqueImpulseLocal(first, {1.0f, 0.0f, 0.0f});
    world.SetGravityEnabled(first, true);
    world.DestroyBody(first);
    EXPECT_EQ(world.Position(first), glm::vec3(0.0f));
    EXPECT_FALSE(world.GravityEnabled(first));
    EXPECT_TRUE(ErrorMentions(log, "no body " + std::to_string(first)));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These bad values go to a body that does exist, so it is the values that must be refused here
    // and not the id.
    world.SetLinearVelocity(second, {nan, 0.0f, 0.0f});
    world.SetTransform(second, {0.0f, 0.0f, 0.0f}, glm::quat(0.0f, 0.0f, 0.0f, 0.0f));
    world.Step(nan);
    world.Step(0.0f);
    // A zero direction has no length to normalise by, so it counts as a ray that hits nothing.
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 10.0f, kAllPhysicsLayers).has_value());
    // An ordinary step afterwards shows whether a NaN got into the body's state, since it would
    // spread to the position here.
    world.Step(kStep);
    const glm::vec3 p = world.Position(second);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(ErrorMentions(log, "PhysicsWorld::Step"));
    EXPECT_TRUE(ErrorMentions(log, "PhysicsWorld::SetTransform"));
}

}  // namespace
}  // namespace dunk
