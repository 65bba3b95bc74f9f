// Every localized label, in every text set, drawn with the real font at the sizes two phone screens give
// it: the text fits the label's rectangle (shrunk where it has to be, never below 60 % of its size), and
// the font has a glyph for every character.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hoop/ExtraTimeCreator.h"
#include "localization/GameLocalization.h"
#include "localization/LanguageTexts.h"
#include "localization/MainMenuLocalization.h"
#include "platform/Log.h"
#include "platform/render/OverlayCanvas.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "platform/scene/Text3D.h"
#include "scenes/BallTemplate.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

// A label with a full size of 45 pixels passes when drawn at 28 and fails at 26.
constexpr float kLeastShrink = 0.6f;

struct Screen {
    const char* name;
    glm::ivec2 size;
};
// Both screens are 9:16 and the second is exactly twice the first, so they test the text at two
// pixel sizes rather than in two shapes.
constexpr Screen kScreens[] = {{"540x960", {540, 960}}, {"1080x1920", {1080, 1920}}};

class TextFit : public ::testing::Test {
protected:
    // GoogleTest skips the test body after a fatal failure here, so a missing font gives one clear
    // message instead of a failure for every label.
    void SetUp() override {
        log_.SetEcho(false);
        log_.SetCapture(true);
        ASSERT_TRUE(text_.HasFonts()) << "the game's font is not installed";
    }

    // Checks one label as the renderer draws it: font size and rectangle in pixels of `screen`.
    void CheckLabel(const Ui& ui, const GameObject& object, const Screen& screen, const std::string& where) {
        // The ASSERTs in this helper return from the helper alone: the caller's loop goes on to
        // the next label, and the failed one is left out of checked_.
        const Label* label = object.GetComponent<Label>();
        ASSERT_NE(label, nullptr) << where;
        // An empty label has nothing to measure and is not counted, which the expected totals have
        // to allow for.
        if (label->text.empty()) return;
        Vec2 centre, size;
        ASSERT_TRUE(ui.CanvasRect(object, centre, size)) << where;
        const float scale = OverlayCanvas::Fit(screen.size).scale;
        // How much the object is enlarged on the canvas, taken from its height. A label 40 high
        // that is drawn 60 high has a factor of 1.5, so a font size of 30 becomes 45 before the
        // screen's scale. A label without a height keeps its font size.
        const float objectScale = label->height > 0.0f ? size.y / label->height : 1.0f;
        const int pixelSize = static_cast<int>(std::lround(label->fontSize * objectScale * scale));
        // The box is cut down to whole pixels while the font size is rounded to the nearest, so a
        // text is never allowed a fraction of a pixel that the box does not have.
        const int boxWidth = static_cast<int>(size.x * scale);
        const int boxHeight = static_cast<int>(size.y * scale);
        // Zero means no wrapping: the text then breaks only at its own line breaks.
        const int wrap = label->wrap ? boxWidth : 0;
        const int fitted = text_.FitPixelSize(label->text, pixelSize, label->bold, boxWidth, boxHeight, wrap);
        TextImage image;
        // The text is really drawn at the size just chosen, so the checks below measure the image
        // and do not rely on what FitPixelSize reports.
        ASSERT_TRUE(text_.Rasterize(label->text, fitted, label->bold, TextAlign::Center, image, wrap)) << where;
        EXPECT_LE(image.image.width, boxWidth) << where << " \"" << label->text << "\"";
        EXPECT_LE(image.image.height, boxHeight) << where << " \"" << label->text << "\"";
        // Almost anything fits once it is small enough, so the size checks above mean little
        // without this limit.
        EXPECT_GE(static_cast<float>(fitted), kLeastShrink * static_cast<float>(pixelSize))
            << where << " \"" << label->text << "\" needs more room";
        // A missing glyph is drawn as a box that can fit perfectly well, so the size checks would
        // not notice it.
        EXPECT_TRUE(text_.MissingGlyphs(label->text, label->bold).empty()) << where << " \"" << label->text << "\"";
        // The tests compare this count with an expected number, so a loop that finds no labels
        // fails instead of passing in silence.
        ++checked_;
    }

    Log log_;
    // Must stay below log_: members are built in the order they are declared, and the rasterizer
    // is given the log when it is built.
    TextRasterizer text_{log_};
    int checked_ = 0;
};

