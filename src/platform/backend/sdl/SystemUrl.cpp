/*
 * Passes web addresses to the system's URL handler, with Open checking the scheme through Openable
 * first.
 */
#include "platform/backend/SystemUrl.h"

#include <SDL.h>

#include <cctype>

namespace dunk {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool SystemUrl::Openable(std::string_view address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    }
    return false;
}

bool SystemUrl::Open(const std::string& address, std::string& error) {
    if (!Openable(address)) {
        error = "only http:// and https:// addresses are opened";
        return false;
    }
    // On success, error keeps its earlier content.
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace dunk
