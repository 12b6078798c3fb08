// The gallery's road page headless: the car follows the generated road, its contacts reach the
// on-screen list, and the arrow keys steer it across the road.
#include <gtest/gtest.h>

#include "content/gallery/RoadGalleryScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/road/LevelGenerator.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TEST(RoadGalleryTest, CarDrivesHitsTheRoadsThingsAndSteersWithTheArrows) {
    Log::SetStderrEnabled(false);
    LogCapture log;
    Engine engine;
    SceneManager::Register(content::kRoadGallerySceneName, [] { content::BuildRoadGalleryScene(); });
    SceneManager::LoadScene(content::kRoadGallerySceneName);
    for (int i = 0; i < 400; ++i) engine.Frame(0.02f);  // 8 s, about 190 units of road
    EXPECT_GE(log.Count("GalleryRoad, entered Booster [SpeedMultiplier]"), 3u);
    EXPECT_EQ(log.Count("GalleryRoad, entered Booster"), log.Count("GalleryRoad, exited Booster"));
    EXPECT_GE(log.Count("GalleryRoad, hit Crate [SideBlocker]"), 1u);
    GameObject* list = GameObject::Find("ContactList");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetComponent<Text>()->text().find("Booster"), std::string::npos);
    ASSERT_NE(LevelGenerator::instance, nullptr);
    EXPECT_TRUE(LevelGenerator::instance->ready());

    // Held right, the car slides to the road's edge and passes the boosters in the middle by.
    GameObject* car = GameObject::Find("DemoCar");
    engine.input().InjectKey("Right", true);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(car->transform()->position().x, 5.3f, 1e-4f);
    const size_t boosters = log.Count("entered Booster");
    for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
    EXPECT_EQ(log.Count("entered Booster"), boosters);
    engine.input().InjectKey("Right", false);
}

}  // namespace