TEST_F(TextFit, EveryGameLabelOfEveryTextSetFitsItsBoxWithRealGlyphs) {
    const char* languages[] = {"en", "es", "fr", "de", "ru", "uk"};
    for (const char* language : languages) {
        EngineDef def;
        def.language = language;
        GameWorld w("Game", def);
        w.Frame();
        const GameLocalization& localization = w.On<GameLocalization>("GuiController");
        // Asks the rule itself which family the language shows, so the labels measured are the
        // ones a player would see.
        const LabelFamily family = LanguageRule::FamilyOf(LanguageRule::TextSetFor({language}));
        for (const Screen& screen : kScreens) {
            for (int row = 0; row < GameLocalization::kLabelCount; ++row) {
                const GameObject* object = (localization.*GameLocalization::ObjectsOf(family)[row]).Get();
                // Fatal because the next lines dereference the object, for its name and in
                // CheckLabel.
                ASSERT_NE(object, nullptr);
                CheckLabel(w->GetUi(), *object, screen,
                           std::string(language) + " " + screen.name + " " + object->Name());
            }
        }
    }
    // Six languages on two screens. One label fewer than kLabelCount is expected each time,
    // because empty ones are not counted; filling or emptying a text changes this number.
    EXPECT_EQ(checked_, 6 * 2 * (GameLocalization::kLabelCount - 1));
    // log_ belongs to this fixture's rasterizer, so this covers what CheckLabel drew and not what
    // the game world logged.
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "no glyph")) << "a text drew a missing-glyph box";
}

TEST_F(TextFit, EveryMenuLabelOfEveryTextSetFitsItsBoxWithRealGlyphs) {
    const char* languages[] = {"en", "es", "fr", "de", "ru", "uk"};
    for (const char* language : languages) {
        EngineDef def;
        def.language = language;
        GameWorld w("MainMenu", def);
        w.Frame();
        w.Click("RateUsBtn");  // the request is chosen when its panel first shows
        const auto& localization = w.On<MainMenuLocalization>("MainMenu");
        std::vector<const GameObject*> labels;
        // Only the family shown for this language is collected; the hidden one still holds the
        // texts of another language.
        if (LanguageRule::FamilyOf(LanguageRule::TextSetFor({language})) == LabelFamily::Latin) {
            for (auto field : MainMenuLocalization::LatinObjects()) labels.push_back((localization.*field).Get());
        } else {
            for (auto field : MainMenuLocalization::CirilicObjects()) labels.push_back((localization.*field).Get());
        }
        // The rate-us request, in its own three languages, wraps inside its box.
        labels.push_back(w.Any("RateUsRequest"));
        for (const Screen& screen : kScreens) {
            for (const GameObject* object : labels) {
                ASSERT_NE(object, nullptr);
                CheckLabel(w->GetUi(), *object, screen, std::string(language) + " " + screen.name + " " + object->Name());
            }
        }
    }
    // Each Latin language has 12 menu labels and the request, 13 in all; each Cyrillic one has 14
    // and the request, 15. Four Latin and two Cyrillic languages make 52 + 30 = 82 labels, and two
    // screens make 164.
    EXPECT_EQ(checked_, 2 * (4 * 13 + 2 * 15));
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "no glyph")) << "a text drew a missing-glyph box";
}

