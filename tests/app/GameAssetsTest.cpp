// The asset library's screen-sized textures: the court image is made no larger than the screen needs
// and at full size where the screen is unknown; every other texture keeps its size on any screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/GameAssets.h"
#include "platform/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/view/SceneRenderer.h"

namespace dunk {
namespace {

// Keeps each texture's size, in creation order, and passes the work on to the headless renderer.
class SizeRecorder final : public Renderer {
public:
    explicit SizeRecorder(Log& log) : inner_(log) {}
    MeshId CreateMesh(const MeshData& mesh) override { return inner_.CreateMesh(mesh); }
    void DestroyMesh(MeshId id) override { inner_.DestroyMesh(id); }
    TextureId CreateTexture(const ImageData& image, const TextureOptions& options) override {
        sizes.push_back({image.width, image.height});
        return inner_.CreateTexture(image, options);
    }
    void DestroyTexture(TextureId id) override { inner_.DestroyTexture(id); }
    void Draw(const RenderFrame& frame) override { inner_.Draw(frame); }
    bool ReadPixels(ImageData& out) override { return inner_.ReadPixels(out); }
    bool Screenshot(const std::string& path) override { return inner_.Screenshot(path); }
    glm::ivec2 DrawableSize() const override { return inner_.DrawableSize(); }
    const RenderStats& Stats() const override { return inner_.Stats(); }

    std::vector<glm::ivec2> sizes;

private:
    HeadlessRenderer inner_;
};

std::vector<glm::ivec2> TextureSizesFor(int screenLongSide) {
    Log log;
    SizeRecorder renderer(log);
    SceneRenderer scene(log);
    EXPECT_TRUE(GameAssets::Upload(renderer, scene, screenLongSide));
    return renderer.sizes;
}

TEST(GameAssets, TheCourtImageIsMadeAtTheSizeTheScreenNeedsAndTheOthersAtTheirOwn) {
    const std::vector<std::string> names = GameAssets::TextureNames();
    const auto court = std::find(names.begin(), names.end(), "court");
    ASSERT_NE(court, names.end());
    const size_t courtIndex = static_cast<size_t>(std::distance(names.begin(), court));
    const std::vector<glm::ivec2> full = TextureSizesFor(0);
    ASSERT_EQ(full.size(), names.size());
    EXPECT_EQ(full[courtIndex], glm::ivec2(1024, 1024));

    struct Case {
        int longSide, courtSide;
    };
    const Case cases[] = {{1, 256}, {400, 256}, {960, 512}, {1024, 512}, {1280, 1024}, {1920, 1024}, {2400, 1024}};
    for (const Case& c : cases) {
        const std::vector<glm::ivec2> sizes = TextureSizesFor(c.longSide);
        ASSERT_EQ(sizes.size(), full.size()) << c.longSide;
        for (size_t i = 0; i < sizes.size(); ++i) {
            const glm::ivec2 expected = i == courtIndex ? glm::ivec2(c.courtSide) : full[i];
            EXPECT_EQ(sizes[i], expected) << names[i] << " on a screen " << c.longSide << " px long";
        }
    }
}

}  // namespace
}  // namespace dunk
