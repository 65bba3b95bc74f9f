#pragma once
// HTTP(S) GET and POST, driven from the main loop (desktop: libcurl's multi interface; browser: fetch,
// where the browser checks TLS, follows redirects and applies CORS itself): Get() and Post() only queue a
// transfer, Poll() (once per frame) moves every transfer on without waiting and delivers finished ones to
// their callbacks, on the main loop, from inside Poll(). No thread of ours and no blocking call; the only wait
// is WaitForActivity(), for drivers that have nothing else to do (a headless run pacing itself).
//
// Every transfer is bounded: a whole-request timeout (which also ends a server that drips or never stops
// sending), a cap on the answer's size, at most a few redirects, http and https only (redirects too), TLS
// peer and host verified, no compressed answers (so the cap counts what we keep). curl is set up on the
// first request, so runs that never go online never touch it. The private members are the desktop's; the
// browser's implementation keeps its transfers in the same lists.
//
// Lifetime: callbacks still pending when the client goes are dropped, never run. Not thread-safe.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dunk {

struct HttpOptions {
    int timeoutMs = 4000;         // the whole request, connection included
    size_t maxBytes = 64 * 1024;  // a longer answer fails
    int maxRedirects = 3;
};

struct HttpResult {
    bool ok = false;      // an answer with status 200-299, whole and within the cap
    long status = 0;      // HTTP status, 0 when no answer came
    std::string body;     // the answer (only when ok)
    std::string error;    // what went wrong, for the log; empty when ok
};

struct HttpRequestId {
    uint64_t value = 0;   // 0: no request
    bool operator==(const HttpRequestId&) const = default;
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResult&&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues a GET of `url`; `done` runs from a later Poll() with the result, whatever it is.
    HttpRequestId Get(const std::string& url, const HttpOptions& options, Callback done) {
        return Start(url, nullptr, {}, Bounded(options), std::move(done));
    }
    // Queues a POST of `body` (of type `contentType`, sent as it is) to `url`; otherwise as Get().
    HttpRequestId Post(const std::string& url, std::string body, const std::string& contentType,
                       const HttpOptions& options, Callback done) {
        return Start(url, &body, contentType, Bounded(options), std::move(done));
    }
    // Drops the transfer; its callback never runs.
    void Cancel(HttpRequestId id);
    // Moves transfers on without waiting and runs the callbacks of the finished ones.
    void Poll();
    // Waits at most `maxMs` for network activity (or until nothing is in flight). Never from game code.
    void WaitForActivity(int maxMs);
    // Polls and waits until nothing is in flight or `maxMs` have passed. Only for runs without real time
    // (headless), which so see every answer in the frame after its request; never in a windowed run.
    void Settle(int maxMs);
    size_t InFlight() const { return transfers_.size() + failed_.size(); }

private:
    struct Transfer;
    // What each backend does for Get and Post: `body` is null for a GET, `options` already bounded.
    HttpRequestId Start(const std::string& url, std::string* body, const std::string& contentType,
                        const HttpOptions& options, Callback done);
    // At least a millisecond of time, no negative count of redirects.
    static HttpOptions Bounded(HttpOptions options) {
        if (options.timeoutMs < 1) options.timeoutMs = 1;
        if (options.maxRedirects < 0) options.maxRedirects = 0;
        return options;
    }

    void* multi_ = nullptr;  // CURLM*, made on the first request
    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> failed_;  // refused before starting; delivered at the next Poll()
};

}  // namespace dunk
