/*
 * Paints the game's images on the CPU and returns each as RGBA bytes. A painter clamps its size,
 * allocates through Blank, then visits the pixels one by one, works out a colour from the position
 * alone and stores it with Put. Shapes are signed distances, joined with min, intersected with max
 * and turned into a one-pixel soft edge by clamping; Over lays opaque detail on a background,
 * while buttons, icons and the hand carry their outline in alpha. No state is kept between calls
 * and the noise is a pure hash, so the same arguments give the same image. Row 0 is the top of the
 * picture.
 */
#include "assets/ProceduralTextures.h"

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/glm.hpp>

namespace dunk {

namespace {


// Sizes below 1 become 1, so the buffer is never empty. The cast comes first so that the whole
// product is computed in size_t. Four zero bytes per pixel mean transparent black until Put
// overwrites them.
ImageData Blank(int width, int height) {
    ImageData image;
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    return image;
}

// Clamping comes before the cast because a float outside 0..255 does not convert to a byte in a
// defined way. Rounding is to nearest: 0.5 gives 127.5, stored as 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Does no range check of its own; the painters' loops keep x and y inside the image. Channels are
// stored in r, g, b, a order.
void Put(ImageData& image, int x, int y, glm::vec4 c) {
    uint8_t* p = image.At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// Integer hash to a float in 0..1: grain and wood noise that do not depend on any library's generator.
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned multiplication wraps by definition, which the mixing relies on; signed integers
    // would not do here.
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Only 24 bits are kept because a float holds them exactly. Both ends can occur, so the result
    // may be exactly 1; code that turns it into an array index must scale by slightly less than
    // the array length.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Antialiased coverage of a band |distance| < halfWidth, distance in pixels.
float Band(float distance, float halfWidth) { return std::clamp(halfWidth + 0.5f - std::abs(distance), 0.0f, 1.0f); }

// Alpha comes from the layer below, so painting over an opaque pixel leaves it opaque. Coverage is
// not clamped here; callers pass 0..1.
glm::vec4 Over(glm::vec4 under, glm::vec3 color, float coverage) {
    return glm::vec4(glm::mix(glm::vec3(under), color, coverage), under.a);
}

// Signed distances in icon space (negative inside).
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    // Finds the nearest point on the segment a-b, then takes off the radius. Clamping h gives the
    // round ends: for a = (0, 0), b = (0, 1) and p = (0.5, 2), h falls from 2 to 1 and the
    // distance is measured from b. The ends must differ, or the division is by zero.
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// The half extents include the rounding: the box is shrunk by r and then grown back by r. With
// half = 0.36 and r = 0.16, a point 0.36 from the centre along x has q.x = 0.16 and so a distance
// of 0. The min term supplies the negative depth inside the shrunken box.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A five-pointed star of outer radius r, point up; rf sets how deep the notches are.
float Star5(glm::vec2 p, float r, float rf) {
    // k1 and k2 are unit normals of two of the star's mirror lines. Reflecting p across them, and
    // across x = 0, folds the five points onto one, so a single edge needs measuring.
    const glm::vec2 k1(0.809016994f, -0.587785252f);
    const glm::vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // With the tip moved to the origin, ba runs along the edge from tip to notch. At h = r the end
    // lies at distance rf * r from the star's centre, so r = 0.88 and rf = 0.45 put the notches at
    // 0.396. The cross product in side then tells inside from outside.
    const glm::vec2 ba = rf * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0.0f ? -1.0f : 1.0f);
}

// A heart whose point is at the origin and whose lobes reach y = 1.
float Heart(glm::vec2 p) {
    // Mirror symmetry lets the right half stand for both.
    p.x = std::abs(p.x);
    auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
    // Above the line x + y = 1 the outline is a circle around (0.25, 0.75) with radius sqrt(2) /
    // 4, about 0.354.
    if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    // Below that line the nearest outline point is either the cleft at (0, 1) or the projection
    // onto the straight side x = y. The max keeps the projection from sliding past the point at
    // the origin. A point with x < y is inside, hence the sign.
    const float d = std::sqrt(std::min(dot2(p - glm::vec2(0.0f, 1.0f)), dot2(p - 0.5f * std::max(p.x + p.y, 0.0f))));
    return p.x - p.y < 0.0f ? -d : d;
}

// The tutorial hand pointing up, fingertip near (−0.16, 0.88).
float Hand(glm::vec2 p) {
    // The hand is a union of simple shapes, so their order does not matter. The two knuckles end
    // at y = 0.16, well below the fingertip, and reach down into the palm so that no gap shows
    // between them.
    const float finger = Capsule(p, glm::vec2(-0.16f, 0.74f), glm::vec2(-0.16f, -0.1f), 0.14f);
    const float palm = RoundedBox(p, glm::vec2(0.06f, -0.38f), glm::vec2(0.36f, 0.36f), 0.16f);
    const float thumb = Capsule(p, glm::vec2(-0.28f, -0.36f), glm::vec2(-0.56f, -0.04f), 0.12f);
    float knuckles = 1.0f;
    for (float x : {0.1f, 0.3f}) knuckles = std::min(knuckles, Capsule(p, glm::vec2(x, 0.04f), glm::vec2(x, -0.2f), 0.12f));
    return std::min({finger, palm, thumb, knuckles});
}

}  // namespace

// At height 512 the image is 1024 wide, the seat rows span y = 64 to 479 in 16 rows of 26 pixels,
// and a seat is 25 pixels wide.
ImageData MakeStandsTexture(int height) {
    height = std::max(height, 32);
    const int width = height * 2;
    ImageData image = Blank(width, height);
    // From the bottom: LED ribbon, a dark gap, the seat rows, the roof band.
    const int ribbonTop = height - height / 16;
    const int rowsTop = height / 8;
    const int rows = 16;
    const float rowHeight = static_cast<float>(ribbonTop - rowsTop) / rows;
    const glm::vec3 seatLow(0.1f, 0.14f, 0.3f), seatHigh(0.06f, 0.07f, 0.14f);
    const glm::vec3 shirts[] = {{0.95f, 0.45f, 0.1f}, {0.9f, 0.9f, 0.92f}, {0.15f, 0.3f, 0.75f},
                                {0.8f, 0.12f, 0.12f}, {0.95f, 0.8f, 0.2f}, {0.2f, 0.2f, 0.24f}};
    const glm::vec3 skins[] = {{0.93f, 0.76f, 0.62f}, {0.72f, 0.52f, 0.38f}, {0.45f, 0.3f, 0.22f}};
    const glm::vec3 hairs[] = {{0.08f, 0.06f, 0.05f}, {0.3f, 0.18f, 0.1f}, {0.75f, 0.6f, 0.3f}, {0.12f, 0.1f, 0.1f}};
    const int seatWidth = std::max(height / 20, 3);
    const float w = static_cast<float>(seatWidth);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 c(0.03f, 0.035f, 0.06f, 1.0f);  // roof band and gaps
            // The two pixel rows just below the seats keep this colour and form the dark gap above
            // the ribbon.
            if (y >= ribbonTop + 2) {
                // The ribbon: orange and blue panels with a light sweep, bright enough to read as lit.
                const int panel = (x / (width / 4)) % 2;
                // Four full waves span the image, one per panel, so the sweep joins up when the
                // texture repeats sideways.
                const float sweep = 0.5f + 0.5f * std::sin(static_cast<float>(x) / width * 2.0f * kPi * 4.0f);
                const glm::vec3 base = panel == 0 ? glm::vec3(0.95f, 0.45f, 0.1f) : glm::vec3(0.12f, 0.35f, 0.85f);
                c = glm::vec4(base * (0.75f + 0.25f * sweep), 1.0f);
            } else if (y >= rowsTop && y < ribbonTop) {
                // Measured upwards from the pixel's centre. The half pixel keeps row within 0..15:
                // at height 512, y = 479 gives 0.5 and row 0, and y = 64 gives 415.5 / 26 = 15.98
                // and row 15.
                const float fromBottom = static_cast<float>(ribbonTop - y) - 0.5f;
                const int row = static_cast<int>(fromBottom / rowHeight);
                const float inRow = fromBottom / rowHeight - row;  // 0 at the row's foot, 1 at its top
                const float up = static_cast<float>(row) / rows;  // 0 near the court, 1 at the back
                const float shade = 0.6f + 0.4f * (1.0f - up);
                // The seat rows: a darker step at each row's foot, seat backs between the spectators.
                const glm::vec3 seat = glm::mix(seatLow, seatHigh, up);
                c = glm::vec4(seat * (inRow < 0.14f ? 0.5f : 1.0f), 1.0f);
                const int cell = x / seatWidth;
                // Position within the seat cell in pixels, x from the cell's middle and y up from
                // the row's foot. Because the unit is a pixel, 0.5 minus a distance is directly
                // the edge coverage below.
                const glm::vec2 p(static_cast<float>(x % seatWidth) + 0.5f - 0.5f * w, inRow * rowHeight);
                const float back = RoundedBox(p, glm::vec2(0.0f, 0.3f * rowHeight), glm::vec2(0.36f * w, 0.16f * rowHeight), 0.1f * w);
                c = Over(c, seat * 1.5f, std::clamp(0.5f - back, 0.0f, 1.0f));
                // A spectator in most seats, fewer at the back: a shirt with round shoulders, a head with
                // hair, and now and then both arms up.
                const float occupied = Hash01(static_cast<uint32_t>(cell), static_cast<uint32_t>(row), 7u);
                // The threshold for an empty seat rises from 0.12 in the front row to 0.495 in the
                // back one.
                if (occupied > 0.12f + 0.4f * up) {
                    // One key per spectator; the other two hash arguments pick separate traits
                    // from it. Two seats could share a key only if their rows were a multiple of
                    // 31 apart, which 16 rows rule out.
                    const uint32_t who = static_cast<uint32_t>(cell * 31 + row * 17);
                    // Hash01 can return exactly 1, so a factor of 6 could index one past the six
                    // shirts; 5.999 stops at index 5. The skin and hair picks follow the same
                    // rule, so change the factor along with the array length.
                    const glm::vec3 shirt = shirts[static_cast<size_t>(Hash01(who, 1u, 3u) * 5.999f)] * shade;
                    const glm::vec3 skin = skins[static_cast<size_t>(Hash01(who, 2u, 5u) * 2.999f)] * shade;
                    const glm::vec3 hair = hairs[static_cast<size_t>(Hash01(who, 4u, 9u) * 3.999f)] * shade;
                    const bool cheering = Hash01(who, 6u, 13u) < 0.22f;
                    const float size = 0.9f + 0.15f * Hash01(who, 3u, 7u);
                    // Dividing by size scales the figure about the row's foot, after a sideways
                    // shift of up to 0.08 of a seat. Distances measured from q are therefore
                    // multiplied by size again below, which returns them to pixels and keeps the
                    // edges one pixel soft.
                    const glm::vec2 q = (p - glm::vec2((Hash01(who, 5u, 11u) - 0.5f) * 0.16f * w, 0.0f)) / size;
                    const float torso = RoundedBox(q, glm::vec2(0.0f, 0.34f * rowHeight),
                                                   glm::vec2(0.34f * w, 0.22f * rowHeight), 0.2f * w);
                    // Far enough away that the min with the torso ignores it when the arms are
                    // down.
                    float arms = 1e9f;
                    if (cheering) {
                        for (float side : {-1.0f, 1.0f}) {
                            arms = std::min(arms, Capsule(q, glm::vec2(side * 0.26f * w, 0.48f * rowHeight),
                                                          glm::vec2(side * 0.4f * w, 1.05f * rowHeight), 0.08f * w));
                        }
                    }
                    const glm::vec2 headAt(0.0f, 0.74f * rowHeight);
                    const float headRadius = 0.18f * rowHeight;
                    const float head = glm::length(q - headAt) - headRadius;
                    // Paint order matters: the shirt goes first, then the hands over the arm ends,
                    // then the head over the shoulders.
                    c = Over(c, shirt, std::clamp(0.5f - std::min(torso, arms) * size, 0.0f, 1.0f));
                    if (cheering) {
                        for (float side : {-1.0f, 1.0f}) {
                            const float hand = glm::length(q - glm::vec2(side * 0.4f * w, 1.05f * rowHeight)) - 0.1f * w;
                            c = Over(c, skin, std::clamp(0.5f - hand * size, 0.0f, 1.0f));
                        }
                    }
                    // Hair is the part of the head disc above a quarter of its radius; it only
                    // swaps the colour, so hair and skin share one outline.
                    const bool hairHere = q.y > headAt.y + 0.25f * headRadius;
                    c = Over(c, hairHere ? hair : skin, std::clamp(0.5f - head * size, 0.0f, 1.0f));
                }
            }
            Put(image, x, y, c);
        }
    }
    return image;
}

