// A panel covers the play under it: with a panel open, every shown widget of the play (the basket labels
// still on screen, the power slider, the countdown, the corner buttons) that overlaps the panel draws
// under it, in every game scene and for every panel (pause, level result, game over, win, bonus).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hoop/GoalRing.h"
#include "match/NextLvl.h"
#include "match/ScoreSistem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

bool Under(const GameObject& object, const GameObject& ancestor) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (&t->Object() == &ancestor) return true;
    }
    return false;
}

bool Overlap(Ui& ui, const GameObject& a, const GameObject& b) {
    Vec2 ca, sa, cb, sb;
    if (!ui.CanvasRect(a, ca, sa) || !ui.CanvasRect(b, cb, sb)) return false;
    const Vec2 d = glm::abs(ca - cb), reach = (sa + sb) * 0.5f;
    return d.x < reach.x && d.y < reach.y;
}

// The lowest depth the panel draws at (its veil, if it has one, or its own sprite).
int LowestDepth(GameWorld& w, const GameObject& panel) {
    int lowest = 1 << 30;
    for (Component* c : w->LiveComponents()) {
        auto* widget = dynamic_cast<Widget*>(c);
        if (widget != nullptr && widget->ActiveAndEnabled() && Under(widget->Object(), panel)) {
            lowest = std::min(lowest, widget->depth);
        }
    }
    return lowest;
}

// Every shown widget outside `panel` and its bonus labels that overlaps it draws under it; returns how many
// play widgets were checked over the panel.
int ExpectCovered(GameWorld& w, const GameObject& panel) {
    Ui& ui = w->GetUi();
    const int panelDepth = LowestDepth(w, panel);
    int checked = 0;
    for (Component* c : w->LiveComponents()) {
        auto* widget = dynamic_cast<Widget*>(c);
        if (widget == nullptr || !widget->ActiveAndEnabled() || widget->color.a <= 0.0f) continue;
        const GameObject& object = widget->Object();
        if (Under(object, panel) || object.Name().rfind("FadeStartScreen", 0) == 0) continue;
        if (!Overlap(ui, object, panel)) continue;
        ++checked;
        EXPECT_LT(widget->depth, panelDepth) << object.Name() << " draws over " << panel.Name();
    }
    return checked;
}

// Two "+2" labels and a "+3" still rising when the panel opens.
void LeaveBasketLabels(GameWorld& w) {
    GoalRing& celebration = w.On<GoalRing>();
    GameObject& anchor = *celebration.centralAnchor.Get();
    w->GetUi().AddChild(anchor, *celebration.add2scorePrefab);
    w->GetUi().AddChild(anchor, *celebration.add2scorePrefab);
    w->GetUi().AddChild(anchor, *celebration.add3scorePrefab);
}

struct PanelCase {
    const char* name;
    const char* scene;
    int score;  // at the end of level 1; < 0: the pause panel, during the countdown
    const char* panel;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelLayers : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelLayers, APanelCoversThePlayUnderIt) {
    const PanelCase& c = GetParam();
    GameWorld w(c.scene);
    if (c.score < 0) {
        ASSERT_TRUE(w.RunUntil([&] { return w.Shown("ReadyTextLatin"); }));
        LeaveBasketLabels(w);
        w.Click("PauseBtn");
    } else {
        w.On<ScoreSistem>().curScore = c.score;
        ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome != "none"; }));
        w.Run(0.1);
        LeaveBasketLabels(w);  // left over from the last baskets: the game stands still under the panel
        w.Frame();
    }
    GameObject* panel = w.Any(c.panel);
    ASSERT_TRUE(panel != nullptr && panel->ActiveInHierarchy()) << c.panel;
    EXPECT_GE(ExpectCovered(w, *panel), 3) << "the basket labels at least";
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelLayers,
                         ::testing::Values(PanelCase{"PauseDuringReady", "Game", -1, "PauseMenu"},
                                           PanelCase{"LevelCompleted", "SpreeModGame", 60, "NextLvlPanel"},
                                           PanelCase{"GameOver", "Game", 0, "NextLvlPanel"},
                                           PanelCase{"Won", "Game", 300, "YouWinPanel"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bonus panel's title covers the basket labels under it too.
TEST(PanelLayers, TheBonusPanelCoversTheBasketLabels) {
    GameWorld w("Game");
    ASSERT_TRUE(w.RunUntil([&] { return w.Any("ExtraTimeLbl") != nullptr && w.Shown("ExtraTimeLbl"); }, 60.0))
        << "no bonus panel in the first level";
    LeaveBasketLabels(w);
    w.Run(0.4);  // the title has arrived
    GameObject* title = w.Any("ExtraTimeLbl");  // with its ribbon
    ASSERT_NE(title, nullptr);
    EXPECT_GE(ExpectCovered(w, *title), 3);
}

}  // namespace
}  // namespace dunk::test
