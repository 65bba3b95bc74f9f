#pragma once
// The leaderboard's HTTP JSON API (cpp-httplib):
//   POST /v1/games                      a finished game (GameRecord's JSON): replayed, then judged
//        200 {"verdict": "accepted"|"rejected", "reason": ..., "replayed": {...}, "rank": N, "repeat": bool}
//   GET  /v1/top?mode=M&limit=N         {"mode": M, "scores": [{"rank", "player", "name", "score", "level"}]}
//   GET  /v1/rank?mode=M&player=ID&around=K   {"mode", "player", "rank", "score", "around": [...]} (rank null:
//                                       the player has no accepted score in M)
//   GET  /v1/health                     {"ok": true}
// Anything malformed gets a 4xx and {"error": why}, and changes nothing: 400 for a body or query that does
// not read, 413 for a body over GameRecord::kMaxBodyBytes, 429 past a rate limit (per address and per
// player id), 503 when the replay queue is full. A game already judged gets its first verdict again.
//
// The game's page calls the API from the browser, across origins: every answer names the origin allowed
// to read it (BoardLimits::pageOrigin, any by default: the API has no cookies or logins, and any program
// may call it anyway), and OPTIONS /v1/games answers the browser's preflight for the JSON POST (the method
// and the Content-Type header, nothing more).
#include <cstddef>
#include <memory>
#include <string>

#include "RateLimiter.h"
#include "ReplayWorker.h"
#include "ScoreStore.h"

namespace httplib {
class Server;
}

namespace dunk::board {

struct BoardLimits {
    double submitBurstPerPlayer = 6, submitRefillSecondsPerPlayer = 20;
    double submitBurstPerAddress = 30, submitRefillSecondsPerAddress = 2;
    double queryBurstPerAddress = 120, queryRefillSecondsPerAddress = 0.05;
    size_t maxQueuedReplays = 32;
    double maxReplaySeconds = 10;
    double maxWaitSeconds = 30;  // for a queued replay's verdict, before answering 503
    int threads = 8;
    std::string pageOrigin = "*";  // Access-Control-Allow-Origin: "*" or one origin (scheme://host[:port])
};

class BoardServer {
public:
    BoardServer(ScoreStore& store, BoardLimits limits);
    ~BoardServer();

    // Binds; false with `problem` set. Then Run() serves until Stop().
    bool Bind(const std::string& host, int port, std::string& problem);
    int Port() const { return port_; }
    void Run();
    bool Running() const;
    void Stop();

private:
    void Routes();

    ScoreStore& store_;
    BoardLimits limits_;
    RateLimiter submitsByPlayer_, submitsByAddress_, queriesByAddress_;
    std::unique_ptr<ReplayWorker> worker_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

}  // namespace dunk::board
