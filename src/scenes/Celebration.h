#pragma once
// The templates and animations that acknowledge a basket and announce a bonus period, for the game scenes:
//   - "Add2Score" / "Add3Score": the "+2" and "+3" labels in the middle of the overlay; they pop, rise,
//     fade and remove themselves after 1.5 s (DestroyExtraSecondsPanel);
//   - "GoalRingEffect": a bright additive glow around the rim, made where the rim is when it is copied;
//     it flares and fades within its 0.3 s life (GoalRing removes it);
//   - "ExtraTimePanel": the bonus panel (ExtraTimeController) with its audio source, the rising and
//     pulsing "EXTRA TIME" label and the second label that explains the bonus;
//   - the camera shake, an animation clip for the main camera's animation controller.
// Overlay units are those of the 720×1280 canvas; world units metres.
#include "platform/core/Math.h"
#include "platform/core/Template.h"
#include "platform/scene/Animator.h"

namespace dunk {

class Engine;
class GameObject;

// Player-visible texts of these templates, in one place.
namespace celebration {
inline constexpr const char* kTwoPoints = "+2";
inline constexpr const char* kThreePoints = "+3";
inline constexpr float kShakeAmplitude = 0.035f;  // world units
}  // namespace celebration

TemplateRef MakePointsLabelTemplate(const char* name, const char* text);
// A point of the centre anchor (canvas units) `offset` from where the rim at rest shows on this screen, so
// labels left of the hoop stay clear of it on every screen shape; without a game camera, where a 9:16
// screen shows the rim.
Vec3 BesideTheRim(Engine& engine, Vec2 offset);
// `rim` is read at each copy: the glow is placed on the rim's world position then.
TemplateRef MakeGoalRingTemplate(GameObject& rim);
TemplateRef MakeExtraTimePanelTemplate(Engine& engine);
// Shakes its object around `restPosition` (local), fading out over about 0.16 s; the shake stops and the
// position is restored by whoever switches the controller off.
Animator::Clip CameraShake(Vec3 restPosition);

}  // namespace dunk
