#pragma once
// The car shop: a panel with the 40 models in a scrolling list, each entry with its picture, name,
// price tags, buy and video buttons and lock.
class CarPanel_C;

namespace engine {
class Button;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

struct CarShop {
    engine::UIView* view = nullptr;
    engine::Button* close = nullptr;
    CarPanel_C* panel = nullptr;
};

CarShop BuildCarShop(engine::Transform* parent);

}  // namespace content::garage_areas
