#pragma once
// The player's locales as the system names them ("uk_UA.UTF-8", "de-DE", "en"), asked afresh at each call so
// a change of the system language shows at once. Parsing them into language codes is the caller's (Os).
// Desktop: SDL's preferred locales (LANG, then LANGUAGE on Linux) and the C library's locale variables;
// browser: the browser's languages (navigator.languages, through SDL) and emscripten's LANG.
#include <string>
#include <vector>

namespace dunk {

class SystemLocale {
public:
    // The system's preferred locales, most preferred first; empty when it names none.
    static std::vector<std::string> Preferred();
    // The locale in force for messages by the environment: the first set of LC_ALL, LC_MESSAGES and
    // LANG; empty when none is.
    static std::string Environment();
};

}  // namespace dunk
