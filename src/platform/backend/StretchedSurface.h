#pragma once
// A second GL surface shown beneath the window's own one, which lets it through wherever the window's is
// transparent: it has a size in pixels of its own, and the system stretches it over the whole window when
// it shows the two (a page's browser does so with its compositor, which costs a software GPU far less
// than a full-window copy of its own). It has its own GLES 3 context, with a depth buffer and no samples;
// nothing made in one context may be used in the other. A page has one; the desktop none.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

namespace dunk {

class Log;

class StretchedSurface {
public:
    // Whether Create can make one here; the window over it must then be made transparent.
    static bool Available();
    // Null (logged) where there is none or its context could not be made. The context is not made current.
    static std::unique_ptr<StretchedSurface> Create(Log& log);
    // Makes the window's context current again if this one's was.
    ~StretchedSurface();
    StretchedSurface(const StretchedSurface&) = delete;
    StretchedSurface& operator=(const StretchedSurface&) = delete;

    // Makes this surface's context current, remembering the one that was; Leave brings that back.
    void Use();
    void Leave();
    // Pixels; takes effect at once (what was drawn is lost). Sizes below 1 are taken as 1.
    void Resize(glm::ivec2 pixels);
    glm::ivec2 Size() const { return size_; }

private:
    StretchedSurface() = default;
    uintptr_t context_ = 0;   // the backend's handle
    uintptr_t previous_ = 0;  // the context current before Use
    glm::ivec2 size_{0};
};

}  // namespace dunk
