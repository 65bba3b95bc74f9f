/*
 * Probes the generated images at chosen uv points and classifies the colour found there, so the
 * pictures are judged by where their features fall. Point probes through At show that a feature is
 * in place, and area shares through Fraction show that it neither vanishes nor floods the image.
 * For the ball, UvOf turns a direction from the centre into uv first, so its probes are written as
 * points on the sphere.
 */
#include "assets/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <glm/glm.hpp>

namespace dunk {
namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba At(const ImageData& image, float u, float v) {
    // The clamp matters at the far edge: u = 1 on a 256-pixel width gives 256, one past the last
    // column, and becomes 255.
    const int x = std::clamp(static_cast<int>(u * image.width), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(v * image.height), 0, image.height - 1);
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// These colour classes leave gaps between them, so shares need not add up to 1: (100, 60, 30) is
// neither orange nor dark.
bool IsOrange(Rgba c) { return c.r > 150 && c.g > 50 && c.g < 130 && c.b < 50; }
bool IsDark(Rgba c) { return c.r < 40 && c.g < 40 && c.b < 40; }
bool IsRed(Rgba c) { return c.r > 180 && c.g < 60 && c.b < 60; }
bool IsWhitish(Rgba c) { return c.r > 200 && c.g > 200 && c.b > 190; }

double Fraction(const ImageData& image, const std::function<bool(Rgba)>& test) {
    int n = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            n += test({p[0], p[1], p[2], p[3]}) ? 1 : 0;
        }
    }
    // An image without pixels gives 0.0 / 0, which is NaN and fails every comparison made on it,
    // so an empty picture cannot pass a share check.
    return static_cast<double>(n) / (image.width * image.height);
}

