#pragma once
// Draws the house adverts with the overlay: a full-screen card (a video card with a countdown, skippable
// after kSkippableAfter seconds and finished after kVideoSeconds; a display card with a close button) and
// a banner at the bottom centre of the screen. Objects are kept across scene loads and drawn above every
// scene widget.
//
// While a card is up the engine holds the game (Engine::HoldForOverlay): game time and sound stand still
// and the pointer and the back key reach only the card. The card counts unscaled time. Ending a card
// (finished, skipped, closed) releases the hold and runs its callback once, on the main loop.
//
// Lifetime: owned by AdServices; its objects belong to the engine.
#include <functional>
#include <string>

#include "ads/AdCreative.h"
#include "platform/core/Handle.h"

namespace dunk {

class Engine;
class GameObject;

// Player-visible texts of the adverts, in one place.
struct AdTexts {
    const char* tag = "AD";
    const char* skip = "SKIP";
    const char* close = "CLOSE";
    const char* open = "LEARN MORE";
};

class AdPresenter {
public:
    static constexpr AdTexts kTexts{};

    enum class CardKind { Video, Display };
    enum class CardEnd { Finished, Skipped, Closed };
    using Ended = std::function<void(CardEnd)>;

    static constexpr float kVideoSeconds = 6.0f;     // unscaled seconds until a video card finishes
    static constexpr float kSkippableAfter = 3.0f;   // unscaled seconds until the skip button shows
    static constexpr int kBannerDepth = 880;          // above every scene widget
    static constexpr int kCardDepth = 900;

    explicit AdPresenter(Engine& engine) : engine_(engine) {}

    bool CardUp() const;
    // False (nothing shown) when a card is already up.
    bool ShowCard(CardKind kind, const AdCreative& creative, Ended ended);
    void ShowBanner(const AdCreative& creative);
    void HideBanner();
    bool BannerShown() const;

    // From the card: ends it and releases the hold; later calls do nothing.
    void EndCard(CardEnd end);

private:
    void BuildBanner();

    Engine& engine_;
    Handle<GameObject> card_;
    Handle<GameObject> banner_;
    Ended ended_;
};

}  // namespace dunk