ImageData MakeBallTexture(int height) {
    height = std::max(height, 8);
    const int width = height * 2;
    ImageData image = Blank(width, height);
    const glm::vec3 leather(0.86f, 0.38f, 0.09f);
    const glm::vec3 seam(0.05f, 0.03f, 0.02f);
    // Seam half-width in direction units; pixels near the poles are narrow, so go by direction, not pixels.
    const float halfWidth = 0.028f;
    // The angle covered by one pixel row. The width is twice the height, so a pixel step at the
    // equator covers the same angle. At height 256 it is about 0.0123, which makes the seam's
    // half-width roughly 2.3 pixels.
    const float pixelAngle = kPi / height;
    for (int y = 0; y < height; ++y) {
        const float phi = (y + 0.5f) / height * kPi;
        for (int x = 0; x < width; ++x) {
            const float theta = (x + 0.5f) / width * 2.0f * kPi;
            // Unit direction of the pixel on the sphere, in the same layout as MakeSphere: v = 0
            // is the top pole and u turns from +x towards +z. Changing one side alone would move
            // the seams out of place on the ball.
            const glm::vec3 d(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            const float pebble = 0.9f + 0.1f * Hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 7u);
            glm::vec4 c(leather * pebble, 1.0f);
            // Distances to the four seams, as angles so the antialiasing width stays one pixel.
            const float seams[4] = {std::asin(std::clamp(d.x, -1.0f, 1.0f)), std::asin(std::clamp(d.y, -1.0f, 1.0f)),
                                    std::abs(d.z) - 0.72f, 0.0f};
            // The arcsine of d.x or d.y is the angle from the plane where that component is 0, so
            // those two entries draw great circles; the clamp keeps rounding from pushing asin out
            // of its domain. The entry |d.z| - 0.72 is zero at z = 0.72 and at z = -0.72, so it
            // draws two smaller loops.
            for (int s = 0; s < 3; ++s) {
                const float coverage = Band(seams[s] / pixelAngle, halfWidth / pixelAngle);
                c = Over(c, seam, coverage);
            }
            Put(image, x, y, c);
        }
    }
    return image;
}

