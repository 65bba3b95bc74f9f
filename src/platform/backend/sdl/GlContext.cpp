/*
 * Gives the drawable size in pixels of the current GL window; without one, the outputs stay
 * untouched.
 */
#include "platform/backend/GlContext.h"

#include <SDL.h>

namespace dunk {

bool GlContext::CurrentDrawableSize(int& width, int& height) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) return false;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return true;
}

}  // namespace dunk
