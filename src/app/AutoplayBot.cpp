#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/ScreenTargets.h"
#include "app/ShotSolver.h"
#include "hoop/MoveRing.h"
#include "match/NextLvl.h"
#include "match/PauseController.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/scene/Camera.h"
#include "shooting/ImpulseAndAngleController.h"

namespace dunk {

namespace {
// Fixed salt so the bot's draws differ from the game's own generator on the same seed.
constexpr uint64_t kBotSalt = 0xb07a1b07a1b07a1bULL;

// Folds a position that ran past a turning point back into [lo, hi], as a ping-pong sweep does.
float PingPong(float x, float lo, float hi) {
    const float span = hi - lo;
    if (span <= 1e-6f) return x;
    float u = std::fmod(x - lo, 2.0f * span);
    if (u < 0.0f) u += 2.0f * span;
    if (u > span) u = 2.0f * span - u;
    return lo + u;
}
}  // namespace

AutoplayBot::AutoplayBot(double skill, uint64_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)), random_(seed ^ kBotSalt) {}

GameObject* AutoplayBot::Controller(Engine& engine) {
    if (!controller_) controller_ = Handle<GameObject>(engine.Find("GameController"));
    return controller_.Get();
}

void AutoplayBot::TrackHoop(Engine& engine) {
    if (!ring_) {
        ring_ = Handle<GameObject>(engine.Find("RingPhisical"));
        // A new scene: its hoop's turning points. They are the hoop's positions; the ring hangs in the
        // hoop at its own offset.
        if (GameObject* controller = Controller(engine); ring_ && controller != nullptr) {
            if (const MoveRing* mover = controller->GetComponent<MoveRing>()) {
                const float offset = ring_->GetTransform().LocalPosition().x;
                sweepLeft_ = offset + mover->leftPos.x;
                sweepRight_ = offset + mover->rightPos.x;
            }
        }
    }
    GameObject* ring = ring_.Get();
    if (ring == nullptr) {
        ringSeen_ = false;
        return;
    }
    const Vec3 p = ring->GetTransform().Position();
    const int64_t now = engine.GetTime().GameMicros();
    if (!ringSeen_) {
        ringSpeedX_ = 0.0f;
    } else if (now > ringGameUs_) {
        ringSpeedX_ = (p.x - ringPos_.x) / (static_cast<float>(now - ringGameUs_) * 1e-6f);
    }
    ringPos_ = p;
    ringGameUs_ = now;
    ringSeen_ = true;
}

Vec3 AutoplayBot::PredictRim(float seconds) const {
    Vec3 p = ringPos_;
    if (ringSpeedX_ != 0.0f) p.x = PingPong(p.x + ringSpeedX_ * seconds, sweepLeft_, sweepRight_);
    return p;
}

bool AutoplayBot::RecentlyThrown(const GameObject& ball) const {
    for (const Handle<GameObject>& h : thrown_) {
        if (h.Get() == &ball) return true;
    }
    return false;
}

bool AutoplayBot::Release(Engine& engine, Vec2& screen) {
    GameObject* ball = heldBall_.Get();
    const Camera* camera = engine.MainCamera();
    if (ball == nullptr || camera == nullptr || !ringSeen_) return false;
    const Vec3 from = ball->GetTransform().Position();
    const float g = glm::length(engine.GetPhysics().Gravity());
    // The throw flies from the next frame's physics on, while the ring seen now is a frame old.
    const float latency = std::max(engine.GetTime().DeltaTime(), 1.0f / 60.0f);

    if (aimTrue_) {
        Vec3 target = PredictRim(latency);
        const float cosRise = std::cos(glm::radians(ShotSolver::kRiseAngle));
        for (int i = 0; i < 3; ++i) {
            float speed = 0.0f;
            if (!ShotSolver::SpeedThrough(from, target, ShotSolver::kRiseAngle, g, speed)) break;
            const float distance = glm::length(Vec2(target.x - from.x, target.z - from.z));
            target = PredictRim(distance / (speed * cosRise) + latency);
        }
        if (ShotSolver::AimAt(*camera, from, target, g, screen)) {
            ++stats_.aimed;
            return true;
        }
        ++stats_.unsolved;
    }
    ++stats_.wide;
    // Wide: well left of the rim, so the ball meets the board or the floor, never the ring.
    if (ShotSolver::AimAt(*camera, from, ringPos_ - Vec3(kWideOffset, 0.0f, 0.0f), g, screen)) return true;
    const Vec2 size = engine.ScreenSize();
    screen = Vec2(size.x * 0.02f, size.y * 0.5f);
    return true;
}

