#pragma once
// The race's screen while racing: the coin counter, the rank, the progress bar, the joystick at
// the bottom, the eliminator banner (name and flag), the cheer banner and the tutorial overlay
// with its pointing hand.
#include <vector>

namespace engine {
class Button;
class Image;
class Joystick;
class Text;
class Transform;
class UIView;
}  // namespace engine

class CheerTransition_C;

namespace content::race_areas {

struct Hud {
    engine::UIView* inGame = nullptr;
    engine::Text* cash = nullptr;
    engine::Text* rank = nullptr;
    engine::Image* progress = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::UIView* eliminator = nullptr;
    engine::Text* eliminatorName = nullptr;
    engine::Image* eliminatorFlag = nullptr;
    CheerTransition_C* cheer = nullptr;
    engine::UIView* tutorial = nullptr;
    engine::Transform* hand = nullptr;
    engine::Button* tutorialClose = nullptr;
};

Hud BuildHud(engine::Transform* canvas);

}  // namespace content::race_areas