ImageData MakeCourtTexture(int size) {
    size = std::max(size, 64);
    ImageData image = Blank(size, size);
    const float s = static_cast<float>(size);
    // The basket is the origin for the key and the three-point line. The baseline is near the top
    // of the image, and y grows towards half court.
    const glm::vec2 basket(0.5f * s, kCourtBasketV * s);
    // From size 300 upwards the line scales with the image; below that the 1.5 pixel floor keeps
    // it visible.
    const float line = std::max(1.5f, s * 0.005f);  // half-width of a painted line in pixels
    const float threeRadius = 0.42f * s;
    const float keyHalf = 0.16f * s;
    const float keyLength = 0.36f * s;
    const float circleRadius = 0.12f * s;
    const glm::vec3 lineColor(0.96f, 0.96f, 0.93f);
    const glm::vec3 paint(0.72f, 0.22f, 0.15f);
    const int boards = 18;
    const float grainScale = 0.35f * 1024.0f / s;  // the grain's period, a fixed share of the image at any size

    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // Maple boards running towards the basket, each a slightly different shade, with fine grain.
            const int board = static_cast<int>(p.x / s * boards);
            const float boardShade = 0.92f + 0.08f * Hash01(static_cast<uint32_t>(board), 0u, 11u);
            // The hash shifts the wave by a different phase for each board, so the grain does not
            // line up across neighbours.
            const float grain = 0.96f + 0.04f * std::sin(p.y * grainScale + 9.0f * Hash01(static_cast<uint32_t>(board), 1u, 11u));
            glm::vec3 wood = glm::vec3(0.80f, 0.60f, 0.36f) * boardShade * grain;
            // The fraction across the board; its first 2% is darkened as the joint. At size 1024 a
            // board is about 57 pixels wide and the joint about 1.
            const float seamX = std::fmod(p.x / s * boards, 1.0f);
            if (seamX < 0.02f) wood *= 0.85f;
            glm::vec4 c(wood, 1.0f);

            const glm::vec2 fromBasket = p - basket;
            const bool inKey = std::abs(fromBasket.x) < keyHalf && p.y < basket.y + keyLength;
            // Coverage of 0.85 lets some of the boards and grain show through the paint.
            if (inKey) c = Over(c, paint, 0.85f);

            // Lines: the baseline, the key outline, the free-throw circle, the three-point arc and its
            // straight ends, the half-court line at the bottom and the centre circle.
            float coverage = 0.0f;
            // Line coverages are merged with max and painted once at the end, so crossings do not
            // build up at their soft edges. The baseline is centred two half-widths down, which
            // leaves a strip of wood one half-width high above it.
            coverage = std::max(coverage, Band(p.y - line * 2.0f, line));
            if (p.y < basket.y + keyLength + line) {
                coverage = std::max(coverage, Band(std::abs(fromBasket.x) - keyHalf, line));
            }
            // The end line reaches one half-width past the key's sides, and the side lines stop
            // one half-width below it, which squares off the corners.
            if (std::abs(fromBasket.x) < keyHalf + line) {
                coverage = std::max(coverage, Band(p.y - (basket.y + keyLength), line));
            }
            const glm::vec2 freeThrow(basket.x, basket.y + keyLength);
            const float toFreeThrow = glm::length(p - freeThrow);
            // The half of the circle away from the basket is solid. In the other half the angle is
            // cut into steps of 1/8 radian and the even ones are drawn. Angles there are negative,
            // so an odd step gives -1 rather than 1; comparing with 0 handles both.
            if (p.y >= freeThrow.y || static_cast<int>(std::atan2(p.y - freeThrow.y, p.x - freeThrow.x) * 8.0f) % 2 == 0) {
                coverage = std::max(coverage, Band(toFreeThrow - circleRadius, line));
            }
            // The arc gives way to straight lines where it reaches 93% of its radius sideways. At
            // size 1024 the radius is 430 and sideX is 400, so they meet 158 pixels below the
            // basket. The factor must stay at or below 1, or the square roots get a negative
            // argument.
            const float sideX = threeRadius * 0.93f;
            if (fromBasket.y > 0.0f && std::abs(fromBasket.x) <= sideX) {
                const float angleCutY = std::sqrt(threeRadius * threeRadius - sideX * sideX);
                // Starting one half-width early overlaps the arc with the straight part and hides
                // the join.
                if (fromBasket.y >= angleCutY - line) coverage = std::max(coverage, Band(glm::length(fromBasket) - threeRadius, line));
            }
            const float cornerEndY = std::sqrt(threeRadius * threeRadius - sideX * sideX);
            if (fromBasket.y < cornerEndY) {
                coverage = std::max(coverage, Band(std::abs(fromBasket.x) - sideX, line));
            }
            coverage = std::max(coverage, Band(p.y - (s - line * 2.0f), line));
            // The centre lies on the bottom edge, so only the upper half of the circle falls
            // inside the image.
            coverage = std::max(coverage, Band(glm::length(p - glm::vec2(0.5f * s, s)) - circleRadius, line));
            c = Over(c, lineColor, coverage);
            Put(image, x, y, c);
        }
    }
    return image;
}

