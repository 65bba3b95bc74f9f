#pragma once
// Textures painted in code, RGBA8, rows top to bottom. All are deterministic: the same call gives the
// same pixels.
#include "platform/image/ImageData.h"

namespace dunk {

// Equirectangular basketball skin for MakeSphere's uv: orange pebbled leather with black seams
// (two great circles through the poles' axis and two curved seams around the ±z ends). width = 2 × height.
ImageData MakeBallTexture(int height = 256);

// A painted half court on wooden boards, seen from above with the top row at the baseline under the
// basket. Proportions of the image: the point below the rim at (0.5, kCourtBasketV); the three-point
// arc of radius 0.42 × width around it; the key 0.32 × width wide and 0.36 × height long.
inline constexpr float kCourtBasketV = 0.12f;
ImageData MakeCourtTexture(int size = 1024);

// White backboard with a red edge and the red-bordered target square above the rim, centred near the
// bottom. Aspect width : height = 16 : 10.
ImageData MakeBackboardTexture(int width = 512);

// A white disc with a soft edge, a slightly brighter top and a darker ring: tint it for round buttons.
// The arena's stands, seen from the court, for a wall that repeats it sideways (u wraps): an LED ribbon of
// advertising at the foot (bottom rows), then rows of seats climbing away, filled with spectators (round
// heads with hair, shirts with shoulders, some with both arms up) in team and shirt colours that thin out
// and darken towards the top, under a dark roof band. width = 2 × height.
ImageData MakeStandsTexture(int height = 256);

ImageData MakeRoundButtonTexture(int size = 128);

// A white rounded rectangle with a soft edge and a slightly brighter top: tint it for wide buttons and
// panels. radius is in pixels of the image.
ImageData MakeRoundedRectTexture(int width = 256, int height = 64, float radius = 20.0f);

// A glow for additive drawing: white, its alpha a bright soft ring at about 0.6 of the radius, a faint
// halo inside and out and a few soft rays, fading to 0 at the edge.
ImageData MakeGlowRingTexture(int size = 128);

// White symbols on transparent, for buttons.
enum class Icon { Play, Pause, Home, Restart, SoundOn, SoundOff, Star, Close, Heart, Trophy, Power, Info, Podium };
ImageData MakeIconTexture(Icon icon, int size = 128);

// A white hand pointing up with a dark outline, for the tutorial: the fingertip sits at (0.42, 0.06) of
// the image (x from the left, y from the top).
ImageData MakeHandTexture(int size = 128);

}  // namespace dunk
