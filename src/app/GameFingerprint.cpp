/*
 * Folds the state of a game after a frame into one running 64-bit hash. AddFrame takes the clocks
 * first, then the balls in the order the engine visits them, then the hoop, and passes it all down
 * to Bytes, where the mixing is done. Each step builds on the hash so far, so the order of these
 * calls is part of the result.
 */
#include "app/GameFingerprint.h"

#include <cstring>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace dunk {

namespace {
// The xor comes before the multiply, as FNV-1a requires; swapped, they would give other hashes.
void Bytes(uint64_t& hash, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001B3ull;
}

// Works on bits, not values: 0.0 and -0.0 hash differently.
void Floats(uint64_t& hash, const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &v[i], sizeof bits);
        Bytes(hash, &bits, sizeof bits);
    }
}

void Whole(uint64_t& hash, int64_t v) { Bytes(hash, &v, sizeof v); }
}  // namespace

void GameFingerprint::AddFrame(const Engine& engine) {
    const Time& time = engine.GetTime();
    Whole(hash_, time.UnscaledMicros());
    Whole(hash_, time.PhysicsMicros());
    Whole(hash_, time.FrameCount());
    engine.ForEachWithTag("Ball", [this](const GameObject& ball) {
        const Transform& t = ball.GetTransform();
        const Vec3 at = t.Position();
        const Quat q = t.Rotation();
        const float place[7] = {at.x, at.y, at.z, q.x, q.y, q.z, q.w};
        Floats(hash_, place, 7);
        // A ball without a body adds seven floats instead of thirteen.
        if (const auto* body = ball.GetComponent<RigidBody>()) {
            const Vec3 v = body->Velocity(), w = body->AngularVelocity();
            const float motion[6] = {v.x, v.y, v.z, w.x, w.y, w.z};
            Floats(hash_, motion, 6);
        }
    });
    if (const GameObject* ring = engine.Find("RingPhisical")) {
        const Vec3 at = ring->GetTransform().Position();
        const float place[3] = {at.x, at.y, at.z};
        Floats(hash_, place, 3);
    }
}

std::string GameFingerprint::Hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // The lowest four bits go last, so 0x2F ends in "2f" behind its leading zeros.
    for (int i = 0; i < 16; ++i) out[15 - i] = kDigits[(hash_ >> (4 * i)) & 15];
    return out;
}

}  // namespace dunk
