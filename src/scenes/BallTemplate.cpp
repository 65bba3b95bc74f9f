/*
 * Builds the recipes for the ball and for the label of added seconds. MakeBallTemplate fetches the
 * clips and the label's template first; the function it hands to MakeTemplate then equips each
 * copy with components and gives them those shared parts. The idle spin is not shared, because its
 * clip remembers the time of its last call. Language and clips are thus fixed when the template is
 * made, whereas the label finds its place by the rim when it is copied.
 */
#include "scenes/BallTemplate.h"

#include <array>
#include <memory>
#include <string>

#include "assets/SoundBank.h"
#include "assets/VoiceLines.h"
#include "game/OverlayKit.h"
#include "hoop/DestroyExtraSecondsPanel.h"
#include "hoop/ScoreCount.h"
#include "localization/LanguageRule.h"
#include "localization/LanguageTexts.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Animator.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/Celebration.h"
#include "shooting/BallSounds.h"
#include "shooting/IsBallInShotTrigger.h"

namespace dunk {

namespace {

struct BallClips {
    AudioClip bounce, rim, net, score;
    std::array<AudioClip, kVoiceLineCount> voices;
};

// From the sound bank, made once per run; every copy of every load shares them.
const BallClips& Clips(Log& log) {
    // Filled on the first call only; later calls ignore their `log`. The function runs at once, so
    // its reference to `log` is not kept.
    static const BallClips clips = [&log] {
        BallClips c;
        c.bounce = SoundBank::Get("bounce", log);
        c.rim = SoundBank::Get("rim", log);
        c.net = SoundBank::Get("net", log);
        c.score = SoundBank::Get("score", log);
        for (int i = 0; i < kVoiceLineCount; ++i) c.voices[i] = SoundBank::Voice(static_cast<VoiceLine>(i), log);
        return c;
    }();
    return clips;
}

// Turns the waiting ball about the vertical from wherever it was made. The clip gets the seconds since the
// animation was switched on, so the step is the difference to the last call.
Animator::Clip IdleSpin() {
    return [last = 0.0f](GameObject& object, float seconds) mutable {
        // A time below the last one means the animation was switched on again, so it counts from
        // zero: after 2.0 s, a call with 0.1 s turns the ball 6 degrees on, not 114 back.
        const float step = seconds >= last ? seconds - last : seconds;
        last = seconds;
        Transform& t = object.GetTransform();
        // Multiplied from the left, the turn is about the world's vertical and keeps whatever tilt
        // the ball was made with.
        t.SetRotation(glm::angleAxis(glm::radians(ball::kIdleSpin * step), Vec3(0.0f, 1.0f, 0.0f)) * t.Rotation());
    };
}

constexpr Color kBallColor = Colors::kWhite;  // the "ball" texture carries the leather's orange and the seams
constexpr Color kExtraSecondsColor{0.35f, 1.0f, 0.45f, 1.0f};
constexpr int kExtraSecondsDepth = OverlayKit::kPlayLabelDepth + 1;  // over the points label

}  // namespace

TemplateRef MakeExtraSecondsLabelTemplate(const char* text) {
    return MakeTemplate("ExtraSecondsLbl", [text](GameObject& root) {
        // Under the points label, left of the hoop, clear of the bonus panel's risen title.
        const Vec3 from = BesideTheRim(root.GetEngine(), Vec2(-236.0f, -139.0f));
        // Same point as the tween's `from`, so the label is in place without waiting for the
        // tween's first step.
        root.GetTransform().SetLocalPosition(from);
        Label& label = root.AddComponent<Label>();
        label.text = text;
        label.fontSize = 72.0f;
        label.width = 400.0f;
        label.height = 100.0f;
        label.color = kExtraSecondsColor;
        label.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.65f};
        label.outlineColor = OverlayKit::kOutlineColor;
        label.outlineWidth = 3.0f;
        label.depth = kExtraSecondsDepth;
        TweenPosition& rise = root.AddComponent<TweenPosition>();
        rise.from = from;
        rise.to = from + Vec3(0.0f, 80.0f, 0.0f);
        // Equal to the label's lifetime, so the 80 units of rise take up its whole stay.
        rise.duration = DestroyExtraSecondsPanel::kLifetime;
        root.AddComponent<DestroyExtraSecondsPanel>();
    });
}

TemplateRef MakeBallTemplate(Engine& engine) {
    const BallClips& clips = Clips(engine.GetLog());
    TemplateRef extraSeconds =
        MakeExtraSecondsLabelTemplate(LanguageTexts::For(LanguageRule::TextSetFor(engine)).game.plusTime);
    return MakeTemplate("BallPhysical", [&clips, extraSeconds](GameObject& root) {
        root.SetTag("Ball");
        MeshRenderer& mesh = root.AddComponent<MeshRenderer>();
        // Both names must be registered with the SceneRenderer: without the mesh the ball is not
        // drawn at all, without the texture it shows plain `kBallColor`.
        mesh.mesh = "ball";
        mesh.texture = "ball";
        mesh.color = kBallColor;
        mesh.castsShadow = true;

        Collider& collider = root.AddComponent<Collider>();
        collider.AddSphere(ball::kRadius);
        collider.restitution = ball::kRestitution;
        collider.friction = ball::kFriction;
        RigidBody& body = root.AddComponent<RigidBody>();
        body.mass = ball::kMass;
        // At 12 m/s the ball covers 0.2 m, its whole diameter, in a sixtieth of a second and could
        // pass a thin collider between two steps.
        body.continuousCollision = true;
        body.maxAngularSpeed = ball::kMaxSpin;
        // This template never turns gravity on again; whatever throws the ball has to.
        body.SetUseGravity(false);
        root.AddComponent<Animator>().clip = IdleSpin();
        root.AddComponent<AudioSource>();
        root.AddComponent<IsBallInShotTrigger>();

        BallSounds& sounds = root.AddComponent<BallSounds>();
        sounds.ballHit1 = clips.bounce;
        sounds.ringHit02 = clips.rim;
        sounds.grid02 = clips.net;

        ScoreCount& score = root.AddComponent<ScoreCount>();
        score.extraTimeLblPrefab = extraSeconds;
        score.shotScoreSound = clips.score;
        // The enumerator's value is the index under which the loop in Clips stored the clip.
        score.goodJob = clips.voices[static_cast<int>(VoiceLine::GoodJob)];
        score.heyLookAtThat = clips.voices[static_cast<int>(VoiceLine::HeyLookAtThat)];
        score.nice = clips.voices[static_cast<int>(VoiceLine::Nice)];
        score.lightApplause = clips.voices[static_cast<int>(VoiceLine::LightApplause)];
        score.ohYes = clips.voices[static_cast<int>(VoiceLine::OhYes)];
        score.ok = clips.voices[static_cast<int>(VoiceLine::Ok)];
        score.yeahILikeThisGame = clips.voices[static_cast<int>(VoiceLine::YeahILikeThisGame)];
        score.youreGotIt = clips.voices[static_cast<int>(VoiceLine::YouGotIt)];
    });
}

}  // namespace dunk
