#pragma once
// The bottom bar: the scrap bin, the generate button with the offered car and its price, the shop
// and race buttons.
class Slot;

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content::garage_areas {

struct BottomBar {
    Slot* bin = nullptr;
    engine::Image* binImage = nullptr;
    engine::Button* generate = nullptr;
    engine::Image* offerPicture = nullptr;
    engine::Text* offerPrice = nullptr;
    engine::Button* shop = nullptr;
    engine::Button* race = nullptr;
};

BottomBar BuildBottomBar(engine::Transform* root);

}  // namespace content::garage_areas
