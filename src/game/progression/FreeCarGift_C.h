#pragma once
// A popup that shows a free car and offers it for a watched video (the slot manager places the
// car when the video has been watched). Scene set-up: popupView, carImage.
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class UIView;
}  // namespace engine

class FreeCarGift_C : public engine::Behaviour {
public:
    engine::UIView* popupView = nullptr;
    engine::Image* carImage = nullptr;
    int32_t carIndex = 0;

    void ShowCarGiftPanel();
    void HideCarGiftPanel();
    void OnVideoAdClicked();
};
