/*
 * Builds UI objects in layers: a rect with a single anchor point, then panels, labels and pictures
 * on such rects, and buttons put together from those. Sprites made from bitmaps here go into one
 * atlas that is created on first use and kept for the whole process. Rounded and circle sprites
 * are made once and shared, so building a scene again doesn't pack them again.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/GameObject.h"
#include "engine/render/Pictures.h"
#include "engine/render/TextureAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace content::ui {
namespace {
TextureAtlas& Atlas() {
    static TextureAtlas atlas(2048);
    return atlas;
}
}  // namespace

std::shared_ptr<const Sprite> SpriteFrom(const Bitmap& picture) {
    return std::make_shared<const Sprite>(Atlas().Add(picture));
}

std::shared_ptr<const Sprite> SlicedSpriteFrom(const Bitmap& picture, float border) {
    return std::make_shared<const Sprite>(Atlas().AddSliced(picture, border, border, border, border));
}

std::shared_ptr<const Sprite> RoundedSprite(float radius, float border) {
    // One picture per shape for the whole process: scenes load again and again.
    static std::map<std::pair<float, float>, std::shared_ptr<const Sprite>> made;
    // Adds an empty pointer for a new pair, filled in below; a std::map reference stays valid. The
    // map has no lock, so calls must not overlap on different threads.
    auto& cached = made[{radius, border}];
    if (cached) return cached;
    // Leaves 8 pixels between the corners to stretch: radius 36 without a border gives a side of
    // 80 and slices of 36.
    const int side = static_cast<int>(radius * 2 + border * 2 + 8);
    const Bitmap pic = Pictures::RoundedRect(side, side, radius, Color::White(), border, Color{1, 1, 1, 0.6f});
    const float b = radius + border;
    cached = std::make_shared<const Sprite>(Atlas().AddSliced(pic, b, b, b, b));
    return cached;
}

std::shared_ptr<const Sprite> CircleSprite() {
    static std::shared_ptr<const Sprite> s = SpriteFrom(Pictures::Circle(128, Color::White()));
    return s;
}

Canvas* MakeCanvas(const std::string& name, int sortOrder) {
    Canvas* c = Canvas::Create(name, {1080, 1920}, 0.5f);
    c->SetSortingOrder(sortOrder);
    return c;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    // With both anchors on one point the rect doesn't stretch with its parent, so the size delta
    // is its whole size.
    r->SetAnchors(anchor, anchor);
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(offset);
    return r;
}

Image* MakePanel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color,
                 float radius) {
    RectTransform* r = MakeRect(name, parent, anchor, offset, size);
    Image* img = r->gameObject()->AddComponent<Image>();
    img->SetSprite(RoundedSprite(radius));
    img->SetSliced(true);
    img->SetColor(color);
    return img;
}

Text* MakeLabel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                const std::string& text, float fontSize, Color color, HorizontalAlign align) {
    RectTransform* r = MakeRect(name, parent, anchor, offset, size);
    Text* t = r->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align, VerticalAlign::Middle);
    // Lets a press on a caption through to the button face behind it.
    t->SetRaycastTarget(false);
    t->SetOutline(true, Color{0.05f, 0.08f, 0.16f, 0.55f}, fontSize * 0.06f);
    return t;
}

Image* MakePicture(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                   const std::shared_ptr<const Sprite>& picture, Color color) {
    Image* img = MakeRect(name, parent, anchor, offset, size)->gameObject()->AddComponent<Image>();
    img->SetSprite(picture);
    img->SetPreserveAspect(true);
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

// Leaves the face's raycast target as it is; note that MakePicture turns it off.
Button* AttachButton(Image* face) {
    Button* b = face->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetColors(Color::White(), Color{0.82f, 0.82f, 0.86f, 1}, Color{0.78f, 0.8f, 0.86f, 0.9f});
    return b;
}

Button* MakeButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                   const std::string& caption, Color color, float fontSize, const std::shared_ptr<const Sprite>& icon,
                   const std::shared_ptr<const Sprite>& face) {
    Image* bg = MakeRect(name, parent, anchor, offset, size)->gameObject()->AddComponent<Image>();
    // The corner radius follows the height up to a cap: 100 high gives 30, and from 160 on it
    // stays 48. Each new radius adds a sprite to the atlas.
    bg->SetSprite(face ? face : RoundedSprite(std::min(size.y * 0.3f, 48.0f)));
    bg->SetSliced(true);
    bg->SetColor(color);
    Button* b = AttachButton(bg);
    Transform* t = bg->transform();
    if (icon && caption.empty()) {
        MakePicture("Icon", t, {0.5f, 0.5f}, {0, 0}, size * 0.72f, icon);
    } else if (icon) {
        // The smaller limit wins, so that the icon fits the height and leaves room for the
        // caption: a 400 x 120 button gets min(93.6, 136) = 93.6.
        const float s = std::min(size.y * 0.78f, size.x * 0.34f);
        MakePicture("Icon", t, {0, 0.5f}, {s * 0.5f + 22, 0}, {s, s}, icon);
        // Moved right by half the icon's size and narrowed by the icon plus 30, so the caption is
        // centred in the space beside it.
        MakeLabel("Caption", t, {0.5f, 0.5f}, {s * 0.5f, 0}, {size.x - s - 30, size.y}, caption, fontSize);
    } else if (!caption.empty()) {
        MakeLabel("Caption", t, {0.5f, 0.5f}, {0, 0}, size, caption, fontSize);
    }
    return b;
}

void Fill(RectTransform* rect) { rect->Stretch(0, 0, 0, 0); }

}  // namespace content::ui