ImageData MakeBackboardTexture(int width) {
    width = std::max(width, 32);
    // Integer arithmetic keeps the 16:10 shape: width 512 gives height 320.
    const int height = width * 10 / 16;
    ImageData image = Blank(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const glm::vec3 red(0.85f, 0.1f, 0.1f);
    const float edge = w * 0.018f;
    // These sizes refer to the middle of the painted line. At 512 by 320 the target is about 184
    // wide and runs from y = 185.6 to 294.4.
    const float squareHalfW = w * 0.18f;
    const float squareH = h * 0.34f;
    const float squareBottom = h * 0.92f;  // image rows grow downwards
    const float squareLine = std::max(1.5f, w * 0.008f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // A faint vertical gradient reads as a glossy board under the light.
            glm::vec4 c(glm::vec3(0.97f - 0.05f * p.y / h), 1.0f);
            const float toEdge = std::min({p.x, p.y, w - p.x, h - p.y});
            c = Over(c, red, std::clamp(edge + 0.5f - toEdge, 0.0f, 1.0f));
            // Negative between the two uprights, 0 on the middle of either one and positive
            // outside them.
            const float dx = std::abs(p.x - w * 0.5f) - squareHalfW;
            const float top = squareBottom - squareH;
            float coverage = 0.0f;
            // The uprights are cut at the outer edges of the crossbars, and the crossbars at the
            // outer edges of the uprights, so the corners close without sticking out.
            if (p.y > top - squareLine && p.y < squareBottom + squareLine) coverage = std::max(coverage, Band(dx, squareLine));
            if (dx < squareLine) {
                coverage = std::max(coverage, Band(p.y - top, squareLine));
                coverage = std::max(coverage, Band(p.y - squareBottom, squareLine));
            }
            c = Over(c, red, coverage);
            Put(image, x, y, c);
        }
    }
    return image;
}

