/*
 * Works out the player's language codes and passes addresses to an opener chosen at construction,
 * which SetUrlOpener can replace. Locale text from the override, the system and the environment is
 * all reduced by LanguageOf, so callers get bare lower-case codes. OpenUrl records and logs each
 * address before trying it, so the record includes refused ones.
 */
#include "platform/Os.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/backend/ProgramExit.h"
#include "platform/backend/SystemLocale.h"
#include "platform/backend/SystemUrl.h"

namespace dunk {

namespace {
// Keeps the order of first appearance: "en_US" followed by "en_GB" gives one "en", at the place of
// the first.
void AddLanguage(std::vector<std::string>& languages, std::string_view locale) {
    std::string code = Os::LanguageOf(locale);
    if (!code.empty() && std::find(languages.begin(), languages.end(), code) == languages.end())
        languages.push_back(std::move(code));
}
}  // namespace

std::string Os::LanguageOf(std::string_view locale) {
    std::string code;
    for (char ch : locale) {
        // isalpha and tolower are undefined for negative char values, hence the casts to unsigned
        // char.
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    const size_t end = code.size();
    // A code ends the locale or is followed by its region, script, encoding or modifier.
    const bool ended = end == locale.size() || locale[end] == '_' || locale[end] == '-' || locale[end] == '.' ||
                       locale[end] == '@';
    // "english" ends cleanly but has seven letters, and "e1" stops at a digit, which is no
    // separator; both give an empty string.
    if (!ended || code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return {};
    return code;
}

Os::Os(Log& log, std::string languageOverride, bool headless) : log_(log) {
    SetLanguage(std::move(languageOverride));
    if (headless) {
        opener_ = [this](const std::string& address, std::string&) {
            log_.Info("Address recorded, not opened (headless): " + address);
            return true;
        };
    } else {
        opener_ = [](const std::string& address, std::string& error) { return SystemUrl::Open(address, error); };
    }
}

void Os::SetLanguage(std::string code) {
    // An empty code clears the override without an error, while "C" is not empty yet parses to
    // nothing, so it becomes "en".
    override_ = LanguageOf(code);
    if (!code.empty() && override_.empty()) {
        // Still an override: the player asked for a language we cannot name, which reads as English.
        log_.Error("Unrecognised language \"" + code + "\"; using English");
        override_ = "en";
    }
}

std::vector<std::string> Os::PreferredLanguages() const {
    std::vector<std::string> languages;
    if (!override_.empty()) {
        languages.push_back(override_);
        return languages;
    }
    for (const std::string& locale : SystemLocale::Preferred()) AddLanguage(languages, locale);
    // The environment's locale is a fallback, asked only when no system locale gave a usable code.
    if (!languages.empty()) return languages;
    AddLanguage(languages, SystemLocale::Environment());
    return languages;
}

std::string Os::SystemLanguage() const {
    std::vector<std::string> languages = PreferredLanguages();
    return languages.empty() ? std::string("en") : std::move(languages.front());
}

bool Os::OpenUrl(const std::string& address) {
    opened_.push_back(address);
    log_.Info("Opening address: " + address);
    std::string error;
    // An empty opener counts as a refusal, since calling an empty std::function would throw.
    if (!opener_ || !opener_(address, error)) {
        log_.Error("Could not open address " + address + ": " + (error.empty() ? "the system refused it" : error));
        return false;
    }
    // The system takes the address and cannot tell whether a browser showed it.
    log_.Info("Address handed to the system: " + address);
    return true;
}

bool Os::CanQuit() const { return ProgramExit::Available(); }

}  // namespace dunk
