#pragma once
// The loot box's panel: the box closed and open, its shake, glow and sparkles, the result line
// and the countdown to the next box.
class LootPanel_C;

namespace engine {
class Button;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

// Seconds between two loot boxes (chosen with the economy simulation, see the README).
inline constexpr float kLootBoxWaitingSeconds = 4 * 60 * 60;

struct LootPanel {
    engine::UIView* view = nullptr;
    LootPanel_C* panel = nullptr;
    engine::Button* close = nullptr;
};

LootPanel BuildLootPanel(engine::Transform* parent);

}  // namespace content::garage_areas
