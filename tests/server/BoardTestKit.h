#pragma once
// What the leaderboard tests share: a real submission made by the game itself, a server on a loopback port,
// and a PostgreSQL of the test's own (initdb into a temporary folder, as an unprivileged user when the
// tests run as root, removed afterwards).
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "BoardServer.h"

namespace dunk::test {

// A finished game as the game submits it: played headless by the bot with `--leaderboard` pointing at a
// closed port, so the submission stays waiting in the data folder; read from there.
nlohmann::json MadeSubmission(uint64_t seed, double skill, const std::string& mode = "Game");

// A BoardServer on 127.0.0.1 on a free port, serving on a thread of its own until destroyed.
class RunningBoard {
public:
    RunningBoard(board::ScoreStore& store, board::BoardLimits limits, int port = 0);
    ~RunningBoard();
    int Port() const { return server_.Port(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }

private:
    board::BoardServer server_;
    std::thread thread_;
};

struct HttpAnswer {
    int status = 0;
    nlohmann::json body;
};
HttpAnswer Post(int port, const std::string& path, const std::string& body);
HttpAnswer Get(int port, const std::string& path);

// A PostgreSQL server for one test process: started on construction, stopped and removed on destruction.
// Address() is empty (and Problem() says why) when none could be started.
class TestPostgres {
public:
    TestPostgres();
    ~TestPostgres();
    const std::string& Address() const { return address_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string dir_, data_, address_, problem_, asUser_;
    bool started_ = false;
};

}  // namespace dunk::test
