// The leaderboard server under load on loopback: games verified per second (each replayed in full), and
// the latency of a rank query with one million stored scores, on SQLite and on PostgreSQL (one started in
// a temporary folder for the run). ./build/dunkstorm_bench --benchmark_filter=BM_Board
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "ScoreStore.h"
#include "app/RunProgram.h"
#include "server/BoardTestKit.h"

namespace {
using namespace dunk;
using nlohmann::json;

// Has to agree with the row ranges in both fills, 0 to 999999: RankLatency draws player names "p0"
// to "p999999" from it, and a larger value would ask for players who have no row.
constexpr int64_t kStoredScores = 1000000;

// Built on the first call and kept, so both submission benchmarks replay the same game and its
// making stays outside the timed loop.
const json& Submission() {
    static const json made = test::MadeSubmission(21, 0.8);
    return made;
}

board::BoardLimits LoadLimits() {
    board::BoardLimits limits;
    // Every client comes from loopback and sends the same player's game, so the load lands on one
    // address and one player; high bursts keep the limiter out of the measurement.
    limits.submitBurstPerAddress = limits.submitBurstPerPlayer = 1e6;
    limits.queryBurstPerAddress = 1e7;
    limits.queryRefillSecondsPerAddress = 1e-6;
    limits.maxQueuedReplays = 64;
    return limits;
}

// Submissions from 4 client threads at once, each a new game id, so each is replayed in full.
void Submissions(benchmark::State& state, board::ScoreStore& store) {
    test::RunningBoard server(store, LoadLimits());
    const json& game = Submission();
    const int total = static_cast<int>(state.range(0));
    std::atomic<int> next{0}, accepted{0};
    for (auto _ : state) {
        std::vector<std::thread> clients;
        for (int c = 0; c < 4; ++c) {
            clients.emplace_back([&] {
                // The shared counter hands each index to exactly one thread. With a total of 40,
                // indices 0 to 39 are posted and each of the 4 threads then draws one index past
                // the end and stops.
                for (int i = next++; i < total; i = next++) {
                    json body = game;
                    body["game"] = "load-" + std::to_string(i);
                    const test::HttpAnswer a = test::Post(server.Port(), "/v1/games", body.dump());
                    if (a.body.value("verdict", "") == "accepted") ++accepted;
                }
            });
        }
        // Joining inside the timed loop makes the measured time cover the whole batch, down to the
        // last answer.
        for (auto& t : clients) t.join();
    }
    state.SetItemsProcessed(accepted.load());
    state.counters["accepted"] = accepted.load();
}

// Rank queries of random stored players over HTTP: the median and 99th percentile in milliseconds.
void RankLatency(benchmark::State& state, board::ScoreStore& store) {
    test::RunningBoard server(store, LoadLimits());
    // A fixed seed gives both databases the same sequence of players.
    std::mt19937 random(5);
    std::vector<double> ms;
    for (auto _ : state) {
        const std::string player = "p" + std::to_string(random() % kStoredScores);
        const auto t0 = std::chrono::steady_clock::now();
        const test::HttpAnswer a = test::Get(server.Port(), "/v1/rank?mode=Game&player=" + player + "&around=2");
        // Stored before the answer is checked, so the percentiles below have at least one sample
        // even when the first query fails.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (a.status != 200 || a.body["rank"].is_null()) {
            state.SkipWithError(("a rank query failed: " + std::to_string(a.status) + " " + a.body.dump()).c_str());
            break;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 2000 samples the sorted positions are 1000 for the median and 1980 for the 99th
    // percentile.
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["scores"] = static_cast<double>(store.CountBest("Game"));
}

// One million best scores, written straight into the table (the server's own path does one game at a time).
const char* kFill =
    "INSERT INTO best (mode, player, name, score, neg_score, level, achieved) SELECT 'Game', 'p' || i, 'Player' || i, "
    "((i::bigint * 7919) % 100000)::int, -((i::bigint * 7919) % 100000)::int, 1 + i % 5, i "
    "FROM generate_series(0, 999999) AS s(i)";

struct SqliteBoard {
    std::string dir = test::FreshDataDir();
    std::unique_ptr<board::ScoreStore> store;
    explicit SqliteBoard(bool fill) {
        std::string problem;
        // Opened before the fill, which inserts into the table "best" without creating it.
        store = board::ScoreStore::Open("sqlite:" + dir + "/board.db", problem);
        if (!fill) return;
        sqlite3* db = nullptr;
        sqlite3_open((dir + "/board.db").c_str(), &db);
        // 7919 shares no factor with 100000, so the million rows spread evenly: each score from 0
        // to 99999 belongs to ten players. Row 13, for example, gets 102947 % 100000 = 2947.
        sqlite3_exec(db,
                     "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 999999) "
                     "INSERT INTO best (mode, player, name, score, neg_score, level, achieved) SELECT 'Game', "
                     "'p' || i, 'Player' || i, (i * 7919) % 100000, -((i * 7919) % 100000), 1 + i % 5, i FROM s",
                     nullptr, nullptr, nullptr);
        // Refreshes the planner's statistics after the bulk insert.
        sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~SqliteBoard() {
        // Members are destroyed only after this body, so the store is released by hand before its
        // folder is deleted.
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

struct PostgresBoard {
    // Declared before the store so that it is destroyed after it, and the database outlives its
    // user.
    test::TestPostgres postgres;
    std::unique_ptr<board::ScoreStore> store;
    explicit PostgresBoard(bool fill) {
        std::string problem;
        // Leaves the store null, which the benchmarks below report as a skip.
        if (postgres.Address().empty()) return;
        store = board::ScoreStore::Open(postgres.Address(), problem);
        if (!fill || !store) return;
        PGconn* c = PQconnectdb(postgres.Address().c_str());
        PQclear(PQexec(c, kFill));
        PQclear(PQexec(c, "ANALYZE best"));
        PQfinish(c);
    }
};

void BM_BoardSubmissions_Sqlite(benchmark::State& state) {
    SqliteBoard b(false);
    Submissions(state, *b.store);
}
void BM_BoardSubmissions_Postgres(benchmark::State& state) {
    PostgresBoard b(false);
    if (!b.store) return state.SkipWithError(b.postgres.Problem().c_str());
    Submissions(state, *b.store);
}
void BM_BoardRank_Sqlite(benchmark::State& state) {
    SqliteBoard b(true);
    RankLatency(state, *b.store);
}
void BM_BoardRank_Postgres(benchmark::State& state) {
    PostgresBoard b(true);
    if (!b.store) return state.SkipWithError(b.postgres.Problem().c_str());
    RankLatency(state, *b.store);
}

// One iteration only: the index counter in Submissions is not reset, so a second pass would post
// nothing.
BENCHMARK(BM_BoardSubmissions_Sqlite)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BoardSubmissions_Postgres)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// A fixed count sets the sample size and spares repeated trial runs, each of which would fill the
// million rows again.
BENCHMARK(BM_BoardRank_Sqlite)->Iterations(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardRank_Postgres)->Iterations(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
