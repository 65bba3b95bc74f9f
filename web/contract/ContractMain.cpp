// The backend contract's checks (tests/platform/backend/BackendContractTest.cpp) against the browser's
// backend. One program for two hosts:
//   node build-web/game/contract/index.js     the file store in memory, locale, clock, assets, refusals
//   build-web/game/contract/index.html        in a browser page, also IndexedDB and fetch
// (the page fetches the routes/ folder beside it, served by whatever serves the page; /missing is a 404).
// Each case prints "ok", "FAIL" or "skip"; the last line is "N passed, N failed, N skipped" and the exit
// status is the failure count. In a page window.dunkstormContract() returns the same as JSON once done.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BackendContract.h"
#include "platform/backend/HttpClient.h"

namespace dunk::contract {

namespace {
std::vector<std::string> failures;
std::string skipped;
int folderCount = 0;
}  // namespace

std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

void Fail(const char* file, int line, const std::string& what) {
    failures.push_back(std::string(file) + ":" + std::to_string(line) + ": " + what);
}

void Skip(const std::string& why) { skipped = why; }

std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = "/tmp/dunk-contract-" + name + "-" + std::to_string(++folderCount);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

EM_JS(int, InPage, (), { return typeof window !== "undefined" && typeof location !== "undefined" && location.protocol.startsWith("http") ? 1 : 0; });
EM_JS(char*, RoutesBase, (), {
    const base = new URL("routes", location.href).href;
    const size = lengthBytesUTF8(base) + 1;
    const out = _malloc(size);
    stringToUTF8(base, out, size);
    return out;
});

std::string ServerBase() {
    if (!InPage()) return {};  // node has no fetch for emscripten's Fetch API
    char* base = RoutesBase();
    std::string text = base;
    std::free(base);
    return text;
}

EM_JS(int, HasIndexedDb, (), { return typeof indexedDB !== "undefined" ? 1 : 0; });
bool HasLastingStore() { return HasIndexedDb() != 0; }

EM_JS(int, HasCreateImageBitmap, (), { return typeof createImageBitmap === "function" ? 1 : 0; });
bool HasImageDecoder() { return HasCreateImageBitmap() != 0; }

void Yield(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }

void Settle(HttpClient& client, int maxMs) {
    for (int waited = 0; waited < maxMs; waited += 10) {
        client.Poll();
        if (client.InFlight() == 0) return;
        Yield(10);
    }
}

}  // namespace dunk::contract

EM_JS(void, PublishReport, (const char* json), {
    const text = UTF8ToString(json);
    if (typeof window !== "undefined") window.dunkstormContract = function() { return text; };
});

int main() {
    using namespace dunk::contract;
    int passed = 0, failed = 0, skips = 0;
    std::string cases;
    for (const Case& c : Cases()) {
        failures.clear();
        skipped.clear();
        c.run();
        const char* verdict = !failures.empty() ? "FAIL" : !skipped.empty() ? "skip" : "ok";
        std::printf("%-4s %s%s\n", verdict, c.name, skipped.empty() ? "" : (" (" + skipped + ")").c_str());
        for (const std::string& failure : failures) std::printf("     %s\n", failure.c_str());
        if (!failures.empty()) {
            ++failed;
        } else if (!skipped.empty()) {
            ++skips;
        } else {
            ++passed;
        }
        cases += std::string(cases.empty() ? "" : ",") + "{\"name\":\"" + c.name + "\",\"verdict\":\"" + verdict + "\"}";
    }
    std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skips);
    const std::string report = "{\"ok\":" + std::string(failed == 0 && passed > 0 ? "true" : "false") +
                               ",\"passed\":" + std::to_string(passed) + ",\"failed\":" + std::to_string(failed) +
                               ",\"skipped\":" + std::to_string(skips) + ",\"cases\":[" + cases + "]}";
    PublishReport(report.c_str());
    return failed;
}
