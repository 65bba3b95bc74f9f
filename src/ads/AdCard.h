#pragma once
// The component of a house-advert card or banner: counts how long a card has been up (unscaled time),
// shows a video card's skip button when it may be skipped and finishes it at its end, takes the back key
// while the card is up, and opens the advert's target address when asked. A banner keeps itself at the
// bottom centre of the screen, whatever the window's shape.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace dunk {

class AdPresenter;
class Label;

class AdCard : public ComponentOf<AdCard> {
public:
    enum class Kind { Video, Display, Banner };

    Kind kind = Kind::Display;
    AdPresenter* presenter = nullptr;  // the engine's, outlives the card
    std::string target;                // empty: "Open" does nothing
    Handle<GameObject> skipButton;     // video cards
    Handle<Label> countdown;           // video cards
    float shownSeconds = 0.0f;

    void Update() override;
    void LateUpdate() override;

private:
    void Skip();
    void Close();
    void Open();

    int shownCountdown_ = -1;

public:
    static constexpr OperationEntry<AdCard> kOperations[] = {
        {"Skip", &AdCard::Skip},
        {"Close", &AdCard::Close},
        {"Open", &AdCard::Open},
    };
    static void Describe(TypeBuilder<AdCard>& t) { t.Name("AdCard"); }
};

}  // namespace dunk
