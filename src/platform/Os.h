#pragma once
// Operating-system services: the player's preferred languages and opening an address in the system's
// browser or store. Every address asked for is logged and kept in OpenedUrls(). The opener that hands it
// to the system is the backend's (SystemUrl: http and https only) in a windowed run; a headless run
// records the address and opens nothing; tests put a recorder of their own in its place. A failure to
// open is logged at error level and returned as false, never reported as success.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dunk {

class Log;

class Os {
public:
    // Hands `address` to the system; false with the reason in `error` when the system refused it.
    using UrlOpener = std::function<bool(const std::string& address, std::string& error)>;

    // `languageOverride` (a language code or a locale such as "uk_UA.UTF-8") replaces the system's
    // languages when not empty.
    Os(Log& log, std::string languageOverride, bool headless);

    // Lower-case ISO 639 codes of the player's languages, most preferred first, without repeats: the
    // override alone when set, else the system's preferred locales (SystemLocale), else the environment's
    // locale. Asked afresh at every call, so a change of the system language shows at the next scene load.
    // Empty when the system names no language ("C", "POSIX").
    std::vector<std::string> PreferredLanguages() const;
    // The most preferred language, "en" when there is none.
    std::string SystemLanguage() const;
    // Replaces the override (an empty code gives the system's languages back).
    void SetLanguage(std::string code);

    // True when the system took the address (it cannot tell whether a browser actually showed it).
    bool OpenUrl(const std::string& address);
    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    // Whether the game may end itself: false in a page, which has nothing to quit (its quit button is not
    // shown and the back key on the menu does nothing there).
    bool CanQuit() const;

    // "uk_UA.UTF-8" → "uk", "de-DE" → "de"; "" for "C", "POSIX" and text that is not a language code.
    static std::string LanguageOf(std::string_view locale);

private:
    Log& log_;
    std::string override_;  // a parsed code, or empty
    UrlOpener opener_;
    std::vector<std::string> opened_;
};

}  // namespace dunk
