/*
 * Reports default insets without asking the system.
 */
#include "platform/backend/SafeArea.h"

namespace dunk {

SafeAreaInsets SafeArea::Insets() { return {}; }

}  // namespace dunk
