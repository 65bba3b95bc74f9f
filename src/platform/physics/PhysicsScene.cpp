#include "platform/physics/PhysicsScene.h"

namespace dunk {

void PhysicsScene::Step(float /*dt*/) {}

GameObject* PhysicsScene::PickObject(const Ray& /*ray*/) const { return nullptr; }

}  // namespace dunk