ImageData MakeRoundButtonTexture(int size) {
    size = std::max(size, 8);
    ImageData image = Blank(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(x + 0.5f - r, y + 0.5f - r);
            const float d = glm::length(p);
            // This comes to r - d: full coverage up to one pixel inside the rim and zero at the
            // rim, so the disc's soft edge fits within the image.
            const float alpha = std::clamp(r - 0.5f - d + 0.5f, 0.0f, 1.0f);
            // Falls from 1 at the top to 0.88 at the bottom, as p.y / r runs from -1 to 1.
            const float light = 1.0f - 0.12f * (p.y / r + 1.0f) * 0.5f;
            const float ring = Band(d - r * 0.86f, r * 0.04f);
            const float shade = light * (1.0f - 0.25f * ring);
            Put(image, x, y, glm::vec4(glm::vec3(shade), alpha));
        }
    }
    return image;
}

ImageData MakeGlowRingTexture(int size) {
    size = std::max(size, 8);
    ImageData image = Blank(size, size);
    const float r = size * 0.5f;
    constexpr int kRays = 12;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p(x + 0.5f - r, y + 0.5f - r);
            const float d = glm::length(p) / r;  // 0 at the centre, 1 at the edge
            // Bell curves around d = 0.6: a narrow one for the ring and a wide, faint one for the
            // halo. Their sum peaks at 1.35, which is why it is clamped before use.
            const float ring = std::exp(-std::pow((d - 0.6f) / 0.07f, 2.0f));
            const float halo = 0.35f * std::exp(-std::pow((d - 0.6f) / 0.22f, 2.0f));
            const float angle = std::atan2(p.y, p.x);
            // The absolute value halves the cosine's period, so a factor of kRays / 2 gives
            // exactly kRays peaks, here one every 30 degrees. The power of 16 narrows them, and
            // the clamp fades them in from d = 0.55 to 0.65 so that they start at the ring.
            const float ray = std::pow(std::abs(std::cos(angle * kRays * 0.5f)), 16.0f) * 0.5f *
                              std::clamp((d - 0.55f) / 0.1f, 0.0f, 1.0f);
            // Fades to zero from d = 0.85 to 1, so neither halo nor rays are cut off by the square
            // image and its corners stay empty.
            const float edge = std::clamp((1.0f - d) / 0.15f, 0.0f, 1.0f);
            const float alpha = std::clamp(ring + halo + ray, 0.0f, 1.0f) * edge;
            Put(image, x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return image;
}

ImageData MakeRoundedRectTexture(int width, int height, float radius) {
    width = std::max(width, 8);
    height = std::max(height, 8);
    ImageData image = Blank(width, height);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // The radius is in pixels; more than half the shorter side would make the inner box negative,
    // so it stops there and gives a pill shape.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p(x + 0.5f - half.x, y + 0.5f - half.y);
            // Signed distance to the rounded rectangle, negative inside.
            const glm::vec2 q = glm::abs(p) - (half - glm::vec2(radius + 0.5f));
            // The shape is inset by half a pixel, which puts the outermost pixel centres at d = 0
            // with alpha 0.5 and the next ones in at full alpha along the straight sides.
            const float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Brighter towards the top (image rows run downwards), and a faint rim just inside the edge.
            const float light = 1.0f - 0.14f * (y + 0.5f) / height;
            const float rim = Band(d + 2.5f, 1.0f);
            Put(image, x, y, glm::vec4(glm::vec3(light * (1.0f - 0.18f * rim)), alpha));
        }
    }
    return image;
}

