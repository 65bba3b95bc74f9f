/*
 * Checks the main menu's texts against tables written out here, both in the live scene and in the
 * component's own table. Each table has one cell per row, and a null cell marks a row that the
 * Latin or the Cyrillic family of labels does not have. The parameterized test loads the menu once
 * per language and expects one family active with the right texts and the other hidden and
 * unchanged. The remaining tests compare the tables directly, reload the scene after a language
 * change, and run the component with most of its references unset.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

#include "localization/MainMenuLocalization.h"
#include "platform/Os.h"
#include "platform/ui/Label.h"
#include "scenes/GameWorld.h"

namespace dunk::test {
namespace {

using MenuRow = std::array<const char*, MainMenuLocalization::kRowCount>;  // rows 1–16, nullptr: not in the family

// The menu's texts as the players read them.
constexpr MenuRow kMenuEn{"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "PLAY", "RESULTS", "MORE",
                  "MY RESULTS", "TOTAL SHOOTS:", "TOTAL BASKETS:", "RATIO:", "MORE GAMES", "PEBBLE POP 2",
                  "ROOFTOP RANGER"};
// Cells are compared exactly, accents, case and punctuation included, so a change to a menu text
// has to be made here as well.
constexpr MenuRow kMenuEs{"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "JUGAR", "RESULTADOS", "MAS",
                  "MIS RESULTADOS", "SHOOTS TOTALES:", "CESTAS TOTALES:", "PROPORCION:", "MAS JUEGOS", "PEBBLE POP 2",
                  "ROOFTOP RANGER"};
constexpr MenuRow kMenuFr{"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "JOUER", "RESULTATS", "PLUS",
                  "MES RESULTATS", "TOTAL POUSSES:", "TOTAL PANIERS:", "RATIO:", "PLUS DE JEUX", "PEBBLE POP 2",
                  "ROOFTOP RANGER"};
constexpr MenuRow kMenuDe{"DUNK STORM", "DUNK STORM", nullptr, nullptr, nullptr, nullptr, "SPIELEN", "ERGEBNISSE", "MEHR",
                  "MEINE ERGEBNISSE", "GESAMT SCHUSSE:", "GESAMT Baskets:", "RATIO:", "MEHR SPIELE", "PEBBLE POP 2",
                  "ROOFTOP RANGER"};
// The Cyrillic title is split into two words over rows 3 to 6, each word twice, where the Latin
// sets use rows 1 and 2 for the whole title. From row 7 on both families have every row.
constexpr MenuRow kMenuRu{nullptr, nullptr, "ГРОМОВОЕ", "ГРОМОВОЕ", "ШТОРМ", "ШТОРМ", "ИГРАТЬ", "РЕЗУЛЬТАТЫ", "ЕЩЕ ИГРЫ",
                  "МОИ РЕЗУЛЬТАТЫ", "ВСЕГО БРОСКОВ:", "ВСЕГО ПОПАДАНИЙ:", "ТОЧНОСТЬ:", "ВЫБЕРИТЕ ИГРУ", "ГАЛЬКА 2",
                  "КРОВЕЛЬЩИК"};
constexpr MenuRow kMenuUk{nullptr, nullptr, "ГРОМОВЕ", "ГРОМОВЕ", "БУРЯ", "БУРЯ", "ГРАТИ", "РЕЗУЛЬТАТИ", "ЩЕ ІГРИ",
                  "МОЇ РЕЗУЛЬТАТИ", "ВСЬОГО КИДКІВ:", "ВСЬОГО ПОПАДАНЬ:", "ВЛУЧНІСТЬ:", "ВИБЕРІТЬ ГРУ", "ГАЛЬКА 2",
                  "ПОКРІВЕЛЬНИК"};

// A language given as the override and what the menu must show for it. The request has its own
// field because it cannot be derived from the texts: "be" shares kMenuRu with "ru" but expects the
// English request.
struct MenuCase {
    const char* language;  // --lang
    const MenuRow* texts;
    LabelFamily family;
    const char* requestStart;  // how the rate-us request begins
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.language; }

// The object of each row of a family, by row (0 where the family has none).
struct Family {
    // One slot more than there are rows, so a row number is the index and slot 0 stays null. The
    // text tables start at 0 instead, hence the row - 1 where they are read.
    std::array<const GameObject*, MainMenuLocalization::kRowCount + 1> objects{};
    int count = 0;
};

// Rows and objects are parallel lists: entry i of the one gives the row of entry i of the other.
// The objects are pointers to members, so they are applied to this component before Get() yields
// the object.
Family FamilyOf(const MainMenuLocalization& texts, LabelFamily family) {
    Family f;
    if (family == LabelFamily::Latin) {
        for (int i = 0; i < MainMenuLocalization::kLatinCount; ++i)
            f.objects[MainMenuLocalization::LatinRows()[i]] = (texts.*MainMenuLocalization::LatinObjects()[i]).Get();
        f.count = MainMenuLocalization::kLatinCount;
    } else {
        for (int i = 0; i < MainMenuLocalization::kCirilicCount; ++i)
            f.objects[MainMenuLocalization::CirilicRows()[i]] = (texts.*MainMenuLocalization::CirilicObjects()[i]).Get();
        f.count = MainMenuLocalization::kCirilicCount;
    }
    return f;
}

class MenuTextsInEachSet : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuTextsInEachSet, ShowOneFamilyWithTheTextsOfTheLanguage) {
    const MenuCase& c = GetParam();
    EngineDef def;
    // The override keeps the system's locale out of the result.
    def.language = c.language;
    GameWorld w("MainMenu", def);
    w.Frame();
    const auto& texts = w.On<MainMenuLocalization>("MainMenu");
    const LabelFamily otherFamily = c.family == LabelFamily::Latin ? LabelFamily::Cirilic : LabelFamily::Latin;
    // Hidden labels must still hold the texts the scene was built with: English for the Latin
    // family, Russian for the Cyrillic one. With "uk" the hidden Latin play label still reads
    // "PLAY"; with "de" the hidden Cyrillic one reads "ИГРАТЬ".
    const MenuRow& sceneTexts = otherFamily == LabelFamily::Latin ? kMenuEn : kMenuRu;
    const Family shown = FamilyOf(texts, c.family);
    const Family other = FamilyOf(texts, otherFamily);
    // Of the 16 rows the Latin family lacks 3 to 6, which leaves 12, and the Cyrillic family lacks
    // 1 and 2, which leaves 14.
    EXPECT_EQ(shown.count, c.family == LabelFamily::Latin ? 12 : 14);
    for (int row = 1; row <= MainMenuLocalization::kRowCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const char* expected = (*c.texts)[row - 1];
        // Object and text must be present or absent together. A mismatch ends the test here,
        // before the lines below could follow a null pointer.
        ASSERT_EQ(shown.objects[row] != nullptr, expected != nullptr);
        if (expected != nullptr) {
            EXPECT_TRUE(shown.objects[row]->ActiveSelf()) << shown.objects[row]->Name();
            EXPECT_EQ(shown.objects[row]->GetComponent<Label>()->text, expected);
        }
        // Null for the title rows, which belong to one family only; rows 7 to 16 have an object in
        // both families.
        if (const GameObject* hidden = other.objects[row]) {
            EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
            EXPECT_EQ(hidden->GetComponent<Label>()->text, sceneTexts[row - 1]) << "the other family is untouched";
        }
    }
    // The rate-us request follows its own mapping of the same rule.
    w.Click("RateUsBtn");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with requestStart. The click comes first because the request is chosen when its
    // panel first shows.
    EXPECT_EQ(w.On<Label>("RateUsRequest").text.rfind(c.requestStart, 0), 0u) << w.On<Label>("RateUsRequest").text;
}

// Eight languages cover the six sets: "be" borrows the Russian texts and "it" falls back to
// English. The language code doubles as the test's name suffix, so each may appear once.
INSTANTIATE_TEST_SUITE_P(SixTextSets, MenuTextsInEachSet,
                         ::testing::Values(MenuCase{"en", &kMenuEn, LabelFamily::Latin, "Dear friend!"},
                                           MenuCase{"es", &kMenuEs, LabelFamily::Latin, "Dear friend!"},
                                           MenuCase{"fr", &kMenuFr, LabelFamily::Latin, "Dear friend!"},
                                           MenuCase{"de", &kMenuDe, LabelFamily::Latin, "Dear friend!"},
                                           MenuCase{"ru", &kMenuRu, LabelFamily::Cirilic, "Дорогой друг!"},
                                           MenuCase{"uk", &kMenuUk, LabelFamily::Cirilic, "Любий друже!"},
                                           MenuCase{"be", &kMenuRu, LabelFamily::Cirilic, "Dear friend!"},
                                           MenuCase{"it", &kMenuEn, LabelFamily::Latin, "Dear friend!"}),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(MainMenuLocalization, TheTablesAreTheTextSetsCellForCell) {
    const std::pair<TextSet, const MenuRow*> sets[] = {{TextSet::EN, &kMenuEn}, {TextSet::ES, &kMenuEs}, {TextSet::FR, &kMenuFr},
                                                   {TextSet::DE, &kMenuDe}, {TextSet::RU, &kMenuRu}, {TextSet::UK, &kMenuUk}};
    for (const auto& [set, texts] : sets) {
        const bool cyrillicSet = LanguageRule::FamilyOf(set) == LabelFamily::Cirilic;
        for (int row = 1; row <= MainMenuLocalization::kRowCount; ++row) {
            const char* cell = MainMenuLocalization::TextOf(set, row);
            const char* expected = (*texts)[row - 1];
            // Stops on a mismatch because the string checks below need both cells to be non-null.
            ASSERT_EQ(cell == nullptr, expected == nullptr) << LanguageRule::NameOf(set) << " row " << row;
            if (cell == nullptr) continue;
            EXPECT_STREQ(cell, expected) << LanguageRule::NameOf(set) << " row " << row;
            bool latin = false;
            // The cast matters: isalpha is undefined for negative values, which the bytes of
            // Cyrillic UTF-8 letters are where char is signed. In the default C locale those bytes
            // are not letters, so "ГАЛЬКА 2" leaves the flag false, while a single Latin "A" in it
            // would set it.
            for (const char* p = cell; *p != '\0'; ++p) latin = latin || std::isalpha(static_cast<unsigned char>(*p));
            // "PEBBLE POP 2" and the like are Latin; a Latin letter in a Cyrillic word is a typo.
            EXPECT_EQ(latin, !cyrillicSet) << cell;
        }
    }
    for (TextSet set : {TextSet::EN, TextSet::ES, TextSet::FR, TextSet::DE}) {
        EXPECT_STREQ(MainMenuLocalization::TextOf(set, 1), "DUNK STORM");
        EXPECT_STREQ(MainMenuLocalization::TextOf(set, 15), "PEBBLE POP 2");
        EXPECT_STREQ(MainMenuLocalization::TextOf(set, 16), "ROOFTOP RANGER");
    }
    EXPECT_STREQ(MainMenuLocalization::TextOf(TextSet::RU, 15), MainMenuLocalization::TextOf(TextSet::UK, 15));
    EXPECT_STREQ(MainMenuLocalization::TextOf(TextSet::RU, 9), "ЕЩЕ ИГРЫ");
    EXPECT_STREQ(MainMenuLocalization::TextOf(TextSet::RU, 14), "ВЫБЕРИТЕ ИГРУ");
    EXPECT_STREQ(MainMenuLocalization::TextOf(TextSet::UK, 9), "ЩЕ ІГРИ");
    EXPECT_STREQ(MainMenuLocalization::TextOf(TextSet::UK, 14), "ВИБЕРІТЬ ГРУ");
    // Rows count from 1 to 16; a number just outside either end gives null instead of a
    // neighbouring cell.
    EXPECT_EQ(MainMenuLocalization::TextOf(TextSet::EN, 0), nullptr);
    EXPECT_EQ(MainMenuLocalization::TextOf(TextSet::EN, 17), nullptr);
}

// Starts with a language that shows the Cyrillic family and reloads with one that shows the Latin
// family, so a choice kept from the first load would fail both the visibility and the text checks.
TEST(MainMenuLocalization, TheMenuChoosesAfreshAtEveryLoad) {
    EngineDef def;
    def.language = "be";
    GameWorld w("MainMenu", def);
    w.Frame();
    EXPECT_TRUE(w.Shown("MenuTitle_1_topCirilic"));
    EXPECT_TRUE(w.Shown("MenuTitle_2_topCirilic"));
    EXPECT_FALSE(w.Shown("MenuTitle_topLatin"));
    // The override is changed on the running engine; the new scene load then picks it up, and the
    // frame after it lets the new menu fill its labels.
    w->GetOs().SetLanguage("de");
    w->LoadSceneNow("MainMenu");
    w.Frame();
    EXPECT_TRUE(w.Shown("MenuTitle_topLatin"));
    EXPECT_EQ(w.On<Label>("StartMainModeBtnCaptionLatin").text, "SPIELEN");
    EXPECT_FALSE(w.Shown("MenuTitle_1_topCirilic"));
    EXPECT_TRUE(w.Logged(LogLevel::Info, "Menu texts: DE"));
}

// Missing references must cost only their own rows. One label is wired properly, one object has no
// Label, and the rest of the references stay unset.
TEST(MainMenuLocalization, AnIncompleteSceneIsLoggedAndTheRestIsFilled) {
    TestWorld w;
    MainMenuLocalization& texts = w->CreateObject("Texts").AddComponent<MainMenuLocalization>();
    GameObject& play = w->CreateObject("Play");
    play.AddComponent<Label>();
    // The references are set after AddComponent and before the first frame, so the component has
    // to read them during the frame.
    texts.playBtnLblLatin = play;
    // An object without a Label is reported by the text it should have shown, an unset reference
    // by its row number.
    texts.topScreenLbl_topLatin = w->CreateObject("Bare");
    w.Frame();
    EXPECT_EQ(play.GetComponent<Label>()->text, "PLAY");
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "MainMenuLocalization: no label for \"DUNK STORM\""));
    EXPECT_TRUE(w.LoggedContaining(LogLevel::Error, "MainMenuLocalization: label object of row 16 is not set"));
}

}  // namespace
}  // namespace dunk::test
