/*
 * Sets the background object's own active flag on or off; with no target, both operations do
 * nothing.
 */
#include "menu/LeaderBoardButton.h"

#include "platform/core/GameObject.h"

namespace dunk {

void LeaderBoardButton::ShowLeaderboard() {
    if (GameObject* bg = leaderboardBgSpriteGO.Get()) bg->SetActive(true);
}

void LeaderBoardButton::HideLeaderboard() {
    if (GameObject* bg = leaderboardBgSpriteGO.Get()) bg->SetActive(false);
}

}  // namespace dunk
