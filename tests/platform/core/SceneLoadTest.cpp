/*
 * Checks what a scene load destroys, keeps and rebuilds. A scene is a registered build function:
 * LoadSceneNow runs it at once, while LoadScene only reports whether the name is accepted and
 * leaves the load to the end of the frame, so a Frame call must come before its effects are
 * checked.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace dunk::test {
namespace {

class Marker : public ComponentOf<Marker> {
public:
    int* createdCount = nullptr;
    bool sawSibling = false;
    void Created() override {
        if (createdCount) ++*createdCount;
        // Second is created after the object holding this component, so finding it here shows that
        // Created waited for the whole build.
        sawSibling = GetEngine().Find("Second") != nullptr;
    }
};

TEST(SceneLoad, KeepsKeptObjectsAndRebuildsTheRest) {
    TestWorld w;
    int built = 0;
    int created = 0;
    w->Scenes().Register("Court", [&](Engine& e) {
        ++built;
        e.CreateObject("First").AddComponent<Marker>().createdCount = &created;
        e.CreateObject("Second");
    });
    ASSERT_TRUE(w->LoadSceneNow("Court"));
    EXPECT_EQ(w->ActiveScene(), "Court");
    GameObject* kept = &w->CreateObject("Kept");
    w->KeepAcrossLoads(*kept);
    Handle<GameObject> keptHandle(kept);
    Handle<GameObject> first(w->Find("First"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetComponent<Marker>()->sawSibling) << "created hooks run after the whole scene is built";

    ASSERT_TRUE(w->LoadScene("Court"));
    EXPECT_TRUE(first) << "the load waits for the end of the frame";
    w.Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(keptHandle);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(created, 2);
    EXPECT_NE(w->Find("First"), nullptr);
    // First and Second from the second build, plus Kept; anything left from the first build would
    // raise the count.
    EXPECT_EQ(w->ObjectCount(), 3u);
}

TEST(SceneLoad, UnknownSceneIsRefusedAndLogged) {
    TestWorld w;
    w->Scenes().Register("Court", [](Engine&) {});
    ASSERT_TRUE(w->LoadSceneNow("Court"));
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    w.Frame();
    EXPECT_EQ(w->ActiveScene(), "Court");
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "Unknown scene \"Nowhere\""));
}

TEST(SceneLoad, TimeSurvivesLoads) {
    TestWorld w;
    w->Scenes().Register("Court", [](Engine&) {});
    w->LoadSceneNow("Court");
    w.Run(1.0);
    const double before = w->GetTime().GameSeconds();
    w->LoadScene("Court");
    w.Frame();
    EXPECT_GT(w->GetTime().GameSeconds(), before);
}

}  // namespace
}  // namespace dunk::test
