/*
 * Checks delayed calls: a component schedules one of its named operations, and it runs in the
 * first frame whose scaled game time reaches the due time. Each class lists its operations in a
 * kOperations table. Schedule has its names checked against that table while compiling, whereas
 * Run and Request look theirs up at run time. Recorder notes when its operations ran, Tagger in
 * which order.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <type_traits>
#include <vector>

#include "TestWorld.h"

namespace dunk::test {
namespace {

// Records the game time of each run of its operations.
class Recorder : public ComponentOf<Recorder> {
public:
    std::vector<double> pingTimes;
    std::vector<double> pongTimes;
    void Ping() { pingTimes.push_back(GetEngine().GetTime().GameSeconds()); }
    void Pong() { pongTimes.push_back(GetEngine().GetTime().GameSeconds()); }
    // The position of an entry is the index of its operation id, so Ping is 0 and Pong is 1; a
    // test below relies on this order.
    static constexpr OperationEntry<Recorder> kOperations[] = {
        {"Ping", &Recorder::Ping},
        {"Pong", &Recorder::Pong},
    };
    static void Describe(TypeBuilder<Recorder>& t) { t.Name("Recorder"); }
};

struct ScheduleCase {
    const char* name;
    float delay;
    // Time scale 0 from `pauseAt` for `pauseFor` seconds of real time (pauseFor 0: no pause).
    double pauseAt;
    double pauseFor;
    bool cancel;
    bool destroyOwner;
    int expectedRuns;
    double expectedGameTime;  // of the run, when there is one
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class ScheduleTable : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTable, RunsOnceWhenDueInScaledGameTime) {
    const ScheduleCase& c = GetParam();
    TestWorld w;
    GameObject& o = w->CreateObject("Owner");
    auto& r = o.AddComponent<Recorder>();
    r.Schedule("Ping", c.delay);
    if (c.cancel) r.Cancel("Ping");
    if (c.destroyOwner) w->Destroy(o);
    // Destroy waits for the end of the frame, so r can still be used here. After the first frame
    // it may dangle, so the code below goes through the handle.
    Handle<Recorder> handle(r);

    const double total = 3.0 + c.pauseFor;
    for (double t = 0.0; t < total; t += TestWorld::kFrame) {
        // Here t follows real time while the pause stops game time. With pauseAt 0.2 and pauseFor
        // 2.0, a run due at 0.5 s of game time comes about 2.5 s into the loop.
        const bool paused = c.pauseFor > 0.0 && t >= c.pauseAt && t < c.pauseAt + c.pauseFor;
        w->GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
        if (paused && handle) {
            EXPECT_TRUE(handle->pingTimes.empty() || handle->pingTimes.front() < c.pauseAt);
        }
        w.Frame();
    }
    if (c.destroyOwner) {
        EXPECT_FALSE(handle);
        return;
    }
    ASSERT_EQ(static_cast<int>(handle->pingTimes.size()), c.expectedRuns);
    if (c.expectedRuns > 0) {
        // The first frame whose game time reaches the due time.
        EXPECT_GE(handle->pingTimes[0] + 1e-9, c.expectedGameTime);
        // At most one frame late, with 1e-6 for rounding.
        EXPECT_LT(handle->pingTimes[0], c.expectedGameTime + TestWorld::kFrame + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleTable,
    ::testing::Values(ScheduleCase{"plain", 0.5f, 0, 0, false, false, 1, 0.5},
                      ScheduleCase{"zeroDelayNextPhase", 0.0f, 0, 0, false, false, 1, 0.0},
                      ScheduleCase{"pauseHoldsIt", 0.5f, 0.2, 2.0, false, false, 1, 0.5},
                      ScheduleCase{"cancelled", 0.5f, 0, 0, true, false, 0, 0},
                      ScheduleCase{"ownerDestroyed", 0.1f, 0, 0, false, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, NothingRunsWhileTimeScaleIsZero) {
    TestWorld w;
    auto& r = w->CreateObject("Owner").AddComponent<Recorder>();
    r.Schedule("Ping", 0.3f);
    w->GetTime().SetTimeScale(0.0f);
    w.Run(10.0);
    EXPECT_TRUE(r.pingTimes.empty());
    EXPECT_DOUBLE_EQ(w->GetTime().GameSeconds(), 0.0);
    w->GetTime().SetTimeScale(1.0f);
    // Past the delay of 0.3 s, but only because game time moves again; the ten seconds at scale 0
    // counted for nothing.
    w.Run(0.35);
    EXPECT_EQ(r.pingTimes.size(), 1u);
}

TEST(Scheduler, CancelRemovesEveryPendingRunOfThatNameOnly) {
    TestWorld w;
    auto& r = w->CreateObject("Owner").AddComponent<Recorder>();
    auto& other = w->CreateObject("Other").AddComponent<Recorder>();
    r.Schedule("Ping", 0.2f);
    r.Schedule("Ping", 0.4f);
    r.Schedule("Pong", 0.3f);
    // The same operation, due at the same time, on another component: Cancel must reach only the
    // component it is called on.
    other.Schedule("Ping", 0.2f);
    EXPECT_TRUE(r.IsScheduled("Ping"));
    r.Cancel("Ping");
    EXPECT_FALSE(r.IsScheduled("Ping"));
    w.Run(1.0);
    EXPECT_TRUE(r.pingTimes.empty());
    EXPECT_EQ(r.pongTimes.size(), 1u);
    EXPECT_EQ(other.pingTimes.size(), 1u);
}

// Writes the name of each of its operations as it runs.
class Tagger : public ComponentOf<Tagger> {
public:
    std::vector<std::string>* out = nullptr;
    void A() { out->push_back("A"); }
    void B() { out->push_back("B"); }
    static constexpr OperationEntry<Tagger> kOperations[] = {
        {"A", &Tagger::A},
        {"B", &Tagger::B},
    };
};

TEST(Scheduler, DueRunsGoInDueTimeThenSchedulingOrder) {
    TestWorld w;
    std::vector<std::string> order;
    auto& t = w->CreateObject("T").AddComponent<Tagger>();
    t.out = &order;
    t.Schedule("B", 0.05f);
    t.Schedule("A", 0.05f);
    t.Schedule("A", 0.01f);
    // All three are due within this one frame. The A due at 0.01 goes first although it was
    // scheduled last; B and A, both due at 0.05, keep the order of their calls.
    w.Frame(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A"}));
}

// Whether `name` makes an operation id of T. A name missing from T's table is no constant, so the
// concept is false where a call such as Schedule("Pnig", ...) would not build.
template <size_t N>
struct FixedName {
    // The characters are held by value, because a pointer to a string literal cannot be part of a
    // template argument. N includes the closing zero.
    char text[N];
    consteval FixedName(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};
template <class T, FixedName name>
concept NamesAnOperation = requires { typename std::integral_constant<size_t, OperationId<T>(name.text).Index()>; };

static_assert(NamesAnOperation<Recorder, "Ping">);
static_assert(NamesAnOperation<Recorder, "Pong">);
// Near misses must be refused as well: swapped letters, another case, a prefix and a longer name.
static_assert(!NamesAnOperation<Recorder, "Pnig">);
static_assert(!NamesAnOperation<Recorder, "ping">);
static_assert(!NamesAnOperation<Recorder, "Pin">);
static_assert(!NamesAnOperation<Recorder, "PingPong">);

TEST(Scheduler, OperationIdsIndexTheirClassTable) {
    EXPECT_EQ(OperationId<Recorder>("Ping").Index(), 0u);
    EXPECT_EQ(OperationId<Recorder>("Pong").Index(), 1u);
    EXPECT_EQ(ComponentType::OperationOf<Recorder>("Pong").name, "Pong");
}

TEST(Scheduler, UnknownNameFromOutsideIsLoggedAndNothingRuns) {
    TestWorld w;
    auto& r = w->CreateObject("Owner").AddComponent<Recorder>();
    // A name missing from the table makes Run return false and log an error; a known one runs at
    // once, without a frame.
    EXPECT_FALSE(r.Run("Pnig"));
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "Unknown operation \"Pnig\""));
    EXPECT_TRUE(r.pingTimes.empty());
    EXPECT_TRUE(r.Run("Ping"));
    EXPECT_EQ(r.pingTimes.size(), 1u);
}

TEST(Scheduler, RequestRunsEveryComponentThatHasTheOperation) {
    TestWorld w;
    GameObject& o = w->CreateObject("Target");
    auto& a = o.AddComponent<Recorder>();
    auto& b = o.AddComponent<Recorder>();
    // The result counts the components that ran the operation, here two of the same class on one
    // object.
    EXPECT_EQ(o.Request("Pong"), 2);
    EXPECT_EQ(a.pongTimes.size(), 1u);
    EXPECT_EQ(b.pongTimes.size(), 1u);
    // Unlike Run, a request that no component answers is no error: it returns 0.
    EXPECT_EQ(o.Request("Missing"), 0);
    EXPECT_FALSE(w.LoggedContaining(LogLevel::Error, "Missing"));
}

}  // namespace
}  // namespace dunk::test
