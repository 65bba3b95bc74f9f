#pragma once
// Runs replays one at a time on a thread of its own (a replay builds a whole game engine, whose kept
// objects are one per process), from a bounded queue: a flood fills the queue and is turned away, it never
// stalls the HTTP threads or grows without end. Each replay is itself bounded (GameReplay's limits). A
// caller that gives up waiting leaves its replay to finish; its verdict is stored all the same, so the
// game sent again finds it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "app/GameRecord.h"
#include "app/GameReplay.h"

namespace dunk::board {

class ReplayWorker {
public:
    // On the worker's thread, with the caller's note (the address the game came from).
    using Done = std::function<void(const GameRecord&, const std::string& note, const ReplayVerdict&)>;

    ReplayWorker(size_t maxQueued, GameReplay::Limits limits, Done done);
    ~ReplayWorker();

    // Queues a replay; an invalid future when the queue is full.
    std::future<ReplayVerdict> Submit(GameRecord record, std::string note);
    size_t Queued();

private:
    void Loop();
    struct Job {
        GameRecord record;
        std::string note;
        std::promise<ReplayVerdict> promise;
    };
    size_t maxQueued_;
    GameReplay::Limits limits_;
    Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dunk::board
