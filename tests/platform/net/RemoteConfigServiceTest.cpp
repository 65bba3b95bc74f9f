/*
 * Drives RemoteConfigService through a real HttpClient against a loopback server and checks the
 * origin each fetch completes with, the values in effect, the bytes in the cache file and the
 * logged reason. The fixture's Fetch builds a new client and a new service for each call, so a
 * cached configuration can pass from one fetch to the next only through the file in the temporary
 * directory, as it would between two runs of a program. A fetch goes in a fixed order: subscribe,
 * request, settle the client, poll the service. Further tests check the answer parser on its own,
 * and the client's size cap and cancelling without the service.
 */
#include "platform/net/RemoteConfigService.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/backend/FileStore.h"
#include "platform/Log.h"
#include "platform/backend/HttpClient.h"
#include "platform/net/NetRoutes.h"

namespace dunk {
namespace {

namespace fs = std::filesystem;
using test::LoopbackServer;

// Short enough that /slow (an answer after 3 s) and /drip (50 bytes, one every 100 ms, so about 5
// s) both run past it, long enough for an ordinary loopback answer.
constexpr int kTimeoutMs = 800;

// Reads in binary so the comparison with the served text is byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test its own directory, so no cache file leaks from one test into another, and its
// own server with a fresh request count.
class RemoteConfigServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and the pattern
        // holds the real directory name afterwards.
        std::string pattern = testing::TempDir() + "dunk-remote-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        cache_ = dir_ / "remote-config.json";
        log_.SetEcho(false);
        log_.SetCapture(true);
        ASSERT_TRUE(test::StartConfigServer(server_));
    }
    void TearDown() override {
        // Stopping sets the flag that /slow, /drip and /endless watch, so a handler whose client
        // has already given up ends early instead of holding up the join.
        server_.Stop();
        fs::remove_all(dir_);
    }

    // One fetch of `url` to its completion; the origin it completed with.
    std::optional<ConfigOrigin> Fetch(const std::string& url, RemoteConfigAnswer* config = nullptr) {
        HttpClient http;
        RemoteConfigSettings settings;
        settings.url = url;
        settings.cacheFile = cache_;
        settings.http.timeoutMs = kTimeoutMs;
        RemoteConfigService service(http, log_, settings);
        std::optional<ConfigOrigin> origin;
        int completions = 0;
        // The handler counts as well as records, so a second completion of the same fetch fails
        // the test even if it carries the same origin.
        service.SubscribeFetchCompleted([&](const ConfigResponse& r) {
            origin = r.requestOrigin;
            ++completions;
        });
        service.FetchConfigs({}, {});
        EXPECT_EQ(completions, 0) << "a completion never comes from inside the request";
        // The bound is 2800 ms, 2 s above the request's own 800 ms limit, so a request that times
        // out still has time to finish with its error.
        http.Settle(kTimeoutMs + 2000);
        // With an empty address no request reaches the server, yet the one completion must have
        // arrived by the end of this call too.
        service.Poll();
        EXPECT_EQ(completions, 1) << url;
        EXPECT_EQ(http.InFlight(), 0u);
        if (config != nullptr) *config = service.Config();
        return origin;
    }

