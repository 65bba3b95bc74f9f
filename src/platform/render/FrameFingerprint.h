#pragma once
// A 64-bit fingerprint of everything a RenderFrame shows (camera, lights, meshes, 3D texts, overlay), so
// a window can tell that a frame would look exactly like the one on screen and skip drawing it: an idle
// menu then costs almost nothing. Equal frames give equal fingerprints; different frames differ but for
// a 2^-64 chance.
#include <cstdint>

#include "platform/render/RenderFrame.h"

namespace dunk {

uint64_t FrameFingerprint(const RenderFrame& frame);

}  // namespace dunk
