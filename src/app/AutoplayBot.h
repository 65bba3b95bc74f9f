#pragma once
// `--autoplay`: a bot that plays a game scene through the pointer, the way a person does, and nothing
// else (it only feeds Engine::GetInput()). Before every frame it looks at the scene and takes one step:
//   - a ball waits in the shot zone and play runs: press on the ball (its screen projection);
//   - the frame after a press: release at the screen point whose flick throws the ball through the rim
//     centre, leading a moving hoop by the flight time (ShotSolver), or, for the share of throws that
//     `skill` leaves out, one that throws clearly wide of the hoop (well left of it);
//   - the tutorial overlay up: after a look, tap its close area "TutorCloseArea" (press, release next frame);
//   - a level completed and its result panel frozen: press the panel's next-level button, release it in
//     the next frame;
//   - a display advert up: close it after kAdvertLook (a video advert plays to its end);
//   - the game won or over: nothing more, ever.
// The hoop's position and speed are read from the ring "RingPhisical" in successive frames; its sweep
// turns at the MoveRing turning points. Which throws are aimed true is drawn from the bot's own generator,
// seeded from the run's seed, so runs are deterministic and the game's own draws are untouched.
#include <array>
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace dunk {

class Engine;
class GameObject;

class AutoplayBot {
public:
    // What the bot did, for the summary and for telling its aim apart from the court's feel.
    struct Stats {
        int32_t throws = 0;     // releases of a picked ball
        int32_t aimed = 0;      // of them, aimed through the rim
        int32_t wide = 0;       // thrown wide on purpose
        int32_t unsolved = 0;   // aimed throws for which no release point existed (thrown wide instead)
        int32_t nextLevels = 0; // next-level buttons pressed
        int32_t tutorialsClosed = 0;  // taps on the tutorial's close area
        int32_t advertsClosed = 0;  // display adverts closed
    };

    // `skill` in [0, 1]: the share of throws aimed true.
    AutoplayBot(double skill, uint64_t seed);

    // One step, before the frame that will end at `frameEndUs` (unscaled microseconds).
    void Act(Engine& engine, int64_t frameEndUs);

    const Stats& GetStats() const { return stats_; }
    bool GameEnded() const { return ended_; }

    // Game seconds between a throw and the next press: lets the net clear before the next ball arrives.
    static constexpr double kThrowInterval = 0.8;
    // Unscaled seconds the bot looks at a frozen result panel before pressing its button.
    static constexpr double kPanelLook = 0.4;
    // Unscaled seconds the bot looks at the tutorial overlay before tapping its close area.
    static constexpr double kTutorialLook = 1.0;
    // How far left of the rim a wide throw lands, in world units: far outside the ring.
    static constexpr float kWideOffset = 0.6f;
    // Unscaled seconds the bot looks at a display advert before closing it.
    static constexpr double kAdvertLook = 1.0;

private:
    enum class Step { Idle, Holding, Clicking };

    GameObject* Controller(Engine& engine);
    void TrackHoop(Engine& engine);
    Vec3 PredictRim(float seconds) const;
    bool Release(Engine& engine, Vec2& screen);
    bool TryNextLevel(Engine& engine, int64_t frameEndUs);
    bool TryCloseTutorial(Engine& engine, int64_t frameEndUs);
    bool TryPress(Engine& engine);
    bool TryCloseAdvert(Engine& engine, int64_t frameEndUs);
    bool RecentlyThrown(const GameObject& ball) const;

    double skill_;
    Random random_;
    Stats stats_;
    Step step_ = Step::Idle;
    bool ended_ = false;
    bool aimTrue_ = true;
    Vec2 clickAt_{0.0f};
    Handle<GameObject> heldBall_;
    std::array<Handle<GameObject>, 8> thrown_{};  // the last balls thrown, never pressed again
    size_t thrownNext_ = 0;
    int64_t lastThrowGameUs_ = INT64_MIN / 2;
    int64_t panelSeenUs_ = -1;  // unscaled time the frozen result panel was first seen
    int64_t tutorialSeenUs_ = -1;  // unscaled time the tutorial overlay was first seen
    int64_t advertSeenUs_ = -1;  // unscaled time the display advert was first seen

    // Looked up by name once per scene, then held.
    Handle<GameObject> controller_;  // "GameController"
    Handle<GameObject> ring_;        // "RingPhisical"

    // The hoop as seen in the last frames.
    bool ringSeen_ = false;
    Vec3 ringPos_{0.0f};
    int64_t ringGameUs_ = 0;
    float ringSpeedX_ = 0.0f;  // units per second of game time
    float sweepLeft_ = -0.25f, sweepRight_ = 0.25f;  // world x between which the rim turns
};

}  // namespace dunk
