/*
 * Folds a frame's fields into one hash in a fixed order: scene-wide values first, then meshes,
 * texts and overlay items in list order, so reordering items changes the result too. Each list's
 * count goes in ahead of its items, which marks where one list ends and the next begins. A new
 * field in these structs affects the result only once it is fed here.
 */
#include "platform/render/FrameFingerprint.h"

#include <cstring>
#include <string_view>

namespace dunk {

namespace {

// FNV-1a over the bytes of plain values; padding is never fed (only whole fields are).
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes, so T must hold no padding or pointers; 0.0 and -0.0 count as
    // different.
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof(T));
    }
    void Text(std::string_view text) {
        // The length goes first so that "ab" then "c" differs from "a" then "bc".
        Value(text.size());
        Bytes(text.data(), text.size());
    }
    uint64_t Result() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

uint64_t FrameFingerprint(const RenderFrame& frame) {
    Hasher h;
    h.Value(frame.clearColor);
    h.Value(frame.camera.view);
    h.Value(frame.camera.projection);
    h.Value(frame.lightDirection);
    h.Value(frame.lightColor);
    h.Value(frame.ambientColor);
    h.Value(frame.shadowPlanePoint);
    h.Value(frame.shadowPlaneNormal);
    h.Value(frame.meshes.size());
    for (const MeshInstance& m : frame.meshes) {
        // Only the ids are hashed, not the vertices or pixels behind them.
        h.Value(m.mesh.value);
        h.Value(m.texture.value);
        h.Value(m.model);
        h.Value(m.color);
        h.Value(m.wave);
        h.Value(m.castsShadow);
        h.Value(m.lit);
        h.Value(m.additive);
        h.Value(m.still);
    }
    h.Value(frame.texts.size());
    for (const Text3DItem& t : frame.texts) {
        h.Text(t.text);
        h.Value(t.model);
        h.Value(t.lineHeight);
        h.Value(t.color);
        h.Value(t.centered);
        h.Value(t.bold);
    }
    h.Value(frame.overlay.size());
    for (const OverlayItem& o : frame.overlay) {
        h.Value(o.kind);
        h.Value(o.center);
        h.Value(o.size);
        h.Value(o.color);
        h.Value(o.texture.value);
        h.Text(o.text);
        h.Value(o.fontSize);
        h.Value(o.depth);
        h.Value(o.align);
        h.Value(o.bold);
        h.Value(o.wrapWidth);
        h.Value(o.outlineWidth);
        h.Value(o.drawScale);
    }
    return h.Result();
}

}  // namespace dunk
