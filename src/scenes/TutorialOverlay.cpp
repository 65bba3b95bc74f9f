#include "scenes/TutorialOverlay.h"

#include <cmath>

#include "game/OverlayKit.h"
#include "platform/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/Ui.h"
#include "scenes/Court.h"
#include "tutorial/HandMoveTutor.h"
#include "tutorial/HandMoveTutorController.h"
#include "tutorial/StartTutor.h"
#include "tutorial/StopTutorBtb.h"
#include "tutorial/TutorExecution.h"
#include "localization/LanguageTexts.h"

namespace dunk {

namespace {
// Above the play overlay, under the panels.
constexpr int kTutorDepth = 40;
constexpr Color kTutorialDimColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr float kHandSize = 170.0f;
// Without a game camera to aim by: a portrait 9:16 path in canvas units.
constexpr Vec3 kHandFrom{-194.0f, -382.0f, 0.0f};
constexpr Vec3 kHandTo{150.0f, -48.0f, 0.0f};
constexpr float kHandSeconds = 1.2f;
// The fingertip in the hand image (x from the left, y from the top, shares of its size).
constexpr Vec2 kFingertip{0.42f, 0.06f};
// Where the flick ends: just above the ring as the player sees it, where a release sinks the ball.
constexpr Vec3 kAboveRim{0.0f, 0.08f, 0.0f};

// The hand's centre for its fingertip to touch `world` as the game camera shows it (canvas units, whole
// numbers so the tween's last pose is exactly its end point).
bool HandAt(Engine& engine, const Vec3& world, Vec3& centre) {
    const Camera* camera = engine.MainCamera();
    if (camera == nullptr) return false;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) return false;
    const Vec2 canvas = engine.GetUi().ScreenToCanvas(Vec2(screen));
    // The overlay draws sprites unturned (the hand's turn about z only tilts its transform), so the
    // fingertip stands where the image has it.
    const Vec2 tip = (Vec2(kFingertip.x, 1.0f - kFingertip.y) - Vec2(0.5f)) * kHandSize;
    centre = Vec3(std::round(canvas.x - tip.x), std::round(canvas.y - tip.y), 0.0f);
    return true;
}

TemplateRef MakeHandTemplate() {
    return MakeTemplate("TutorHand", [](GameObject& root) {
        Sprite& sprite = root.AddComponent<Sprite>();
        sprite.width = kHandSize;
        sprite.height = kHandSize;
        sprite.depth = kTutorDepth + 2;
        sprite.image = "hand";
        TweenPosition& path = root.AddComponent<TweenPosition>();
        // The flick the player must make: from the waiting ball up to just above the rim, on this screen.
        Engine& engine = root.GetEngine();
        const GameObject* rim = engine.Find("RingPhisical");
        const Vec3 rimAt = rim != nullptr ? rim->GetTransform().Position() : court::kRimCentre;
        if (!HandAt(engine, court::kSpawnPoint, path.from) || !HandAt(engine, rimAt + kAboveRim, path.to)) {
            path.from = kHandFrom;
            path.to = kHandTo;
        }
        path.duration = kHandSeconds;
        path.ignoreTimeScale = true;  // the game stands still while the tutorial is up
        root.AddComponent<HandMoveTutor>();
    });
}
}  // namespace

TutorialObjects BuildTutorialOverlay(Engine& engine, GameObject& overlayRoot, GameObject& controller) {
    const LanguageTexts::Tutor& texts = LanguageTexts::For(LanguageRule::TextSetFor(engine)).tutor;
    TutorialObjects t;
    t.overlay = &OverlayKit::MakeSprite(engine, "TutorPanel", &overlayRoot, Vec2(0.0f),
                                        OverlayKit::kCoverSize, kTutorialDimColor,
                                        kTutorDepth);
    t.overlay->AddComponent<HitArea>();
    GameObject& hint = OverlayKit::MakeLabel(engine, "TutorHint", t.overlay, Vec2(0.0f, 330.0f), texts.hint, 52.0f,
                                             OverlayKit::kTextColor, kTutorDepth + 1, 620.0f);
    hint.GetComponent<Label>()->wrap = true;
    hint.GetComponent<Label>()->height = 160.0f;
    OverlayKit::Outline(hint, 3.0f);  // over the dimmed board on a wide screen
    GameObject& hands = OverlayKit::Place(engine, "TutorHandPanel", t.overlay, Vec2(0.0f));

    t.closeArea = &OverlayKit::MakeSprite(engine, "TutorCloseArea", t.overlay, Vec2(0.0f, 490.0f),
                                          Vec2(340.0f, 110.0f), OverlayKit::kButtonColor, kTutorDepth + 3,
                                          "wide_button");
    t.closeArea->AddComponent<HitArea>();
    t.closeArea->AddComponent<StopTutorBtb>();
    OverlayKit::MakeSprite(engine, "TutorCloseIcon", t.closeArea, Vec2(-110.0f, 0.0f), Vec2(56.0f),
                           OverlayKit::kTextColor, kTutorDepth + 4, "close_icon");
    // Clear of the icon, so a long word of another language shrinks instead of touching it.
    OverlayKit::MakeLabel(engine, "TutorCloseCaption", t.closeArea, Vec2(40.0f, 0.0f), texts.close, 50.0f,
                          OverlayKit::kTextColor, kTutorDepth + 4, 220.0f);

    t.overlay->AddComponent<TutorExecution>();
    HandMoveTutorController& handCtrl = t.overlay->AddComponent<HandMoveTutorController>();
    handCtrl.handPrefab = MakeHandTemplate();
    handCtrl.handPanel = hands;

    StartTutor& tutor = *controller.GetComponent<StartTutor>();
    tutor.tutorGO = *t.overlay;
    tutor.tutorColliderGO = *t.closeArea;
    t.closeArea->SetActive(false);
    t.overlay->SetActive(false);
    return t;
}

}  // namespace dunk
