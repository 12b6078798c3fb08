// The far version shows while the object stands far ahead by the depth along the camera's view,
// with a band at the edge that keeps it from switching back and forth.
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
    void Make() {
        Batch([&] {
            MakeCameraAndBody();
            nearMesh = mesh->mesh;
            auto* detail = body->AddComponent<FarDetail>();
            detail->nearMesh = nearMesh;
            detail->farMesh = farMesh;
            detail->farDepth = 80;
            detail->band = 4;
            detail->Watch(mesh);
        });
    }
    bool FarAt(Vec3 p) {
        body->transform()->SetPosition(p);
        engine_->Frame(kStep);
        return mesh->mesh == farMesh;
    }
    std::shared_ptr<const engine::Mesh> nearMesh;
    const std::shared_ptr<const engine::Mesh> farMesh =
        std::make_shared<const engine::Mesh>(engine::MeshBuilder::Box({2, 2, 2}));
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

}  // namespace
