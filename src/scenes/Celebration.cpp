#include "scenes/Celebration.h"

#include <algorithm>
#include <cmath>

#include "assets/SoundBank.h"
#include "game/OverlayKit.h"
#include "hoop/DestroyExtraSecondsPanel.h"
#include "hoop/ExtraTimeController.h"
#include "localization/LanguageRule.h"
#include "localization/LanguageTexts.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/Ui.h"
#include "scenes/Court.h"

namespace dunk {

namespace {
constexpr int kPointsDepth = OverlayKit::kPlayLabelDepth;  // under the bonus panel and every panel
constexpr int kCelebrationDepth = 40;   // under the pause and result panels
constexpr Color kPointsColor{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Color kExtraTimeColor{1.0f, 0.86f, 0.2f, 1.0f};
constexpr Color kHintColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.85f};  // strong: the labels sit over the busy crowd
constexpr Color kRibbonColor{0.05f, 0.08f, 0.2f, 0.92f};  // covers the play labels under it
constexpr Color kGlowColor{1.0f, 0.62f, 0.12f, 1.0f};
constexpr Color kFlareColor{1.0f, 0.5f, 0.04f, 0.98f};  // blended, so it shows on the white board too
// Left of the hoop, so the label never hides the basket or the glow; it rises by kPointsRise.
constexpr Vec2 kPointsFromRim{-236.0f, -19.0f};
constexpr Vec3 kPointsRise{0.0f, 100.0f, 0.0f};
constexpr Vec2 kRimOnPortrait{76.0f, 69.0f};  // canvas units, where a 9:16 screen shows the rim
constexpr float kGlowSeconds = 0.3f;
constexpr float kPopPeak = 1.2f;  // the "+N" label's largest scale, at the top of its pop

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The "+N" label's life: a pop from small to a little over full size, then it rises (its tween) and
// fades in its last 0.4 s.
Animator::Clip PointsLife() {
    return [](GameObject& object, float seconds) {
        const float pop = seconds < 0.12f ? 0.4f + (kPopPeak - 0.4f) * (seconds / 0.12f)
                                          : kPopPeak - (kPopPeak - 1.0f) * Smooth((seconds - 0.12f) / 0.12f);
        object.GetTransform().SetLocalScale(Vec3(pop, pop, 1.0f));
        const float fade = 1.0f - Smooth((seconds - (DestroyExtraSecondsPanel::kLifetime - 0.4f)) / 0.4f);
        if (Label* label = object.GetComponent<Label>()) {
            label->color.a = kPointsColor.a * fade;
            label->shadowColor.a = kShadow.a * fade;
            label->outlineColor.a = OverlayKit::kOutlineColor.a * fade;
        }
    };
}

// The glow flares out and fades over the ring copy's life.
Animator::Clip GlowFlare() {
    return [](GameObject& object, float seconds) {
        const float t = std::clamp(seconds / kGlowSeconds, 0.0f, 1.0f);
        const float size = 0.75f + 0.6f * Smooth(t);
        object.GetTransform().SetLocalScale(Vec3(size));
        const float alpha = t < 0.2f ? 1.0f : 1.0f - Smooth((t - 0.2f) / 0.8f);
        for (Transform* child : object.GetTransform().Children()) {
            if (MeshRenderer* glow = child->Object().GetComponent<MeshRenderer>()) glow->color.a = alpha * kFlareColor.a;
        }
    };
}

MeshRenderer& AddGlow(GameObject& object) {
    MeshRenderer& glow = object.AddComponent<MeshRenderer>();
    glow.mesh = "glow_quad";
    glow.texture = "glow_ring";
    glow.color = kGlowColor;
    glow.lit = false;
    glow.additive = true;
    return glow;
}
}  // namespace

Vec3 BesideTheRim(Engine& engine, Vec2 offset) {
    Vec2 rim = kRimOnPortrait;
    const Camera* camera = engine.MainCamera();
    if (camera != nullptr && camera->Object().ActiveInHierarchy()) {
        const Vec3 screen = camera->WorldToScreenPoint(court::kRimCentre);
        if (screen.z > 0.0f) rim = engine.GetUi().ScreenToCanvas(Vec2(screen));
    }
    return Vec3(std::round(rim.x + offset.x), std::round(rim.y + offset.y), 0.0f);
}

TemplateRef MakePointsLabelTemplate(const char* name, const char* text) {
    return MakeTemplate(name, [text](GameObject& root) {
        const Vec3 from = BesideTheRim(root.GetEngine(), kPointsFromRim);
        root.GetTransform().SetLocalPosition(from);
        Label& label = root.AddComponent<Label>();
        label.text = text;
        label.fontSize = 130.0f;
        label.width = 360.0f;
        label.height = 170.0f;
        label.color = kPointsColor;
        label.shadowColor = kShadow;
        label.shadowOffset = Vec2(5.0f, -5.0f);
        label.outlineColor = OverlayKit::kOutlineColor;
        label.outlineWidth = 4.0f;
        label.depth = kPointsDepth;
        label.largestScale = kPopPeak;  // one image for the whole pop, made at its top
        TweenPosition& rise = root.AddComponent<TweenPosition>();
        rise.from = from;
        rise.to = from + kPointsRise;
        rise.duration = DestroyExtraSecondsPanel::kLifetime;
        root.AddComponent<Animator>().clip = PointsLife();
        root.AddComponent<DestroyExtraSecondsPanel>();
    });
}

TemplateRef MakeGoalRingTemplate(GameObject& rim) {
    Handle<GameObject> rimHandle(rim);
    return MakeTemplate("GoalRingEffect", [rimHandle](GameObject& root) {
        if (const GameObject* r = rimHandle.Get()) root.GetTransform().SetPosition(r->GetTransform().Position());
        root.AddComponent<Animator>().clip = GlowFlare();
        // Facing the game camera (which looks along +z): the flat quad's up side turned towards -z.
        GameObject& front = root.GetEngine().CreateObject("GoalRingGlow", &root);
        front.GetTransform().SetLocalRotation(EulerDegrees(-90.0f, 0.0f, 0.0f));
        front.GetTransform().SetLocalScale(Vec3(1.1f, 1.0f, 0.8f));
        MeshRenderer& flare = AddGlow(front);
        flare.additive = false;
        flare.color = kFlareColor;
        // The same glow added on top: a bright core over the coloured flare.
        GameObject& core = root.GetEngine().CreateObject("GoalRingCore", &root);
        core.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -0.01f));
        core.GetTransform().SetLocalRotation(EulerDegrees(-90.0f, 0.0f, 0.0f));
        core.GetTransform().SetLocalScale(Vec3(0.8f, 1.0f, 0.6f));
        AddGlow(core);
        // Lying in the rim's plane, so the glow also hugs the ring as it is seen from above.
        GameObject& flat = root.GetEngine().CreateObject("GoalRingHalo", &root);
        flat.GetTransform().SetLocalScale(Vec3(0.75f, 1.0f, 0.75f));
        AddGlow(flat);
    });
}

