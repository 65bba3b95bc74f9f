// The records and my-results panels of the real menu, opened by their buttons, from stored settings.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "match/Records.h"
#include "menu/MyResultsCalculation.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

// One run of the menu: the integers written to the settings before any button is clicked, then the
// exact texts expected on screen. A key left out of stored is not written by the test, so
// FreshInstall also pins what the panels show without it, such as "0/12" and "0%".
struct PanelCase {
    const char* name;
    std::map<std::string, int32_t> stored;
    const char* standardBest;
    const char* spreeBest;
    const char* spreeProgress;
    const char* stars;  // black stars 1..5 shown ('*') or hidden ('.'); star 2 is hidden by the test first
    const char* shots;
    const char* baskets;
    const char* accuracy;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PanelCase. A failing case then prints its name instead of raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class RecordsPanels : public ::testing::TestWithParam<PanelCase> {};

// A missing object or label yields a text that names it, so the comparison fails readably instead
// of dereferencing null.
std::string Text(GameWorld& w, const char* object) {
    const GameObject* o = w.Any(object);
    const Label* label = o != nullptr ? o->GetComponent<Label>() : nullptr;
    return label != nullptr ? label->text : std::string("<no label ") + object + ">";
}

TEST_P(RecordsPanels, ShowWhatIsStored) {
    const PanelCase& c = GetParam();
    GameWorld w("MainMenu");
    // Stored before the first frame and the first click, because a panel that has been filled does
    // not pick up later changes.
    for (const auto& [key, value] : c.stored) w->GetSettings().SetInt(key, value);
    // A star the scene has hidden shows whether the panel sets it or leaves it alone.
    w.Any("BlackStar2")->SetActive(false);
    w.Frame();
    w.Click("RecordsBtn");
    w.Click("RecordsCloseBtn");
    w.Click("MyResultsBtn");
    w.Frame();
    EXPECT_TRUE(w.Shown("MyResultsPanel"));
    EXPECT_FALSE(w.Shown("RecordsPanel"));

    EXPECT_EQ(Text(w, "HighScoreStandardMod"), c.standardBest);
    EXPECT_EQ(Text(w, "HighScoreSpreeMod"), c.spreeBest);
    EXPECT_EQ(Text(w, "MaxLevelSpreeMod"), c.spreeProgress);
    std::string stars;
    // ActiveSelf reads the star's own flag, so a star counts as shown although the records panel
    // is closed by now. With MaxLevel 3 the first three black stars are hidden, giving "...**".
    for (int i = 1; i <= 5; ++i) stars += w.Any("BlackStar" + std::to_string(i))->ActiveSelf() ? '*' : '.';
    EXPECT_EQ(stars, c.stars);
    EXPECT_EQ(Text(w, "TotalShoots"), c.shots);
    EXPECT_EQ(Text(w, "TotalBaskets"), c.baskets);
    EXPECT_EQ(Text(w, "TotalRatio"), c.accuracy);
}

// Levels 6 and -1 expect "*.***": the panel touches no star, so star 2 stays as the test hid it.
// With no level stored it switches all five on, star 2 included. Each name becomes part of a test
// name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsPanels,
    ::testing::Values(
        PanelCase{"FreshInstall", {}, "0", "0", "0/12", "*****", "0", "0", "0%"},
        PanelCase{"ThreeLevels", {{"MaxLevel", 3}, {"HighScore", 150}}, "150", "0", "0/12", "...**", "0", "0", "0%"},
        PanelCase{"AllFiveLevels", {{"MaxLevel", 5}, {"HighScore", 312}}, "312", "0", "0/12", ".....", "0", "0", "0%"},
        PanelCase{"LevelAboveRange", {{"MaxLevel", 6}}, "0", "0", "0/12", "*.***", "0", "0", "0%"},
        PanelCase{"LevelBelowRange", {{"MaxLevel", -1}}, "0", "0", "0/12", "*.***", "0", "0", "0%"},
        PanelCase{"WholeSpree", {{"MaxLevelSpreeMode", 12}, {"HighScoreSpreeMode", 1337}}, "0", "1337", "12/12",
                  "*****", "0", "0", "0%"},
        PanelCase{"TwoOfThree", {{"TotalShoots", 3}, {"TotalSuccessShoots", 2}}, "0", "0", "0/12", "*****", "3", "2",
                  "66%"},
        PanelCase{"FiftyThreeOfAHundred", {{"TotalShoots", 100}, {"TotalSuccessShoots", 53}}, "0", "0", "0/12",
                  "*****", "100", "53", "52%"},
        PanelCase{"FiftyNineOfAHundred", {{"TotalShoots", 100}, {"TotalSuccessShoots", 59}}, "0", "0", "0/12",
                  "*****", "100", "59", "58%"},
        PanelCase{"NoShots", {{"TotalShoots", 0}, {"TotalSuccessShoots", 0}}, "0", "0", "0/12", "*****", "0", "0",
                  "0%"},
        PanelCase{"AllIn", {{"TotalShoots", 7}, {"TotalSuccessShoots", 7}}, "0", "0", "0/12", "*****", "7", "7",
                  "100%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MyResultsCalculation, AccuracyIsTheFloorOfTheSinglePrecisionQuotientTimesAHundred) {
    // The float nearest to 0.53 lies just below it, so times 100 it gives about 52.999996 and the
    // floor is 52. Zero shots give 0 whatever the baskets, as in the row with 5 baskets.
    struct {
        float shots, baskets;
        int32_t percent;
    } cases[] = {{3, 2, 66}, {100, 53, 52}, {100, 59, 58}, {0, 0, 0}, {10, 1, 10}, {0, 5, 0}, {1e9f, 1e9f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.baskets) + " of " + std::to_string(c.shots));
        EXPECT_EQ(MyResultsCalculation::AccuracyPercent(c.shots, c.baskets), c.percent);
    }
    // 9999999 is below 2^24, so a float holds it exactly; the text must show all seven digits
    // without exponent or decimals.
    EXPECT_EQ(MyResultsCalculation::FormatTotal(9999999.0f), "9999999");
    EXPECT_EQ(MyResultsCalculation::FormatTotal(0.0f), "0");
}

TEST(RecordsPanels, FillOnceFromTheValuesStoredWhenFirstShown) {
    GameWorld w("MainMenu");
    w->GetSettings().SetInt(Records::kHighScore, 40);
    w.Frame();
    w.Click("RecordsBtn");
    w.Click("RecordsCloseBtn");
    // Changed while the panel is closed, so the next click would show 90 if opening it read the
    // settings again.
    w->GetSettings().SetInt(Records::kHighScore, 90);
    w.Click("RecordsBtn");
    EXPECT_EQ(Text(w, "HighScoreStandardMod"), "40") << "nothing refreshes the panel while the menu lives";
    // The settings outlive the scene, so the reloaded menu finds the 90 stored above.
    w->LoadSceneNow("MainMenu");
    w.Frame();
    w.Click("RecordsBtn");
    EXPECT_EQ(Text(w, "HighScoreStandardMod"), "90") << "a new menu fills it afresh";
}

}  // namespace
}  // namespace dunk::test