TEST(ProceduralTexturesTest, EveryTextureIsWellFormedAndRepeatable) {
    const std::pair<std::string, std::function<ImageData()>> makers[] = {
        {"ball", [] { return MakeBallTexture(128); }},
        {"court", [] { return MakeCourtTexture(256); }},
        {"backboard", [] { return MakeBackboardTexture(256); }},
        {"button", [] { return MakeRoundButtonTexture(64); }},
        {"play", [] { return MakeIconTexture(Icon::Play, 64); }},
        {"pause", [] { return MakeIconTexture(Icon::Pause, 64); }},
        {"home", [] { return MakeIconTexture(Icon::Home, 64); }},
        {"restart", [] { return MakeIconTexture(Icon::Restart, 64); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        const ImageData a = make();
        EXPECT_TRUE(a.IsValid());
        // The second call must reproduce the first byte for byte, so a maker may not depend on
        // random state carried over between calls.
        EXPECT_EQ(a.pixels, make().pixels);
    }
    // The size argument is not the width for the ball: 128 gives 256 columns. For the backboard
    // 320 gives 200 rows, a ratio of 8 to 5.
    EXPECT_EQ(MakeBallTexture(128).width, 256);
    EXPECT_EQ(MakeBackboardTexture(320).height, 200);
}

// Where a direction from the ball's centre lands on MakeSphere's equirectangular uv.
glm::vec2 UvOf(glm::vec3 d) {
    // The probe directions are not unit length, and acos needs d.y within -1 to 1. For example (0,
    // 0.3, 1) becomes y = 0.287 and lands on u = 0.25, v = 0.407.
    d = glm::normalize(d);
    constexpr float kPi = std::numbers::pi_v<float>;
    float theta = std::atan2(d.z, d.x);
    // atan2 returns -pi to pi; moving the negative half up makes u run from 0 to 1, so (0, 0, -1)
    // lands on 0.75 and not on -0.25.
    if (theta < 0.0f) theta += 2.0f * kPi;
    return {theta / (2.0f * kPi), std::acos(d.y) / kPi};
}

TEST(ProceduralTexturesTest, BallIsOrangeLeatherWithSeamsWhereTheSphereShowsThem) {
    const ImageData ball = MakeBallTexture(256);
    EXPECT_GT(Fraction(ball, IsOrange), 0.6);
    const double seams = Fraction(ball, IsDark);
    EXPECT_GT(seams, 0.04);
    EXPECT_LT(seams, 0.3);
    const glm::vec3 onSeams[] = {{0.0f, 0.3f, 1.0f},               // the great circle in the plane x = 0
                                 {1.0f, 0.0f, 0.3f},               // the one in the plane y = 0
                                 {0.6258f, 0.3f, 0.72f},           // a curved seam round +z
                                 {0.6258f, -0.3f, -0.72f}};        // and round -z
    for (const glm::vec3& d : onSeams) {
        const glm::vec2 uv = UvOf(d);
        EXPECT_TRUE(IsDark(At(ball, uv.x, uv.y))) << d.x << " " << d.y << " " << d.z;
    }
    // Directions off the seams, on both sides of x = 0, y = 0 and z = 0, so a seam drawn where
    // none belongs is caught.
    const glm::vec3 onLeather[] = {{0.6f, 0.6f, 0.3f}, {-0.6f, -0.6f, 0.3f}, {0.3f, 0.5f, -0.3f}};
    for (const glm::vec3& d : onLeather) {
        const glm::vec2 uv = UvOf(d);
        EXPECT_TRUE(IsOrange(At(ball, uv.x, uv.y))) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(ProceduralTexturesTest, CourtHasPaintedLinesAroundTheBasket) {
    const ImageData court = MakeCourtTexture(512);
    // The baseline along the top, the key painted red below the basket, wood elsewhere.
    EXPECT_TRUE(IsWhitish(At(court, 0.3f, 5.0f / 512.0f)));
    const Rgba key = At(court, 0.5f, kCourtBasketV + 0.1f);
    EXPECT_GT(key.r, 150);
    // The key is judged by the ratio of red to green, which leaves its exact shade free; the wood
    // below is likewise judged only by the order of its channels.
    EXPECT_GT(key.r, 2 * key.g);
    const Rgba wood = At(court, 0.03f, 0.5f);
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    EXPECT_FALSE(IsWhitish(wood));
    // The three-point arc crosses the line straight out from the basket at 0.42 of the width.
    bool lineOnArc = false;
    // The step of 0.002 is about one pixel on a side of 512, so even a thin line is met. One hit
    // is enough, which lets the arc sit up to 0.01 away from its nominal place.
    for (float dv = -0.01f; dv <= 0.01f; dv += 0.002f) lineOnArc |= IsWhitish(At(court, 0.5f, kCourtBasketV + 0.42f + dv));
    EXPECT_TRUE(lineOnArc);
    // Just beyond the arc must not be white, which tells a line from a filled area.
    EXPECT_FALSE(IsWhitish(At(court, 0.5f, kCourtBasketV + 0.46f)));
    const double lines = Fraction(court, IsWhitish);
    EXPECT_GT(lines, 0.02);
    EXPECT_LT(lines, 0.2);
}

TEST(ProceduralTexturesTest, BackboardIsWhiteWithARedEdgeAndTargetSquare) {
    const ImageData board = MakeBackboardTexture(512);
    // 0.002 * 512 falls in column 1, so the red has to reach almost to the rim of the image.
    EXPECT_TRUE(IsRed(At(board, 0.002f, 0.5f)));
    EXPECT_TRUE(IsRed(At(board, 0.5f, 0.998f)));
    EXPECT_TRUE(IsWhitish(At(board, 0.5f, 0.3f)));
    EXPECT_TRUE(IsWhitish(At(board, 0.5f, 0.75f)));  // inside the square
    // The square's sides at 0.5 ± 0.18 of the width.
    EXPECT_TRUE(IsRed(At(board, 0.32f, 0.75f)));
    EXPECT_TRUE(IsRed(At(board, 0.68f, 0.75f)));
    EXPECT_GT(Fraction(board, IsWhitish), 0.6);
}

TEST(ProceduralTexturesTest, ButtonsAndIconsAreOpaqueOnlyWhereTheyDraw) {
    const ImageData button = MakeRoundButtonTexture(64);
    EXPECT_EQ(At(button, 0.5f, 0.5f).a, 255);
    EXPECT_EQ(At(button, 0.0f, 0.0f).a, 0);
    EXPECT_EQ(At(button, 0.99f, 0.99f).a, 0);
    // The empty point is chosen where a cruder shape would be filled: the pause icon is opaque at
    // x = 0.36 but clear at its centre, so a solid block fails.
    struct IconCase {
        Icon icon;
        glm::vec2 filled, empty;
    };
    const IconCase cases[] = {{Icon::Play, {0.45f, 0.5f}, {0.9f, 0.2f}},
                              {Icon::Pause, {0.36f, 0.5f}, {0.5f, 0.5f}},
                              {Icon::Home, {0.3f, 0.7f}, {0.5f, 0.78f}},
                              {Icon::Restart, {0.225f, 0.5f}, {0.5f, 0.5f}}};
    for (const IconCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.icon));
        const ImageData icon = MakeIconTexture(c.icon, 128);
        const Rgba filled = At(icon, c.filled.x, c.filled.y);
        EXPECT_EQ(filled.a, 255);
        EXPECT_EQ(filled.r, 255);
        EXPECT_EQ(At(icon, c.empty.x, c.empty.y).a, 0);
        // Partly transparent pixels count as covered only when more than half opaque.
        const double cover = Fraction(icon, [](Rgba p) { return p.a > 128; });
        EXPECT_GT(cover, 0.05);
        EXPECT_LT(cover, 0.5);
    }
}

}  // namespace
}  // namespace dunk
