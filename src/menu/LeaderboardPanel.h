#pragma once
// The world leaderboard on the menu's leaderboard background: the top ten of one mode, the player's own
// rank and when the board was fetched (or, in amber, that it is the last one kept, shown offline). The
// program hands it a board (Show); until then, and always when no leaderboard is configured, the background
// keeps its note and these rows stay empty. Names arrive cleaned; they are drawn as plain label text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace dunk {

struct LeaderboardRow {
    int32_t rank = 0;
    std::string name;
    int32_t score = 0;
    bool mine = false;
};

struct LeaderboardView {
    std::string mode;              // scene name of the mode
    std::vector<LeaderboardRow> top;
    int32_t myRank = 0;            // 0: not ranked yet
    int32_t myScore = 0;
    std::string fetchedAt;         // "03:45 UTC, 26 Dec"
    bool offline = false;          // the last board kept, not fetched now
};

class LeaderboardPanel : public ComponentOf<LeaderboardPanel> {
public:
    static constexpr size_t kRows = 10;

    Handle<GameObject> noteGO;                  // scene: the background's note, hidden once a board shows
    Handle<GameObject> headingGO;               // scene: the mode of the board
    std::array<Handle<GameObject>, kRows> rowGOs;  // scene: one label per place
    Handle<GameObject> mineGO;                  // scene: the player's own rank
    Handle<GameObject> statusGO;                // scene: when fetched, or offline

    void Show(const LeaderboardView& view);
    bool Showing() const { return showing_; }

    static void Describe(TypeBuilder<LeaderboardPanel>& t) { t.Name("LeaderboardPanel"); }

private:
    bool showing_ = false;
    bool colorsKept_ = false;
    std::array<Color, kRows> baseColors_{};
    Color statusBaseColor_{};
};

}  // namespace dunk
