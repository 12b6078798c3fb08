// What the race draws costs no fill a player cannot see: the grass lies beside the road, not under
// it, and the joystick's pad picture is only as tall as its bar, while the joystick still takes
// presses over its whole rect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/race/GamePlayScene.h"
#include "content/race/RaceArt.h"
#include "content/race/RaceLayout.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/race/FogCulling.h"
#include "game/services/ServiceTestSupport.h"
#include "game/state/DataManager.h"

namespace L = content::race_layout;
using engine::Vec3;

namespace {

float Area(Vec3 a, Vec3 b, Vec3 c) { return Vec3::Cross(b - a, c - a).Length() / 2; }

TEST(RaceDrawingTest, GrassLiesBesideTheAsphaltAndReachesTheWorldsSides) {
    const content::RaceArt& art = content::RaceArt::Get();
    const engine::Mesh& road = *art.roadSegment;
    const auto is = [](engine::Color c, unsigned hex) {
        const engine::Color h = engine::Color::Hex(hex);
        return c.r == h.r && c.g == h.g && c.b == h.b;
    };
    float grassArea = 0, asphaltArea = 0;
    float innermost = L::kGrassHalfWidth, outermost = 0;
    for (size_t t = 0; t + 2 < road.indices.size(); t += 3) {
        const uint32_t i = road.indices[t], j = road.indices[t + 1], k = road.indices[t + 2];
        const Vec3 a = road.positions[i], b = road.positions[j], c = road.positions[k];
        if (is(road.colors[i], 0x6DBE5A)) {
            grassArea += Area(a, b, c);
            for (Vec3 p : {a, b, c}) {
                innermost = std::min(innermost, std::fabs(p.x));
                outermost = std::max(outermost, std::fabs(p.x));
            }
        } else if (is(road.colors[i], 0x4A4F5A)) {
            asphaltArea += Area(a, b, c);
        }
    }
    const float length = art.segmentLength;
    // Under the asphalt only a strip along its edge, which keeps the seams at the kerbs closed.
    EXPECT_GE(innermost, L::kRoadHalfWidth - 0.25f);
    EXPECT_LT(innermost, L::kRoadHalfWidth);
    EXPECT_FLOAT_EQ(outermost, L::kGrassHalfWidth);
    EXPECT_NEAR(grassArea, 2 * (L::kGrassHalfWidth - innermost) * length, 0.01f * length);
    EXPECT_NEAR(asphaltArea, 2 * L::kRoadHalfWidth * length, 0.01f * length);
}

// The camera stays between the side blockers, above the ground, looking ahead: the road's edge
// pieces keep only faces turned up, towards the road or back at it, and every such face they have.
TEST(RaceDrawingTest, EdgePiecesKeepTheFacesTheRoadCanSee) {
    const content::RaceArt& art = content::RaceArt::Get();
    struct Piece {
        const char* name;
        const engine::Mesh& mesh;
        float x;  // where it stands across the road
    };
    const Piece pieces[] = {
        {"road", *art.roadSegment, 0},
        {"left blocker", *art.barriers[0], -L::kBarrierX},
        {"right blocker", *art.barriers[1], L::kBarrierX},
    };
    for (const Piece& p : pieces) {
        int up = 0, inwards = 0, back = 0;
        for (size_t t = 0; t < p.mesh.indices.size(); t += 3) {
            const Vec3 n = p.mesh.normals[p.mesh.indices[t]];
            const float across = p.x + p.mesh.positions[p.mesh.indices[t]].x;  // the side it stands on
            const bool towardsRoad = n.x * across < -0.5f * std::fabs(across);
            EXPECT_TRUE(n.y > 0.5f || towardsRoad || n.z < -0.5f) << p.name << " triangle " << t / 3 << " faces away";
            up += n.y > 0.5f;
            inwards += towardsRoad;
            back += n.z < -0.5f;
        }
        EXPECT_GT(up, 0) << p.name;
        EXPECT_GT(inwards, 0) << p.name;
        EXPECT_GT(back, 0) << p.name;
    }
}

TEST(RaceDrawingTest, JoystickPadPictureHasNoEmptyBands) {
    const content::RaceArt& art = content::RaceArt::Get();
    const std::vector<content::RaceArt::PictureRecipe> recipes = content::RaceArt::PictureRecipes();
    const auto pad = std::find_if(recipes.begin(), recipes.end(), [](const auto& r) {
        return r.recipe.find("joystick-base") != std::string::npos;
    });
    ASSERT_NE(pad, recipes.end());
    const engine::Bitmap picture = pad->make();
    ASSERT_EQ(picture.width(), static_cast<int>(content::RaceArt::kJoystickPadPicture.x));
    ASSERT_EQ(picture.height(), static_cast<int>(content::RaceArt::kJoystickPadPicture.y));
    int top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.At(x, y).a > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The soft edge needs a row or so either side; four are kept.
    EXPECT_LE(top, 4);
    EXPECT_GE(bottom, picture.height() - 5);
    // Shown at one scale across and down, as wide as the joystick.
    EXPECT_FLOAT_EQ(L::kJoystickPadSize.y / content::RaceArt::kJoystickPadPicture.y,
                    L::kJoystickPadSize.x / content::RaceArt::kJoystickPadPicture.x);
    EXPECT_FLOAT_EQ(L::kJoystickPadSize.x, L::kJoystickSize.x);
    EXPECT_NE(art.joystickBase, nullptr);
}

class RaceSceneTest : public services_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Screen::SetSize({540, 960});
        fronts = CreateFronts();
        engine::SceneManager::Register(content::kGamePlaySceneName, [] { content::BuildGamePlayScene(); });
        DataManager::playerData.isUserPlayedTutorial = true;
        engine::SceneManager::LoadScene(content::kGamePlaySceneName);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(0.02f);
    }
    services_test::Fronts fronts;
};

