#pragma once
// Meshes built in code, in world units, centred on their own origin unless said otherwise. Every mesh
// winds its front faces outward (counter-clockwise seen from outside, right-handed, y up); thin parts that
// are seen from both sides (the net) carry both faces. uv runs 0..1 over each surface.
#include "platform/render/MeshData.h"

namespace dunk {

// Latitude/longitude sphere; uv is equirectangular (u around from +x towards +z, v = 0 at the top pole),
// which MakeBallTexture follows.
MeshData MakeSphere(float radius, int segments = 32, int rings = 16);
// Axis-aligned box with the given full extents; each face maps the whole texture.
MeshData MakeBox(glm::vec3 size);
// Ring lying flat (around the y axis): majorRadius to the tube's centre, minorRadius of the tube.
MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 10);
// Upright cylinder from y = -height/2 to +height/2, with or without end caps.
MeshData MakeCylinder(float radius, float height, int segments = 24, bool capped = true);
// A basket net: a tapered open tube of thin crossing strips hanging down from y = 0 (its top ring, at
// topRadius) to y = -height (at bottomRadius), plus a strip ring at the top and one at the bottom.
MeshData MakeNet(float topRadius, float bottomRadius, float height, int strips = 12, float stripWidth = 0.008f);
// Flat quad on y = 0 facing up, width along x and depth along z; uv (0, 0) at (-x, +z), so the top of
// the image lies towards +z. uvRepeat > 1 tiles the texture (use a repeating texture).
MeshData MakeFloorQuad(float width, float depth, float uvRepeat = 1.0f);

}  // namespace dunk
