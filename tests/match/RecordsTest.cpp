/*
 * Plays games to their end and calls the record functions directly, to check what the settings
 * hold afterwards: the best score of each mode, the level records and the lifetime totals. The
 * scene tests put a score and shot counts into a running game, wait for its judgement and read the
 * settings of that world. Other tests work on a Settings object of their own, or read a saved file
 * back through a second one. The last test also starts the program itself on a prepared settings
 * file and looks for its log lines.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RunProgram.h"
#include "match/NextLvl.h"
#include "match/Records.h"
#include "match/ScoreSistem.h"
#include "match/Statistic.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

// Plays the loaded game scene to its level-1 judgement with `score` points from `shots` shots.
void PlayToJudgement(GameWorld& w, int score, int shots, int baskets) {
    // The values go in before the wait, because the judgement works from what it finds when the
    // level ends.
    w.On<ScoreSistem>().curScore = score;
    w.On<Statistic>().totalShootsInCurGame = shots;
    w.On<Statistic>().successShootsInCurGame = baskets;
    // The wait ends as soon as the outcome is not "none", so the game must be unjudged on entry. A
    // failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome != "none"; }));
}

struct BestScoreCase {
    const char* name;
    const char* scene;
    // With nullopt the test leaves the key unwritten, as before a first game.
    std::optional<int> storedBest;
    int score;
    // The best as it stood before this game: with 25 stored and 29 scored the panel shows "25",
    // while the settings already hold 29.
    const char* shownBest;  // on the result panel
    int storedAfter;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BestScoreCase& c, std::ostream* os) { *os << c.name; }

class BestScore : public ::testing::TestWithParam<BestScoreCase> {};

TEST_P(BestScore, IsRaisedOnlyByAHigherScoreAndShownAsItWasBefore) {
    const BestScoreCase& c = GetParam();
    GameWorld w(c.scene);
    const char* key = std::string(c.scene) == "Game" ? Records::kHighScore : Records::kHighScoreSpreeMode;
    if (c.storedBest) w->GetSettings().SetInt(key, *c.storedBest);
    PlayToJudgement(w, c.score, 1, 0);
    EXPECT_EQ(w.On<NextLvl>().outcome, "over");
    EXPECT_EQ(w.On<Label>("HighScore").text, c.shownBest);
    EXPECT_EQ(w->GetSettings().GetInt(key), c.storedAfter);
}

// Each score is below its mode's level 1 target, 30 in Game and 50 in SpreeModGame, so these games
// all end as "over".
INSTANTIATE_TEST_SUITE_P(
    Cases, BestScore,
    ::testing::Values(BestScoreCase{"FirstGame", "Game", std::nullopt, 12, "0", 12},
                      BestScoreCase{"NewBest", "Game", 25, 29, "25", 29},
                      BestScoreCase{"LowerScoreKeepsTheBest", "Game", 50, 29, "50", 50},
                      BestScoreCase{"SpreeNewBest", "SpreeModGame", 40, 45, "40", 45},
                      BestScoreCase{"SpreeLowerScore", "SpreeModGame", 400, 45, "400", 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Records, LifetimeTotalsAddUpOverGamesThatEndInGameOver) {
    GameWorld w("Game");
    PlayToJudgement(w, 10, 10, 4);
    w.Click("PlayAgainBtn");
    // Without this wait the next PlayToJudgement would still see the old outcome and return at
    // once.
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "none"; }, 2.0)) << "a fresh game";
    PlayToJudgement(w, 5, 7, 2);
    // 10 + 7 shots here, and 4 + 2 baskets below.
    EXPECT_EQ(w->GetSettings().GetInt(Records::kTotalShoots), 17);
    EXPECT_EQ(w->GetSettings().GetInt(Records::kTotalSuccessShoots), 6);

    // A won game adds nothing.
    w.Click("PlayAgainBtn");
    ASSERT_TRUE(w.RunUntil([&] { return w.On<NextLvl>().outcome == "none"; }, 2.0));
    // 300 points win the standard mode at level 1 already. Had the 50 shots been added, the total
    // would be 67 instead of 17.
    PlayToJudgement(w, 300, 50, 50);
    EXPECT_EQ(w.On<NextLvl>().outcome, "won");
    EXPECT_EQ(w->GetSettings().GetInt(Records::kTotalShoots), 17);
}

TEST(Records, TotalsAreOnDiskAsSoonAsTheyAreWritten) {
    const std::filesystem::path file = std::filesystem::path(FreshDataDir()) / "settings.json";
    EngineDef def;
    def.settingsFile = file;
    TestWorld w(def);
    Statistic& stats = w->CreateObject("GameController").AddComponent<Statistic>();
    stats.totalShootsInCurGame = 4;
    stats.successShootsInCurGame = 1;
    stats.WriteStatisticResults();  // no frame ends here: the write itself must save
    Log log;
    log.SetEcho(false);
    // A second Settings object reads the file afresh, so values held only in the world's memory
    // would not pass. The default of -1 tells a missing key from a stored count.
    const Settings onDisk(file, log);
    EXPECT_EQ(onDisk.GetInt(Records::kTotalShoots, -1), 4);
    EXPECT_EQ(onDisk.GetInt(Records::kTotalSuccessShoots, -1), 1);
    std::filesystem::remove_all(file.parent_path());
}

TEST(Records, ARecordOfTheWrongTypeIsReplacedAndTotalsStayInRange) {
    Log log;
    log.SetEcho(false);
    Settings s({}, log);
    s.SetFloat(Records::kMaxLevel, 3.5f);  // a damaged or hand-edited value
    EXPECT_FALSE(Records::HasInt(s, Records::kMaxLevel));
    // The float does not count as a record, so even 0 is written; measured against 3.5 it would
    // have been dropped as lower.
    Records::Raise(s, Records::kMaxLevel, 0);
    EXPECT_EQ(s.GetInt(Records::kMaxLevel, -1), 0);
    Records::Raise(s, Records::kMaxLevel, -1);
    EXPECT_EQ(s.GetInt(Records::kMaxLevel), 0) << "records never go down";

    s.SetInt(Records::kTotalShoots, 2147483000);
    // The plain sum, 2147484000, is 353 above the largest 32-bit int.
    Records::AddToTotal(s, Records::kTotalShoots, 1000);
    EXPECT_EQ(s.GetInt(Records::kTotalShoots), 2147483647) << "held at the top instead of wrapping";
}

TEST(Records, AValueOutsideItsKeysRangeReadsAsAbsentIsLoggedAndIsReplacedByTheNextWrite) {
    struct Case {
        const char* key;
        int32_t stored;  // outside the range
        int32_t edge;    // the nearest value inside it, read as it is
    };
    // The standard level record is tried at both ends of 0 to 5, the spree one at its upper end of
    // 12, and the scores and totals at their lower end of 0.
    const Case cases[] = {
        {Records::kHighScore, -1, 0},          {Records::kHighScoreSpreeMode, -50, 0},
        {Records::kMaxLevel, 6, 5},            {Records::kMaxLevelSpreeMode, 13, 12},
        {Records::kMaxLevel, -1, 0},           {Records::kTotalShoots, -1, 0},
        {Records::kTotalSuccessShoots, -900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Log log;
        log.SetEcho(false);
        log.SetCapture(true);
        Settings s({}, log);
        s.SetInt(c.key, c.edge);
        EXPECT_TRUE(Records::HasInt(s, c.key));
        Records::LogOutOfRange(s, log);
        EXPECT_TRUE(log.Captured().empty());

        // SetInt itself takes the value as it is; the range is applied by Records when it reads
        // the key.
        s.SetInt(c.key, c.stored);
        EXPECT_FALSE(Records::HasInt(s, c.key));
        // 77 is the fallback passed in and differs from every stored value, so getting it back
        // proves the key was treated as absent.
        EXPECT_EQ(Records::Read(s, c.key, 77), 77);
        Records::LogOutOfRange(s, log);
        // One line in all: HasInt and Read add none of their own. This is an ASSERT because the
        // checks below index the first line.
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
        EXPECT_NE(log.Captured()[0].text.find(std::string("\"") + c.key + "\" holds " + std::to_string(c.stored)),
                  std::string::npos)
            << log.Captured()[0].text;
    }

    // The next write starts from absent: a total from 0, a record from the game's value.
    Log log;
    log.SetEcho(false);
    Settings s({}, log);
    s.SetInt(Records::kTotalSuccessShoots, -900);
    // Adding to the stored number would give -897; the result 3 shows that the sum started from 0.
    Records::AddToTotal(s, Records::kTotalSuccessShoots, 3);
    EXPECT_EQ(s.GetInt(Records::kTotalSuccessShoots), 3);
    s.SetInt(Records::kMaxLevel, 9);
    // 9 is above the limit of 5, so it does not hold back the lower 2 as a valid record would.
    Records::Raise(s, Records::kMaxLevel, 2);
    EXPECT_EQ(s.GetInt(Records::kMaxLevel), 2);
}

TEST(Records, AGameOverAddsToAnOutOfRangeTotalAsToAnAbsentOneAndTheProgramLogsItAtStart) {
    GameWorld w("Game");
    w->GetSettings().SetInt(Records::kTotalShoots, 40);
    // Only one of the two totals is out of range, which shows that they are handled separately: 40
    // + 7 gives 47, while the baskets start again from 0 and give 2.
    w->GetSettings().SetInt(Records::kTotalSuccessShoots, -900);
    PlayToJudgement(w, 10, 7, 2);
    EXPECT_EQ(w.On<NextLvl>().outcome, "over");
    EXPECT_EQ(w->GetSettings().GetInt(Records::kTotalShoots), 47);
    EXPECT_EQ(w->GetSettings().GetInt(Records::kTotalSuccessShoots), 2);

    const std::string dir = FreshDataDir();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts. MaxLevel 6 is just one above its limit.
    std::ofstream(dir + "/settings.json") << R"({"ints": {"TotalSuccessShoots": -900, "MaxLevel": 6}, "floats": {}})";
    const ProgramRun run = RunDunkstorm("--headless --scene MainMenu --seconds 0.5 --data-dir " + dir);
    // The run has ended and its output is held in `run`, so the directory can go before the
    // checks.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"Stored record \"TotalSuccessShoots\" holds -900, outside 0 to 2147483647; it is read as absent",
                             "Stored record \"MaxLevel\" holds 6, outside 0 to 5; it is read as absent"}) {
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace dunk::test
