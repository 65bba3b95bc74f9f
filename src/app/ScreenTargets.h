#pragma once
// Where on the screen things of the game are, for scripted input and the autoplay bot: the ball waiting in
// the shot zone, any world point as the main camera shows it, the centre of an overlay button. Screen
// pixels, origin bottom left. Nothing here allocates; it runs every frame.
#include "platform/core/Math.h"

namespace dunk {

class Engine;
class GameObject;

class ScreenTargets {
public:
    // The ball waiting to be thrown: tagged "Ball", inside the shot zone (its IsBallInShotTrigger says
    // so) and not thrown yet (gravity still off). The newest one when there are several; nullptr if none.
    static GameObject* WaitingBall(Engine& engine);
    // The screen point onto which the main camera projects `world`; false without a camera or when the
    // point is behind it.
    static bool WorldToScreen(Engine& engine, const Vec3& world, Vec2& screen);
    // The centre of an overlay object's widget or hit area; false when it has neither.
    static bool OverlayCentre(Engine& engine, const GameObject& object, Vec2& screen);
};

}  // namespace dunk
