// A desktop window has one surface: the renderer copies its scene onto it itself.
#include "platform/backend/StretchedSurface.h"

namespace dunk {

bool StretchedSurface::Available() { return false; }
std::unique_ptr<StretchedSurface> StretchedSurface::Create(Log&) { return nullptr; }
StretchedSurface::~StretchedSurface() = default;
void StretchedSurface::Use() {}
void StretchedSurface::Leave() {}
void StretchedSurface::Resize(glm::ivec2 pixels) { size_ = glm::max(pixels, glm::ivec2(1)); }

}  // namespace dunk
