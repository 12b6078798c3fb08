#pragma once
// The results screen: the finish banner, the ranking rows with their flags, the race's purse and
// five times the purse, the collect and video buttons, and the coin counter the coins fly to.
#include <vector>

namespace engine {
class Image;
class Text;
class Transform;
class UIView;
}  // namespace engine

class GameOver_C;

namespace content::race_areas {

struct Results {
    engine::UIView* view = nullptr;
    GameOver_C* screen = nullptr;
    std::vector<engine::Text*> names;
    std::vector<engine::Image*> flags;
    engine::Text* purse = nullptr;
    engine::Text* purse5x = nullptr;
};

Results BuildResults(engine::Transform* canvas);

}  // namespace content::race_areas
