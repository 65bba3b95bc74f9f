#include "scenes/Court.h"

#include <cmath>

#include "flow/GameCameraFit.h"
#include "flow/StartCameraMoveController.h"
#include "localization/LanguageRule.h"
#include "platform/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"
#include "localization/LanguageTexts.h"
#include "shooting/ShotTriggerController.h"

namespace dunk {

namespace {
constexpr Vec3 kIntroStart{-2.6f, 3.4f, -7.6f};
constexpr Vec3 kLookTarget{0.0f, 1.1f, 0.6f};
constexpr Color kBoardTextColor{0.1f, 0.14f, 0.34f, 1.0f};  // navy on the white board
constexpr Color kHallColor{0.09f, 0.1f, 0.15f, 1.0f};
constexpr Color kLampColor{1.0f, 0.97f, 0.86f, 1.0f};
constexpr Color kCourtCaptionColor{0.36f, 0.4f, 0.52f, 1.0f};

constexpr float kBoardHalfWidth = 1.0f;
constexpr float kBoardHalfHeight = 0.6f;
constexpr float kBoardCentreY = 1.4f;
// Board layout (metres on the 2 × 1.2 board, whose top edge is at y = 2.0): readings under captions.
constexpr float kReadingX = 0.6f;  // time on the left, score on the right, the level between
constexpr float kReadingY = 1.72f;
constexpr float kReadingHeight = 0.2f;
constexpr float kCaptionY = 1.89f;
constexpr float kCourtCaptionHeight = 0.075f;
struct BoardCaption {
    const char* name;
    float x;
    const char* LanguageTexts::Game::*text;
};
constexpr BoardCaption kBoardCaptions[] = {
    {"TimeCaption", -kReadingX, &LanguageTexts::Game::boardTime},
    {"LevelCaption", 0.0f, &LanguageTexts::Game::boardLevel},
    {"ScoreCaption", kReadingX, &LanguageTexts::Game::boardScore},
};

// A rotation that turns the camera's forward axis (+z) towards `direction`.
Quat LookRotation(const Vec3& direction) {
    const Vec3 d = glm::normalize(direction);
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(-std::asin(d.y));
    return EulerDegrees(pitch, yaw, 0.0f);
}

// The intro flight: from high behind the court down to the game camera's place, easing in at the end.
void IntroFlight(GameObject& camera, float seconds) {
    const float t = std::fmin(seconds / StartCameraMoveController::kIntroSeconds, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const Vec3 position = kIntroStart + (court::kGameCameraPosition - kIntroStart) * eased;
    camera.GetTransform().SetPosition(position);
    const Quat towardsHoop = LookRotation(kLookTarget - position);
    const Quat gameView = EulerDegrees(court::kGameCameraPitch, 0.0f, 0.0f);
    camera.GetTransform().SetRotation(glm::slerp(towardsHoop, gameView, eased * eased));
}

GameObject& MakeText(Engine& engine, const char* name, const Vec3& position, const char* text, float height) {
    GameObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    Text3D& t = object.AddComponent<Text3D>();
    t.text = text;
    t.lineHeight = height;
    t.color = kBoardTextColor;
    return object;
}

MeshRenderer& AddCourtMesh(GameObject& object, const char* mesh, const Color& color, bool still = false) {
    MeshRenderer& r = object.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    r.still = still;
    return r;
}
}  // namespace

void BuildArena(Engine& engine) {
    using namespace court::arena;
    // The arena never moves: the renderer may keep its picture from frame to frame.
    AddCourtMesh(engine.CreateObject("ArenaStands"), "arena_stands", Colors::kWhite, true).texture = "stands";
    AddCourtMesh(engine.CreateObject("ArenaHall"), "arena_hall", kHallColor, true);
    for (int row = 0; row < 3; ++row) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& lamp = engine.CreateObject("ArenaLight");
            lamp.GetTransform().SetPosition(Vec3(side * 3.2f, kRoofY - 0.15f, -9.0f + 6.5f * static_cast<float>(row)));
            lamp.GetTransform().SetLocalScale(Vec3(2.6f, 0.12f, 1.1f));
            AddCourtMesh(lamp, "box", kLampColor, true).lit = false;
        }
    }
}

