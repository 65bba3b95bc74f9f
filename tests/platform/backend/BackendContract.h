#pragma once
// One set of checks for every platform backend (BackendContractTest.cpp): built into the desktop test
// binary as Google tests, and with DUNK_CONTRACT_RUNNER into the browser backend's contract program
// (web/contract), which node runs. The macros below are all a check may use; each build supplies the
// helpers in dunk::contract (tests/platform/backend/BackendContractDesktop.cpp, web/contract/).
#include <filesystem>
#include <string>

namespace dunk {
class HttpClient;
}

namespace dunk::contract {

// A new empty folder for one check.
std::filesystem::path FreshFolder(const std::string& name);
// The address of the HTTP server the checks ask ("http://127.0.0.1:PORT"), empty where this run has none.
// Its routes: /hello answers "hello", /missing 404, /large 100 000 bytes.
std::string ServerBase();
// Whether the backend's folder store lasts beyond the process here (IndexedDB under node does not exist).
bool HasLastingStore();
// Whether this run has an image decoder (node has no createImageBitmap).
bool HasImageDecoder();
// Hands control to the backend's event loop for about `ms` (the browser's callbacks run there).
void Yield(int ms);
// Polls `client` until nothing is in flight or `maxMs` have passed.
void Settle(HttpClient& client, int maxMs);

}  // namespace dunk::contract

#ifdef DUNK_CONTRACT_RUNNER

#include <vector>

namespace dunk::contract {
struct Case {
    const char* name;
    void (*run)();
};
std::vector<Case>& Cases();
struct Registration {
    Registration(const char* name, void (*run)()) { Cases().push_back({name, run}); }
};
void Fail(const char* file, int line, const std::string& what);
void Skip(const std::string& why);
}  // namespace dunk::contract

#define DUNK_CONTRACT_TEST(name)                                                              \
    static void ContractCase_##name();                                                        \
    static const ::dunk::contract::Registration contractRegistration_##name(#name, &ContractCase_##name); \
    static void ContractCase_##name()
#define DUNK_CHECK(condition)                                                                 \
    do {                                                                                      \
        if (!(condition)) ::dunk::contract::Fail(__FILE__, __LINE__, #condition);             \
    } while (0)
#define DUNK_CHECK_EQ(a, b) DUNK_CHECK((a) == (b))
#define DUNK_SKIP(why)                                                                        \
    do {                                                                                      \
        ::dunk::contract::Skip(why);                                                          \
        return;                                                                               \
    } while (0)

#else

#include <gtest/gtest.h>

#define DUNK_CONTRACT_TEST(name) TEST(BackendContract, name)
#define DUNK_CHECK(condition) EXPECT_TRUE(condition) << #condition
#define DUNK_CHECK_EQ(a, b) EXPECT_EQ(a, b)
#define DUNK_SKIP(why) GTEST_SKIP() << (why)

#endif
