/*
 * Hands games from the HTTP threads to a single replay thread through a locked queue, and returns
 * each verdict through a future. The callback runs before the future is filled, so whoever gets
 * the verdict can rely on the callback being done.
 */
#include "ReplayWorker.h"

namespace dunk::board {

// thread_ is declared last in the class, so the mutex, queue and flag that Loop uses exist before
// it starts.
ReplayWorker::ReplayWorker(size_t maxQueued, GameReplay::Limits limits, Done done)
    : maxQueued_(maxQueued), limits_(limits), done_(std::move(done)), thread_([this] { Loop(); }) {}

ReplayWorker::~ReplayWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::future<ReplayVerdict> ReplayWorker::Submit(GameRecord record, std::string note) {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= maxQueued_ || stopping_) return {};
    jobs_.push_back(Job{std::move(record), std::move(note), {}});
    // Taken under the lock, before the worker can remove the job.
    std::future<ReplayVerdict> result = jobs_.back().promise.get_future();
    wake_.notify_one();
    return result;
}

size_t ReplayWorker::Queued() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void ReplayWorker::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Jobs still queued are not replayed; their promises are destroyed unfilled, which
            // makes get() throw.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        ReplayVerdict verdict;
        try {
            verdict = GameReplay::Run(job.record, limits_);
        } catch (const std::exception& e) {
            verdict.reason = std::string("the replay failed: ") + e.what();
        }
        try {
            done_(job.record, job.note, verdict);
            job.promise.set_value(verdict);
        } catch (...) {
            job.promise.set_exception(std::current_exception());
        }
    }
}

}  // namespace dunk::board
