/*
 * Builds advert cards and the banner as overlay objects and tracks them by handle. A card is built
 * for one showing: ShowCard gives it an AdCard, which counts its time and answers its buttons, and
 * takes the engine's hold; the AdCard then calls EndCard, which destroys the card, releases the
 * hold and passes the outcome to the caller's callback. The banner is instead built on first use,
 * then refilled, shown and hidden without a hold.
 */
#include "ads/AdPresenter.h"

#include "ads/AdCard.h"
#include "game/OverlayKit.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"

namespace dunk {

namespace {
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.88f};
constexpr Color kPanel{0.1f, 0.12f, 0.2f, 1.0f};
constexpr Color kAccent{0.98f, 0.78f, 0.18f, 1.0f};
constexpr Color kButton{0.2f, 0.55f, 0.95f, 1.0f};
constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBannerColor{0.95f, 0.95f, 0.97f, 0.97f};
constexpr Color kBannerText{0.1f, 0.12f, 0.2f, 1.0f};

Label& MakeLabel(Engine& engine, const char* name, GameObject* parent, Vec2 at, const std::string& text, float font,
                 float width, Color color, int depth) {
    return *OverlayKit::MakeLabel(engine, name, parent, at, text, font, color, depth, width).GetComponent<Label>();
}

// A card's button runs `operation` of the card (its AdCard).
GameObject& MakeButton(Engine& engine, const char* name, GameObject& card, Vec2 at, Vec2 size, const char* caption,
                       const char* operation, int depth) {
    return OverlayKit::MakeButton(engine, name, &card, at, size, caption, depth, card, {operation}, "", kButton);
}
}  // namespace

bool AdPresenter::CardUp() const { return card_.Get() != nullptr; }

bool AdPresenter::ShowCard(CardKind kind, const AdCreative& creative, Ended ended) {
    // A refused request drops its callback uncalled, so the caller must look at the result.
    if (card_) return false;
    Engine::BuildScope scope(engine_);
    // Layers count up from 900: the backdrop, the panel at 901, the image at 902, texts and
    // buttons at 903. The banner's 880 and 881 stay beneath.
    const int d = kCardDepth;
    GameObject& root = OverlayKit::Place(engine_, "AdCardRoot", nullptr, Vec2(0.0f));
    engine_.KeepAcrossLoads(root);
    AdCard& card = root.AddComponent<AdCard>();
    card.kind = kind == CardKind::Video ? AdCard::Kind::Video : AdCard::Kind::Display;
    card.presenter = this;
    card.target = creative.target;

    // The backdrop takes every press that misses the card's buttons.
    GameObject& backdrop = OverlayKit::MakeSprite(engine_, "AdBackdrop", &root, Vec2(0.0f),
                                                  OverlayKit::kCoverSize, kBackdrop, d);
    backdrop.AddComponent<HitArea>();
    OverlayKit::MakeSprite(engine_, "AdPanel", &root, Vec2(0.0f), Vec2(620.0f, 1000.0f), kPanel, d + 1);
    MakeLabel(engine_, "AdTag", &root, Vec2(-250.0f, 450.0f), kTexts.tag, 36.0f, 100.0f, kAccent, d + 3);
    OverlayKit::MakeSprite(engine_, "AdImage", &root, Vec2(0.0f, 110.0f), Vec2(540.0f, 540.0f), kText, d + 2,
                           creative.imageName.c_str());
    Label& title = MakeLabel(engine_, "AdTitle", &root, Vec2(0.0f, -250.0f), creative.title, 44.0f, 560.0f, kText, d + 3);
    title.wrap = true;
    title.height = 130.0f;
    if (!creative.target.empty()) {
        MakeButton(engine_, "AdOpenBtn", root, Vec2(0.0f, -370.0f), Vec2(400.0f, 90.0f), kTexts.open, "Open", d + 3);
    }
    if (kind == CardKind::Video) {
        // Starts blank; the card's first Update writes the number, since its stored countdown of
        // -1 differs from it.
        card.countdown = MakeLabel(engine_, "AdCountdown", &root, Vec2(250.0f, 450.0f), "", 40.0f, 100.0f, kAccent, d + 3);
        GameObject& skip =
            MakeButton(engine_, "AdSkipBtn", root, Vec2(210.0f, -455.0f), Vec2(170.0f, 70.0f), kTexts.skip, "Skip", d + 3);
        // AdCard::Update shows it once kSkippableAfter has passed.
        skip.SetActive(false);
        card.skipButton = skip;
    } else {
        MakeButton(engine_, "AdCloseBtn", root, Vec2(215.0f, 450.0f), Vec2(170.0f, 70.0f), kTexts.close, "Close", d + 3);
    }
    card_ = root;
    ended_ = std::move(ended);
    engine_.GetUi().Show(&root);
    // Matched by the release in EndCard; without that the game would stay held.
    engine_.HoldForOverlay(true);
    return true;
}

