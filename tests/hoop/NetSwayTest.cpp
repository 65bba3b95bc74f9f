#include "hoop/NetSway.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/scene/MeshRenderer.h"

namespace dunk {
namespace {

// A ball dropping through the net at an angle: the net swings the way the ball went and pinches in, then
// settles back to the mesh as made within a few seconds; time standing still holds it where it is.
TEST(NetSway, SwingsWithTheBallAndSettles) {
    test::TestWorld w;
    GameObject& netObject = w->CreateObject("Net");
    MeshRenderer& net = netObject.AddComponent<MeshRenderer>();
    NetSway& sway = w->CreateObject("Marker").AddComponent<NetSway>();
    sway.net = Handle<MeshRenderer>(net);
    sway.netLength = 0.38f;
    w.Frame();
    EXPECT_EQ(net.wave, Vec3(0.0f));

    sway.Kick(Vec3(1.5f, -3.0f, 0.5f));
    w.Run(0.08);
    EXPECT_GT(net.wave.x, 0.0f) << "towards +x, where the ball was heading";
    EXPECT_GT(net.wave.y, 0.0f);
    EXPECT_GT(net.wave.x, net.wave.y);
    EXPECT_GT(net.wave.z, 0.0f) << "pulled in";
    EXPECT_LT(net.wave.z * sway.netLength, 1.0f) << "never folded through itself";

    w->GetTime().SetTimeScale(0.0f);
    const Vec3 held = net.wave;
    w.Run(0.5);
    EXPECT_EQ(net.wave, held);
    w->GetTime().SetTimeScale(1.0f);

    w.Run(4.0);
    EXPECT_LT(std::abs(net.wave.x) + std::abs(net.wave.y) + std::abs(net.wave.z), 1e-3f);
}

}  // namespace
}  // namespace dunk