// Every overlay label of the menu and of the game scene, in every language: the texts the scenes write
// themselves (mode and icon captions, panel titles and notes, the tutorial, the win panel, the extra-time
// panel and the seconds a basket adds) as well as the localized ones, hidden panels included.
TEST_F(TextFit, EveryLabelOfBothScenesFitsItsBoxInEveryLanguage) {
    const char* languages[] = {"en", "es", "fr", "de", "ru", "uk"};
    int scenes = 0;
    for (const char* language : languages) {
        for (const char* scene : {"MainMenu", "Game"}) {
            EngineDef def;
            def.language = language;
            GameWorld w(scene, def);
            w.Frame();
            const LanguageTexts::Game& texts = LanguageTexts::For(LanguageRule::TextSetFor({language})).game;
            if (std::string(scene) == "Game") {
                // The extra-time panel and the seconds label are created on demand, so the test
                // makes both before the labels are collected; otherwise the walk below would miss
                // them.
                w.On<ExtraTimeCreator>("ExtraTimeCreator").InstExtraTimePanel();
                w->Instantiate(*MakeExtraSecondsLabelTemplate(texts.plusTime), w.Any("GuiController"));
                w.Frame();
                ASSERT_NE(w.Any("ExtraTimeLbl"), nullptr);
                // Instantiate names the copy after its template with "(Clone)" added, so the
                // lookup needs the suffix.
                ASSERT_NE(w.Any("ExtraSecondsLbl(Clone)"), nullptr);
                // The target caption is a Text3D and not a Label, so the walk below passes it by
                // and it gets its text and glyph checks here.
                const Text3D* target = w.Any("TargetCaption")->GetComponent<Text3D>();
                EXPECT_EQ(target->text, texts.target);
                EXPECT_TRUE(text_.MissingGlyphs(target->text, true).empty()) << target->text;
            }
            std::vector<const GameObject*> labels;
            // Walks the live components instead of a list of names, so a label added to a scene is
            // checked without a change to this test.
            for (const Component* c : w->LiveComponents()) {
                if (dynamic_cast<const Label*>(c) != nullptr) labels.push_back(&c->Object());
            }
            for (const Screen& screen : kScreens) {
                for (const GameObject* object : labels) {
                    CheckLabel(w->GetUi(), *object, screen,
                               std::string(language) + " " + scene + " " + screen.name + " " + object->Name());
                }
            }
            ++scenes;
        }
    }
    EXPECT_EQ(scenes, 12);
    // A lower bound of 960, or more than 40 labels per scene and screen on average. Scenes may
    // gain labels freely, but a walk that misses most of them fails.
    EXPECT_GT(checked_, 12 * 2 * 40) << "the scenes' labels were walked";
    EXPECT_FALSE(log_.Contains(LogLevel::Error, "no glyph")) << "a text drew a missing-glyph box";
}

TEST_F(TextFit, TheFontHasEveryGlyphOfTheTextSetsAndAMissingOneIsReported) {
    for (TextSet set : kAllTextSets) {
        for (const char* text : GameLocalization::TextsOf(set)) {
            // Both weights are checked, since a character present in one need not be present in
            // the other.
            for (bool bold : {true, false}) EXPECT_TRUE(text_.MissingGlyphs(text, bold).empty()) << text;
        }
        const LanguageTexts::Menu& menu = LanguageTexts::For(set).menu;
        const LanguageTexts::Tutor& tutor = LanguageTexts::For(set).tutor;
        const LanguageTexts::Game& game = LanguageTexts::For(set).game;
        // This list is written by hand: a text added to LanguageTexts is checked here only once it
        // is added to the list too.
        for (const char* text :
             {menu.spreeMode, menu.rateUs, menu.leaderboard, menu.privacy, menu.quit, menu.close, menu.recordsTitle,
              menu.standardMode, menu.spreeModeCaption, menu.bestScore, menu.levelsPassed, menu.myResultsTitle,
              menu.allGames, menu.rateUsTitle, menu.rateButton, menu.leaderboardTitle, menu.leaderboardEmpty,
              tutor.hint, tutor.close, game.youWin, game.score, game.playAgain, game.mainMenu, game.extraTime,
              game.extraTimeHint, game.plusTime, game.target, game.boardTime, game.boardLevel, game.boardScore,
              LanguageTexts::For(set).recordsNotice}) {
            for (bool bold : {true, false}) EXPECT_TRUE(text_.MissingGlyphs(text, bold).empty()) << text;
        }
        // Null in a set without a request of its own.
        if (const char* request = LanguageTexts::For(set).rateUsRequest) {
            EXPECT_TRUE(text_.MissingGlyphs(request, false).empty()) << request;
        }
        for (int row = 1; row <= MainMenuLocalization::kRowCount; ++row) {
            const char* text = MainMenuLocalization::TextOf(set, row);
            // Rows that do not belong to this set's family have no text.
            if (text == nullptr) continue;
            for (bool bold : {true, false}) EXPECT_TRUE(text_.MissingGlyphs(text, bold).empty()) << text;
        }
    }
    // The check itself can fail: a character outside the font, and a byte sequence that is not UTF-8.
    EXPECT_EQ(text_.MissingGlyphs("GO \xE4\xB8\xAD!", true), std::u32string(1, U'\u4E2D'));
    // The byte FF never occurs in UTF-8. It is read as the replacement character U+FFFD, which is
    // then reported as missing, so broken text shows up in the same check.
    EXPECT_EQ(text_.MissingGlyphs("A\xFF", false), std::u32string(1, U'\uFFFD'));
    TextImage image;
    EXPECT_TRUE(text_.Rasterize("GO \xE4\xB8\xAD!", 40, true, TextAlign::Center, image)) << "drawn all the same";
    // The bytes E4 B8 AD carry the bits 4, 38 and 2D, which join to 4E2D. The message has to give
    // that code point, not the bytes, along with the whole text.
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "The font has no glyph for U+4E2D in \"GO \xE4\xB8\xAD!\""));
}