TEST_F(RaceSceneTest, JoystickTakesPressesOverItsWholeRectAboveAndBelowThePad) {
    engine::GameObject* stick = engine::GameObject::Find("GamePlayCanvas/InGameHud/Joystick");
    ASSERT_NE(stick, nullptr);
    auto* joystick = stick->GetComponent<engine::Joystick>();
    ASSERT_NE(joystick, nullptr);
    // Nothing of the joystick's own rect is drawn; its pad is.
    EXPECT_EQ(stick->GetComponent<engine::Image>()->color().a, 0);
    engine::GameObject* pad = engine::GameObject::Find("GamePlayCanvas/InGameHud/Joystick/Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->GetComponent<engine::Image>()->sprite(), content::RaceArt::Get().joystickBase);

    auto* rect = stick->GetComponent<engine::RectTransform>();
    auto* padRect = pad->GetComponent<engine::RectTransform>();
    const auto centre = rect->ScreenCenter();
    ASSERT_TRUE(centre.has_value());
    // Window pixels per canvas unit: the canvas is 1080 x 1920 on a 540 x 960 window.
    for (float dy : {-120.0f, 120.0f}) {
        const engine::Vec2 at = *centre + engine::Vec2{0, dy * 0.5f};
        EXPECT_FALSE(padRect->ContainsScreenPoint(at)) << dy;
        EXPECT_TRUE(rect->ContainsScreenPoint(at)) << dy;
        engine_->input().InjectPointer(engine::PointerPhase::Down, at);
        Frames(1);
        EXPECT_TRUE(joystick->pressed()) << dy;
        engine_->input().InjectPointer(engine::PointerPhase::Up, at);
        Frames(1);
        EXPECT_FALSE(joystick->pressed()) << dy;
    }
}

TEST_F(RaceSceneTest, WhatIsOffInTheFogLiesWhollyBeyondItsEnd) {
    Frames(60);
    const engine::Camera* cam = engine::Camera::Current();
    ASSERT_NE(cam, nullptr);
    const Vec3 eye = cam->transform()->position(), along = cam->transform()->forward();
    int watched = 0;
    engine::Engine::Current().ForEachBehaviour([&](engine::Behaviour* b) {
        if (auto* fog = dynamic_cast<FogCulling*>(b); fog && fog->isActiveAndEnabled()) {
            watched += fog->watched();
            EXPECT_FLOAT_EQ(fog->fogEnd, L::kFogEnd);
        }
    });
    // The road's pieces and the opponents' bodies are watched.
    EXPECT_GT(watched, 30);
    int off = 0;
    engine::Engine::Current().ForEachBehaviour([&](engine::Behaviour* b) {
        auto* mesh = dynamic_cast<engine::MeshRenderer*>(b);
        if (!mesh || !mesh->gameObject()->activeInHierarchy() || mesh->enabled()) return;
        ++off;
        Vec3 lo, hi;
        mesh->mesh->Bounds(lo, hi);
        const engine::Mat4 m = mesh->transform()->localToWorldMatrix();
        for (int c = 0; c < 8; ++c) {
            const Vec3 p{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
            EXPECT_GT(Vec3::Dot(m.MultiplyPoint(p) - eye, along), L::kFogEnd) << b->gameObject()->name();
        }
    });
    EXPECT_GT(off, 0);  // the road reaches past the fog
}

}  // namespace
