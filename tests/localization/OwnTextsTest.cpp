// The texts the scenes write themselves, outside the localized label pairs, follow the language rule too:
// one case per language, a text of each component read from the built scenes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hoop/ExtraTimeCreator.h"
#include "platform/scene/Text3D.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

struct OwnTextsCase {
    const char* language;  // --lang
    // Menu: the second mode's button, the records panel's title, the leaderboard's close button.
    const char* spreeMode;
    const char* recordsTitle;
    const char* close;
    // Game scene: the tutorial's close caption, the win panel's title, the board's target and level
    // captions, the extra-time panel's title.
    const char* gotIt;
    const char* youWin;
    const char* target;
    const char* level;
    const char* extraTime;
};

void PrintTo(const OwnTextsCase& c, std::ostream* os) { *os << c.language; }

std::string TextOf(const GameWorld& w, const char* name) {
    const GameObject* object = w.Any(name);
    if (object == nullptr) return std::string("<no ") + name + ">";
    if (const Label* label = object->GetComponent<Label>()) return label->text;
    if (const Text3D* text = object->GetComponent<Text3D>()) return text->text;
    return std::string("<no text on ") + name + ">";
}

class OwnTexts : public ::testing::TestWithParam<OwnTextsCase> {};

TEST_P(OwnTexts, FollowTheLanguageOfTheSceneLoad) {
    const OwnTextsCase& c = GetParam();
    EngineDef def;
    def.language = c.language;
    {
        GameWorld w("MainMenu", def);
        w.Frame();
        EXPECT_EQ(TextOf(w, "StartSpreeModeBtnCaption"), c.spreeMode);
        EXPECT_EQ(TextOf(w, "RecordsPanelTitle"), c.recordsTitle);
        EXPECT_EQ(TextOf(w, "LeaderboardCloseBtnCaption"), c.close);
    }
    GameWorld w("Game", def);
    w.Frame();
    EXPECT_EQ(TextOf(w, "TutorCloseCaption"), c.gotIt);
    EXPECT_EQ(TextOf(w, "YouWinText"), c.youWin);
    EXPECT_EQ(TextOf(w, "TargetCaption"), c.target);
    EXPECT_EQ(TextOf(w, "LevelCaption"), c.level);
    w.On<ExtraTimeCreator>("ExtraTimeCreator").InstExtraTimePanel();
    w.Frame();
    EXPECT_EQ(TextOf(w, "ExtraTimeLbl"), c.extraTime);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OwnTexts,
    ::testing::Values(
        OwnTextsCase{"en", "SPREE MODE", "RECORDS", "CLOSE", "GOT IT", "YOU WIN!", "TARGET", "LEVEL", "EXTRA TIME!"},
        OwnTextsCase{"es", "MODO RACHA", "RÉCORDS", "CERRAR", "ENTENDIDO", "¡HAS GANADO!", "META", "NIVEL", "¡TIEMPO EXTRA!"},
        OwnTextsCase{"fr", "MODE SÉRIE", "RECORDS", "FERMER", "COMPRIS", "VICTOIRE !", "CIBLE", "NIVEAU", "TEMPS BONUS !"},
        OwnTextsCase{"de", "SERIENMODUS", "REKORDE", "SCHLIESSEN", "ALLES KLAR", "GEWONNEN!", "ZIEL", "LEVEL", "EXTRAZEIT!"},
        OwnTextsCase{"ru", "РЕЖИМ СЕРИИ", "РЕКОРДЫ", "ЗАКРЫТЬ", "ПОНЯТНО", "ПОБЕДА!", "ЦЕЛЬ", "УРОВЕНЬ", "ДОП. ВРЕМЯ!"},
        OwnTextsCase{"uk", "РЕЖИМ СЕРІЇ", "РЕКОРДИ", "ЗАКРИТИ", "ЗРОЗУМІЛО", "ПЕРЕМОГА!", "ЦІЛЬ", "РІВЕНЬ", "ДОДАТКОВИЙ ЧАС!"},
        OwnTextsCase{"be", "РЕЖИМ СЕРИИ", "РЕКОРДЫ", "ЗАКРЫТЬ", "ПОНЯТНО", "ПОБЕДА!", "ЦЕЛЬ", "УРОВЕНЬ", "ДОП. ВРЕМЯ!"},
        OwnTextsCase{"it", "SPREE MODE", "RECORDS", "CLOSE", "GOT IT", "YOU WIN!", "TARGET", "LEVEL", "EXTRA TIME!"}),
    [](const ::testing::TestParamInfo<OwnTextsCase>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace dunk::test