TEST_F(TextFit, TextShrinksOnlyWhenItOverflowsAndNeverBelowTheSmallestSize) {
    TextImage image;
    ASSERT_TRUE(text_.Rasterize("ПОЧАТИ З ПОЧАТКУ", 45, true, TextAlign::Center, image));
    const int width = image.image.width;
    // The box is exactly the size of the drawn text, so the limits count as fitting and the size
    // must not drop even by one.
    EXPECT_EQ(text_.FitPixelSize("ПОЧАТИ З ПОЧАТКУ", 45, true, width, image.image.height), 45) << "it fits already";
    const int half = text_.FitPixelSize("ПОЧАТИ З ПОЧАТКУ", 45, true, width / 2, image.image.height);
    EXPECT_LT(half, 45);
    // Half the width needs about half the size, some 22 pixels. The bound of 18 leaves room for
    // the rounding of glyph widths but catches a search that stops far too low.
    EXPECT_GE(half, 18) << "the largest size that fits, not just any smaller one";
    ASSERT_TRUE(text_.Rasterize("ПОЧАТИ З ПОЧАТКУ", half, true, TextAlign::Center, image));
    EXPECT_LE(image.image.width, width / 2);
    // Two lines fit by height as well as width.
    const int twoLines = text_.FitPixelSize("ГРОМОВОЕ\nШТОРМ", 60, true, 2000, 80);
    // The box is 2000 wide and only 80 high, so the height alone forces the smaller size.
    ASSERT_TRUE(text_.Rasterize("ГРОМОВОЕ\nШТОРМ", twoLines, true, TextAlign::Center, image));
    EXPECT_LE(image.image.height, 80);
    // Nothing fits a box of one pixel, and the answer is then the smallest size, not zero.
    EXPECT_EQ(text_.FitPixelSize("WIDE TEXT", 45, true, 1, 1), TextRasterizer::kMinPixelSize);
}

// A wrapped text breaks between its words at full size where each word fits the width, and shrinks, rather
// than break a word inside, where one does not.
TEST_F(TextFit, AWrappedTextBreaksBetweenWordsAndShrinksForAWordTooWide) {
    TextImage word;
    ASSERT_TRUE(text_.Rasterize("РЕЗУЛЬТАТИ", 40, false, TextAlign::Center, word));
    // Just wide enough for the longer word with two pixels to spare, so the two words cannot share
    // a line but neither has to shrink.
    const int width = word.image.width + 2;
    // Four word heights leave the height out of play, so the width decides each result below.
    const int roomy = 4 * word.image.height;
    EXPECT_EQ(text_.FitPixelSize("МОЇ РЕЗУЛЬТАТИ", 40, false, width, roomy, width), 40) << "two lines at full size";
    TextImage image;
    ASSERT_TRUE(text_.Rasterize("МОЇ РЕЗУЛЬТАТИ", 40, false, TextAlign::Center, image, width));
    EXPECT_EQ(image.lineCount, 1) << "line breaks in the text itself";
    // One line would be about as high as the single word; more than one and a half times that
    // height can only be two lines.
    EXPECT_GT(image.image.height, word.image.height * 3 / 2) << "but drawn on two lines";

    // At two thirds of the word's width the long word no longer fits at 40, and breaking between
    // words cannot help.
    const int narrow = word.image.width * 2 / 3;
    const int fitted = text_.FitPixelSize("МОЇ РЕЗУЛЬТАТИ", 40, false, narrow, roomy, narrow);
    EXPECT_LT(fitted, 40);
    // Two thirds of 40 is about 26, and 22 allows for rounding. A smaller result would mean
    // shrinking further than the word needs.
    EXPECT_GE(fitted, 22) << "the size at which the long word fits, not smaller";
    ASSERT_TRUE(text_.Rasterize("МОЇ РЕЗУЛЬТАТИ", fitted, false, TextAlign::Center, image, narrow));
    // The word is measured again at the fitted size, because its first image was drawn at 40 and
    // would make the comparisons below meaningless.
    ASSERT_TRUE(text_.Rasterize("РЕЗУЛЬТАТИ", fitted, false, TextAlign::Center, word));
    EXPECT_LE(word.image.width, narrow) << "the long word is whole on its line";
    EXPECT_LT(image.image.height, 3 * word.image.height) << "two lines, no third from a broken word";
}

}  // namespace
}  // namespace dunk::test