    // Captured lines pile up over several fetches, so a caller that wants the reason of one fetch
    // clears the log before it.
    bool ErrorMentions(std::string_view text) const {
        for (const LogLine& line : log_.Captured()) {
            if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    fs::path dir_, cache_;
    Log log_;
    LoopbackServer server_;
};

TEST_F(RemoteConfigServiceTest, AGoodAnswerIsRemoteAndBecomesTheCache) {
    RemoteConfigAnswer config;
    EXPECT_EQ(Fetch(server_.Url("/config"), &config), ConfigOrigin::Remote);
    EXPECT_TRUE(config.GetBool("SetAdmobOn"));
    EXPECT_TRUE(config.GetBool("SetAllInterstitialsOn"));
    EXPECT_EQ(ReadBytes(cache_), test::kAllOn);
    // No half-written neighbour of the cache may stay on disk once the answer is stored.
    EXPECT_FALSE(fs::exists(cache_.string() + ".tmp"));

    // One redirect is followed.
    EXPECT_EQ(Fetch(server_.Url("/hop")), ConfigOrigin::Remote);
}

TEST_F(RemoteConfigServiceTest, NoAddressIsDefaultWithoutAnyRequest) {
    EXPECT_EQ(Fetch(""), ConfigOrigin::Default);
    // The server counts a request before routing it, even one for an unknown path, so zero means
    // that nothing was sent to it.
    EXPECT_EQ(server_.Requests(), 0);
}

// One row of the table of failures. The address is a std::string because one row holds a port that
// is known only at run time.
struct BadAnswer {
    const char* name;
    std::string url;    // a path on the loopback server, or a whole address
    const char* error;  // part of the logged reason
};

std::string Address(const LoopbackServer& server, const std::string& url) {
    return url.front() == '/' ? server.Url(url) : url;
}

// Covers failures at each stage: no usable address, no connection, a bad status, too many
// redirects, too much data, too little speed, and a whole answer with unusable content. /huge
// announces its length while /endless does not, so the size limit has to work both with and
// without one.
std::vector<BadAnswer> BadAnswers() {
    return {
        {"HttpError", "/status500", "HTTP status 500"},
        {"NotFound", "/nothing-here", "HTTP status 404"},
        {"NotJson", "/notjson", "not JSON"},
        {"NotAnObject", "/notobject", "not a JSON object"},
        {"Empty", "/empty", "empty"},
        {"Huge", "/huge", "larger than"},
        {"Endless", "/endless", "larger than"},
        {"SlowDrip", "/drip", "no whole answer within"},
        {"SlowAnswer", "/slow", "no whole answer within"},
        {"RedirectLoop", "/loop", "redirects"},
        {"ConnectionRefused", "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/config", "connect"},
        {"NoSuchHost", "http://config.dunkstorm.invalid/config", "not fetched"},
        {"NotHttp", "ftp://127.0.0.1/config", "not fetched"},
        {"NotAnAddress", "config please", "not fetched"},
    };
}

TEST_F(RemoteConfigServiceTest, ABadAnswerFallsBackToTheCacheOrTheDefaults) {
    // Each row makes three fetches: the bad one without a cache, a good one that fills it, and the
    // bad one again. The server answers 503 after 64 requests; the ten loopback rows and the
    // fourteen good fetches take at least 33, and each further hop of /loop adds to that, so new
    // rows eat into this budget.
    for (const BadAnswer& bad : BadAnswers()) {
        SCOPED_TRACE(bad.name);
        const std::string url = Address(server_, bad.url);
        // No cache yet: default.
        fs::remove(cache_);
        // Two rows may share a reason, as /huge and /endless do, so a line left from the row
        // before would satisfy the check below.
        log_.ClearCaptured();
        EXPECT_EQ(Fetch(url), ConfigOrigin::Default);
        EXPECT_TRUE(ErrorMentions(bad.error)) << "the log names the reason";
        EXPECT_FALSE(fs::exists(cache_)) << "nothing bad is cached";

        // A good answer of an earlier run on disk: cached, and the cache stays as it was.
        ASSERT_EQ(Fetch(server_.Url("/config")), ConfigOrigin::Remote);
        RemoteConfigAnswer config;
        EXPECT_EQ(Fetch(url, &config), ConfigOrigin::Cached);
        EXPECT_TRUE(config.GetBool("SetAllInterstitialsOn")) << "the cached values are the configuration in effect";
        EXPECT_EQ(ReadBytes(cache_), test::kAllOn);
    }
}

TEST_F(RemoteConfigServiceTest, ADamagedCacheIsNotUsed) {
    // An empty file, JSON cut off inside a value, valid JSON that is not an object, and 71680
    // bytes of spaces, which hold no value at all.
    const std::vector<std::string> damaged = {"", "{\"SetAdmobOn\": tr", "[1]", std::string(70 * 1024, ' ')};
    for (const std::string& bytes : damaged) {
        std::string error;
        ASSERT_TRUE(FileStore::Write(cache_, bytes, error)) << error;
        log_.ClearCaptured();
        // The failing status forces the service to turn to the cache. Since that is unusable as
        // well, the origin has to be Default and not Cached.
        EXPECT_EQ(Fetch(server_.Url("/status500")), ConfigOrigin::Default);
        EXPECT_TRUE(ErrorMentions("cache"));
    }
}

TEST_F(RemoteConfigServiceTest, WrongTypesAndMissingKeysReadAsFalse) {
    RemoteConfigAnswer config;
    // A value of the wrong type spoils only its own key: the answer still counts as Remote and its
    // third switch reads true. Neither the text "true" nor the number 1 is converted to a boolean.
    ASSERT_EQ(Fetch(server_.Url("/wrongtypes"), &config), ConfigOrigin::Remote);
    EXPECT_FALSE(config.GetBool("SetAdmobOn"));
    EXPECT_TRUE(config.IsWrongType("SetAdmobOn"));
    EXPECT_FALSE(config.GetBool("SetNimbusBannerInGameOn"));
    EXPECT_TRUE(config.GetBool("SetAllInterstitialsOn"));
    ASSERT_EQ(Fetch(server_.Url("/missing"), &config), ConfigOrigin::Remote);
    // Has tells a missing key from one that is present and false; GetBool gives false for both.
    EXPECT_FALSE(config.Has("SetAllInterstitialsOn"));
    EXPECT_FALSE(config.GetBool("SetAllInterstitialsOn"));
    EXPECT_TRUE(config.GetBool("SetAdmobOn"));
}

TEST(RemoteConfigAnswerTest, KeepsPlainValuesAndLeavesOutTheRest) {
    // The raw string ends just after the opening quote of "long", and the 2000 letters and the
    // closing quote are joined on. Three values are kept (on, n, t) and four leave a note each
    // (deep, list, none, long).
    const auto parsed = RemoteConfigAnswer::Parse(
        R"({"on": true, "n": 3, "t": "x", "deep": {"on": true}, "list": [true], "none": null, "long": ")" +
        std::string(2000, 'a') + "\"}");
    ASSERT_TRUE(parsed.answer);
    EXPECT_TRUE(parsed.answer->GetBool("on"));
    EXPECT_EQ(parsed.answer->Size(), 3u);
    EXPECT_EQ(parsed.notes.size(), 4u);
    EXPECT_FALSE(parsed.answer->Has("deep"));

    // Nesting far deeper than any configuration is refused as a whole or read flat, never a crash.
    const auto deep = RemoteConfigAnswer::Parse("{\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}");
    // The answer itself is still an object, so parsing succeeds, but its one key holds a list and
    // is left out, which gives size 0.
    ASSERT_TRUE(deep.answer);
    EXPECT_EQ(deep.answer->Size(), 0u);
}

// Tests both sides of the limit, 4096 and 4097 bytes, once with a length sent ahead and once in
// chunks, where the excess shows only as the data arrives.
TEST(HttpClientTest, TheSizeCapCountsTheWholeAnswer) {
    LoopbackServer server;
    server.Routes().Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
        const size_t n = std::stoul(req.get_param_value("n"));
        if (req.has_param("chunked")) {
            res.set_chunked_content_provider("text/plain", [n](size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                // For 4097 bytes the chunks are four of 1000 and a last one of 97, so no single
                // chunk is over the cap and the client has to add them up.
                const std::string chunk(std::min<size_t>(n - offset, 1000), 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        } else {
            res.set_content(std::string(n, 'x'), "text/plain");
        }
    });
    ASSERT_TRUE(server.Start());
    HttpClient http;
    const HttpOptions options{2000, 4096, 0};
    for (const char* mode : {"", "&chunked=1"}) {
        for (const size_t n : {size_t{4096}, size_t{4097}}) {
            SCOPED_TRACE(std::string(mode) + " " + std::to_string(n));
            std::optional<HttpResult> result;
            http.Get(server.Url("/bytes?n=" + std::to_string(n) + mode), options,
                     [&](HttpResult&& r) { result = std::move(r); });
            http.Settle(4000);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->ok, n <= options.maxBytes) << result->error;
            // A refused answer gives an empty body, not the part that arrived before the cap was
            // reached.
            EXPECT_EQ(result->body.size(), result->ok ? n : 0u);
        }
    }
}

TEST(HttpClientTest, ACancelledRequestNeverCallsBack) {
    LoopbackServer server;
    server.Routes().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    ASSERT_TRUE(server.Start());
    HttpClient http;
    bool called = false;
    const HttpRequestId id = http.Get(server.Url("/x"), HttpOptions{}, [&](HttpResult&&) { called = true; });
    http.Poll();
    // The request may be running or already answered at this point, and in both cases the callback
    // has to stay silent. Settling afterwards gives a late answer the chance to show up.
    http.Cancel(id);
    EXPECT_EQ(http.InFlight(), 0u);
    http.Settle(500);
    EXPECT_FALSE(called);
}

// The attributes travel as query parameters that a server decodes back to exactly what was sent: spaces,
// the query's own separators, non-ASCII bytes and the unreserved characters alike.
TEST_F(RemoteConfigServiceTest, AttributesArriveAsTheQuery) {
    LoopbackServer echo;
    // The handler runs on a server thread while the test reads the map on its own, so both take
    // this lock.
    std::mutex mutex;
    // A multimap keeps repeated keys, so a parameter sent twice would not match the expected set.
    std::multimap<std::string, std::string> received;
    echo.Routes().Get("/config", [&](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(mutex);
        received.insert(req.params.begin(), req.params.end());
        res.set_content(test::kAllOn, "application/json");
    });
    ASSERT_TRUE(echo.Start());

    HttpClient http;
    RemoteConfigSettings settings;
    // The address already has a query, so the attributes have to join it: build=7 must survive,
    // and a second question mark would spoil the parameters.
    settings.url = echo.Url("/config?build=7");
    settings.cacheFile = cache_;
    settings.http.timeoutMs = kTimeoutMs;
    RemoteConfigService service(http, log_, settings);
    const RemoteConfigService::Attributes user = {{"user id", "a&b=c?d#e"}, {"name", "\xd0\x9a\xd0\xb8\xd0\xb2 100%"}};
    const RemoteConfigService::Attributes app = {{"version", "1.0-rc_2~x"}, {"plus+slash/", "+/"}};
    service.FetchConfigs(user, app);
    http.Settle(kTimeoutMs + 2000);
    service.Poll();

    const std::lock_guard lock(mutex);
    std::multimap<std::string, std::string> expected = {{"build", "7"}};
    for (const auto* attributes : {&user, &app}) expected.insert(attributes->begin(), attributes->end());
    EXPECT_EQ(received, expected);
}

}  // namespace
}  // namespace dunk