CourtObjects BuildCourt(Engine& engine, GameObject& controller) {
    CourtObjects c;

    c.introCamera = &engine.CreateObject("IntroCamera");
    Camera& intro = c.introCamera->AddComponent<Camera>();
    intro.fieldOfView = court::kFieldOfView;
    intro.minAspect = court::kLayoutAspect;
    c.introCamera->AddComponent<Animator>().clip = IntroFlight;
    IntroFlight(*c.introCamera, 0.0f);

    c.mainCamera = &engine.CreateObject("MainCamera");
    Camera& game = c.mainCamera->AddComponent<Camera>();
    game.fieldOfView = court::kFieldOfView;
    game.minAspect = court::kLayoutAspect;
    c.mainCamera->GetTransform().SetPosition(court::kGameCameraPosition);
    c.mainCamera->GetTransform().SetRotation(EulerDegrees(court::kGameCameraPitch, 0.0f, 0.0f));
    // In view on every screen: the waiting ball whole and the board's four corners (the hoop's sweep
    // stays in front of the board); centred on the hoop where the screen is wide enough.
    GameCameraFit& fit = c.mainCamera->AddComponent<GameCameraFit>();
    const float r = court::kBallRadius;
    fit.keepInView = {court::kSpawnPoint - Vec3(r, 0.0f, 0.0f), court::kSpawnPoint + Vec3(r, 0.0f, 0.0f),
                      court::kSpawnPoint - Vec3(0.0f, r, 0.0f)};
    for (float x : {-kBoardHalfWidth, kBoardHalfWidth}) {
        for (float y : {kBoardCentreY - kBoardHalfHeight, kBoardCentreY + kBoardHalfHeight}) {
            fit.keepInView.push_back(Vec3(x, y, court::kBackboardFrontZ));
        }
    }
    fit.centreOn = court::kRimCentre;
    c.mainCamera->SetActive(false);

    c.floor = &engine.CreateObject("FloorPhysic");
    MeshRenderer& floor = AddCourtMesh(*c.floor, "court_floor", Colors::kWhite, true);
    floor.texture = "court";
    floor.receivesShadow = true;

    BuildArena(engine);

    c.backboard = &engine.CreateObject("Backboard");
    c.backboard->GetTransform().SetPosition(Vec3(0.0f, kBoardCentreY, court::kBackboardFrontZ + 0.02f));
    c.backboard->GetTransform().SetLocalScale(Vec3(2.0f * kBoardHalfWidth, 2.0f * kBoardHalfHeight, 0.04f));
    // The board stays where it is; the hoop in front of it is what slides.
    AddCourtMesh(*c.backboard, "backboard", Colors::kWhite, true).texture = "backboard";

    // The board's three readings, each under its caption, clear of the red frame at the board's edges.
    const float textZ = court::kBackboardFrontZ - 0.006f;
    const LanguageTexts::Game& texts = LanguageTexts::For(LanguageRule::TextSetFor(engine)).game;
    for (const BoardCaption& caption : kBoardCaptions) {
        MakeText(engine, caption.name, Vec3(caption.x, kCaptionY, textZ), texts.*caption.text, kCourtCaptionHeight)
            .GetComponent<Text3D>()
            ->color = kCourtCaptionColor;
    }
    c.time3Dtext = &MakeText(engine, "Time3Dtext", Vec3(-kReadingX, kReadingY, textZ), "40", kReadingHeight);
    c.score3Dtext = &MakeText(engine, "Score3Dtext", Vec3(kReadingX, kReadingY, textZ), "0", kReadingHeight);
    c.lvl3Dtext = &MakeText(engine, "Lvl3Dtext", Vec3(0.0f, kReadingY, textZ), "1", kReadingHeight);

    c.hoop = &engine.CreateObject("Hoop");
    TweenPosition& slide = c.hoop->AddComponent<TweenPosition>();
    slide.from = Vec3(0.0f);
    slide.to = Vec3(0.25f, 0.0f, 0.0f);
    slide.duration = 3.0f;
    slide.SetEnabled(false);  // level 1: the hoop stands still until MoveRing plays it
    TweenPlayer& player = c.hoop->AddComponent<TweenPlayer>();
    player.tweenTarget = c.hoop;
    player.onFinished.push_back({controller, "SetPositions"});

    c.rim = &engine.CreateObject("RingPhisical", c.hoop);
    c.rim->GetTransform().SetLocalPosition(court::kRimCentre);
    AddCourtMesh(*c.rim, "rim", Color{0.95f, 0.35f, 0.1f, 1.0f});
    GameObject& net = engine.CreateObject("Net", c.hoop);
    net.GetTransform().SetLocalPosition(court::kRimCentre);
    AddCourtMesh(net, "net", Colors::kWhite);

    c.shotZone = &engine.CreateObject("ShotZone");
    c.shotZone->GetTransform().SetPosition(court::kSpawnPoint);
    c.shotZone->AddComponent<ShotTriggerController>();
    return c;
}

}  // namespace dunk
