/*
 * Turns one board into label texts and colours: heading, ten rows, own rank, then status line.
 * Each call sets them all again, so a shorter board leaves no rows behind from a longer one. The
 * first call also keeps the labels' own colours, which later calls put back where a highlight no
 * longer applies.
 */
#include "menu/LeaderboardPanel.h"

#include "game/GameMode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

namespace dunk {

namespace {
// The panel's own texts.
constexpr const char* kStandardHeading = "TOP 10 - STANDARD MODE";
constexpr const char* kSpreeHeading = "TOP 10 - SPREE MODE";
constexpr const char* kNoScores = "No scores yet: be the first!";
constexpr const char* kYou = "You: #";
constexpr const char* kNotRanked = "You are not on the board yet";
constexpr const char* kFetched = "Fetched ";
constexpr Color kMineColor{1.0f, 0.85f, 0.2f, 1.0f};  // the player's own row
constexpr const char* kOffline = "Offline - last board, fetched ";
// The offline line in amber: the rows look as they did when fetched, so the line alone says they are old.
constexpr Color kOfflineColor{1.0f, 0.62f, 0.22f, 1.0f};

// Empty text switches the whole object off and other text switches it on, even when it carries no
// label.
void SetText(Handle<GameObject>& object, const std::string& text) {
    GameObject* o = object.Get();
    if (o == nullptr) return;
    if (Label* label = o->GetComponent<Label>()) label->text = text;
    o->SetActive(!text.empty());
}
}  // namespace

void LeaderboardPanel::Show(const LeaderboardView& view) {
    showing_ = true;
    if (GameObject* note = noteGO.Get()) note->SetActive(false);
    SetText(headingGO, view.mode == scene_names::kSpree ? kSpreeHeading : kStandardHeading);
    for (size_t i = 0; i < kRows; ++i) {
        std::string line;
        if (i < view.top.size()) {
            const LeaderboardRow& row = view.top[i];
            line = std::to_string(row.rank) + ".  " + row.name + "   " + std::to_string(row.score);
        } else if (i == 0) {
            // Only the first row reports an empty board; the other nine get empty text and are
            // switched off.
            line = kNoScores;
        }
        SetText(rowGOs[i], line);
        if (Label* label = rowGOs[i].Get() != nullptr ? rowGOs[i].Get()->GetComponent<Label>() : nullptr) {
            // Must come before the colour is overwritten: on a later call the label may already
            // hold the highlight, and keeping that would make it permanent.
            if (!colorsKept_) baseColors_[i] = label->color;
            label->color = i < view.top.size() && view.top[i].mine ? kMineColor : baseColors_[i];
        }
    }
    // Rank 3 with score 120 gives "You: #3  (120)".
    SetText(mineGO, view.myRank > 0 ? kYou + std::to_string(view.myRank) + "  (" + std::to_string(view.myScore) + ")"
                                    : std::string(kNotRanked));
    SetText(statusGO, (view.offline ? kOffline : kFetched) + view.fetchedAt);
    if (Label* label = statusGO.Get() != nullptr ? statusGO.Get()->GetComponent<Label>() : nullptr) {
        if (!colorsKept_) statusBaseColor_ = label->color;
        label->color = view.offline ? kOfflineColor : statusBaseColor_;
    }
    // Set only after the rows and the status line, since both rely on it being false during the
    // first call.
    colorsKept_ = true;
}

}  // namespace dunk
