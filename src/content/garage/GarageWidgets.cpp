/*
 * Builds the interface pieces that the garage's areas are put together from. The makers create an
 * object under the parent they are given, dress it with a picture and, except for the ribbon,
 * return the component a caller still has to fill, wire or show. Panel is the common base: bars,
 * modal cards, ribbons and caption tags all go through it. MakeUiParticles makes two objects, an
 * emitter out in the world and the UI view that reads it.
 */
#include "content/garage/GarageWidgets.h"

#include "content/garage/GarageLayout.h"
#include "content/ui/UiParticleView.h"
#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"

using namespace engine;
using namespace content::ui;
namespace L = content::garage_layout;

namespace content::garage_ui {
namespace {
// Particle systems simulate far behind the show camera, one world unit per canvas unit; the UI
// draws their particles (UiParticleView).
constexpr float kParticleSpaceZ = -20000;
// Slot 2 emits at x = 10000; particles that stray less than 2500 sideways stay out of the
// neighbouring slots' space.
constexpr float kParticleSlotWidth = 5000;
}  // namespace

// {540, 480} gives {0.5, 0.25}. The result is right only under a parent that covers the whole
// canvas.
Vec2 At(Vec2 canvasPoint) { return {canvasPoint.x / 1080.0f, canvasPoint.y / 1920.0f}; }

Image* Panel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color,
             const Picture& sprite) {
    Image* img = MakeRect(name, parent, anchor, offset, size)->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetSliced(true);
    img->SetColor(color);
    return img;
}

Text* Ink(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, const std::string& text,
          float fontSize, Color color, HorizontalAlign align) {
    Text* t = MakeLabel(name, parent, anchor, offset, size, text, fontSize, color, align);
    t->SetOutline(false);
    return t;
}

// Only the height decides: 139 gets the small panel, 140 the large one.
const Picture& ButtonFace(Vec2 size) {
    const GarageArt& art = GarageArt::Get();
    return size.y < 140 ? art.panelSmall : art.panel;
}

Button* MakeRoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Color color,
                        const Picture& icon, const std::string& caption) {
    const GarageArt& art = GarageArt::Get();
    Image* disc = MakeRect(name, parent, anchor, {0, 0}, size)->gameObject()->AddComponent<Image>();
    disc->SetSprite(art.circle);
    disc->SetColor(color);
    Button* b = AttachButton(disc);
    Transform* t = disc->transform();
    MakePicture("Ring", t, {0.5f, 0.5f}, {0, 0}, size * 0.9f, art.circle, Color{1, 1, 1, 0.18f});
    // The icon sits a little above the middle, 12 units on a disc 200 high, which leaves room for
    // the tag at the lower edge.
    MakePicture("Icon", t, {0.5f, 0.56f}, {0, 0}, size * 0.62f, icon);
    if (!caption.empty()) {
        Image* tag = Panel("Tag", t, {0.5f, 0.0f}, {0, 14}, {size.x * 0.92f, 50}, L::kBarBack, art.pill);
        tag->SetRaycastTarget(false);
        MakeLabel("Caption", tag->transform(), {0.5f, 0.5f}, {0, 0}, {size.x, 50}, caption, 34);
    }
    return b;
}

Image* MakeBar(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color) {
    const GarageArt& art = GarageArt::Get();
    Image* track = Panel(name + "Track", parent, anchor, offset, size, L::kTrack, art.pill);
    track->SetRaycastTarget(false);
    // Inset by 4 on every side, so the track shows as a rim: a 300 x 40 bar has a 292 x 32 fill.
    Image* fill = Panel(name, track->transform(), {0.5f, 0.5f}, {0, 0}, size - Vec2{8, 8}, color, art.pill);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    return fill;
}

UIView* MakeModalView(const std::string& name, Transform* parent, Vec2 cardSize, Color cardColor, Image*& card,
                      const std::string& group) {
    const GarageArt& art = GarageArt::Get();
    RectTransform* rt = RectTransform::Create(name, parent);
    Fill(rt);
    Image* dim = rt->gameObject()->AddComponent<Image>();
    dim->SetColor(L::kDim);
    auto* view = rt->gameObject()->AddComponent<UIView>();
    view->SetAnimation(UIView::Animation::FadeAndScale, 0.22f);
    if (!group.empty()) view->SetGroup(group);
    card = Panel("Card", rt->transform(), {0.5f, 0.5f}, {0, 0}, cardSize, cardColor, art.panel);
    // Switched off last, once the view and its card are complete.
    rt->gameObject()->SetActive(false);
    return view;
}

// An 800 x 1000 card with anchor {1, 1} and offset {-40, -40} gives {360, 460}: half the card's
// size plus the offset.
Vec2 OnCard(Vec2 cardSize, Vec2 anchorInCard, Vec2 offset) {
    return {(anchorInCard.x - 0.5f) * cardSize.x + offset.x, (anchorInCard.y - 0.5f) * cardSize.y + offset.y};
}

void MakeRibbon(Transform* card, const std::string& title, Color color) {
    const GarageArt& art = GarageArt::Get();
    Image* ribbon = Panel("Ribbon", card, {0.5f, 1.0f}, {0, 0}, {620, 120}, color, art.panel);
    ribbon->SetRaycastTarget(false);
    MakeLabel("Title", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, {600, 110}, title, 64);
}

ParticleSystem* MakeUiParticles(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                                const Picture& sprite, int slot, UiParticleView** viewOut) {
    GameObject* emitter = GameObject::Create(name + "Emitter");
    // The emitter is not a child of `parent`, so moving the UI leaves it in place. Effects given
    // the same slot number emit from the same point.
    emitter->transform()->SetPosition({static_cast<float>(slot) * kParticleSlotWidth, 0, kParticleSpaceZ});
    auto* ps = emitter->AddComponent<ParticleSystem>();
    RectTransform* r = MakeRect(name, parent, anchor, offset, size);
    auto* view = r->gameObject()->AddComponent<UiParticleView>();
    view->source = ps;
    view->sprite = sprite;
    if (viewOut) *viewOut = view;
    return ps;
}

}  // namespace content::garage_ui
