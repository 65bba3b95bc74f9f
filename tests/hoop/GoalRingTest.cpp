// The goal celebration: which label, whether the ring and the shake, by mode, streak and clock; the ring's
// and the shake's lifetimes; the camera back where it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "hoop/GoalRing.h"
#include "match/ScoreSistem.h"
#include "match/TimeCounter.h"
#include "platform/scene/Animator.h"
#include "scenes/Celebration.h"
#include "scenes/Court.h"
#include "platform/Settings.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

constexpr Vec3 kCameraAt{-0.6f, 1.2f, -3.8f};

class CelebrationRig {
public:
    explicit CelebrationRig(const std::string& scene) {
        w->Scenes().Register(scene, [this](Engine& e) { Build(e); });
        w->LoadSceneNow(scene);
        w.Frame();
    }
    void Build(Engine& e) {
        GameObject& controller = e.CreateObject("GameController");
        score = &controller.AddComponent<ScoreSistem>();
        clock = &controller.AddComponent<TimeCounter>();
        ring = &controller.AddComponent<GoalRing>();
        e.CreateObject("Time3Dtext");
        camera = &e.CreateObject("MainCamera");
        camera->GetTransform().SetLocalPosition(kCameraAt);
        shake = &camera->AddComponent<Animator>();
        shake->clip = CameraShake(kCameraAt);
        shake->SetEnabled(false);
        anchor = &e.CreateObject("CenterAnchor");
        ring->mainCam = *camera;
        ring->centralAnchor = *anchor;
        ring->goalRing = MakeTemplate("Ring", [](GameObject& r) { r.AddComponent<Animator>(); });
        ring->add2scorePrefab = MakeTemplate("Add2", [](GameObject&) {});
        ring->add3scorePrefab = MakeTemplate("Add3", [](GameObject&) {});
    }
    // Ring copies alive (each carries one marker component).
    int Rings() {
        int n = 0;
        for (Component* c : w->LiveComponents()) n += c->Object().Name() == "Ring(Clone)" && !c->Object().DestroyPending();
        return n;
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> names;
        for (Transform* t : anchor->GetTransform().Children()) names.push_back(t->Object().Name());
        return names;
    }

    TestWorld w;
    ScoreSistem* score = nullptr;
    TimeCounter* clock = nullptr;
    GoalRing* ring = nullptr;
    GameObject* camera = nullptr;
    Animator* shake = nullptr;
    GameObject* anchor = nullptr;
};

TEST(GoalRing, CelebrationByModeStreakAndClock) {
    struct Case {
        std::string scene;
        int32_t streak;
        int32_t shown;
        const char* label;
        bool ringAndShake;
    };
    const std::vector<Case> cases = {
        {"Game", 0, 25, "Add2(Clone)", false},  // the first basket of a game
        {"Game", 1, 8, "Add3(Clone)", true},
        {"Game", 1, 11, "Add2(Clone)", true},   // the label follows the clock, the ring the streak
        {"Game", 0, 10, "Add3(Clone)", false},
        {"SpreeModGame", 0, 30, "Add2(Clone)", false},
        {"SpreeModGame", 1, 30, "Add3(Clone)", true},
        {"SpreeModGame", 1, 5, "Add3(Clone)", true},  // the clock does not count in spree mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + ", streak " + std::to_string(c.streak) + ", " + std::to_string(c.shown) + " s");
        CelebrationRig rig(c.scene);
        rig.score->multipl = c.streak;
        rig.clock->timeForShowing = c.shown;
        rig.ring->startGoalRing = true;
        rig.w.Frame();
        EXPECT_FALSE(rig.ring->startGoalRing) << "one celebration per request";
        EXPECT_EQ(rig.Labels(), std::vector<std::string>{c.label});
        EXPECT_EQ(rig.Rings(), c.ringAndShake ? 1 : 0);
        EXPECT_EQ(rig.shake->Enabled(), c.ringAndShake);
        rig.w.Frame();
        EXPECT_EQ(rig.Labels().size(), 1u) << "nothing more until the next basket";

        rig.w.Run(0.2);  // the shake is over after 0.16 s, the ring lasts 0.3 s
        EXPECT_FALSE(rig.shake->Enabled());
        EXPECT_EQ(rig.camera->GetTransform().LocalPosition(), kCameraAt) << "exactly where it started";
        EXPECT_EQ(rig.Rings(), c.ringAndShake ? 1 : 0);
        rig.w.Run(0.15);
        EXPECT_EQ(rig.Rings(), 0);
    }
}

TEST(GoalRing, TheCameraShakesInBetween) {
    CelebrationRig rig("Game");
    rig.score->multipl = 1;
    rig.clock->timeForShowing = 30;
    rig.ring->startGoalRing = true;
    float farthest = 0.0f;
    for (int i = 0; i < 9; ++i) {
        rig.w.Frame();
        farthest = std::max(farthest, glm::length(rig.camera->GetTransform().LocalPosition() - kCameraAt));
    }
    EXPECT_GT(farthest, 0.005f);
    EXPECT_LE(farthest, celebration::kShakeAmplitude * 1.3f);
}

// Two streak baskets 0.1 s apart: each ring goes 0.3 s after it came.
TEST(GoalRing, EachRingLivesItsOwnTime) {
    CelebrationRig rig("SpreeModGame");
    rig.score->multipl = 1;
    rig.ring->startGoalRing = true;
    rig.w.Frame();
    const double first = rig.w->GetTime().GameSeconds();
    rig.w.RunUntilGameTime(first + 0.1);
    rig.ring->startGoalRing = true;
    rig.w.Frame();
    EXPECT_EQ(rig.Rings(), 2);
    rig.w.RunUntilGameTime(first + 0.32);
    EXPECT_EQ(rig.Rings(), 1);
    rig.w.RunUntilGameTime(first + 0.45);
    EXPECT_EQ(rig.Rings(), 0);
}

// The game scene's wiring: a streak basket in play makes the "+2" label under the centre anchor, the glow
// on the rim and the shake of the main camera, which ends where the camera started.
TEST(GoalRing, TheGameSceneCelebratesAStreakBasket) {
    GameWorld w("Game");
    w->GetSettings().SetInt("TutorAvailability", 0);  // the first-shot tutorial would stop the clock
    ASSERT_TRUE(w.RunUntil([&] { return w.On<TimeCounter>().startLvlTimeCount; }));
    w.On<ScoreSistem>().multipl = 1;
    w.On<TimeCounter>().timeForShowing = 30;
    w.On<GoalRing>().startGoalRing = true;
    w.Frame();
    GameObject* label = w.Any("Add2Score(Clone)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetTransform().Parent(), &w->Find("CenterAnchor")->GetTransform());
    GameObject* glow = w.Any("GoalRingEffect(Clone)");
    ASSERT_NE(glow, nullptr);
    EXPECT_LT(glm::length(glow->GetTransform().Position() - w.Any("RingPhisical")->GetTransform().Position()), 1e-4f);
    Animator* shake = w.Any("MainCamera")->GetComponent<Animator>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->Enabled());
    w.Run(0.4);
    EXPECT_FALSE(shake->Enabled());
    EXPECT_EQ(w.Any("MainCamera")->GetTransform().LocalPosition(), court::kGameCameraPosition);
    EXPECT_EQ(w.Any("GoalRingEffect(Clone)"), nullptr);
    EXPECT_NE(w.Any("Add2Score(Clone)"), nullptr) << "the label stays 1.5 s";
    w.Run(1.2);
    EXPECT_EQ(w.Any("Add2Score(Clone)"), nullptr);
}

}  // namespace
}  // namespace dunk::test
