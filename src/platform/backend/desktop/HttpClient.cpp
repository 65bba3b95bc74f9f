/*
 * Runs HTTP requests through one curl multi handle; transfers advance only when Poll is called, so
 * the owner must keep calling it. Start files a request in transfers_, or in failed_ when curl
 * cannot take it, and in both cases the callback runs from a later Poll and not from Start.
 * WaitForActivity sleeps until Poll has something to do, and Settle alternates the two until
 * nothing is in flight or its time is up. Each Transfer owns its curl handle, and that handle must
 * leave the multi handle before the Transfer is destroyed.
 */
#include "platform/backend/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace dunk {

namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// curl's global setup must come before its other calls and is shared by the whole process, so
// call_once lets several clients run it a single time.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

// Curl holds raw pointers into this object (the write target, the error buffer, the POST body), so
// its address must stay fixed. Moving the unique_ptr from one list to another keeps it so.
struct HttpClient::Transfer {
    HttpRequestId id;
    CURL* easy = nullptr;
    HttpOptions options;
    Callback done;
    std::string body;
    std::string sent;     // a POST's body, kept while curl sends it
    curl_slist* headers = nullptr;
    std::string refused;  // why it never started
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list. Either pointer is
    // null when setup stopped early or the request has no body.
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        // The limit itself is allowed: with maxBytes 1000 and 900 held, a chunk of 100 is kept and
        // one of 101 ends the transfer. This also catches an answer that never declared its
        // length, which CURLOPT_MAXFILESIZE_LARGE cannot judge beforehand.
        if (t.body.size() + n > t.options.maxBytes) {
            t.tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Curl wants this order: detach each easy handle, clean it up (clear() does so through
    // ~Transfer), then clean up the multi handle. Callbacks still waiting are dropped without
    // being run.
    for (auto& t : transfers_) curl_multi_remove_handle(Multi(multi_), t->easy);
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

// A null body makes a GET; a non-null one makes a POST, even when empty, and its string is moved
// out of the caller's variable. The id is valid even when setup fails, since the failure is
// reported through the callback like any other result.
HttpRequestId HttpClient::Start(const std::string& url, std::string* body, const std::string& contentType,
                                const HttpOptions& options, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->id = HttpRequestId{nextId_++};
    t->options = options;
    t->done = std::move(done);
    const HttpRequestId id = t->id;

    GlobalInitOnce();
    if (multi_ == nullptr) multi_ = curl_multi_init();
    t->easy = curl_easy_init();
    if (multi_ == nullptr || t->easy == nullptr) {
        t->refused = "the HTTP client could not be set up";
        failed_.push_back(std::move(t));
        return id;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 nothing is followed, so a 302 comes back as the answer itself and Poll
    // reports it as "HTTP status 302".
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t->options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(t->options.maxRedirects));
    // This limit covers the whole transfer, connecting included, not the gap between two chunks.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->options.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t->options.timeoutMs));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->options.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "DunkStorm/1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (body != nullptr) {
        t->sent = std::move(*body);
        t->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
        t->headers = curl_slist_append(t->headers, "Expect:");  // no wait for a 100 Continue
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        // Curl stores only this pointer, so t->sent must not change until the transfer ends. The
        // explicit size lets a body containing zero bytes go out whole.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->sent.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
    }
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        t->refused = "the HTTP client could not start the request";
        failed_.push_back(std::move(t));
        return id;
    }
    transfers_.push_back(std::move(t));
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    const auto match = [id](const std::unique_ptr<Transfer>& t) { return t->id == id; };
    // Detaching comes before the erase below, because erasing destroys the Transfer and cleans up
    // its easy handle. Entries in failed_ never joined the multi handle and need no such step. The
    // callback is dropped unrun.
    for (auto& t : transfers_) {
        if (match(t)) curl_multi_remove_handle(Multi(multi_), t->easy);
    }
    std::erase_if(transfers_, match);
    std::erase_if(failed_, match);
}

void HttpClient::Poll() {
    // Collected first, run afterwards: a callback may start or cancel requests.
    std::vector<std::pair<Callback, HttpResult>> finished;
    for (auto& t : failed_) {
        HttpResult r;
        r.error = t->refused;
        finished.emplace_back(std::move(t->done), std::move(r));
    }
    failed_.clear();

    if (multi_ != nullptr && !transfers_.empty()) {
        int running = 0;
        // Does only what the sockets allow right now and returns without waiting.
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const std::unique_ptr<Transfer>& t) { return t->easy == msg->easy_handle; });
            if (it == transfers_.end()) continue;
            // Copied out here because the message is no longer valid once its handle is removed
            // from the multi handle.
            const int code = static_cast<int>(msg->data.result);
            Transfer& t = **it;
            curl_multi_remove_handle(Multi(multi_), t.easy);

            HttpResult r;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = status;
            const std::string limit = std::to_string(t.options.maxBytes);
            // Tested first: when Write refuses a chunk, curl reports only a general write error,
            // and the flag tells the real cause.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                r.error = "the answer is larger than " + limit + " bytes";
            } else if (code == CURLE_OPERATION_TIMEDOUT) {
                r.error = "no whole answer within " + std::to_string(t.options.timeoutMs) + " ms";
            } else if (code == CURLE_TOO_MANY_REDIRECTS) {
                r.error = "more than " + std::to_string(t.options.maxRedirects) + " redirects";
            } else if (code != CURLE_OK) {
                // Curl does not fill the buffer for every error, so its general text for the code
                // stands in when the buffer is empty.
                r.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer)
                                                   : std::string(curl_easy_strerror(static_cast<CURLcode>(code)));
            } else if (status < 200 || status > 299) {
                // To curl a 404 is a finished transfer, so the status decides here: 204 passes,
                // 304 and 404 do not. The result keeps the status but not the body.
                r.error = "HTTP status " + std::to_string(status);
            } else {
                r.ok = true;
                r.body = std::move(t.body);
            }
            finished.emplace_back(std::move(t.done), std::move(r));
            // Ends the life of `t`, so its callback and body had to be moved out before. The
            // search starts afresh for the next message, so no iterator outlives the erase.
            transfers_.erase(it);
        }
    }
    for (auto& [done, result] : finished) {
        if (done) done(std::move(result));
    }
}

// Returns at once when failed_ holds something, since those results are ready for the next Poll
// and no socket would announce them.
void HttpClient::WaitForActivity(int maxMs) {
    if (multi_ == nullptr || transfers_.empty() || !failed_.empty() || maxMs <= 0) return;
    int ready = 0;
    curl_multi_poll(Multi(multi_), nullptr, 0, maxMs, &ready);
}


// Polls before looking at the time, so even maxMs 0 gives one round of results. Requests started
// by callbacks are waited for too, but within the same deadline; what remains then stays in
// flight.
void HttpClient::Settle(int maxMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (InFlight() > 0) {
        Poll();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || InFlight() == 0) break;
        // Waits in steps of at most 50 ms: with 120 ms left it waits up to 50, with 20 left up to
        // 20.
        WaitForActivity(static_cast<int>(std::min<int64_t>(left.count(), 50)));
    }
}

}  // namespace dunk
