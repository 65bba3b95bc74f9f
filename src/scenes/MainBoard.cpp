#include "scenes/MainBoard.h"

#include "flow/MainBoard3Dtext.h"
#include "flow/ShowMainBoardText.h"
#include "flow/TargetOnGameMenu.h"
#include "hoop/Text3DInBasketQuad.h"
#include "platform/Engine.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/TweenPlayer.h"
#include "platform/ui/TweenPosition.h"
#include "scenes/Court.h"
#include "localization/LanguageRule.h"
#include "localization/LanguageTexts.h"

namespace dunk {

namespace {
constexpr float kTextZ = court::kBackboardFrontZ - 0.004f;
constexpr Color kBoardLineColor{0.86f, 0.2f, 0.06f, 1.0f};  // the board's red, a shade warmer
constexpr Color kTargetColor{0.86f, 0.2f, 0.06f, 1.0f};
constexpr Color kReadingCaptionColor{0.1f, 0.14f, 0.34f, 0.85f};
constexpr float kBoardLineHeight = 0.14f;
constexpr float kRiseSeconds = 0.5f;
// The target under the score reading (which spans y 1.62–1.82), with a small caption like the board's.
constexpr Vec3 kTargetAt{0.72f, 1.45f, kTextZ};
constexpr Vec3 kTargetCaptionAt{0.72f, 1.545f, kTextZ};
constexpr Color kSmallCaptionColor{0.36f, 0.4f, 0.52f, 1.0f};
// The mode's caption on two lines in the board's lower left, between the red frame and the shooter's
// square: the rim and the net hide the middle of the lower edge from the game camera, the clock, level
// and score fill the top, and the level board the middle.
constexpr Vec3 kCaptionAt{-0.665f, 1.1f, kTextZ};  // level with the square's middle
constexpr float kCaptionHeight = 0.082f;  // "RIVURORARE" then fills 0.52 of the 0.6 m between frame and square

TemplateRef MakeBoardTextTemplate(const char* name) {
    return MakeTemplate(name, [](GameObject& root) {
        Text3D& text = root.AddComponent<Text3D>();
        text.lineHeight = kBoardLineHeight;
        text.color = kBoardLineColor;
        TweenPosition& move = root.AddComponent<TweenPosition>();
        move.duration = kRiseSeconds;
        move.SetEnabled(false);  // MainBoard3Dtext plays it
        root.AddComponent<TweenPlayer>();
        root.AddComponent<MainBoard3Dtext>();
    });
}
}  // namespace

void BuildMainBoard(Engine& engine, GameObject& controller) {
    ShowMainBoardText& board = controller.AddComponent<ShowMainBoardText>();
    board.text1prefab = MakeBoardTextTemplate("MainBoard3Dtext1");
    board.text2prefab = MakeBoardTextTemplate("MainBoard3Dtext2");

    GameObject& target = engine.CreateObject("Target3Dtext");
    target.GetTransform().SetPosition(kTargetAt);
    Text3D& number = target.AddComponent<Text3D>();
    number.lineHeight = 0.12f;
    number.color = kTargetColor;
    target.AddComponent<TargetOnGameMenu>();
    GameObject& caption = engine.CreateObject("TargetCaption");
    caption.GetTransform().SetPosition(kTargetCaptionAt);
    Text3D& word = caption.AddComponent<Text3D>();
    word.text = LanguageTexts::For(LanguageRule::TextSetFor(engine)).game.target;
    word.lineHeight = 0.055f;
    word.color = kSmallCaptionColor;

    GameObject& modeCaption = MakeBackboardCaption(engine);
    modeCaption.GetTransform().SetPosition(kCaptionAt);
    modeCaption.GetComponent<Text3D>()->lineHeight = kCaptionHeight;
    modeCaption.GetComponent<Text3DInBasketQuad>()->twoLines = true;
}

GameObject& MakeBackboardCaption(Engine& engine) {
    GameObject& caption = engine.CreateObject("BasketQuad");
    Text3D& text = caption.AddComponent<Text3D>();
    text.lineHeight = kCaptionHeight;
    text.color = kReadingCaptionColor;
    caption.AddComponent<Text3DInBasketQuad>();
    return caption;
}

}  // namespace dunk