bool AutoplayBot::TryNextLevel(Engine& engine, int64_t frameEndUs) {
    GameObject* controller = Controller(engine);
    const NextLvl* judgement = controller != nullptr ? controller->GetComponent<NextLvl>() : nullptr;
    const GameObject* panel = judgement != nullptr ? judgement->nextLvlPanel.Get() : nullptr;
    const GameObject* button = judgement != nullptr ? judgement->nextLvlBtn.Get() : nullptr;
    if (judgement == nullptr || judgement->outcome != "completed" || panel == nullptr || button == nullptr ||
        !panel->ActiveInHierarchy() || !button->ActiveInHierarchy()) {
        panelSeenUs_ = -1;
        return false;
    }
    if (panelSeenUs_ < 0) panelSeenUs_ = frameEndUs;
    const int64_t looked = frameEndUs - panelSeenUs_;
    // A press before the game has frozen would be undone by the freeze that is still due (spree levels
    // freeze one second after the panel shows), so wait for it, or long enough that it must have come.
    const bool frozen = engine.GetTime().TimeScale() == 0.0f;
    if (!(frozen && looked >= std::llround(kPanelLook * 1e6)) && looked < std::llround((kPanelLook + 1.2) * 1e6)) {
        return true;
    }
    Vec2 centre;
    if (!ScreenTargets::OverlayCentre(engine, *button, centre)) return false;
    engine.GetInput().PointerDown(centre);
    clickAt_ = centre;
    step_ = Step::Clicking;
    ++stats_.nextLevels;
    panelSeenUs_ = -1;  // if the press did not take, look again before the next one
    return true;
}

bool AutoplayBot::TryCloseTutorial(Engine& engine, int64_t frameEndUs) {
    GameObject* area = engine.Find("TutorCloseArea");
    if (area == nullptr) {
        tutorialSeenUs_ = -1;
        return false;
    }
    if (tutorialSeenUs_ < 0) tutorialSeenUs_ = frameEndUs;
    if (frameEndUs - tutorialSeenUs_ < std::llround(kTutorialLook * 1e6)) return true;
    Vec2 centre;
    if (!ScreenTargets::OverlayCentre(engine, *area, centre)) return false;
    engine.GetInput().PointerDown(centre);
    clickAt_ = centre;
    step_ = Step::Clicking;
    ++stats_.tutorialsClosed;
    tutorialSeenUs_ = -1;
    return true;
}

bool AutoplayBot::TryCloseAdvert(Engine& engine, int64_t frameEndUs) {
    if (!engine.HeldForOverlay()) {
        advertSeenUs_ = -1;
        return false;
    }
    // A video card plays to its end by itself; a display card waits for its close button.
    GameObject* close = engine.Find("AdCloseBtn");
    if (close == nullptr) return true;
    if (advertSeenUs_ < 0) advertSeenUs_ = frameEndUs;
    if (frameEndUs - advertSeenUs_ < std::llround(kAdvertLook * 1e6)) return true;
    Vec2 centre;
    if (!ScreenTargets::OverlayCentre(engine, *close, centre)) return true;
    engine.GetInput().PointerDown(centre);
    clickAt_ = centre;
    step_ = Step::Clicking;
    ++stats_.advertsClosed;
    advertSeenUs_ = -1;
    return true;
}

bool AutoplayBot::TryPress(Engine& engine) {
    GameObject* controller = Controller(engine);
    if (controller == nullptr) return false;
    if (const PauseController* pause = controller->GetComponent<PauseController>(); pause != nullptr && pause->pauseOn)
        return false;
    if (engine.GetTime().TimeScale() <= 0.0f) return false;
    if (engine.Find("MainCamera") == nullptr) return false;  // still the intro camera
    if (engine.GetTime().GameMicros() - lastThrowGameUs_ < std::llround(kThrowInterval * 1e6)) return false;
    GameObject* ball = ScreenTargets::WaitingBall(engine);
    if (ball == nullptr || RecentlyThrown(*ball)) return false;
    Vec2 at;
    if (!ScreenTargets::WorldToScreen(engine, ball->GetTransform().Position(), at)) return false;
    engine.GetInput().PointerDown(at);
    heldBall_ = Handle<GameObject>(ball);
    step_ = Step::Holding;
    aimTrue_ = skill_ >= 1.0 || (skill_ > 0.0 && static_cast<double>(random_.Value()) < skill_);
    return true;
}

void AutoplayBot::Act(Engine& engine, int64_t frameEndUs) {
    TrackHoop(engine);
    Input& input = engine.GetInput();
    if (step_ == Step::Clicking) {
        input.PointerUp(clickAt_);
        step_ = Step::Idle;
        return;
    }
    if (step_ == Step::Holding) {
        const GameObject* camera = engine.Find("MainCamera");
        const auto* flick = camera != nullptr ? camera->GetComponent<ImpulseAndAngleController>() : nullptr;
        Vec2 at = input.PointerPosition();
        // Only a press that picked the ball makes a throw; any other just lets go where it is.
        if (flick != nullptr && flick->isItBall && Release(engine, at)) {
            ++stats_.throws;
            lastThrowGameUs_ = engine.GetTime().GameMicros();
            thrown_[thrownNext_] = heldBall_;
            thrownNext_ = (thrownNext_ + 1) % thrown_.size();
        }
        input.PointerUp(at);
        heldBall_.Reset();
        step_ = Step::Idle;
        return;
    }
    if (TryCloseAdvert(engine, frameEndUs)) return;
    if (ended_) return;
    if (GameObject* controller = Controller(engine)) {
        if (const NextLvl* judgement = controller->GetComponent<NextLvl>()) {
            if (judgement->outcome == "won" || judgement->outcome == "over") {
                ended_ = true;
                return;
            }
        }
    }
    if (TryCloseTutorial(engine, frameEndUs)) return;
    if (TryNextLevel(engine, frameEndUs)) return;
    TryPress(engine);
}

}  // namespace dunk
