// A mesh goes off while all of it lies beyond the fog's end, by the depth along the camera's
// view, and comes back as soon as any part of it is nearer.
#include <gtest/gtest.h>

#include <memory>

#include "RaceTestSupport.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/race/FogCulling.h"

using namespace race_test;
using engine::Vec3;

namespace {

class FogCullingTest : public RaceTest {
protected:
    void Make() {
        Batch([&] {
            MakeCameraAndBody();
            auto* fog = body->AddComponent<FogCulling>();
            fog->Watch(mesh);
            fog->fogEnd = 100;
            fog->margin = 20;
        });
    }
    bool ShownAt(Vec3 p, Vec3 scale = Vec3::One()) {
        body->transform()->SetPosition(p);
        body->transform()->SetLocalScale(scale);
        engine_->Frame(kStep);
        return mesh->enabled();
    }
};

TEST_F(FogCullingTest, OffOnlyWhileWhollyBeyondTheFogsEndByDepth) {
    Make();
    struct Case {
        Vec3 at, scale;
        bool shown;
    };
    // The box reaches 1 unit nearer than its centre; off beyond 120 (end and margin).
    const Case cases[] = {
        {{0, 0, 50}, {1, 1, 1}, true},
        {{0, 0, 119}, {1, 1, 1}, true},  // its near part within
        {{0, 0, 125}, {1, 1, 1}, false},
        {{0, 0, 60}, {1, 1, 1}, true},      // back again
        {{90, 0, 100}, {1, 1, 1}, true},    // 134 away, but only 100 deep
        {{0, 0, 125}, {10, 10, 10}, true},  // scaled ten times: it reaches nearer
        {{0, 0, -130}, {1, 1, 1}, true},    // behind the camera: the view cuts it, not the fog
        {{0, 0, 400}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownAt(c.at, c.scale), c.shown) << c.at.x << " " << c.at.z;
}

TEST_F(FogCullingTest, DepthFollowsTheCameraAndNoCameraLeavesItAlone) {
    Make();
    EXPECT_FALSE(ShownAt({0, 0, 200}));
    camera->transform()->SetPosition({0, 0, 100});
    EXPECT_TRUE(ShownAt({0, 0, 200}));
    camera->transform()->SetEulerAngles({0, 90, 0});  // turned: the road's direction is across the view
    const Vec3 eye = camera->transform()->position();
    EXPECT_TRUE(ShownAt(eye + camera->transform()->right() * 300));
    EXPECT_FALSE(ShownAt(eye + camera->transform()->forward() * 150));
    camera->SetActive(false);
    EXPECT_FALSE(ShownAt({0, 0, 0}));  // nothing to measure by: stays as it was
}

}  // namespace
