#pragma once
// The game's look in one place: colours, rounded panels, labels and buttons, for every scene
// builder. Canvas units: a 1080 x 1920 portrait reference, origin bottom-left, y up.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace content::ui {

// The palette.
struct Palette {
    static constexpr engine::Color Sky = engine::Color::Hex(0x3FA9F5);
    static constexpr engine::Color Night = engine::Color::Hex(0x1B2A4A);
    static constexpr engine::Color Panel = engine::Color::Hex(0xFFFFFF);
    static constexpr engine::Color PanelDark = engine::Color::Hex(0x24365C);
    static constexpr engine::Color Accent = engine::Color::Hex(0xFFB627);   // coins, primary buttons
    static constexpr engine::Color Go = engine::Color::Hex(0x38C172);       // race, confirm
    static constexpr engine::Color Gem = engine::Color::Hex(0xB05CFF);
    static constexpr engine::Color Danger = engine::Color::Hex(0xF0504A);
    static constexpr engine::Color Ink = engine::Color::Hex(0x1D2333);
    static constexpr engine::Color Muted = engine::Color::Hex(0x8A94A6);
    static constexpr engine::Color White = engine::Color::Hex(0xFFFFFF);
};

// A sprite from a picture made in code, packed into the shared UI atlas.
std::shared_ptr<const engine::Sprite> SpriteFrom(const engine::Bitmap& picture);
// The same, drawn sliced: `border` pixels on every side keep their size when it is stretched.
std::shared_ptr<const engine::Sprite> SlicedSpriteFrom(const engine::Bitmap& picture, float border);
// A rounded panel picture drawn sliced, so it stretches to any size; white, tinted by the image.
std::shared_ptr<const engine::Sprite> RoundedSprite(float radius = 36, float border = 0);
std::shared_ptr<const engine::Sprite> CircleSprite();

// A full-window canvas.
engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0);

// A rect under `parent`: anchored at `anchor` (fractions of the parent), centred there, moved by
// `offset` and `size` big.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                engine::Vec2 offset, engine::Vec2 size);
// A rounded panel (an Image) of a colour.
engine::Image* MakePanel(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                         engine::Vec2 size, engine::Color color, float radius = 36);
// A label filling a rect, bold with a soft outline for legibility on any background.
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                        engine::Vec2 size, const std::string& text, float fontSize, engine::Color color = Palette::White,
                        engine::HorizontalAlign align = engine::HorizontalAlign::Center);
// A picture (an Image that keeps the sprite's shape) that lets the pointer through.
engine::Image* MakePicture(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 size, const std::shared_ptr<const engine::Sprite>& picture,
                           engine::Color color = engine::Color::White());
// Makes an image the face of a button, tinted darker while pressed and when disabled.
engine::Button* AttachButton(engine::Image* face);
// The one button maker: a rounded face (`face` drawn sliced, or a rounded panel sized to the
// button) with a caption, an icon, or the icon left of the caption; returns the button (its object
// carries the face image).
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                           engine::Vec2 size, const std::string& caption, engine::Color color, float fontSize = 56,
                           const std::shared_ptr<const engine::Sprite>& icon = nullptr,
                           const std::shared_ptr<const engine::Sprite>& face = nullptr);
// Stretches a rect over its whole parent.
void Fill(engine::RectTransform* rect);

}  // namespace content::ui
