/*
 * Reduces the system's preference list to one language code and maps that code to a text set. Both
 * mappings share MostPreferred, so they judge the same language and differ only in which codes
 * they know. The Engine overloads fetch the list from the OS service on each call and keep
 * nothing.
 */
#include "localization/LanguageRule.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/Engine.h"
#include "platform/Os.h"

namespace dunk {

namespace {
// Codes are compared whole, so an entry must be spelled exactly as Os::LanguageOf returns it.
// English needs no row because it is the fallback.
constexpr std::array<std::pair<std::string_view, TextSet>, 6> kLanguages{{
    {"uk", TextSet::UK},
    {"ru", TextSet::RU},
    {"be", TextSet::RU},
    {"es", TextSet::ES},
    {"fr", TextSet::FR},
    {"de", TextSet::DE},
}};
}  // namespace

std::string LanguageRule::MostPreferred(const std::vector<std::string>& preferred) {
    for (const std::string& entry : preferred) {
        std::string code = Os::LanguageOf(entry);
        if (!code.empty()) return code;
    }
    return {};
}

TextSet LanguageRule::TextSetFor(const std::vector<std::string>& preferred) {
    const std::string language = MostPreferred(preferred);
    for (const auto& [code, set] : kLanguages) {
        if (code == language) return set;
    }
    // Reached by an unlisted code and by the empty string of a list that names no language; {"it",
    // "de"} ends here because only "it" is looked up.
    return TextSet::EN;
}

TextSet LanguageRule::TextSetFor(Engine& engine) { return TextSetFor(engine.GetOs().PreferredLanguages()); }

// Kept apart from kLanguages because only these three sets carry a request text; "es" gives EN
// here, though TextSetFor gives ES.
TextSet LanguageRule::RequestTextSetFor(const std::vector<std::string>& preferred) {
    const std::string language = MostPreferred(preferred);
    if (language == "uk") return TextSet::UK;
    if (language == "ru") return TextSet::RU;
    return TextSet::EN;
}

TextSet LanguageRule::RequestTextSetFor(Engine& engine) {
    return RequestTextSetFor(engine.GetOs().PreferredLanguages());
}

const char* LanguageRule::NameOf(TextSet set) {
    switch (set) {
        case TextSet::EN: return "EN";
        case TextSet::ES: return "ES";
        case TextSet::FR: return "FR";
        case TextSet::DE: return "DE";
        case TextSet::RU: return "RU";
        case TextSet::UK: return "UK";
    }
    return "EN";
}

}  // namespace dunk
