// The browser's HttpClient (src/platform/backend/HttpClient.h): GET and POST over the browser's fetch
// through emscripten's Fetch API instead of libcurl. The same contract: Get() only queues, the browser finishes
// transfers between frames, Poll() delivers the finished ones to their callbacks on the main loop.
//
// What the browser decides and we cannot: TLS checks (always on), redirects (followed by the browser,
// so maxRedirects is not counted) and which addresses a page may read (CORS). Only http and https
// addresses are asked for, as on the desktop. The size cap is checked on the whole answer, since fetch
// keeps it in memory until it is done. Nothing here can wait: WaitForActivity() returns at once and
// Settle() polls once.
#include "platform/backend/HttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace dunk {

struct HttpClient::Transfer {
    HttpRequestId id;
    HttpOptions options;
    Callback done;
    emscripten_fetch_t* fetch = nullptr;  // open while the browser works on it
    std::string sent;                     // a POST's body, kept while the browser sends it
    std::string contentType;
    const char* headers[3] = {nullptr, nullptr, nullptr};
    double startedMs = 0;
    bool finished = false;
    bool closing = false;  // closed by us: the abort's error callback is ours, not an answer
    HttpResult result;

    ~Transfer() { Close(); }

    void Close() {
        if (fetch == nullptr) return;
        closing = true;
        emscripten_fetch_t* f = fetch;
        fetch = nullptr;
        emscripten_fetch_close(f);  // aborts one still running (and runs OnError for it, synchronously)
    }

    static void OnSuccess(emscripten_fetch_t* f) { static_cast<Transfer*>(f->userData)->Finish(f, true); }
    static void OnError(emscripten_fetch_t* f) { static_cast<Transfer*>(f->userData)->Finish(f, false); }

    void Finish(emscripten_fetch_t* f, bool answered) {
        if (closing) return;
        result = {};
        result.status = answered || f->status != static_cast<unsigned short>(-1) ? f->status : 0;
        const double elapsedMs = emscripten_get_now() - startedMs;
        if (f->numBytes > options.maxBytes) {
            result.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
        } else if (answered && result.status >= 200 && result.status <= 299) {
            result.ok = true;
            result.body.assign(f->data, static_cast<size_t>(f->numBytes));
        } else if (result.status != 0) {
            result.error = "HTTP status " + std::to_string(result.status);
        } else if (elapsedMs >= options.timeoutMs) {
            result.error = "no whole answer within " + std::to_string(options.timeoutMs) + " ms";
        } else {
            result.error = "no answer (network error or refused by the browser)";
        }
        finished = true;
        Close();
    }
};

namespace {

bool HttpAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

HttpClient::HttpClient() { multi_ = nullptr; }  // the desktop's curl handle: the browser has none

HttpClient::~HttpClient() {
    transfers_.clear();  // each closes (aborts) its fetch; no callback of ours runs
    failed_.clear();
}

HttpRequestId HttpClient::Start(const std::string& url, std::string* body, const std::string& contentType,
                                const HttpOptions& options, Callback done) {
    auto t = std::make_unique<Transfer>();
    t->id = HttpRequestId{nextId_++};
    t->options = options;
    t->done = std::move(done);
    const HttpRequestId id = t->id;
    if (!HttpAddress(url)) {
        t->result.error = "only http and https addresses are fetched";
        failed_.push_back(std::move(t));
        return id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, body != nullptr ? "POST" : "GET");
    if (body != nullptr) {
        t->sent = std::move(*body);
        t->contentType = contentType;
        t->headers[0] = "Content-Type";
        t->headers[1] = t->contentType.c_str();
        attr.requestHeaders = t->headers;
        attr.requestData = t->sent.data();
        attr.requestDataSize = t->sent.size();
    }
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(t->options.timeoutMs);
    attr.userData = t.get();
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    t->startedMs = emscripten_get_now();
    t->fetch = emscripten_fetch(&attr, url.c_str());
    if (t->fetch == nullptr) {
        t->result.error = "the browser could not start the request";
        failed_.push_back(std::move(t));
        return id;
    }
    transfers_.push_back(std::move(t));
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    const auto match = [id](const std::unique_ptr<Transfer>& t) { return t->id == id; };
    std::erase_if(transfers_, match);
    std::erase_if(failed_, match);
}

void HttpClient::Poll() {
    // Collected first, run afterwards: a callback may start or cancel requests.
    std::vector<std::pair<Callback, HttpResult>> finished;
    for (auto& t : failed_) finished.emplace_back(std::move(t->done), std::move(t->result));
    failed_.clear();
    for (auto& t : transfers_) {
        if (t->finished) finished.emplace_back(std::move(t->done), std::move(t->result));
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->finished; });
    for (auto& [done, result] : finished) {
        if (done) done(std::move(result));
    }
}

void HttpClient::WaitForActivity(int) {}

void HttpClient::Settle(int) { Poll(); }

}  // namespace dunk
