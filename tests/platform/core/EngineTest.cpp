/*
 * Runs a complete engine frame by frame and checks the order and timing that components may rely
 * on: hooks, activation, destruction, lookups, templates, sequences and physics steps. HookLog
 * components append to a vector owned by the test, and the other components keep their own marks
 * or counts. Starting and destroying take effect as frames run, while switching objects on or off
 * calls its hooks at once, so the place of each Frame call between a change and an expectation is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/Os.h"
#include "platform/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/backend/HttpClient.h"
#include "platform/backend/ImageDecoder.h"
#include "platform/core/Template.h"
#include "platform/net/RemoteConfigService.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/ImageStore.h"
#include "platform/ui/Ui.h"

namespace dunk::test {
namespace {

// Logs every hook it gets, with its object's name, into a shared list.
class HookLog : public ComponentOf<HookLog> {
public:
    // Borrowed from the test. Hooks are dropped while this is null, so Created reaches the log
    // only if the pointer is set before that hook runs.
    std::vector<std::string>* out = nullptr;
    void Created() override { Add("Created"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnEnabled() override { Add("OnEnabled"); }
    void OnDisabled() override { Add("OnDisabled"); }
    void OnDestroyed() override { Add("OnDestroyed"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const char* hook) {
        if (out) out->push_back(Object().Name() + ":" + hook);
    }
};

TEST(Engine, HooksRunInFrameOrder) {
    std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
    TestWorld w;
    {
        // Created and OnEnabled are held until the scope closes, by which time out is set; that is
        // why both are in the log right after this block.
        Engine::BuildScope scope(*w);
        w->CreateObject("A").AddComponent<HookLog>().out = &log;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A:Created", "A:OnEnabled"}));
    log.clear();
    w.Frame(0.02);  // exactly one physics step, before Start: a component's first frame has no FixedUpdate
    EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "A:Update", "A:LateUpdate"}));
    log.clear();
    // The component has started by now, so the same 0.02 s gives it one FixedUpdate, which comes
    // ahead of Update.
    w.Frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST(Engine, InactiveObjectsGetNoHooksUntilActivated) {
    std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
    TestWorld w;
    GameObject& parent = w->CreateObject("P");
    parent.SetActive(false);
    // The inactive parent holds Created back, so setting out after AddComponent loses no hook.
    w->CreateObject("C", &parent).AddComponent<HookLog>().out = &log;
    w.Frame();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Both hooks are called inside SetActive, with no frame in between. Created comes this late
    // because the object had not been active before.
    EXPECT_EQ(log, (std::vector<std::string>{"C:Created", "C:OnEnabled"}));
    w.Frame();
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "C:OnDisabled");
}

TEST(Engine, HandlesReadEmptyOnceTheTargetIsDestroyed) {
    TestWorld w;
    GameObject& parent = w->CreateObject("Parent");
    GameObject& child = w->CreateObject("Child", &parent);
    auto& comp = child.AddComponent<HookLog>();
    // Only the parent is destroyed below, yet the handles to the child and to the child's
    // component must empty with it.
    Handle<GameObject> hp(parent), hc(child);
    Handle<HookLog> hcomp(comp);

    w->Destroy(parent);
    EXPECT_TRUE(hp && hc && hcomp) << "destruction waits for the end of the frame";
    EXPECT_EQ(w->Find("Parent"), nullptr) << "an object on its way out is not found";
    w.Frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hcomp);

    // A new object may reuse the slot; the old handles must not see it.
    GameObject& fresh = w->CreateObject("Fresh");
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_EQ(Handle<GameObject>(fresh)->Name(), "Fresh");
}

TEST(Engine, DestroyingAComponentLeavesItsObject) {
    std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
    TestWorld w;
    GameObject& o = w->CreateObject("O");
    auto& c = o.AddComponent<HookLog>();
    c.out = &log;
    Handle<HookLog> h(c);
    w->Destroy(c);
    // Lookups stop returning the component as soon as Destroy returns, before a frame has run; its
    // handle is checked after the frame.
    EXPECT_EQ(o.GetComponent<HookLog>(), nullptr);
    w.Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(log.back(), "O:OnDestroyed");
    EXPECT_EQ(w->Find("O"), &o);
}

TEST(Engine, ADestroyedComponentLeavesTheFrameAndTheOthersKeepTheirOrder) {
    std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
    TestWorld w;
    for (const char* name : {"A", "B", "C"}) w->CreateObject(name).AddComponent<HookLog>().out = &log;
    w.Frame(0.02);
    w->Destroy(*w->Find("B")->GetComponent<HookLog>());
    // The destruction is carried out in this frame. Its hooks are then cleared from the log, so
    // the next frame shows the steady order alone.
    w.Frame(0.02);
    log.clear();
    w.Frame(0.02);
    // Hooks go phase by phase across the components: both FixedUpdate calls precede the first
    // Update, and within a phase A stays ahead of C, as created.
    EXPECT_EQ(log, (std::vector<std::string>{"A:FixedUpdate", "C:FixedUpdate", "A:Update", "C:Update", "A:LateUpdate",
                                             "C:LateUpdate"}));
}

// A component that waits switched off starts in the first frame after it is switched on, however many
// frames went by without a change.
TEST(Engine, AWaitingComponentStartsOnceSwitchedOn) {
    // One way of holding a component back. Both functions get the parent and the component, and
    // each row acts on just one of them.
    struct Case {
        const char* how;
        void (*switchOff)(GameObject& parent, HookLog& waiting);  // before it can start
        void (*switchOn)(GameObject& parent, HookLog& waiting);
    };
    const Case cases[] = {
        {"its own flag", [](GameObject&, HookLog& c) { c.SetEnabled(false); }, [](GameObject&, HookLog& c) { c.SetEnabled(true); }},
        {"its parent", [](GameObject& p, HookLog&) { p.SetActive(false); }, [](GameObject& p, HookLog&) { p.SetActive(true); }},
    };
    for (const Case& test : cases) {
        std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
        TestWorld w;
        GameObject& parent = w->CreateObject("P");
        HookLog& waiting = w->CreateObject("C", &parent).AddComponent<HookLog>();
        waiting.out = &log;
        test.switchOff(parent, waiting);
        // Several frames without a change, so that a component forgotten after its first missed
        // start would fail the checks below.
        for (int i = 0; i < 5; ++i) w.Frame();
        EXPECT_FALSE(waiting.Started()) << test.how;
        log.clear();
        test.switchOn(parent, waiting);
        w.Frame();
        EXPECT_TRUE(waiting.Started()) << test.how;
        EXPECT_NE(std::find(log.begin(), log.end(), "C:Start"), log.end()) << test.how;
    }
}

// Lookups by class go by the class a component is or extends, as RTTI would.
class Shape : public ComponentOf<Shape> {};
// The second argument names the class it extends, which is how a lookup for Shape can find a
// Square.
class Square : public ComponentOf<Square, Shape> {};
class Tile : public Square {};  // no type of its own: it is a Square to the engine
// Extends Component directly rather than through ComponentOf, and must still be found as the base
// of Sign.
class Painted : public Component {
public:
    int colour = 0;
};
class Sign : public ComponentOf<Sign, Painted> {};

TEST(Engine, ComponentsAreFoundByTheirClassOrAnyClassTheyExtend) {
    TestWorld w;
    GameObject& shape = w->CreateObject("Shape");
    Shape& s = shape.AddComponent<Shape>();
    GameObject& square = w->CreateObject("Square");
    Square& q = square.AddComponent<Square>();
    GameObject& tile = w->CreateObject("Tile");
    Tile& t = tile.AddComponent<Tile>();
    GameObject& sign = w->CreateObject("Sign");
    Sign& g = sign.AddComponent<Sign>();
    struct Row {
        const char* lookup;
        const void* found;
        const void* expected;
    };
    // Addresses are compared as void pointers, so each expected pointer is first cast to the class
    // the lookup returns; a base part need not share the address of the whole object. Tile has no
    // type of its own, yet a lookup for it must tell a Tile from a plain Square. In the last row
    // the tile is a Square too, but q was created earlier and wins.
    const Row rows[] = {
        {"Shape on a shape", shape.GetComponent<Shape>(), &s},
        {"Square on a shape", shape.GetComponent<Square>(), nullptr},
        {"Shape on a square", square.GetComponent<Shape>(), static_cast<Shape*>(&q)},
        {"Square on a square", square.GetComponent<Square>(), &q},
        {"Tile on a square", square.GetComponent<Tile>(), nullptr},
        {"Shape on a tile", tile.GetComponent<Shape>(), static_cast<Shape*>(&t)},
        {"Square on a tile", tile.GetComponent<Square>(), static_cast<Square*>(&t)},
        {"Tile on a tile", tile.GetComponent<Tile>(), &t},
        {"Painted on a sign", sign.GetComponent<Painted>(), static_cast<Painted*>(&g)},
        {"Sign on a sign", sign.GetComponent<Sign>(), &g},
        {"Shape on a sign", sign.GetComponent<Shape>(), nullptr},
        {"Sign on a tile", tile.GetComponent<Sign>(), nullptr},
        {"first Square in the scene", w->FindComponent<Square>(), &q},
    };
    for (const Row& row : rows) EXPECT_EQ(row.found, row.expected) << row.lookup;
}

// The platform's components find the engine's services by type through their object's host; each must be
// the engine's own (a missing one would be a null reference in a build without asserts).
TEST(Engine, ComponentsFindTheEnginesOwnServicesThroughTheirHost) {
    TestWorld w;
    Engine& e = *w;
    auto& c = e.CreateObject("O").AddComponent<HookLog>();
    EXPECT_EQ(&c.Host(), static_cast<ObjectHost*>(&e));
    EXPECT_EQ(&c.GetEngine(), &e);
    EXPECT_EQ(&c.Object().GetEngine(), &e);
    // Each pair holds the address found through the component and the one from the engine's
    // getter. Comparing addresses means that a second instance of a service fails, even if it
    // would behave the same.
    const std::pair<const void*, const void*> found[] = {
        {&c.Service<Input>(), &e.GetInput()},
        {&c.Service<Settings>(), &e.GetSettings()},
        {&c.Service<Audio>(), &e.GetAudio()},
        {&c.Service<Ui>(), &e.GetUi()},
        {&c.Service<PhysicsScene>(), &e.GetPhysics()},
        {&c.Service<Os>(), &e.GetOs()},
        {&c.Service<HttpClient>(), &e.GetHttp()},
        {&c.Service<ImageDecoder>(), &e.GetImageDecoder()},
        {&c.Service<RemoteConfigService>(), &e.GetRemoteConfig()},
        {&c.Service<ImageStore>(), &e.GetImages()},
    };
    for (size_t i = 0; i < std::size(found); ++i) EXPECT_EQ(found[i].first, found[i].second) << "service " << i;
}

TEST(Engine, LookupByNameFindsActiveObjectsOnlyAndByTagFindsAll) {
    TestWorld w;
    GameObject& a = w->CreateObject("Ball");
    a.SetTag("Ball");
    GameObject& b = w->CreateObject("Ball");
    b.SetTag("Ball");
    // The earlier of the two namesakes is switched off, so Find has to pass over it and go on to
    // b.
    a.SetActive(false);
    EXPECT_EQ(w->Find("Ball"), &b);
    b.SetActive(false);
    EXPECT_EQ(w->Find("Ball"), nullptr);
    // Inactive objects are included, in the order they were created.
    EXPECT_EQ(w->FindAllWithTag("Ball"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_TRUE(w->FindAllWithTag("Exterior").empty());
}

TEST(Engine, CopiesOfTemplatesAreNamedCloneAndCreatedWhole) {
    std::vector<std::string> log;  // outlives the world, whose quit hooks still write to it
    TestWorld w;
    // The function sets out before the copy's Created hook runs. The two entries expected in the
    // log rely on this: hooks wait until the copy is fully built.
    TemplateRef ball = MakeTemplate("BallPhysical", [&log](GameObject& root) {
        root.SetTag("Ball");
        root.AddComponent<HookLog>().out = &log;
        root.GetTransform().SetLocalScale(Vec3(2.0f));
    });
    GameObject& copy = w->Instantiate(*ball, Vec3(-1.0f, 0.47f, -1.9f), EulerDegrees(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(copy.Name(), "BallPhysical(Clone)");
    EXPECT_EQ(copy.Tag(), "Ball");
    EXPECT_TRUE(NearlyEqual(copy.GetTransform().Position(), Vec3(-1.0f, 0.47f, -1.9f)));
    // A turn of 90 degrees about the y axis leaves the copy facing along +X.
    EXPECT_TRUE(NearlyEqual(copy.GetTransform().Forward(), Vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(log, (std::vector<std::string>{"BallPhysical(Clone):Created", "BallPhysical(Clone):OnEnabled"}));
}

// Notes the game time when its sequence begins and after each of its two waits, so the differences
// between neighbouring marks are the waits as they were really kept.
class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<double> marks;
    Sequence Run() {
        marks.push_back(GetEngine().GetTime().GameSeconds());
        co_await Wait{1.0f};
        marks.push_back(GetEngine().GetTime().GameSeconds());
        co_await Wait{0.5f};
        marks.push_back(GetEngine().GetTime().GameSeconds());
    }
    void Start() override { StartSequence(Run()); }
};

TEST(Engine, SequencesWaitInScaledGameTime) {
    TestWorld w;
    auto& c = w->CreateObject("W").AddComponent<Waiter>();
    w.Frame();
    ASSERT_EQ(c.marks.size(), 1u) << "a sequence runs up to its first wait at once";
    // At scale 0 game time stands still, so five seconds of frames must not use up any of the
    // first wait.
    w->GetTime().SetTimeScale(0.0f);
    w.Run(5.0);
    EXPECT_EQ(c.marks.size(), 1u);
    w->GetTime().SetTimeScale(1.0f);
    // The two waits need 1.5 s together; the rest of the 2 s leaves room for each to end on a
    // later frame.
    w.Run(2.0);
    ASSERT_EQ(c.marks.size(), 3u);
    // A sequence resumes on a frame, not between frames, hence the tolerance of one frame, with
    // 1e-6 on top for rounding.
    EXPECT_NEAR(c.marks[1] - c.marks[0], 1.0, TestWorld::kFrame + 1e-6);
    EXPECT_NEAR(c.marks[2] - c.marks[1], 0.5, TestWorld::kFrame + 1e-6);
}

TEST(Engine, SequencesStopWithTheirComponent) {
    TestWorld w;
    GameObject& o = w->CreateObject("W");
    auto& c = o.AddComponent<Waiter>();
    Handle<Waiter> h(c);
    // This frame starts the sequence, so it is suspended in its first wait when its object is
    // destroyed.
    w.Frame();
    w->Destroy(o);
    w.Run(3.0);
    EXPECT_FALSE(h);
    // An empty scheduler shows that the suspended sequence was dropped rather than left waiting
    // for an owner that is gone.
    EXPECT_EQ(w->GetScheduler().PendingCount(), 0u);
}

// One row of the table: how many frames of how many seconds to run at which time scale, and the
// number of physics steps they must give.
struct StepCase {
    const char* name;
    double frame;
    float scale;
    int frames;
    int expectedSteps;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PhysicsStepTable : public ::testing::TestWithParam<StepCase> {};

class StepCounter : public ComponentOf<StepCounter> {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_P(PhysicsStepTable, StepsFollowScaledGameTime) {
    const StepCase& c = GetParam();
    TestWorld w;
    auto& counter = w->CreateObject("C").AddComponent<StepCounter>();
    // A component gets no FixedUpdate before it has started. A frame of zero length starts it
    // without adding time that would count towards the steps below.
    w.Frame(0.0);  // start it
    w->GetTime().SetTimeScale(c.scale);
    // Read after the starting frame, so the difference covers the counted frames alone.
    const double physicsBefore = w->GetTime().PhysicsSeconds();
    for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
    EXPECT_EQ(counter.steps, c.expectedSteps);
    // The physics clock moves in whole steps and leaves out any remainder: 12 steps are 0.24 s,
    // even when the frame allowed 0.25 s.
    EXPECT_NEAR(w->GetTime().PhysicsSeconds() - physicsBefore, 0.02 * c.expectedSteps, 1e-9);
}

// A step takes 0.02 s of scaled time: 60 frames of 1/60 s make one second and 50 steps, one frame
// of 0.1 s makes 5, and scale 0 makes none in 600 frames. The 5 s stall is cut to 0.25 s, which
// holds 12 whole steps. Each name becomes part of a test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsStepTable,
                         ::testing::Values(StepCase{"oneSecondAt60", 1.0 / 60.0, 1.0f, 60, 50},
                                           StepCase{"exactSteps", 0.02, 1.0f, 10, 10},
                                           StepCase{"slowFrame", 0.1, 1.0f, 1, 5},
                                           StepCase{"frozen", 1.0 / 60.0, 0.0f, 600, 0},
                                           StepCase{"stallCappedAtQuarterSecond", 5.0, 1.0f, 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dunk::test
