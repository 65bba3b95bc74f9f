/*
 * Filters contacts by tag, so only "Ball" objects reach the engine's Destroy.
 */
#include "shooting/DestroyFloorTriger.h"

#include "platform/Engine.h"

namespace dunk {

void DestroyFloorTriger::OnContact(GameObject& other) {
    if (other.CompareTag("Ball")) GetEngine().Destroy(other);
}

}  // namespace dunk