// The switch yields one signed distance for the pixel, and the code after it turns that into
// alpha. Inside the cases min joins parts, max intersects them, and max with a negated distance
// cuts a part out.
ImageData MakeIconTexture(Icon icon, int size) {
    size = std::max(size, 8);
    ImageData image = Blank(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Icon space: -1..1, y up.
            const glm::vec2 p((x + 0.5f) / s * 2.0f - 1.0f, 1.0f - (y + 0.5f) / s * 2.0f);
            const float px = 2.0f / s;  // one pixel in icon space
            // An icon value without a case keeps this 0, which comes out as alpha 0.5 over the
            // whole image, so a new icon needs its own case.
            float inside = 0.0f;        // signed distance, negative inside
            switch (icon) {
                case Icon::Play: {
                    // Triangle pointing right.
                    const float a = -0.45f - p.x;
                    // (0.5, 0.866) is a unit normal, so b is a real distance to the slanted sides.
                    // They meet at (0.55, 0) and reach the left edge at y of about 0.58 and -0.58.
                    const float b = (p.x - 0.55f) * 0.5f + std::abs(p.y) * 0.866f;
                    inside = std::max(a, b / 0.99f);
                    break;
                }
                case Icon::Pause: {
                    const float bar = std::min(std::abs(p.x - 0.28f), std::abs(p.x + 0.28f)) - 0.14f;
                    inside = std::max(bar, std::abs(p.y) - 0.55f);
                    break;
                }
                case Icon::Home: {
                    const float body = std::max(std::abs(p.x) - 0.45f, std::abs(p.y + 0.3f) - 0.35f);
                    const float roof = std::max(std::abs(p.x) * 0.7f + (p.y - 0.75f) * 0.75f, -(p.y - 0.05f));
                    // The door reaches to y = -0.66, just past the body's foot at -0.65, so
                    // cutting it out leaves no sliver at the bottom.
                    const float door = std::max(std::abs(p.x) - 0.13f, std::abs(p.y + 0.42f) - 0.24f);
                    inside = std::max(std::min(body, roof), -door);
                    break;
                }
                case Icon::Restart: {
                    const float ring = std::abs(glm::length(p) - 0.55f) - 0.11f;
                    const float angle = std::atan2(p.y, p.x);
                    // Leave a gap at the upper right, where the arrow head sits.
                    const float gap = (angle > 0.15f && angle < 0.9f) ? 1.0f : -1.0f;
                    const float arc = std::max(ring, gap);
                    const glm::vec2 tip = p - glm::vec2(0.62f, 0.05f);
                    // A triangle pointing up, with its base at y = 0 and its tip trimmed flat by
                    // the limit of 0.3 below.
                    const float head = std::max({-tip.y - 0.05f, tip.y * 0.7f + std::abs(tip.x) - 0.25f, -1.0f});
                    inside = std::min(arc, std::max(head, tip.y - 0.3f));
                    break;
                }
                case Icon::SoundOn:
                case Icon::SoundOff: {
                    // A speaker: a box and a cone opening to the right.
                    const glm::vec2 q = p + glm::vec2(0.35f, 0.0f);
                    const float box = std::max(std::abs(q.x + 0.12f) - 0.14f, std::abs(q.y) - 0.2f);
                    // The cone's half-height grows from 0.2 at its left end by 1.2 per unit, to
                    // about 0.61 at its right end.
                    const float cone = std::max({-(q.x + 0.02f), q.x - 0.32f, std::abs(q.y) - 0.2f - (q.x + 0.02f) * 1.2f});
                    float symbol = std::min(box, cone);
                    const glm::vec2 c = p - glm::vec2(0.05f, 0.0f);  // where the sound spreads from
                    if (icon == Icon::SoundOn) {
                        // Two arcs of waves on the right.
                        const float angle = std::abs(std::atan2(c.y, c.x));
                        for (float radius : {0.32f, 0.55f}) {
                            // Rings around c, kept only within 0.85 radians of the +x direction on
                            // either side.
                            const float wave = std::max(std::abs(glm::length(c) - radius) - 0.06f, angle - 0.85f);
                            symbol = std::min(symbol, wave);
                        }
                    } else {
                        // A cross on the right.
                        const glm::vec2 x = glm::abs(p - glm::vec2(0.48f, 0.0f));
                        const float arm = std::abs(x.x - x.y) * 0.7071f - 0.06f;
                        symbol = std::min(symbol, std::max(arm, std::max(x.x, x.y) - 0.26f));
                    }
                    inside = symbol;
                    break;
                }
                case Icon::Star:
                    inside = Star5(p - glm::vec2(0.0f, -0.06f), 0.88f, 0.45f);
                    break;
                case Icon::Close: {
                    const float a = Capsule(p, glm::vec2(-0.42f, -0.42f), glm::vec2(0.42f, 0.42f), 0.12f);
                    const float b = Capsule(p, glm::vec2(-0.42f, 0.42f), glm::vec2(0.42f, -0.42f), 0.12f);
                    inside = std::min(a, b);
                    break;
                }
                case Icon::Heart:
                    // Dividing the point by 1.2 enlarges the heart; multiplying the result by 1.2
                    // restores icon units, which the alpha step needs for a one-pixel edge.
                    inside = Heart((p - glm::vec2(0.0f, -0.62f)) / 1.2f) * 1.2f;
                    break;
                case Icon::Trophy: {
                    const float bowl = std::max(glm::length(p - glm::vec2(0.0f, 0.42f)) - 0.44f, p.y - 0.62f);
                    const float cupTop = RoundedBox(p, glm::vec2(0.0f, 0.56f), glm::vec2(0.46f, 0.1f), 0.03f);
                    float handles = 1.0f;
                    for (float side : {-1.0f, 1.0f}) {
                        const glm::vec2 c(side * 0.44f, 0.36f);
                        const float ring = std::abs(glm::length(p - c) - 0.17f) - 0.055f;
                        // The last term keeps only the half of each ring that faces away from the
                        // cup.
                        handles = std::min(handles, std::max(ring, -side * (p.x - c.x)));
                    }
                    const float stem = RoundedBox(p, glm::vec2(0.0f, -0.22f), glm::vec2(0.08f, 0.22f), 0.02f);
                    const float base = RoundedBox(p, glm::vec2(0.0f, -0.55f), glm::vec2(0.34f, 0.1f), 0.04f);
                    inside = std::min({std::min(bowl, cupTop), handles, stem, base});
                    break;
                }
                case Icon::Power: {
                    const float ring = std::abs(glm::length(p + glm::vec2(0.0f, 0.06f)) - 0.52f) - 0.1f;
                    // Positive, and so open, where |x| < 0.26 in the upper half. Below y = 0 the
                    // added 4 * y quickly makes it negative, which keeps the bottom of the ring
                    // closed.
                    const float gap = 0.26f - std::abs(p.x) + std::min(p.y, 0.0f) * 4.0f;  // open at the top
                    const float bar = Capsule(p, glm::vec2(0.0f, 0.72f), glm::vec2(0.0f, 0.1f), 0.1f);
                    inside = std::min(std::max(ring, gap), bar);
                    break;
                }
                case Icon::Info: {
                    const float dot = glm::length(p - glm::vec2(0.0f, 0.56f)) - 0.14f;
                    const float stem = RoundedBox(p, glm::vec2(0.0f, -0.2f), glm::vec2(0.12f, 0.46f), 0.04f);
                    inside = std::min(dot, stem);
                    break;
                }
                case Icon::Podium: {
                    // All three blocks stand on y = -0.7, centre minus half height; change both
                    // together to keep a common floor.
                    const float mid = RoundedBox(p, glm::vec2(0.0f, -0.14f), glm::vec2(0.22f, 0.56f), 0.04f);
                    const float left = RoundedBox(p, glm::vec2(-0.5f, -0.34f), glm::vec2(0.22f, 0.36f), 0.04f);
                    const float right = RoundedBox(p, glm::vec2(0.5f, -0.44f), glm::vec2(0.22f, 0.26f), 0.04f);
                    inside = std::min({mid, left, right});
                    break;
                }
            }
            // Dividing by px converts to pixels: alpha is 0.5 on the outline and reaches 1 or 0
            // half a pixel to either side.
            const float alpha = std::clamp(0.5f - inside / px, 0.0f, 1.0f);
            Put(image, x, y, glm::vec4(1.0f, 1.0f, 1.0f, alpha));
        }
    }
    return image;
}

ImageData MakeHandTexture(int size) {
    size = std::max(size, 8);
    ImageData image = Blank(size, size);
    const float s = static_cast<float>(size);
    const float px = 2.0f / s;
    const float outline = 0.06f;  // icon units
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((x + 0.5f) / s * 2.0f - 1.0f, 1.0f - (y + 0.5f) / s * 2.0f);
            const float d = Hand(p);
            // Subtracting the outline grows the silhouette by 0.06, about 3.8 pixels at size 128.
            // The fill uses the distance without it, so the band between the two stays dark.
            const float alpha = std::clamp(0.5f - (d - outline) / px, 0.0f, 1.0f);
            const float fill = std::clamp(0.5f - d / px, 0.0f, 1.0f);
            // Pixels outside the hand keep the dark outline colour even at alpha 0, so smoothing
            // between pixels does not bring in a light fringe.
            const glm::vec3 colour = glm::mix(glm::vec3(0.12f, 0.13f, 0.18f), glm::vec3(1.0f), fill);
            Put(image, x, y, glm::vec4(colour, alpha));
        }
    }
    return image;
}

}  // namespace dunk
