// The leaderboard server against both databases: a real game is accepted and ranked, and every kind of
// tampered, broken or flooding submission is turned away with its reason while the store keeps only what
// it should. One PostgreSQL serves all of its cases (a test process each, so one test holds them all).
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <sstream>

#include "RateLimiter.h"
#include "ScoreStore.h"
#include "app/GameRecord.h"
#include "app/RunProgram.h"
#include "server/BoardTestKit.h"

namespace dunk::test {
namespace {
using nlohmann::json;

// The first "up" line of the input (the release of the first throw) moved 150 pixels to the left: that
// ball flies elsewhere, and what follows with it.
std::string MoveOneLine(const std::string& input) {
    std::istringstream in(input);
    std::string line, out;
    bool moved = false;
    while (std::getline(in, line)) {
        if (!moved && line.find("\"pointer\":\"up\"") != std::string::npos) {
            json j = json::parse(line);
            j["x"] = j["x"].get<double>() - 150.0;
            line = j.dump();
            moved = true;
        }
        out += line + "\n";
    }
    return out;
}

json WithGame(json submission, const std::string& id) {
    submission["game"] = id;
    return submission;
}

// Every case against one store, in order; `other` is a second server on the same database (PostgreSQL),
// or the same server.
void JudgeEveryCase(board::ScoreStore& store, int port, int otherPort) {
    const json game = MadeSubmission(11, 1.0);
    ASSERT_TRUE(game.is_object()) << "the game made no submission";
    const int32_t score = game["claim"]["score"];
    const std::string player = game["player"]["id"];
    ASSERT_GT(score, 0);

    // Accepted and ranked; sent again, it keeps its first verdict and is stored once.
    HttpAnswer a = Post(port, "/v1/games", game.dump());
    ASSERT_EQ(a.status, 200) << a.body.dump();
    EXPECT_EQ(a.body["verdict"], "accepted") << a.body.dump();
    EXPECT_EQ(a.body["rank"], 1);
    a = Post(port, "/v1/games", game.dump());
    EXPECT_EQ(a.body["verdict"], "accepted");
    EXPECT_EQ(a.body["repeat"], true);
    EXPECT_EQ(store.CountGames(), 1);

    struct Tampered {
        const char* what;
        json body;
        std::string reason;
    };
    json raised = WithGame(game, "raised");
    raised["claim"]["score"] = score + 2;
    json edited = WithGame(game, "edited");
    edited["input"] = MoveOneLine(game["input"]);
    json reseeded = WithGame(game, "reseeded");
    reseeded["seed"] = game["seed"].get<uint64_t>() + 1;
    json otherBuild = WithGame(game, "other-build");
    otherBuild["build"] = "dunkstorm-0.9-000000000000";
    const Tampered tampered[] = {
        {"score raised by 2", raised, ("the replay scores " + std::to_string(score) + ", not the claimed " +
                                       std::to_string(score + 2))},
        {"one input line moved", edited, "the replay "},
        {"another seed", reseeded, "the replay "},
        {"another build's rules", otherBuild, "the game was played by build dunkstorm-0.9-000000000000"},
    };
    for (const Tampered& t : tampered) {
        SCOPED_TRACE(t.what);
        const HttpAnswer r = Post(port, "/v1/games", t.body.dump());
        ASSERT_EQ(r.status, 200) << r.body.dump();
        EXPECT_EQ(r.body["verdict"], "rejected");
        EXPECT_NE(r.body.value("reason", "").find(t.reason), std::string::npos) << r.body.dump();
    }
    // Rejected games are kept with their reason, and none of them touched the board.
    EXPECT_EQ(store.CountGames(), 5);
    EXPECT_EQ(store.CountBest("Game"), 1);
    ASSERT_EQ(store.Top("Game", 10).size(), 1u);
    EXPECT_EQ(store.Top("Game", 10)[0].score, score);
    EXPECT_EQ(store.FindGame(player, "raised")->accepted, false);

    // Broken bodies: a 4xx with the reason, and nothing stored.
    const std::string body = game.dump();
    json noMode = WithGame(game, "nomode");
    noMode["mode"] = "Hack";
    const struct {
        const char* what;
        std::string body;
        int status;
        const char* error;
    } broken[] = {
        {"truncated", body.substr(0, body.size() / 2), 400, "not valid JSON"},
        {"huge", std::string(5 * 1024 * 1024, ' ') + body, 413, "larger than"},
        {"deep", std::string(100000, '[') + std::string(100000, ']'), 400, "nests too deep"},
        {"bad mode", noMode.dump(), 400, "\"mode\" must be"},
        {"not an object", "[1, 2, 3]", 400, "must be a JSON object"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        const HttpAnswer r = Post(port, "/v1/games", b.body);
        EXPECT_EQ(r.status, b.status);
        EXPECT_NE(r.body.value("error", "").find(b.error), std::string::npos) << r.body.dump();
    }
    EXPECT_EQ(store.CountGames(), 5);

    // A flood from one player (who has spent most of their allowance above): 429, past the few it has left
    // (here the same game, so at most one replay).
    int limited = 0;
    for (int i = 0; i < 12; ++i) {
        const HttpAnswer r = Post(port, "/v1/games", WithGame(raised, "flood").dump());
        if (r.status == 429) ++limited;
    }
    EXPECT_GE(limited, 5);
    EXPECT_LE(store.CountGames(), 6);  // at most the flood's one game, judged once

    // The board, read through the other server.
    HttpAnswer top = Get(otherPort, "/v1/top?mode=Game&limit=10");
    ASSERT_EQ(top.status, 200);
    ASSERT_EQ(top.body["scores"].size(), 1u);
    EXPECT_EQ(top.body["scores"][0]["score"], score);
    EXPECT_EQ(top.body["scores"][0]["name"], game["player"]["name"]);
    HttpAnswer rank = Get(otherPort, "/v1/rank?mode=Game&player=" + player + "&around=2");
    ASSERT_EQ(rank.status, 200);
    EXPECT_EQ(rank.body["rank"], 1);
    EXPECT_EQ(rank.body["around"].size(), 1u);
    EXPECT_EQ(Get(otherPort, "/v1/rank?mode=Game&player=nobody-here").body["rank"], nullptr);
    EXPECT_EQ(Get(otherPort, "/v1/rank?mode=Game&player=a%20b").status, 400);
    EXPECT_EQ(Get(otherPort, "/v1/top?mode=Hoop").status, 400);
    EXPECT_EQ(Get(otherPort, "/v1/top?mode=Game&limit=1000").status, 400);
}

board::BoardLimits TestLimits() {
    board::BoardLimits limits;
    limits.submitBurstPerPlayer = 6;
    limits.submitRefillSecondsPerPlayer = 3600;
    limits.threads = 4;
    // These cases judge verdicts, not the server's patience: a sanitizer build on a busy machine replays a
    // game many times slower than a player's build, so the replay's time allowance is set far out of reach
    // (ReplayTimeIsBounded holds the allowance itself).
    limits.maxReplaySeconds = 600;
    limits.maxWaitSeconds = 600;  // and for a verdict behind other replays
    return limits;
}

// A replay past the server's time allowance is given up and the game rejected with the reason: a flood of
// slow games cannot hold the replay threads.
TEST(BoardServer, ReplayTimeIsBounded) {
    const std::string dir = FreshDataDir();
    {
        const json game = MadeSubmission(11, 1.0);
        ASSERT_TRUE(game.is_object()) << "the game made no submission";
        std::string problem;
        std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + dir + "/board.db", problem);
        ASSERT_TRUE(store) << problem;
        board::BoardLimits limits = TestLimits();
        limits.maxReplaySeconds = 0;
        RunningBoard server(*store, limits);
        const HttpAnswer r = Post(server.Port(), "/v1/games", game.dump());
        ASSERT_EQ(r.status, 200) << r.body.dump();
        EXPECT_EQ(r.body["verdict"], "rejected");
        EXPECT_EQ(r.body.value("reason", ""), "the replay took longer than the server allows") << r.body.dump();
        EXPECT_EQ(store->CountBest("Game"), 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(BoardServer, SqliteJudgesEveryCase) {
    const std::string dir = FreshDataDir();
    {
        std::string problem;
        std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + dir + "/board.db", problem);
        ASSERT_TRUE(store) << problem;
        RunningBoard server(*store, TestLimits());
        JudgeEveryCase(*store, server.Port(), server.Port());
    }
    std::filesystem::remove_all(dir);
}

// Two server instances on one PostgreSQL database: what one judged, the other ranks.
TEST(BoardServer, PostgresJudgesEveryCaseAcrossTwoInstances) {
    const TestPostgres postgres;
    ASSERT_FALSE(postgres.Address().empty()) << postgres.Problem();
    std::string problem;
    std::unique_ptr<board::ScoreStore> first = board::ScoreStore::Open(postgres.Address(), problem);
    ASSERT_TRUE(first) << problem;
    std::unique_ptr<board::ScoreStore> second = board::ScoreStore::Open(postgres.Address(), problem);
    ASSERT_TRUE(second) << problem;
    RunningBoard a(*first, TestLimits());
    RunningBoard b(*second, TestLimits());
    JudgeEveryCase(*first, a.Port(), b.Port());
}

// Best scores per player, higher first and of equal scores the earlier; lower and rejected games change nothing.
TEST(BoardServer, RanksBestScoresHigherFirstThenEarlier) {
    const std::string dir = FreshDataDir();
    {
        std::string problem;
        std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + dir + "/board.db", problem);
        ASSERT_TRUE(store) << problem;
        const struct {
            const char* player;
            int32_t score;
            bool accepted;
        } games[] = {{"a", 50, true}, {"b", 70, true}, {"c", 50, true}, {"d", 90, true},
                     {"a", 40, true}, {"b", 200, false}, {"e", 70, true}};
        int64_t at = 1000;
        for (const auto& g : games) {
            board::JudgedGame j;
            j.player = g.player;
            j.game = "g" + std::to_string(at);
            j.mode = "Game";
            j.name = std::string("Name ") + g.player;
            j.score = g.score;
            j.accepted = g.accepted;
            j.atUs = at++;
            EXPECT_TRUE(store->Record(j));
        }
        std::string order;
        for (const board::BoardRow& r : store->Top("Game", 10)) order += r.player + std::to_string(r.score) + " ";
        EXPECT_EQ(order, "d90 b70 e70 a50 c50 ");
        const auto c = store->Rank("Game", "c", 1);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->rank, 5);
        ASSERT_EQ(c->around.size(), 2u);
        EXPECT_EQ(c->around[0].player, "a");
        EXPECT_EQ(c->around[0].rank, 4);
        const auto b = store->Rank("Game", "b", 1);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->rank, 2);
        ASSERT_EQ(b->around.size(), 3u);
        EXPECT_EQ(b->around[0].player + b->around[1].player + b->around[2].player, "dbe");
        EXPECT_EQ(b->around[1].name, "Name b");
        EXPECT_FALSE(store->Rank("SpreeModGame", "b", 1));
    }
    std::filesystem::remove_all(dir);
}

// The game's page calls from its own origin: the browser's preflight of the JSON POST is answered with the
// method and header it may use, and every answer (a refusal too, so the page reads its reason) names the
// origin allowed to read it; with one origin set, only that one is named. Nothing else is allowed.
TEST(BoardServer, AnswersThePagesCrossOriginRequests) {
    const std::string dir = FreshDataDir();
    {
        std::string problem;
        std::unique_ptr<board::ScoreStore> store = board::ScoreStore::Open("sqlite:" + dir + "/board.db", problem);
        ASSERT_TRUE(store) << problem;
        for (const std::string origin : {"*", "https://play.example"}) {
            SCOPED_TRACE(origin);
            board::BoardLimits limits = TestLimits();
            limits.pageOrigin = origin;
            RunningBoard server(*store, limits);
            httplib::Client client("127.0.0.1", server.Port());
            const httplib::Headers from{{"Origin", "https://play.example"},
                                        {"Access-Control-Request-Method", "POST"},
                                        {"Access-Control-Request-Headers", "content-type"}};
            const httplib::Result preflight = client.Options("/v1/games", from);
            ASSERT_TRUE(preflight);
            EXPECT_EQ(preflight->status, 204);
            EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), origin);
            EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "POST");
            EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
            EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Credentials"));
            const httplib::Result refused = client.Post("/v1/games", from, "[1]", "application/json");
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->status, 400);
            EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), origin);
            const httplib::Result top = client.Get("/v1/top?mode=Game", from);
            ASSERT_TRUE(top);
            EXPECT_EQ(top->status, 200);
            EXPECT_EQ(top->get_header_value("Access-Control-Allow-Origin"), origin);
            // Only the game's POST has a preflight: no other path or method is opened to pages.
            const httplib::Result other = client.Options("/v1/top", from);
            ASSERT_TRUE(other);
            EXPECT_FALSE(other->has_header("Access-Control-Allow-Methods"));
        }
        EXPECT_EQ(store->CountGames(), 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(BoardServer, StoreOpensOnlyKnownAddresses) {
    std::string problem;
    EXPECT_EQ(board::ScoreStore::Open("mysql://x", problem), nullptr);
    EXPECT_NE(problem.find("--db must be"), std::string::npos);
    EXPECT_EQ(board::ScoreStore::Open("sqlite:/nonexistent/dir/board.db", problem), nullptr);
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
}

TEST(GameRecord, NamesAreCleanedAndCut) {
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"SwiftHoop42", "SwiftHoop42"},
        {"  two   words\t", "two words"},
        {"bell\a\x1b[31mred", "bell[31mred"},        // control characters dropped: no terminal tricks
        {"\xC2\x9B" "c1 \xC3\xA9t\xC3\xA9", "c1 \xC3\xA9t\xC3\xA9"},  // a C1 control dropped, é kept
        {"bad\xFF\xC0\xAFutf8", "badutf8"},           // broken and overlong bytes dropped
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNO PQR", "ABCDEFGHIJKLMNO"},  // cut without a trailing space
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"\n\r\t ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(GameRecord::CleanName(c.raw), c.shown);
        EXPECT_EQ(GameRecord::CleanName(c.shown), c.shown);
    }
}

TEST(BoardServer, RateLimiterSpendsItsBurstThenRefills) {
    board::RateLimiter limiter(3, 10);
    const auto t0 = board::RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Take("a", t0));
    EXPECT_FALSE(limiter.Take("a", t0));
    EXPECT_TRUE(limiter.Take("b", t0)) << "each key has its own bucket";
    EXPECT_FALSE(limiter.Take("a", t0 + std::chrono::seconds(9)));
    EXPECT_TRUE(limiter.Take("a", t0 + std::chrono::seconds(11)));
}

}  // namespace
}  // namespace dunk::test
