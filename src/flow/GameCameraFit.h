#pragma once
// Frames the court for the screen's shape on the game camera, without moving or turning it (so every
// screen point keeps the world point the flick shot and the bot aim at; only how much of the view the
// screen shows, and where its centre lies, change). What must be in view is given as world points
// (the waiting ball's edges, the board's corners) and margins in view units (tangents of angles from
// the forward axis). Each frame the camera gets the smallest view of the screen's shape that holds them:
// - a screen narrower than what must be seen (portrait) takes its width, and the height left over is
//   shared above and below by `shareAbove`;
// - a wider one (landscape) takes its height, and centres on `centreOn` (the hoop) as far as the sides
//   allow.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace dunk {

class GameCameraFit : public ComponentOf<GameCameraFit> {
public:
    std::vector<Vec3> keepInView;     // scene: world points
    Vec3 centreOn{0.0f};              // scene: world point to centre on where there is room
    float marginSide = 0.03f;         // view units left and right of the points
    float marginBelow = 0.12f;        // under the lowest point (the floor under the ball, room for the thumb)
    float marginAbove = 0.06f;        // over the highest one
    float shareAbove = 0.7f;          // of the height a tall screen has left over, the share that goes above

    // The view this screen gets: half extents and centre, in view units.
    struct View {
        float halfWidth = 0.0f, halfHeight = 0.0f;
        Vec2 centre{0.0f};
    };
    View Fit() const;

    void Created() override { Apply(); }
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

    static void Describe(TypeBuilder<GameCameraFit>& t) { t.Name("GameCameraFit"); }

private:
    void Apply();

    // What the last fit was made from, and its view: the same inputs give the same view, so a frame
    // whose screen and camera did not change keeps it.
    struct Inputs {
        Vec2 screen{0.0f};
        uint64_t cameraRevision = 0;
        std::vector<Vec3> keepInView;
        Vec3 centreOn{0.0f};
        float margins[4] = {};  // side, below, above, share above
    };
    bool FittedTo(const Vec2& screen, uint64_t cameraRevision) const;
    Inputs fitted_;
    View view_;
    bool hasFit_ = false;
};

}  // namespace dunk
