// The summary's "texts": every text the player can see, by object name, overlay labels and 3D texts
// alike; hidden objects, disabled labels and switched-off 3D texts are left out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"
#include "scenes/SceneCatalog.h"

namespace dunk::test {
namespace {

using nlohmann::json;

// The non-const lookup gives null when the summary has no "texts", so the comparison in the first
// test then fails instead of throwing.
json Texts(Engine& engine) {
    json summary;
    SceneCatalog::WriteSummary(engine, summary);
    return summary["texts"];
}

TEST(SummaryTexts, VisibleTextsByNameOnly) {
    TestWorld w;
    // Returns the label itself, so a case can disable it or clear its colour in the same
    // statement.
    auto label = [&](const char* name, const char* text, GameObject* parent = nullptr) -> Label& {
        Label& l = w->CreateObject(name, parent).AddComponent<Label>();
        l.text = text;
        return l;
    };
    label("Title", "DUNK");
    // Labels that share a name are gathered into one array in creation order, while a name used
    // once stays a plain string.
    label("Twice", "one");
    label("Twice", "two");
    label("Twice", "three");
    label("Off", "disabled").SetEnabled(false);
    label("Empty", "");
    label("Clear", "transparent").color.a = 0.0f;
    GameObject& panel = w->CreateObject("Panel");
    label("InPanel", "hidden with its panel", &panel);
    panel.SetActive(false);
    w->CreateObject("Board").AddComponent<Text3D>().text = "2 level";
    Text3D& blinked = w->CreateObject("Blinking").AddComponent<Text3D>();
    blinked.text = "30";
    blinked.SetEnabled(false);
    w.Frame();

    const json texts = Texts(*w);
    // Comparing the whole object is what proves the omissions: "Off", "Empty", "Clear", "InPanel"
    // or "Blinking" would each be an extra key and fail it.
    EXPECT_EQ(texts, json({{"Title", "DUNK"}, {"Twice", {"one", "two", "three"}}, {"Board", "2 level"}})) << texts.dump();
}

TEST(SummaryTexts, GameSceneShowsItsBoardAndFollowsTheCountdown) {
    GameWorld w("Game");
    w.Frame();
    json texts = Texts(*w);
    // A missing name reads as "" here and fails the comparison.
    EXPECT_EQ(texts.value("Time3Dtext", ""), "40");
    EXPECT_EQ(texts.value("Score3Dtext", ""), "0");
    EXPECT_FALSE(texts.contains("ReadyTextLatin")) << "READY waits for the end of the intro";
    EXPECT_FALSE(texts.contains("PauseTitleLatin")) << "the pause panel is hidden";
    w.RunUntilGameTime(4.5);
    // The earlier json is a snapshot, so the texts are read again after the run.
    texts = Texts(*w);
    EXPECT_EQ(texts.value("ReadyTextLatin", ""), "READY");
}

}  // namespace
}  // namespace dunk::test
