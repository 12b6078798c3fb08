#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/ITrigger2DHandler.h"
#include "engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Counts the pegs that pass it, as a wheel's pointer does.
class PegCounter : public Behaviour, public ITrigger2DHandler {
public:
    void OnTriggerEnter2D(BoxCollider2D* other) override {
        if (other->gameObject()->CompareTag("SpinWheel")) entries.push_back(other->name());
    }
    void OnTriggerExit2D(BoxCollider2D* other) override { exits.push_back(other->name()); }
    std::vector<std::string> entries, exits;
};

class Physics2DTest : public engine::testing::UiTestScene {};

TEST_F(Physics2DTest, TurningPegsEnterAndLeaveThePointer) {
    // A wheel at the centre with two pegs on its rim (above and below), and a pointer above it.
    RectTransform* wheel = Box("wheel", {540, 960}, {600, 600});
    for (const char* name : {"top", "bottom"}) {
        RectTransform* peg = RectTransform::Create(name, wheel->transform());
        peg->SetSizeDelta({20, 20});
        peg->SetAnchoredPosition({0, std::string(name) == "top" ? 280.0f : -280.0f});
        peg->gameObject()->SetTag("SpinWheel");
        peg->gameObject()->AddComponent<BoxCollider2D>();
    }
    RectTransform* label = RectTransform::Create("label", wheel->transform());  // untagged, far off
    label->SetAnchoredPosition({0, -1000});
    label->gameObject()->AddComponent<BoxCollider2D>();
    RectTransform* pointer = Box("pointer", {540, 960 + 290}, {10, 40});
    pointer->gameObject()->AddComponent<BoxCollider2D>();
    PegCounter* counter = pointer->gameObject()->AddComponent<PegCounter>();

    Frame();
    EXPECT_EQ(counter->entries, (std::vector<std::string>{"top"}));
    Frame();
    EXPECT_EQ(counter->entries.size(), 1u);  // staying inside is no new entry

    float angle = 0;
    for (int i = 0; i < 36; ++i) {  // half a turn in steps of 5 degrees
        angle += 5;
        wheel->transform()->SetLocalEulerAngles({0, 0, angle});
        Frame();
    }
    EXPECT_EQ(counter->entries, (std::vector<std::string>{"top", "bottom"}));
    EXPECT_EQ(counter->exits, (std::vector<std::string>{"top"}));

    // A box given its own size instead of its rect: a 1 x 1 box far off touches nothing.
    pointer->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    pointer->GetComponent<BoxCollider2D>()->SetOffset({0, 5000});
    Frame();
    EXPECT_EQ(counter->exits, (std::vector<std::string>{"top", "bottom"}));
}

}  // namespace
