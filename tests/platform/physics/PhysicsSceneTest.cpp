/*
 * Runs small engine scenes for a stretch of simulated time and checks what physics does to the
 * game objects: positions written back to transforms, events delivered to components, and rays
 * cast from a camera. Box and Ball build the objects, and EventLog components append each event to
 * one shared list of strings, so a single comparison checks the receivers, the kinds and the order
 * at once. The list is declared before the world in each test, so it outlives the components that
 * write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Camera.h"

namespace dunk::test {
namespace {

// Writes "<hook> <other>" for every physics event its object gets.
class EventLog : public ComponentOf<EventLog> {
public:
    // Not owned, and it has to be set before the first step that can bring an event, since Add
    // uses it without a check.
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(GameObject& o) override { Add("enter", o); }
    void OnTriggerLeave(GameObject& o) override { Add("leave", o); }
    void OnContact(GameObject& o) override { Add("contact", o); }

private:
    void Add(const char* what, GameObject& o) { out->push_back(Object().Name() + " " + what + " " + o.Name()); }
};

// Has a collider but no RigidBody, so nothing in the simulation moves it; it changes place only
// through its transform or a parent's.
GameObject& Box(Engine& e, const char* name, Vec3 at, Vec3 half, bool trigger) {
    GameObject& o = e.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& c = o.AddComponent<Collider>();
    c.AddBox(half);
    c.isTrigger = trigger;
    return o;
}

GameObject& Ball(Engine& e, Vec3 at) {
    // The scope ends when the function returns, after the collider, its shape and the body have
    // all been added.
    Engine::BuildScope scope(e);
    GameObject& o = e.CreateObject("Ball");
    o.GetTransform().SetPosition(at);
    o.AddComponent<Collider>().AddSphere(0.1f);
    o.AddComponent<RigidBody>().continuousCollision = true;
    return o;
}

TEST(PhysicsScene, AFallingBallCrossesATriggerAndLandsOnTheFloor) {
    std::vector<std::string> events;
    TestWorld w;
    // The floor is 0.5 m thick each way around y = -0.5, so its top is at y = 0 and the ball of
    // radius 0.1 comes to rest at 0.1.
    GameObject& floor = Box(*w, "FloorPhysic", Vec3(0.0f, -0.5f, 0.0f), Vec3(5.0f, 0.5f, 5.0f), false);
    GameObject& marker = Box(*w, "Marker", Vec3(0.0f, 1.0f, 0.0f), Vec3(0.3f, 0.05f, 0.3f), true);
    GameObject& ball = Ball(*w, Vec3(0.0f, 2.0f, 0.0f));
    ball.GetComponent<Collider>()->restitution = 0.0f;  // no bounce: one contact
    for (GameObject* o : {&floor, &marker, &ball}) o->AddComponent<EventLog>().out = &events;

    // The fall of 1.9 m takes about 0.6 s, which leaves time to come to rest and to show any extra
    // contact event.
    w.Run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"Marker enter Ball", "Ball enter Marker", "Marker leave Ball",
                                                 "Ball leave Marker", "FloorPhysic contact Ball",
                                                 "Ball contact FloorPhysic"}));
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.1f, 0.02f) << "physics writes the body back to the transform";
}

TEST(PhysicsScene, GravityCanWaitUntilTheThrow) {
    TestWorld w;
    GameObject& ball = Ball(*w, Vec3(0.0f, 2.0f, 0.0f));
    auto* rb = ball.GetComponent<RigidBody>();
    rb->SetUseGravity(false);
    w.Run(1.0);
    // Exact to float precision: a body without gravity must not drift while it waits.
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 2.0f);
    rb->SetUseGravity(true);
    rb->SetVelocity(Vec3(0.0f, 0.0f, 3.0f));
    w.Run(0.5);
    // 3 m/s over 0.5 s gives 1.5 m forward, while gravity takes the ball about 1.2 m down, more
    // than the 1 m asked for below.
    EXPECT_NEAR(ball.GetTransform().Position().z, 1.5f, 0.05f);
    EXPECT_LT(ball.GetTransform().Position().y, 2.0f - 1.0f);
}

TEST(PhysicsScene, PointerRaysPassTriggersAndTheIgnoredLayer) {
    TestWorld w;
    GameObject& cam = w->CreateObject("MainCamera");
    cam.AddComponent<Camera>();
    // The zone spans z from 1.5 to 2.5 and the glass sits at 2.6, both in front of the ball, whose
    // near side is at 2.9. A hit at 2.9 therefore shows that both were passed.
    Box(*w, "Zone", Vec3(0.0f, 0.0f, 2.0f), Vec3(0.5f), true);
    GameObject& glass = w->CreateObject("Glass");
    glass.SetLayer(PhysicsScene::kIgnoreRaycastLayer);
    glass.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.6f));
    glass.AddComponent<Collider>().AddBox(Vec3(0.5f, 0.5f, 0.01f));
    GameObject& ball = Ball(*w, Vec3(0.0f, 0.0f, 3.0f));
    ball.GetComponent<RigidBody>()->SetUseGravity(false);

    const Vec2 screen = Vec2(w->ScreenSize()) * 0.5f;
    const Ray ray = cam.GetComponent<Camera>()->ScreenPointToRay(screen);
    const auto hit = w->GetPhysics().Raycast(ray, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object.Get(), &ball);
    EXPECT_TRUE(hit->rigidBody);
    EXPECT_NEAR(hit->distance, 2.9f, 0.01f);
}

TEST(PhysicsScene, AMovingParentCarriesItsChildColliders) {
    std::vector<std::string> events;
    TestWorld w;
    GameObject& hoop = w->CreateObject("Hoop");
    GameObject& marker = w->CreateObject("Marker", &hoop);
    marker.GetTransform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    {
        Engine::BuildScope scope(*w);
        // Only the parent is moved later, so the collider has to follow the marker's world
        // position, not its unchanged local one.
        marker.AddComponent<Collider>().AddBox(Vec3(0.1f)).isTrigger = true;
    }
    GameObject& ball = Ball(*w, Vec3(1.0f, 1.0f, 0.0f));
    ball.GetComponent<RigidBody>()->SetUseGravity(false);
    marker.AddComponent<EventLog>().out = &events;
    w.Run(0.2);
    EXPECT_TRUE(events.empty());
    // Takes the marker from (0, 1, 0) to (1, 1, 0), right onto the floating ball, which itself
    // never moves.
    hoop.GetTransform().SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    w.Run(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"Marker enter Ball"}));
}

TEST(PhysicsScene, ADestroyedBallLeavesNoLeaveEvent) {
    std::vector<std::string> events;
    TestWorld w;
    GameObject& zone = Box(*w, "Zone", Vec3(0.0f), Vec3(0.5f), true);
    zone.AddComponent<EventLog>().out = &events;
    GameObject& ball = Ball(*w, Vec3(0.0f));
    ball.GetComponent<RigidBody>()->SetUseGravity(false);
    w.Run(0.1);
    ASSERT_EQ(events, (std::vector<std::string>{"Zone enter Ball"}));
    w->Destroy(ball);
    w.Run(0.5);
    // The zone's count stays at the one enter event: a ball that ceased to exist has not left.
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
}  // namespace dunk::test
