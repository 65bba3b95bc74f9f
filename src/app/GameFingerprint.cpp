#include "app/GameFingerprint.h"

#include <cstdint>
#include <cstring>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace dunk {

namespace {
class Fnv {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001B3ull;
    }
    void Whole(int64_t v) { Bytes(&v, sizeof v); }
    void Floats(const float* v, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &v[i], sizeof bits);
            Bytes(&bits, sizeof bits);
        }
    }
    void Vec(const Vec3& v) { Floats(&v.x, 3); }
    std::string Hex() const {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i) out[15 - i] = kDigits[(hash_ >> (4 * i)) & 15];
        return out;
    }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};
}  // namespace

std::string GameFingerprint::Of(Engine& engine) {
    Fnv f;
    const Time& time = engine.GetTime();
    f.Whole(time.UnscaledMicros());
    f.Whole(time.PhysicsMicros());
    f.Whole(time.FrameCount());
    for (const GameObject* ball : engine.FindAllWithTag("Ball")) {
        const Transform& t = ball->GetTransform();
        f.Vec(t.Position());
        const Quat q = t.Rotation();
        const float turn[4] = {q.x, q.y, q.z, q.w};
        f.Floats(turn, 4);
        if (const auto* body = ball->GetComponent<RigidBody>()) {
            f.Vec(body->Velocity());
            f.Vec(body->AngularVelocity());
        }
    }
    if (const GameObject* ring = engine.Find("RingPhisical")) f.Vec(ring->GetTransform().Position());
    return f.Hex();
}

}  // namespace dunk
