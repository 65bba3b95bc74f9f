/*
 * Checks which texts a game scene shows for the system language, and that only one of the two
 * label families, Latin or Cirilic, is on screen. The expected texts stand in arrays of fourteen,
 * while the scene has one more row of labels, the headline, which the localization leaves empty;
 * TextIndex bridges the two. One parameterised test loads whole scenes for every language, and the
 * others compare the component's tables, reload a scene, follow the countdown to the result panel,
 * read the summary and leave labels out. The language goes into EngineDef before the world is
 * built, because the choice is made once per scene load.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

#include "localization/GameLocalization.h"
#include "match/TimeCounter.h"
#include <nlohmann/json.hpp>

#include "platform/Os.h"
#include "platform/Settings.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"
#include "scenes/SceneCatalog.h"

namespace dunk::test {
namespace {

using Row = std::array<const char*, GameLocalization::kTextCount>;

// The fourteen texts of each text set as the players read them (rows 1–6 and 8–15).
constexpr Row kEn{"PAUSED", "CONTINUE", "RESTART", "MAIN MENU", "GO!", "READY", "YOUR SCORE:", "BEST SCORE:",
                  "TOTAL SHOTS:", "BASKETS:", "RATIO:", "MAIN MENU", "NEXT LEVEL", "PLAY AGAIN"};
// Texts are compared byte for byte, so the mix of upper and lower case counts. Texts 3 and 11
// differ only in case and cannot share one entry.
constexpr Row kEs{"PAUSA", "CONTINUAR", "REANUDAR", "menu PRINCIPAL", "ir!", "preparado", "SUS RESULTADOS:",
                  "MEJOR RESULTADO:", "SHOOTS TOTALES:", "CESTAS:", "PROPORCION:", "MENU PRINCIPAL",
                  "SIGUIENTE NIVEL", "JUGAR DE NUEVO"};
constexpr Row kFr{"PAUSE", "CONTINUER", "REDEMARRAGE", "MENU PRINCIPAL", "ALLER!", "PRET", "VOTRE SCORE:",
                  "MEILLEURE SCORE:", "TOTAL DE LANCERS:", "PANIERS:", "RATIO:", "MENU PRINCIPAL", "SUIVANT NIVEAU",
                  "REJOUER"};
constexpr Row kDe{"PAUSE", "VORGEHEN", "NEUSTART", "Hauptmenu", "gehen!", "bereit", "Ihre Gaste:", "beste Ergebnis:",
                  "GESAMT SCHUSSE:", "Baskets:", "RATIO:", "Hauptmenu", "nachste Stufe", "wieder spielen"};
// Also expected for "be". The scene itself gives the Cirilic labels these texts, as it gives kEn
// to the Latin ones, and the check of the hidden family relies on that.
constexpr Row kRu{"ПАУЗА", "ПРОДОЛЖИТЬ", "НАЧАТЬ ЗАНОВО", "ГЛАВНОЕ МЕНЮ", "СТАРТ!", "ВНИМАНИЕ", "РЕЗУЛЬТАТ УРОВНЯ:",
                  "ЛУЧШИЙ РЕЗУЛЬТАТ:", "БРОСКОВ В УРОВНЕ:", "ПОПАДАНИЙ В УРОВНЕ:", "ТОЧНОСТЬ:", "ГЛАВНОЕ МЕНЮ",
                  "ДАЛЕЕ", "ПОВТОРИТЬ"};
// "ПАУЗА" and "СТАРТ!" are the same in kRu, so those two alone cannot tell the two sets apart.
constexpr Row kUk{"ПАУЗА", "ПРОДОВЖИТИ", "ПОЧАТИ З ПОЧАТКУ", "ГОЛОВНЕ МЕНЮ", "СТАРТ!", "УВАГА", "РЕЗУЛЬТАТ РІВНЯ:",
                  "КРАЩИЙ РЕЗУЛЬТАТ:", "КИДКІВ У РІВНІ:", "ВЛУЧЕНЬ У РІВНІ:", "ВЛУЧНІСТЬ:", "ГОЛОВНЕ МЕНЮ", "ДАЛІ",
                  "ГРАТИ ЩЕ"};

constexpr int kGo = GameLocalization::kGoRow;
constexpr int kHeadline = GameLocalization::kHeadlineRow;

// Rows before the headline keep their number and later ones move down by one: with the headline at
// index 6, row 7 reads text 6 and row 14 reads text 13. Do not pass the headline itself, which
// would yield the text of the row before it.
int TextIndex(int row) { return row < kHeadline ? row : row - 1; }

struct LanguageCase {
    const char* language;  // --lang
    const Row* texts;
    LabelFamily family;
};

// GoogleTest finds this function by argument-dependent lookup and prints the language in failure
// messages in place of the struct's raw bytes. It has to stay in the namespace of LanguageCase.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class GameTextSets : public ::testing::TestWithParam<std::tuple<const char*, LanguageCase>> {};

TEST_P(GameTextSets, ShowOneFamilyWithTheTextsOfTheLanguage) {
    const auto& [scene, c] = GetParam();
    EngineDef def;
    def.language = c.language;
    GameWorld w(scene, def);
    // The selection is made by the first frame, so the labels are read only after it.
    w.Frame();
    const GameLocalization& localization = w.On<GameLocalization>("GuiController");
    const LabelFamily other = c.family == LabelFamily::Latin ? LabelFamily::Cirilic : LabelFamily::Latin;
    const Row& sceneTexts = other == LabelFamily::Latin ? kEn : kRu;  // what the scene gives the labels
    for (int row = 0; row < GameLocalization::kLabelCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        // ObjectsOf lists pointers to members, one per row. Applying one to the component yields
        // the handle of that row's label object, and Get resolves it.
        const GameObject* shown = (localization.*GameLocalization::ObjectsOf(c.family)[row]).Get();
        const GameObject* hidden = (localization.*GameLocalization::ObjectsOf(other)[row]).Get();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(hidden, nullptr);
        // The GO label is inactive even in the chosen family, since the countdown brings it up
        // later.
        EXPECT_EQ(shown->ActiveSelf(), row != kGo) << shown->Name();
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
        // The headline has no entry in the text arrays, so the loop has to leave before TextIndex
        // is used.
        if (row == kHeadline) {
            EXPECT_EQ(shown->GetComponent<Label>()->text, "") << "the headline is never written";
            continue;
        }
        EXPECT_EQ(shown->GetComponent<Label>()->text, (*c.texts)[TextIndex(row)]);
        EXPECT_EQ(hidden->GetComponent<Label>()->text, sceneTexts[TextIndex(row)]) << "the other family is untouched";
    }
}

// Two scenes times nine languages make 18 tests. "be" shares the Russian texts, while "it" and
// "pt_BR" have no set of their own and expect English.
INSTANTIATE_TEST_SUITE_P(
    SixTextSets, GameTextSets,
    ::testing::Combine(::testing::Values("Game", "SpreeModGame"),
                       ::testing::Values(LanguageCase{"en", &kEn, LabelFamily::Latin},
                                         LanguageCase{"es", &kEs, LabelFamily::Latin},
                                         LanguageCase{"fr", &kFr, LabelFamily::Latin},
                                         LanguageCase{"de", &kDe, LabelFamily::Latin},
                                         LanguageCase{"ru", &kRu, LabelFamily::Cirilic},
                                         LanguageCase{"uk", &kUk, LabelFamily::Cirilic},
                                         LanguageCase{"be", &kRu, LabelFamily::Cirilic},
                                         LanguageCase{"it", &kEn, LabelFamily::Latin},
                                         LanguageCase{"pt_BR", &kEn, LabelFamily::Latin})),
    [](const auto& info) {
        std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).language;
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. The cast matters because isalnum is undefined for negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Needs no world: the tables are read straight from the class, so a wrong cell is reported by set
// and text number.
TEST(GameLocalization, TheTablesOfTheComponentAreTheTextSetsCellForCell) {
    const std::pair<TextSet, const Row*> sets[] = {{TextSet::EN, &kEn}, {TextSet::ES, &kEs}, {TextSet::FR, &kFr},
                                                   {TextSet::DE, &kDe}, {TextSet::RU, &kRu}, {TextSet::UK, &kUk}};
    for (const auto& [set, texts] : sets) {
        const auto& table = GameLocalization::TextsOf(set);
        for (int i = 0; i < GameLocalization::kTextCount; ++i) {
            EXPECT_STREQ(table[i], (*texts)[i]) << LanguageRule::NameOf(set) << " text " << i;
            // A Latin letter among Cyrillic ones (a Latin "I" in "РІВНЯ") looks right and is wrong.
            bool latin = false, cyrillic = false;
            // Walks the UTF-8 bytes. "СТАРТ!" sets only `cyrillic`, because its "!" is ASCII but
            // not a letter; "GO!" sets only `latin`.
            for (const char* p = table[i]; *p != '\0'; ++p) {
                const auto ch = static_cast<unsigned char>(*p);
                latin = latin || (ch < 0x80 && std::isalpha(ch));
                cyrillic = cyrillic || ch == 0xD0 || ch == 0xD1;  // lead bytes of U+0400–U+047F
            }
            // Both flags are compared, so a text must contain letters of its own alphabet and none
            // of the other.
            const bool cyrillicSet = LanguageRule::FamilyOf(set) == LabelFamily::Cirilic;
            EXPECT_EQ(latin, !cyrillicSet) << table[i];
            EXPECT_EQ(cyrillic, cyrillicSet) << table[i];
        }
    }
    // The cases players tell apart.
    EXPECT_STREQ(GameLocalization::TextsOf(TextSet::ES)[3], "menu PRINCIPAL");   // pause panel
    EXPECT_STREQ(GameLocalization::TextsOf(TextSet::ES)[11], "MENU PRINCIPAL");  // result panel
    for (TextSet set : {TextSet::EN, TextSet::FR, TextSet::DE}) EXPECT_STREQ(GameLocalization::TextsOf(set)[10], "RATIO:");
    for (TextSet set : {TextSet::RU, TextSet::UK}) {
        EXPECT_STREQ(GameLocalization::TextsOf(set)[0], "ПАУЗА");
        EXPECT_STREQ(GameLocalization::TextsOf(set)[4], "СТАРТ!");
    }
}

TEST(GameLocalization, SelectionRunsAfreshAtEverySceneLoad) {
    EngineDef def;
    def.language = "uk";
    GameWorld w("Game", def);
    w.Frame();
    EXPECT_EQ(w.On<Label>("PauseTitleCirilic").text, "ПАУЗА");
    EXPECT_TRUE(w.Any("PauseTitleCirilic")->ActiveSelf());
    // Going from "uk" to "fr" changes the family as well as the texts, so the reload has to switch
    // labels on and off besides rewriting them.
    w->GetOs().SetLanguage("fr");
    EXPECT_EQ(w.On<Label>("PauseTitleCirilic").text, "ПАУЗА") << "nothing changes while the scene lives";
    w->LoadSceneNow("Game");
    w.Frame();
    EXPECT_EQ(w.On<Label>("PauseTitleLatin").text, "PAUSE");
    EXPECT_TRUE(w.Any("PauseTitleLatin")->ActiveSelf());
    EXPECT_FALSE(w.Any("PauseTitleCirilic")->ActiveSelf());
    EXPECT_TRUE(w.Logged(LogLevel::Info, "Game texts: FR"));
}

// The countdown shows the family's READY and GO, and the judgement's headline, written later, wins.
TEST(GameLocalization, TheCountdownAndTheResultPanelUseTheChosenFamily) {
    EngineDef def;
    def.language = "ru";
    GameWorld w("Game", def);
    // Set before the first frame, so that the countdown leads to the level clock without the
    // tutorial in between.
    w->GetSettings().SetInt("TutorAvailability", 0);
    // READY and GO are visible for only part of the countdown. The predicate therefore latches
    // each sighting as it is polled, since a look at the end could miss them.
    bool readySeen = false, goSeen = false, latinSeen = false;
    ASSERT_TRUE(w.RunUntil([&] {
        readySeen = readySeen || w.Shown("ReadyTextCirilic");
        goSeen = goSeen || w.Shown("GoTextCirilic");
        latinSeen = latinSeen || w.Shown("ReadyTextLatin") || w.Shown("GoTextLatin");
        return w.On<TimeCounter>().startLvlTimeCount;
    }, 20.0));
    EXPECT_TRUE(readySeen);
    EXPECT_TRUE(goSeen);
    EXPECT_FALSE(latinSeen);
    EXPECT_EQ(w.On<Label>("GoTextCirilic").text, "СТАРТ!");
    EXPECT_EQ(w.On<Label>("ReadyTextCirilic").text, "ВНИМАНИЕ");

    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("NextLvlPanel"); }, 80.0)) << "an idle level ends in game over";
    EXPECT_TRUE(w.Shown("NextLvlTextCirilic"));
    // The headline does not come from the text sets: it is English even here, but written to the
    // label of the chosen family, and the Latin one stays empty.
    EXPECT_EQ(w.On<Label>("NextLvlTextCirilic").text, "GAME OVER");
    EXPECT_EQ(w.On<Label>("NextLvlTextLatin").text, "");
    EXPECT_TRUE(w.Shown("YouScoreCaptionCirilic"));
    EXPECT_EQ(w.On<Label>("YouScoreCaptionCirilic").text, "РЕЗУЛЬТАТ УРОВНЯ:");
    EXPECT_TRUE(w.Shown("PlayAgainBtnCaptionCirilic"));
    EXPECT_FALSE(w.Shown("PlayAgainBtnCaptionLatin"));
}

// A headless run tells the family shown from the summary's texts.
TEST(GameLocalization, TheSummaryTextsShowTheLocalizedLabels) {
    EngineDef def;
    def.language = "uk";
    GameWorld w("Game", def);
    w->GetSettings().SetInt("TutorAvailability", 0);
    // At 4.5 s the countdown is showing READY, which the summary must then contain.
    w.RunUntilGameTime(4.5);
    nlohmann::json summary;
    SceneCatalog::WriteSummary(*w, summary);
    EXPECT_EQ(summary["texts"].value("ReadyTextCirilic", ""), "УВАГА") << summary["texts"].dump();
    // The summary lists labels that are shown, so a missing key means that the other family is
    // hidden.
    EXPECT_FALSE(summary["texts"].contains("ReadyTextLatin"));
    w.Click("PauseBtn");
    // Emptied so that texts from the first summary cannot satisfy the checks on the second.
    summary = {};
    SceneCatalog::WriteSummary(*w, summary);
    EXPECT_EQ(summary["texts"].value("PauseTitleCirilic", ""), "ПАУЗА") << summary["texts"].dump();
    EXPECT_EQ(summary["texts"].value("RestartBtnCaptionCirilic", ""), "ПОЧАТИ З ПОЧАТКУ");
    EXPECT_FALSE(summary["texts"].contains("PauseTitleLatin"));
}

// Three states of a label object are covered: the first has a Label and is filled, the second
// exists without one, and the third was never set. The errors name the text or the row, counted
// from 1.
TEST(GameLocalization, AnIncompleteSceneIsLoggedAndTheRestIsFilled) {
    TestWorld w;
    GameObject& holder = w->CreateObject("Texts");
    GameLocalization& texts = holder.AddComponent<GameLocalization>();
    GameObject& title = w->CreateObject("Title");
    title.AddComponent<Label>();
    texts.pausedLblLatin = title;
    GameObject& bare = w->CreateObject("Bare");
    texts.continueLblLatin = bare;
    // The handles are assigned before this frame because the component fills the labels in it.
    w.Frame();
    EXPECT_EQ(title.GetComponent<Label>()->text, "PAUSED");
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "GameLocalization: no label for \"CONTINUE\""));
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "GameLocalization: label object 3 is not set"));
}

}  // namespace
}  // namespace dunk::test
