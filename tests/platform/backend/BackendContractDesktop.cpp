// What the backend contract's checks need from the desktop test binary: temporary folders under the test
// run's own, and a loopback HTTP server inside the process.
#include <stdlib.h>

#include <memory>
#include <thread>

#include "BackendContract.h"
#include "platform/backend/HttpClient.h"
#include "platform/net/LoopbackServer.h"

namespace dunk::contract {

std::filesystem::path FreshFolder(const std::string& name) {
    std::string pattern = testing::TempDir() + "dunk-contract-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

std::string ServerBase() {
    static std::unique_ptr<test::LoopbackServer> server = [] {
        auto made = std::make_unique<test::LoopbackServer>();
        made->Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        made->Routes().Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        if (!made->Start()) made.reset();
        return made;
    }();
    return server ? "http://127.0.0.1:" + std::to_string(server->Port()) : std::string();
}

bool HasLastingStore() { return true; }

bool HasImageDecoder() { return true; }

void Yield(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void Settle(HttpClient& client, int maxMs) { client.Settle(maxMs); }

}  // namespace dunk::contract