TemplateRef MakeExtraTimePanelTemplate(Engine& engine) {
    Log& log = engine.GetLog();
    const AudioClip announce = SoundBank::Get("extra_time", log);
    const AudioClip tick = SoundBank::Get("tick", log);
    const AudioClip bell = SoundBank::Get("bell", log);
    const LanguageTexts::Game& texts = LanguageTexts::For(LanguageRule::TextSetFor(engine)).game;
    return MakeTemplate("ExtraTimePanel", [announce, tick, bell, &texts](GameObject& root) {
        Engine& e = root.GetEngine();
        root.AddComponent<AudioSource>();

        GameObject& main = e.CreateObject("ExtraTimeLbl", &root);
        Label& title = main.AddComponent<Label>();
        title.text = texts.extraTime;
        title.fontSize = 66.0f;  // still inside the screen at the pulse's 1.3
        title.width = 500.0f;
        title.height = 96.0f;
        title.color = kExtraTimeColor;
        title.shadowColor = kShadow;
        title.shadowOffset = Vec2(5.0f, -5.0f);
        title.depth = kCelebrationDepth + 1;
        title.largestScale = ExtraTimeController::kPulseLargest;  // one image for its growth and pulse
        // Comes in from a little below, growing: both tweens play once when the panel appears.
        TweenPosition& arrive = main.AddComponent<TweenPosition>();
        arrive.from = Vec3(0.0f, -60.0f, 0.0f);
        arrive.to = Vec3(0.0f);
        arrive.duration = 0.3f;
        TweenScale& grow = main.AddComponent<TweenScale>();
        grow.from = Vec3(0.3f, 0.3f, 1.0f);
        grow.to = Vec3(1.0f);
        grow.duration = 0.3f;
        TweenPlayer& player = main.AddComponent<TweenPlayer>();
        player.resetOnPlay = false;  // a later play must not restart the finished arrival
        main.GetTransform().SetLocalPosition(arrive.from);
        main.GetTransform().SetLocalScale(grow.from);

        // A dark ribbon behind the title, so it reads over the bright backboard too.
        GameObject& ribbon = e.CreateObject("ExtraTimeRibbon", &main);
        Sprite& band = ribbon.AddComponent<Sprite>();
        band.image = "wide_button";
        band.width = 500.0f;
        band.height = 104.0f;
        band.color = kRibbonColor;
        band.depth = kCelebrationDepth;

        GameObject& added = e.CreateObject("AddedTimeLbl", &root);
        added.GetTransform().SetLocalPosition(Vec3(0.0f, -100.0f, 0.0f));
        Label& hint = added.AddComponent<Label>();
        hint.text = texts.extraTimeHint;
        hint.fontSize = 36.0f;
        hint.width = 680.0f;
        hint.height = 60.0f;
        hint.color = kHintColor;
        hint.shadowColor = kShadow;
        hint.outlineColor = OverlayKit::kOutlineColor;
        hint.outlineWidth = 2.5f;
        hint.depth = kCelebrationDepth + 1;

        ExtraTimeController& controller = root.AddComponent<ExtraTimeController>();
        controller.extraTimeLbl = main;
        controller.addedTimeLbl = added;
        controller.extraTimeSound = announce;
        controller.dzinSound = bell;
        controller.ticSound = tick;
    });
}

Animator::Clip CameraShake(Vec3 restPosition) {
    return [restPosition](GameObject& object, float seconds) {
        const float fade = 1.0f - std::clamp(seconds / 0.16f, 0.0f, 1.0f);
        const float a = celebration::kShakeAmplitude * fade;
        const Vec3 offset(a * std::sin(seconds * 113.0f), a * 0.7f * std::sin(seconds * 151.0f + 1.3f), 0.0f);
        object.GetTransform().SetLocalPosition(restPosition + offset);
    };
}

}  // namespace dunk
