#pragma once
// Which of the game's six text sets a player reads. The system's most preferred language decides:
// Ukrainian → UK, Russian or Belarusian → RU, Spanish → ES, French → FR, German → DE, any other
// language (English, Italian, an unknown code, none at all) → EN. Later preferences are not consulted:
// a system that puts Italian first reads English even when German comes second, as a phone that speaks
// Italian shows Italian system texts. The rate-us request of the menu has only three texts and its own
// mapping of the same language: Ukrainian → UK, Russian → RU, anything else (Belarusian included) → EN.
// Asked afresh at every call, so a scene that starts picks up a change of the system language.
#include <cstdint>
#include <string>
#include <vector>

namespace dunk {

class Engine;

enum class TextSet : uint8_t { EN, ES, FR, DE, RU, UK };
inline constexpr int kTextSetCount = 6;
inline constexpr TextSet kAllTextSets[kTextSetCount] = {TextSet::EN, TextSet::ES, TextSet::FR,
                                                        TextSet::DE, TextSet::RU, TextSet::UK};

// Every localized label exists twice in a scene: once for the Latin text sets (EN, ES, FR, DE) and once
// for the Cyrillic ones (RU, UK).
enum class LabelFamily : uint8_t { Latin, Cirilic };

class LanguageRule {
public:
    // `preferred`: language codes or locales ("uk", "uk_UA.UTF-8", "de-DE"), most preferred first;
    // entries that name no language ("C", "", "42") are passed over.
    static TextSet TextSetFor(const std::vector<std::string>& preferred);
    // The text set the platform's OS service gives now (its --lang override, else the system's locales).
    static TextSet TextSetFor(Engine& engine);
    // EN, RU or UK: the language of the rate-us request.
    static TextSet RequestTextSetFor(const std::vector<std::string>& preferred);
    static TextSet RequestTextSetFor(Engine& engine);

    static LabelFamily FamilyOf(TextSet set) {
        return set == TextSet::RU || set == TextSet::UK ? LabelFamily::Cirilic : LabelFamily::Latin;
    }
    // "EN", "ES", ... for the log and the summary.
    static const char* NameOf(TextSet set);

private:
    // The first entry that names a language, lower case ("" when none does).
    static std::string MostPreferred(const std::vector<std::string>& preferred);
};

}  // namespace dunk
