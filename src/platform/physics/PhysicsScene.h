#pragma once
// The engine's side of physics: steps the world once per fixed step, reports trigger and contact events
// to the components of the objects involved, and finds the object under a pointer ray. Colliders and rigid
// bodies register here.
#include "platform/core/Math.h"

namespace dunk {

class Engine;
class GameObject;

class PhysicsScene {
public:
    explicit PhysicsScene(Engine& engine) : engine_(engine) {}

    void Step(float dt);
    // Nearest object hit by the ray, or nullptr. Triggers never stop it.
    GameObject* PickObject(const Ray& ray) const;

private:
    Engine& engine_;
};

}  // namespace dunk
