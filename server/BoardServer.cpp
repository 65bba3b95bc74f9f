/*
 * Serves the leaderboard's JSON API over HTTP and has a new game replayed before it answers with a
 * verdict. A submission passes its rate limits and parsing, is looked up among the games already
 * judged, and otherwise goes into the ReplayWorker's queue while the HTTP thread waits on a
 * future. The worker's callback writes the judged game to the store before that future is filled,
 * so the rank read afterwards counts it. Queries of the board go straight to the store, which the
 * HTTP threads share with the worker's thread. Bind has to succeed before Run, which serves until
 * Stop.
 */
#include "BoardServer.h"

#include <httplib.h>

#include <chrono>
#include <iostream>

#include <nlohmann/json.hpp>

#include "game/GameMode.h"
#include "platform/core/JsonNesting.h"

namespace dunk::board {

namespace {
using nlohmann::json;

constexpr int kMaxDepth = 8;  // a submission nests 3 deep; a deeper body is refused before it is parsed
// A board is kept per game scene.
const std::string kModeRule = std::string("mode must be ") + scene_names::kGame + " or " + scene_names::kSpree;

// The replace handler turns invalid UTF-8 in a string into the replacement character; with the
// default one, dump would throw on it.
void Answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Answer(res, status, json{{"error", why}}); }

// Checks an id from the query string before it reaches the store: 1 to kMaxIdBytes characters out
// of letters, digits, '-', '_' and '.'.
bool PlayerId(const std::string& id) {
    return !id.empty() && id.size() <= GameRecord::kMaxIdBytes &&
           id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.") == std::string::npos;
}

// A whole number from the query in [low, high], `fallback` when absent; false when present and bad.
bool QueryNumber(const httplib::Request& req, const char* key, int low, int high, int fallback, int& out) {
    if (!req.has_param(key)) {
        out = fallback;
        return true;
    }
    const std::string text = req.get_param_value(key);
    // Six digits at most keep std::stoi from overflowing, and the digit test refuses signs, spaces
    // and decimal points. So "007" reads as 7, while "-1" and "1234567" are refused here.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // `out` is overwritten even when the range test then fails, so a caller must not use it after
    // false.
    out = std::stoi(text);
    return out >= low && out <= high;
}

json RowJson(const BoardRow& r) {
    return {{"rank", r.rank}, {"player", r.player}, {"name", r.name}, {"score", r.score}, {"level", r.level}};
}

// Wall-clock time, which can be set back; good for dating a game, while RateLimiter measures its
// intervals on a steady clock.
int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

BoardServer::BoardServer(ScoreStore& store, BoardLimits limits)
    : store_(store),
      limits_(limits),
      submitsByPlayer_(limits.submitBurstPerPlayer, limits.submitRefillSecondsPerPlayer),
      submitsByAddress_(limits.submitBurstPerAddress, limits.submitRefillSecondsPerAddress),
      queriesByAddress_(limits.queryBurstPerAddress, limits.queryRefillSecondsPerAddress),
      http_(std::make_unique<httplib::Server>()) {
    GameReplay::Limits replay;
    replay.maxWallSeconds = limits.maxReplaySeconds;
    // The worker's thread starts inside this constructor call, and the callback runs on that
    // thread. It reaches the server through `this`, so the worker must be gone before the server's
    // other members are.
    worker_ = std::make_unique<ReplayWorker>(limits.maxQueuedReplays, replay, [this](const GameRecord& r, const std::string& address, const ReplayVerdict& v) {
        JudgedGame g;
        g.player = r.playerId;
        g.game = r.game;
        g.mode = r.mode;
        g.name = r.name;
        // Score, level and shots are stored as the player claimed them; the verdict goes beside
        // them in `accepted` and `reason`.
        g.score = r.claim.score;
        g.level = r.claim.level;
        g.shots = r.claim.shots;
        g.accepted = v.accepted;
        g.reason = v.reason;
        g.address = address;
        g.atUs = NowUs();
        // Rejected games are recorded as well, so that sending one again finds its verdict and
        // costs no second replay. If this throws, the worker passes the exception to the request
        // waiting on the future.
        store_.Record(g);
        // The score is what counts; whether the replay went through the very states the player's game did tells how
        // exactly the player's build and this one compute the same game.
        const std::string same = r.state.empty() || v.state.empty() ? ""
                                 : r.state == v.state             ? " (the same game state on every frame)"
                                                                  : " (another game state: " + r.state + ", replayed " + v.state + ")";
        std::cerr << "dunkstorm-board: game " << r.game << " of " << r.playerId << " (" << r.mode << ", score "
                  << r.claim.score << "): " << (v.accepted ? "accepted" : "rejected: " + v.reason) << same << std::endl;
    });
    Routes();
}

// Order matters: the HTTP server is told to stop first, then the worker is destroyed, which waits
// for the replay in hand. That replay still ends in the callback and uses store_, so the store has
// to outlive this object.
BoardServer::~BoardServer() {
    Stop();
    worker_.reset();
}

bool BoardServer::Bind(const std::string& host, int port, std::string& problem) {
    // Port 0 lets the system choose, and the port it chose is what Port() reports. Both ways of
    // binding give a negative number on failure, so one test covers them.
    port_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        problem = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    return true;
}

void BoardServer::Run() { http_->listen_after_bind(); }

bool BoardServer::Running() const { return http_->is_running(); }

void BoardServer::Stop() { http_->stop(); }

void BoardServer::Routes() {
    httplib::Server& s = *http_;
    const int threads = limits_.threads;
    // httplib takes ownership of the pool. A submission holds its thread while it waits for the
    // verdict, so the thread count also bounds how many can wait at once: 8 by default, against 32
    // places in the queue, which can still fill with games whose requests gave up waiting.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_payload_max_length(GameRecord::kMaxBodyBytes);
    // A connection occupies a pool thread while it is open. These limits give the thread back when
    // a client stalls or sits idle for five seconds, or has sent 100 requests on one connection.
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    s.set_keep_alive_timeout(5);
    s.set_keep_alive_max_count(100);
    // Receives what a handler throws, such as a failed store statement or an exception handed over
    // by the worker. The details go to the log and the client gets a general text.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& x) {
            std::cerr << "dunkstorm-board: " << x.what() << std::endl;
        } catch (...) {
        }
        Refuse(res, 500, "the server failed on this request");
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for any status of 400 or above, those set by Refuse included; the
        // test for an empty body keeps their own message. What is left are httplib's own refusals,
        // such as an unknown path or a body over the payload limit.
        if (res.body.empty()) {
            Refuse(res, res.status, res.status == 413 ? "the body is larger than 4194304 bytes" : "no such request");
        }
    });

    // Browsers: who may read the answers, and the preflight of the game's POST. A cached preflight spares
    // the browser one round trip per game.
    httplib::Headers origin{{"Access-Control-Allow-Origin", limits_.pageOrigin}};
    if (limits_.pageOrigin != "*") origin.emplace("Vary", "Origin");
    s.set_default_headers(origin);
    s.Options("/v1/games", [this](const httplib::Request& req, httplib::Response& res) {
        // Preflights draw on the query budget, so they don't use up the tokens an address has for
        // submitting games.
        if (!queriesByAddress_.Take(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "POST");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });

    s.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) { Answer(res, 200, json{{"ok", true}}); });

    s.Post("/v1/games", [this](const httplib::Request& req, httplib::Response& res) {
        // The address pays before its body is looked at, so malformed bodies count too. The
        // player's token can be taken only after FromJson, because the id is in the record.
        if (!submitsByAddress_.Take(req.remote_addr)) return Refuse(res, 429, "too many games from this address; wait a little");
        if (JsonNesting::Depth(req.body) > kMaxDepth) return Refuse(res, 400, "the body nests too deep");
        // The last argument turns exceptions off: bad JSON gives a discarded value and a 400, not
        // a throw that would end as a 500.
        const json body = json::parse(req.body, nullptr, false);
        if (body.is_discarded()) return Refuse(res, 400, "the body is not valid JSON");
        GameRecord record;
        std::string problem;
        if (!GameRecord::FromJson(body, record, problem)) return Refuse(res, 400, problem);
        if (!submitsByPlayer_.Take(record.playerId)) return Refuse(res, 429, "too many games from this player; wait a little");
        if (const std::optional<Verdict> known = store_.FindGame(record.playerId, record.game)) {
            return Answer(res, 200, json{{"verdict", known->accepted ? "accepted" : "rejected"}, {"reason", known->reason},
                                         {"repeat", true}});
        }
        // Copied now because the record is moved into the queue on the next line, and the rank
        // lookup still needs both.
        const std::string player = record.playerId, mode = record.mode;
        std::future<ReplayVerdict> pending = worker_->Submit(std::move(record), req.remote_addr);
        // Must come before wait_for, which is undefined on an invalid future. Submit returns one
        // when the queue is full or the worker is stopping.
        if (!pending.valid()) return Refuse(res, 503, "the server is busy replaying other games; try again later");
        // With the defaults a replay may take 10 seconds and the wait is 30, so a game behind
        // three full-length replays can end up here.
        if (pending.wait_for(std::chrono::duration<double>(limits_.maxWaitSeconds)) != std::future_status::ready) {
            return Refuse(res, 503, "the replay is still waiting its turn; send the game again later");
        }
        // Rethrows whatever the worker's callback threw, so a game that could not be stored is
        // answered with a 500 and not with a verdict.
        const ReplayVerdict v = pending.get();
        json answer{{"verdict", v.accepted ? "accepted" : "rejected"},
                    {"reason", v.reason},
                    {"repeat", false},
                    {"replayed", {{"ended", v.ended}, {"score", v.replayed.score}, {"level", v.replayed.level},
                                  {"shots", v.replayed.shots}, {"frames", v.frames}, {"state", v.state}}}};
        if (v.accepted) {
            if (const auto rank = store_.Rank(mode, player, 0)) answer["rank"] = rank->rank;
        }
        Answer(res, 200, answer);
    });

    s.Get("/v1/top", [this](const httplib::Request& req, httplib::Response& res) {
        if (!queriesByAddress_.Take(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        const std::string mode = req.get_param_value("mode");
        int limit = 0;
        if (!IsGameScene(mode)) return Refuse(res, 400, kModeRule);
        if (!QueryNumber(req, "limit", 1, 100, 10, limit)) return Refuse(res, 400, "limit must be 1 to 100");
        // An explicit array, so that an empty board answers [] and not null.
        json scores = json::array();
        for (const BoardRow& r : store_.Top(mode, limit)) scores.push_back(RowJson(r));
        Answer(res, 200, json{{"mode", mode}, {"scores", scores}});
    });

    s.Get("/v1/rank", [this](const httplib::Request& req, httplib::Response& res) {
        if (!queriesByAddress_.Take(req.remote_addr)) return Refuse(res, 429, "too many requests from this address");
        const std::string mode = req.get_param_value("mode");
        const std::string player = req.get_param_value("player");
        int around = 0;
        if (!IsGameScene(mode)) return Refuse(res, 400, kModeRule);
        if (!PlayerId(player)) return Refuse(res, 400, "player must be a player id");
        if (!QueryNumber(req, "around", 0, 10, 2, around)) return Refuse(res, 400, "around must be 0 to 10");
        const std::optional<RankInfo> info = store_.Rank(mode, player, around);
        // Starts as the answer for a player without a rank, which is still a 200; the nulls are
        // replaced only if the store finds one.
        json answer{{"mode", mode}, {"player", player}, {"rank", nullptr}, {"score", nullptr}, {"around", json::array()}};
        if (info) {
            answer["rank"] = info->rank;
            answer["score"] = info->score;
            for (const BoardRow& r : info->around) answer["around"].push_back(RowJson(r));
        }
        Answer(res, 200, answer);
    });
}

}  // namespace dunk::board
