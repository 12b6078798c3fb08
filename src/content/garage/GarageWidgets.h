#pragma once
// The garage's own widgets, in its one look, for the builders of the garage's screen areas: rounded
// panels from the garage's pictures, dark ink on light cards, round buttons, bars, modal views with
// a ribbon title, and particle effects shown in the UI.
#include <string>

#include "content/garage/GarageArt.h"
#include "content/ui/UiKit.h"
#include "engine/Math.h"
#include "engine/render/TextStyle.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
class Transform;
class UIView;
}  // namespace engine

namespace content::ui {
class UiParticleView;
}

namespace content::garage_ui {

using Picture = GarageArt::Picture;

// The view group of the garage's panels: showing one hides the others.
inline constexpr const char* kPanelGroup = "MainMenuPanels";

// Anchor (fraction of the parent) of a point of the 1080 x 1920 canvas.
engine::Vec2 At(engine::Vec2 canvasPoint);

// A sliced panel of a garage picture, tinted.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                     engine::Vec2 size, engine::Color color, const Picture& sprite);

// Dark text on a light card: no outline.
engine::Text* Ink(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                  engine::Vec2 size, const std::string& text, float fontSize, engine::Color color = ui::Palette::Ink,
                  engine::HorizontalAlign align = engine::HorizontalAlign::Center);

// The rounded face of a garage button of this size (for ui::MakeButton).
const Picture& ButtonFace(engine::Vec2 size);

// A round button: icon on a coloured disc, its caption below on a small tag.
engine::Button* MakeRoundButton(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                engine::Vec2 size, engine::Color color, const Picture& icon,
                                const std::string& caption);

// A bar with a horizontal fill on a dark track: returns the fill image.
engine::Image* MakeBar(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size, engine::Color color);

// A full-screen view with a dimmed, pointer-blocking backdrop, inactive; its card is returned in
// `card`.
engine::UIView* MakeModalView(const std::string& name, engine::Transform* parent, engine::Vec2 cardSize,
                              engine::Color cardColor, engine::Image*& card, const std::string& group = {});

// A control that sits on a modal view's card but is the view's own child (scripts reach it as
// "ViewName/CloseButton"): the offset from the view's centre of a point of the card.
engine::Vec2 OnCard(engine::Vec2 cardSize, engine::Vec2 anchorInCard, engine::Vec2 offset);

// A ribbon title across the top of a card.
void MakeRibbon(engine::Transform* card, const std::string& title, engine::Color color);

// A particle system in particle space and the UI view that shows it under `parent`. Each `slot`
// has a region of particle space of its own.
engine::ParticleSystem* MakeUiParticles(const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                                        engine::Vec2 offset, engine::Vec2 size, const Picture& sprite, int slot,
                                        ui::UiParticleView** viewOut = nullptr);

}  // namespace content::garage_ui
