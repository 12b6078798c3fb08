#pragma once
// The settings panel: the sound button with its two pictures, the avatar chooser over the racers'
// flags, the privacy page button and, in development builds, the add-money and add-gems buttons.
class SettingsPanel_C;
struct GamePlayDataHolder;

namespace engine {
class Button;
class Transform;
class UIView;
}  // namespace engine

namespace content::garage_areas {

struct SettingsPanel {
    engine::UIView* view = nullptr;
    SettingsPanel_C* panel = nullptr;
    engine::Button* close = nullptr;
};

// `avatars` holds the avatar pictures (it must outlive the scene).
SettingsPanel BuildSettingsPanel(engine::Transform* parent, const GamePlayDataHolder* avatars);

}  // namespace content::garage_areas
