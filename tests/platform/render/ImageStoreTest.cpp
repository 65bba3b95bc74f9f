/*
 * Checks that an image store hands over an image's pixels yet still knows its name, and that
 * adding the name again refills it and reports it as changed.
 */
#include "platform/render/ImageStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dunk {
namespace {

// Four bytes per pixel, all equal: side 2 gives 2 * 2 * 4 = 16 bytes.
ImageData Filled(int side, uint8_t value) {
    return ImageData{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, value)};
}

TEST(ImageStore, TakingAnImageHandsOverItsPixelsAndKeepsItsNameUntilAddedAgain) {
    ImageStore store;
    EXPECT_FALSE(store.Take("banner").has_value()) << "never added";
    store.Add("banner", Filled(2, 7));
    store.Add("card", Filled(4, 9));
    EXPECT_EQ(store.TakeChanged(), (std::vector<std::string>{"banner", "card"}));

    const std::optional<ImageData> banner = store.Take("banner");
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->width, 2);
    EXPECT_EQ(banner->pixels, std::vector<uint8_t>(16, 7));
    EXPECT_TRUE(store.Has("banner"));
    EXPECT_TRUE(store.Find("banner")->pixels.empty());
    EXPECT_FALSE(store.Find("banner")->IsValid());
    // The earlier TakeChanged call emptied the list, so a name here could only come from Take.
    EXPECT_TRUE(store.TakeChanged().empty()) << "taking is not a change";
    EXPECT_EQ(store.Find("card")->pixels, std::vector<uint8_t>(64, 9)) << "the others stay as they were";

    // A new side and value (3 * 3 * 4 = 36 bytes of 5) tell these pixels from the first ones.
    store.Add("banner", Filled(3, 5));
    EXPECT_EQ(store.TakeChanged(), (std::vector<std::string>{"banner"}));
    EXPECT_EQ(store.Take("banner")->pixels, std::vector<uint8_t>(36, 5));
}

}  // namespace
}  // namespace dunk
