#pragma once
// Anything drawn in the world. Its enabled flag is the "renderer on/off" switch: a disabled renderer is
// not drawn, while its object and other components go on.
#include "platform/core/Component.h"

namespace dunk {

class Drawable : public ComponentOf<Drawable> {};

}  // namespace dunk
