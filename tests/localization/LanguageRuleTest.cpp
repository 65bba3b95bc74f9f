/*
 * Checks how a language is chosen, from locale names in the environment down to the text set a
 * scene shows. Locale strings are reduced to lower-case codes, the codes form a list with the most
 * preferred first, and the rule turns that list into a text set, with a second mapping for the
 * rate-us request. The environment tests change variables of the whole process, so they go through
 * a helper that restores them when the test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "localization/LanguageRule.h"
#include "platform/Log.h"
#include "platform/Os.h"

namespace dunk::test {
namespace {

// One row of the table: a preference list and the two answers expected for it. The answers are
// kept apart because the mappings differ: "be" reads the Russian texts but gets the English
// request.
struct RuleCase {
    const char* name;
    std::vector<std::string> preferred;  // most preferred first
    TextSet texts;
    TextSet request;  // the rate-us request's own mapping
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rule, PicksTheTextSetOfTheMostPreferredLanguage) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(LanguageRule::TextSetFor(c.preferred), c.texts);
    EXPECT_EQ(LanguageRule::RequestTextSetFor(c.preferred), c.request);
}

// The first entry that names a language decides, even when it has no texts of its own: {"it",
// "de"} gives EN, not DE. Entries that name none are passed over, so {"", "12", "fr_FR"} gives FR.
// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Languages, Rule,
    ::testing::Values(RuleCase{"uk", {"uk"}, TextSet::UK, TextSet::UK},
                      RuleCase{"ru", {"ru"}, TextSet::RU, TextSet::RU},
                      RuleCase{"be", {"be"}, TextSet::RU, TextSet::EN},
                      RuleCase{"es", {"es"}, TextSet::ES, TextSet::EN},
                      RuleCase{"fr", {"fr"}, TextSet::FR, TextSet::EN},
                      RuleCase{"de", {"de"}, TextSet::DE, TextSet::EN},
                      RuleCase{"it", {"it"}, TextSet::EN, TextSet::EN},
                      RuleCase{"pt", {"pt"}, TextSet::EN, TextSet::EN},
                      RuleCase{"en", {"en"}, TextSet::EN, TextSet::EN},
                      RuleCase{"none", {}, TextSet::EN, TextSet::EN},
                      RuleCase{"empty", {""}, TextSet::EN, TextSet::EN},
                      RuleCase{"garbage", {"%%garbage!!"}, TextSet::EN, TextSet::EN},
                      RuleCase{"longWord", {"ukrainian"}, TextSet::EN, TextSet::EN},
                      RuleCase{"ukLocale", {"uk_UA.UTF-8"}, TextSet::UK, TextSet::UK},
                      RuleCase{"beLocale", {"be_BY@latin"}, TextSet::RU, TextSet::EN},
                      RuleCase{"deTag", {"de-AT"}, TextSet::DE, TextSet::EN},
                      RuleCase{"upperCase", {"RU_ru"}, TextSet::RU, TextSet::RU},
                      RuleCase{"ukThenEn", {"uk", "en"}, TextSet::UK, TextSet::UK},
                      RuleCase{"enThenUk", {"en", "uk"}, TextSet::EN, TextSet::EN},
                      RuleCase{"itThenDe", {"it", "de"}, TextSet::EN, TextSet::EN},
                      RuleCase{"cThenRu", {"C.UTF-8", "ru"}, TextSet::RU, TextSet::RU},
                      RuleCase{"junkThenFr", {"", "12", "fr_FR"}, TextSet::FR, TextSet::EN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageRule, FamiliesAndNames) {
    for (TextSet set : kAllTextSets) {
        const bool cyrillic = set == TextSet::RU || set == TextSet::UK;
        EXPECT_EQ(LanguageRule::FamilyOf(set), cyrillic ? LabelFamily::Cirilic : LabelFamily::Latin);
    }
    EXPECT_STREQ(LanguageRule::NameOf(TextSet::UK), "UK");
    EXPECT_STREQ(LanguageRule::NameOf(TextSet::ES), "ES");
}

// A code is two or three letters ending at the string's end or at a separator, and comes back in
// lower case. "en1" and "abcd" give nothing, and neither does "ru:uk", so a LANGUAGE list has to
// be split before its parts come here.
TEST(OsLanguage, LocaleNamesGiveTheirLanguageCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"uk_UA.UTF-8", "uk"}, {"de-DE", "de"}, {"FR", "fr"}, {"be_BY@latin", "be"}, {"fil", "fil"},
        {"C", ""},           {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""},            {"x", ""},
        {"abcd", ""},        {"en1", ""},     {"e n", ""},   {"ru:uk", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(Os::LanguageOf(locale), code) << locale;
}

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // A null value unsets the variable. Only the first call for a name saves the old value, so
    // setting LANG three times still restores what was there before the test.
    void Set(const char* name, const char* value) {
        const bool seen = std::any_of(saved_.begin(), saved_.end(), [&](const auto& s) { return s.first == name; });
        if (!seen) {
            const char* old = std::getenv(name);
            // The value is copied into a string because a later setenv may invalidate the pointer
            // from getenv.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Runs on an early return from a failed ASSERT too, so later tests in the process see the
    // original environment.
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(OsLanguage, TheSystemLocalesAreReadAtEveryCallAndTheOverrideReplacesThem) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    Environment env;
    // These are cleared so that the locale of the machine running the test cannot decide the
    // result.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANGUAGE", nullptr);
    env.Set("LANG", "uk_UA.UTF-8");
    Os os(log, "", true);
    EXPECT_EQ(os.PreferredLanguages(), std::vector<std::string>{"uk"});
    EXPECT_EQ(os.SystemLanguage(), "uk");

    env.Set("LANG", "de_DE.UTF-8");
    // "de" is now in both variables, which lets one list show the order and the removal of
    // repeats.
    env.Set("LANGUAGE", "fr:de:es");
    const std::vector<std::string> languages = os.PreferredLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "de") << "LANG comes first";
    EXPECT_EQ(std::count(languages.begin(), languages.end(), "de"), 1) << "no repeats";
    EXPECT_NE(std::find(languages.begin(), languages.end(), "fr"), languages.end());

    // "C" names no language, so the list is empty, while SystemLanguage still has to answer and
    // falls back to "en".
    env.Set("LANG", "C.UTF-8");
    env.Set("LANGUAGE", nullptr);
    EXPECT_TRUE(os.PreferredLanguages().empty());
    EXPECT_EQ(os.SystemLanguage(), "en");

    os.SetLanguage("be");
    EXPECT_EQ(os.PreferredLanguages(), std::vector<std::string>{"be"});
    os.SetLanguage("");
    EXPECT_TRUE(os.PreferredLanguages().empty()) << "an empty override gives the system's languages back";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Unrecognised language \"\"; using English"));
}

TEST(OsLanguage, AnOverrideThatNamesNoLanguageReadsAsEnglishAndIsLogged) {
    Log log;
    log.SetEcho(false);
    log.SetCapture(true);
    Os os(log, "??", true);
    // The bad override does not fall through to the system's languages: the list holds "en" alone.
    EXPECT_EQ(os.PreferredLanguages(), std::vector<std::string>{"en"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unrecognised language \"??\"; using English"));
    Os italian(log, "it_IT", true);
    // Os keeps "it" as it is; turning it into English texts is left to the rule.
    EXPECT_EQ(italian.PreferredLanguages(), std::vector<std::string>{"it"});
    EXPECT_EQ(LanguageRule::TextSetFor(italian.PreferredLanguages()), TextSet::EN);
}

}  // namespace
}  // namespace dunk::test
