// The far version shows while the object stands far ahead by the depth along the camera's view,
// with a band at the edge that keeps it from switching back and forth, and, when it is made for a
// view from behind and above, only while the camera sees it from there.
#include <gtest/gtest.h>

#include <memory>

#include "RaceTestSupport.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "game/race/FarDetail.h"

using namespace race_test;
using engine::Vec3;

namespace {

class FarDetailTest : public RaceTest {
protected:
    void Make(float viewCone = 180, float minEyeHeight = -1e9f, bool withBack = false) {
        Batch([&] {
            MakeCameraAndBody();
            nearMesh = mesh->mesh;
            auto* detail = body->AddComponent<FarDetail>();
            detail->nearMesh = nearMesh;
            detail->farMesh = farMesh;
            if (withBack) detail->backMesh = backMesh;
            detail->backDistance = 20;
            detail->farDepth = 80;
            detail->band = 4;
            detail->viewCone = viewCone;
            detail->minEyeHeight = minEyeHeight;
            detail->Watch(mesh);
        });
    }
    bool FarAt(Vec3 p, float yaw = 0) {
        body->transform()->SetPosition(p);
        body->transform()->SetRotation(engine::Quat::Euler({0, yaw, 0}));
        engine_->Frame(kStep);
        return mesh->mesh == farMesh;
    }
    std::shared_ptr<const engine::Mesh> nearMesh;
    const std::shared_ptr<const engine::Mesh> farMesh =
        std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({2, 2, 2}));
    const std::shared_ptr<const engine::Mesh> backMesh =
        std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({1, 1, 1}));
};

TEST_F(FarDetailTest, FarBeyondTheDepthWithABandAtTheEdge) {
    Make();
    struct Case {
        Vec3 at;
        bool far;
    };
    const Case cases[] = {
        {{0, 0, 50}, false},
        {{0, 0, 83}, false},  // within the band: stays near
        {{0, 0, 85}, true},
        {{0, 0, 78}, true},  // within the band: stays far
        {{0, 0, 75}, false},
        {{150, 0, 60}, false},  // 162 away, but only 60 deep
        {{0, 0, -200}, false},  // behind the camera
        {{0, 0, 300}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(FarAt(c.at), c.far) << c.at.x << " " << c.at.z;
    camera->transform()->SetPosition({0, 0, 250});  // the camera comes near
    EXPECT_FALSE(FarAt({0, 0, 300}));
}

TEST_F(FarDetailTest, MadeForAViewFromBehindItShowsOnlyFromThere) {
    Make(35, 2);
    camera->transform()->SetPosition({0, 3.5f, 0});  // looking along +z, as a car's nose points
    struct Case {
        Vec3 at;
        float yaw;
        bool far;
    };
    const Case cases[] = {
        {{0, 0, 150}, 0, true},
        {{20, 0, 150}, 0, true},    // a lane or two aside
        {{0, 0, 150}, 25, true},    // turning
        {{0, 0, 150}, 50, false},   // turned across the view
        {{0, 0, 150}, 180, false},  // coming towards the camera
        {{0, 0, 150}, 0, true},
        {{0, 2.5f, 150}, 0, false},  // up in the air, level with the eye
        {{0, 0, 60}, 0, false},      // near: as before
    };
    for (const Case& c : cases) EXPECT_EQ(FarAt(c.at, c.yaw), c.far) << c.at.y << " " << c.at.z << " " << c.yaw;
}

// Nearer than the far depth, the version without what a view from behind never meets stands in
// for the near one wherever that view holds, from its distance on.
TEST_F(FarDetailTest, TheBackVersionShowsFromBehindAtItsDistanceOn) {
    Make(35, 2, true);
    camera->transform()->SetPosition({0, 3.5f, 0});
    struct Case {
        Vec3 at;
        float yaw;
        const char* shown;
    };
    const Case cases[] = {
        {{0, 0, 50}, 0, "back"},
        {{0, 0, 25}, 0, "back"},
        {{0, 0, 15}, 0, "near"},     // too close
        {{0, 0, 50}, 90, "near"},    // seen from the side
        {{0, 3.5f, 50}, 0, "near"},  // level with the eye
        {{0, 0, 150}, 0, "far"},
        {{0, 0, 60}, 0, "back"},
    };
    for (const Case& c : cases) {
        FarAt(c.at, c.yaw);
        const auto& m = mesh->mesh;
        EXPECT_STREQ(m == farMesh    ? "far"
                     : m == backMesh ? "back"
                     : m == nearMesh ? "near"
                                     : "?",
                     c.shown)
            << c.at.y << " " << c.at.z << " " << c.yaw;
    }
}

}  // namespace
