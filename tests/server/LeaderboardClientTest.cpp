// The game's side of the leaderboard: games wait in the data folder while the server is down and go once
// it is up, exactly once; the menu's leaderboard shows the board, and the last one offline; no address,
// no leaderboard.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ScoreStore.h"
#include "app/RunProgram.h"
#include "server/BoardTestKit.h"

namespace dunk::test {
namespace {
using nlohmann::json;

json Summary(const ProgramRun& run) {
    json s = json::parse(run.out, nullptr, false);
    EXPECT_TRUE(s.is_object()) << run.out << run.err;
    return s;
}

int Waiting(const std::string& dir) {
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        files += e.path().filename().string().rfind("leaderboard-", 0) == 0 ? 1 : 0;
    }
    return files;
}

TEST(LeaderboardClient, GamesWaitWhileTheServerIsDownAndGoOnceWhenItIsUp) {
    const std::string dir = TutorialDoneDataDir();
    const std::string db = FreshDataDir();
    std::string problem;
    std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + db + "/board.db", problem);
    ASSERT_TRUE(store) << problem;
    int port = 0;
    {
        RunningBoard probe(*store, {});
        port = probe.Port();  // a port that was free, closed again: the server is down
    }
    const std::string url = " --leaderboard http://127.0.0.1:" + std::to_string(port);
    const std::string game = "--headless --summary --log-level error --scene Game --autoplay --autoplay-skill 0.1 "
                             "--seconds 300 --data-dir " + dir + url;
    json s = Summary(RunDunkstorm(game + " --seed 5"));
    EXPECT_EQ(s["match"]["outcome"], "over");
    EXPECT_EQ(s["leaderboard"], json::parse(R"({"submitted": 1, "accepted": 0, "rejected": 0, "waiting": 1,
        "lastVerdict": "waiting", "rank": null, "name": )" + s["leaderboard"]["name"].dump() + "}"));
    EXPECT_EQ(Waiting(dir), 1);

    // A second game while still down: both wait, also across runs.
    s = Summary(RunDunkstorm(game + " --seed 6"));
    EXPECT_EQ(s["leaderboard"]["waiting"], 2);

    {
        RunningBoard up(*store, {}, port);
        // The menu's leaderboard button shows the board once the waiting games are in.
        const std::string click = dir + "/click.jsonl";
        std::ofstream(click) << "{\"t\": 2.0, \"click\": \"LeaderBoardBtn\"}\n";
        s = Summary(RunDunkstorm("--headless --summary --log-level error --scene MainMenu --seconds 3 --data-dir " + dir +
                                 url + " --input " + click));
        EXPECT_EQ(s["leaderboard"]["accepted"], 2);
        EXPECT_EQ(s["leaderboard"]["waiting"], 0);
        EXPECT_EQ(s["leaderboard"]["lastVerdict"], "accepted");
        EXPECT_EQ(s["leaderboard"]["rank"], 1);
        EXPECT_EQ(Waiting(dir), 0);
        EXPECT_EQ(store->CountGames(), 2);
        const json& texts = s["texts"];
        EXPECT_EQ(texts.value("LeaderboardHeading", ""), "TOP 10 - STANDARD MODE");
        const std::string first = texts.value("LeaderboardRow1", "");
        EXPECT_EQ(first.rfind("1.  " + s["leaderboard"]["name"].get<std::string>(), 0), 0u) << first;
        EXPECT_EQ(texts.value("LeaderboardMine", "").rfind("You: #1", 0), 0u);
        EXPECT_EQ(texts.value("LeaderboardStatus", "").rfind("Fetched ", 0), 0u);
        EXPECT_FALSE(texts.contains("LeaderboardNote"));

        // Nothing is sent twice.
        s = Summary(RunDunkstorm("--headless --summary --log-level error --scene MainMenu --seconds 1 --data-dir " + dir + url));
        EXPECT_EQ(s["leaderboard"]["accepted"], 0);
        EXPECT_EQ(store->CountGames(), 2);
    }
    // Down again: the menu shows the last board, marked offline.
    const std::string click = dir + "/click.jsonl";
    s = Summary(RunDunkstorm("--headless --summary --log-level error --scene MainMenu --seconds 3 --data-dir " + dir + url +
                             " --input " + click));
    EXPECT_EQ(s["texts"].value("LeaderboardStatus", "").rfind("Offline - last board, fetched ", 0), 0u) << s["texts"].dump();
    EXPECT_EQ(s["texts"].value("LeaderboardMine", "").rfind("You: #1", 0), 0u);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(db);
}

// With no address the menu's leaderboard is as it always was, and no file is made for it.
TEST(LeaderboardClient, NoAddressNoLeaderboard) {
    const std::string dir = TutorialDoneDataDir();
    const std::string click = dir + "/click.jsonl";
    std::ofstream(click) << "{\"t\": 2.0, \"click\": \"LeaderBoardBtn\"}\n";
    const json s = Summary(RunDunkstorm("--headless --summary --log-level error --scene MainMenu --seconds 3 --data-dir " +
                                        dir + " --input " + click));
    EXPECT_EQ(s["leaderboard"], json::parse(R"({"submitted": 0, "accepted": 0, "rejected": 0, "waiting": 0,
        "lastVerdict": "none", "rank": null})"));
    EXPECT_TRUE(s["texts"].contains("LeaderboardNote"));
    EXPECT_FALSE(s["texts"].contains("LeaderboardRow1"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/leaderboard.json"));
    std::filesystem::remove_all(dir);
}

// A whole game in a window on real frame times, the bot playing in real time: the server replays it to the
// same end and accepts it.
TEST(LeaderboardSlow, WindowGameOnRealFrameTimesIsAccepted) {
    const std::string dir = TutorialDoneDataDir();
    const std::string db = FreshDataDir();
    std::string problem;
    std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + db + "/board.db", problem);
    ASSERT_TRUE(store) << problem;
    json s;
    {
        RunningBoard server(*store, {});
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LP_NUM_THREADS", "1", 1);
        s = Summary(RunDunkstorm("--summary --log-level error --scene Game --autoplay --autoplay-skill 0 --seconds 62 "
                                 "--window 270x480 --data-dir " + dir + " --leaderboard " + server.Url()));
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(s["match"]["outcome"], "over");
    EXPECT_EQ(s["leaderboard"]["submitted"], 1);
    EXPECT_EQ(s["leaderboard"]["lastVerdict"], "accepted") << s["leaderboard"].dump();
    EXPECT_EQ(store->CountBest("Game"), 1);
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(db);
}

}  // namespace
}  // namespace dunk::test
