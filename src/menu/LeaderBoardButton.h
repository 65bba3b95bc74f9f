#pragma once
// The leaderboard buttons: show and hide the leaderboard's background object by its own active flag.
// No leaderboard service exists; nothing else happens.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class LeaderBoardButton : public ComponentOf<LeaderBoardButton> {
public:
    Handle<GameObject> leaderboardBgSpriteGO;  // set in the scene

    // Bound to the buttons.
    void ShowLeaderboard();
    void HideLeaderboard();

    static constexpr OperationEntry<LeaderBoardButton> kOperations[] = {
        {"ShowLeaderboard", &LeaderBoardButton::ShowLeaderboard},
        {"HideLeaderboard", &LeaderBoardButton::HideLeaderboard},
    };
    static void Describe(TypeBuilder<LeaderBoardButton>& t) { t.Name("LeaderBoardButton"); }
};

}  // namespace dunk