void AdPresenter::EndCard(CardEnd end) {
    GameObject* root = card_.Get();
    if (root == nullptr) return;
    engine_.GetUi().Hide(root);
    engine_.Destroy(*root);
    card_.Reset();
    engine_.HoldForOverlay(false);
    // The callback may show the next card, so everything is cleared before it runs: card_ must be
    // empty or ShowCard would refuse, and releasing the hold or clearing ended_ afterwards would
    // undo the new card's own. A moved-from std::function has no certain content, hence the
    // explicit null.
    Ended ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(end);
}

void AdPresenter::BuildBanner() {
    Engine::BuildScope scope(engine_);
    const int d = kBannerDepth;
    // This position is only a start: AdCard::LateUpdate sets it anew from the screen's bottom
    // edge.
    GameObject& root = OverlayKit::MakeSprite(engine_, "AdBanner", nullptr, Vec2(0.0f, -580.0f),
                                              Vec2(Ui::kCanvasWidth, 120.0f), kBannerColor, d);
    engine_.KeepAcrossLoads(root);
    root.AddComponent<HitArea>();
    root.AddComponent<Button>().onClick.push_back({root, "Open"});
    AdCard& card = root.AddComponent<AdCard>();
    card.kind = AdCard::Kind::Banner;
    card.presenter = this;
    OverlayKit::MakeSprite(engine_, "AdBannerImage", &root, Vec2(-300.0f, 0.0f), Vec2(100.0f, 100.0f), kText, d + 1);
    Label& title = MakeLabel(engine_, "AdBannerTitle", &root, Vec2(30.0f, 0.0f), "", 34.0f, 520.0f, kBannerText, d + 1);
    title.wrap = true;
    title.height = 100.0f;
    MakeLabel(engine_, "AdBannerTag", &root, Vec2(325.0f, 38.0f), kTexts.tag, 24.0f, 60.0f, kBannerText, d + 1);
    banner_ = root;
}

void AdPresenter::ShowBanner(const AdCreative& creative) {
    if (!banner_) BuildBanner();
    GameObject* root = banner_.Get();
    // Assigned even when empty, so the previous advert's address does not stay behind the new
    // picture.
    if (AdCard* card = root->GetComponent<AdCard>()) card->target = creative.target;
    for (Transform* child : root->GetTransform().Children()) {
        GameObject& part = child->Object();
        // The parts are found by the names BuildBanner gives them, so a name must change in both
        // places together.
        if (part.Name() == "AdBannerImage") part.GetComponent<Sprite>()->image = creative.imageName;
        if (part.Name() == "AdBannerTitle") part.GetComponent<Label>()->text = creative.title;
    }
    engine_.GetUi().Show(root);
}

void AdPresenter::HideBanner() {
    // The object is kept for the next ShowBanner; before the first one there is nothing to hide.
    if (GameObject* root = banner_.Get()) engine_.GetUi().Hide(root);
}

bool AdPresenter::BannerShown() const {
    const GameObject* root = banner_.Get();
    return root != nullptr && root->ActiveSelf();
}

}  // namespace dunk
