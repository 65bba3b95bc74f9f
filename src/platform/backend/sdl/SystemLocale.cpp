/*
 * Reads the user's language from two independent sources, SDL's preference list and the POSIX
 * locale variables.
 */
#include "platform/backend/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace dunk {

std::vector<std::string> SystemLocale::Preferred() {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // An entry with a null language ends the list; the country is dropped.
        for (const SDL_Locale* l = list; l->language != nullptr; ++l) locales.emplace_back(l->language);
        SDL_free(list);
    }
    return locales;
}

std::string SystemLocale::Environment() {
    // Highest precedence first; an empty variable counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace dunk
