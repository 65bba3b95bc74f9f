#include "platform/Os.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/Log.h"

namespace dunk {

namespace {
// "uk_UA.UTF-8" → "uk"; "C" and "POSIX" say nothing.
std::string LanguageOf(std::string_view locale) {
    std::string code;
    for (char ch : locale) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return {};
    return code;
}

std::string DetectLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code = locales[0].language ? LanguageOf(locales[0].language) : std::string();
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var)) {
            std::string code = LanguageOf(value);
            if (!code.empty()) return code;
        }
    }
    return "en";
}
}  // namespace

Os::Os(Log& log, std::string languageOverride, bool headless) : log_(log) {
    language_ = languageOverride.empty() ? DetectLanguage() : LanguageOf(languageOverride);
    if (language_.empty()) {
        log_.Error("Unrecognised language \"" + languageOverride + "\"; using English");
        language_ = "en";
    }
    if (headless) {
        opener_ = [this](const std::string& address, std::string&) {
            log_.Info("Address recorded, not opened (headless): " + address);
            return true;
        };
    } else {
        opener_ = [](const std::string& address, std::string& error) {
            if (SDL_OpenURL(address.c_str()) == 0) return true;
            error = SDL_GetError();
            return false;
        };
    }
}

void Os::SetLanguage(std::string code) {
    std::string parsed = LanguageOf(code);
    language_ = parsed.empty() ? "en" : parsed;
}

bool Os::OpenUrl(const std::string& address) {
    opened_.push_back(address);
    log_.Info("Opening address: " + address);
    std::string error;
    if (!opener_ || !opener_(address, error)) {
        log_.Error("Could not open address " + address + ": " + (error.empty() ? "the system refused it" : error));
        return false;
    }
    // SDL hands the address to the desktop's opener and cannot know whether a browser showed it.
    log_.Info("Address handed to the system: " + address);
    return true;
}

}  // namespace dunk
