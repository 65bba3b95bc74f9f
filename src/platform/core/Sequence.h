#pragma once
// A timed sequence: a coroutine that `co_await Wait(seconds)` in scaled game time. Start it with
// Component::StartSequence; it runs at once up to its first wait, belongs to that component and is
// destroyed with it. While the time scale is 0 no wait ends.
//
//     Sequence Opening() { ShowBanner(); co_await Wait(10.0f); startListenStopGame = true; }
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"

namespace dunk {

class Sequence {
public:
    struct promise_type {
        int64_t wakeAtUs = 0;        // game time at which the pending wait ends
        const int64_t* clockUs = nullptr;  // the engine's game clock, set when the sequence is started

        Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    HandleType Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(HandleType h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    HandleType handle_{};
};

// Awaitable: suspends the sequence for `seconds` of scaled game time.
struct Wait {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::HandleType h) const noexcept {
        auto& p = h.promise();
        const int64_t now = p.clockUs ? *p.clockUs : 0;
        p.wakeAtUs = now + static_cast<int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
    }
    void await_resume() const noexcept {}
};

}  // namespace dunk
