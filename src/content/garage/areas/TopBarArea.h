#pragma once
// The top bar: level star and experience bar, the coin and gem counters with their glows, and the
// settings button.
class ResourcePanel_C;

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace content::garage_areas {

struct TopBar {
    ResourcePanel_C* panel = nullptr;
    engine::Button* settings = nullptr;
};

TopBar BuildTopBar(engine::Transform* root);

}  // namespace content::garage_areas
