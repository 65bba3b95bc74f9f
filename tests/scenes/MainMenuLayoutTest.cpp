// The captions of the main menu's round buttons, laid out on every screen shape in a short and a long
// language and fitted with the real font as the renderer fits them: each stays on screen, under its own
// button, clear of its neighbours, and drawn at a size a player reads on a phone; in landscape, where the
// overlay follows the screen's height, they grow instead of coming out half that size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Ui.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// A canvas rectangle: low and high corners in canvas units.
struct Box {
    Vec2 low, high;
};

class MenuCaptions : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        log_.SetEcho(false);
        ASSERT_TRUE(text_.HasFonts()) << "the game's font is not installed";
    }
    static Box BoxOf(const Ui& ui, const GameObject& object) {
        Vec2 centre, size;
        EXPECT_TRUE(ui.CanvasRect(object, centre, size)) << object.Name();
        return {centre - size * 0.5f, centre + size * 0.5f};
    }
    // The shown one of a button's caption labels (a localized pair or a single label).
    static const GameObject* Caption(const GameWorld& w, const std::string& button) {
        for (const char* suffix : {"Caption", "CaptionLatin", "CaptionCirilic"}) {
            if (w.Shown(button + suffix)) return w.Any(button + suffix);
        }
        return nullptr;
    }

    Log log_;
    TextRasterizer text_{log_};
};

TEST_P(MenuCaptions, AreReadableUnderTheirButtonsAndClearOfEachOther) {
    const Shape& shape = GetParam();
    for (const char* language : {"en", "uk"}) {
        SCOPED_TRACE(language);
        EngineDef def;
        def.language = language;
        GameWorld w("MainMenu", def);
        w->SetScreenSize(shape.width, shape.height);
        w.Frame();
        const Ui& ui = w->GetUi();
        const float scale = ui.CanvasScale();
        const Vec2 half = w->ScreenSize() / scale * 0.5f;  // the visible canvas, from its centre
        const float shortSide = static_cast<float>(std::min(shape.width, shape.height));

        float rightOfPrevious = -1e9f;
        for (const char* name : {"RecordsBtn", "MyResultsBtn", "MoreGamesBtn", "RateUsBtn", "PrivacyPolicyBtn",
                                 "LeaderBoardBtn", "QuitBtn"}) {
            SCOPED_TRACE(name);
            const GameObject* caption = Caption(w, name);
            ASSERT_NE(caption, nullptr);
            const Label& label = *caption->GetComponent<Label>();
            const Box button = BoxOf(ui, *w.Any(name));
            const Box box = BoxOf(ui, *caption);
            EXPECT_TRUE(box.low.x >= -half.x && box.high.x <= half.x && box.low.y >= -half.y && box.high.y <= half.y)
                << "the caption's box is on screen";
            EXPECT_LT(box.high.y, button.low.y) << "the caption is under its button";
            EXPECT_GT(box.high.y, button.low.y - 0.3f * (button.high.y - button.low.y)) << "and close to it";
            EXPECT_NEAR((box.low.x + box.high.x) * 0.5f, (button.low.x + button.high.x) * 0.5f, 0.5f);
            if (std::string(name) != "LeaderBoardBtn" && std::string(name) != "QuitBtn") {
                EXPECT_GT(box.low.x, rightOfPrevious) << "clear of the caption on its left";
                rightOfPrevious = box.high.x;
            }

            // The size the renderer draws the text at: its font size, shrunk until the text fits the box.
            const float objectScale = (box.high.y - box.low.y) / label.height;
            const int pixelSize = static_cast<int>(std::lround(label.fontSize * objectScale * scale));
            const int width = static_cast<int>((box.high.x - box.low.x) * scale);
            const int fitted = text_.FitPixelSize(label.text, pixelSize, label.bold, width,
                                                  static_cast<int>((box.high.y - box.low.y) * scale),
                                                  label.wrap ? width : 0);
            // 2.2 % of the short side: 24 px on a phone's 1080; the overlay's own 19 units on a 9:16 screen
            // give 2.6 %, the height-bound canvas of a 16:9 landscape one would give 1.5 %.
            EXPECT_GE(static_cast<float>(fitted), 0.022f * shortSide)
                << '"' << label.text << "\" drawn " << fitted << " px high";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuCaptions,
                         ::testing::Values(Shape{"Portrait9x16", 540, 960}, Shape{"Portrait9x16Full", 1080, 1920},
                                           Shape{"Portrait20x9", 1080, 2400}, Shape{"Portrait3x4", 960, 1280},
                                           Shape{"Landscape16x9", 1280, 720}, Shape{"Landscape4x3", 1280, 960},
                                           Shape{"Landscape20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dunk::test
