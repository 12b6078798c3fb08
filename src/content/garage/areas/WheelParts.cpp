/*
 * Builds the stand that a wheel panel puts on its card, and returns pointers to the parts its
 * caller will drive. Sector pictures and captions are attached to the face and turn with it, while
 * the rim and pointer are attached to the stand and stay put.
 */
#include "content/garage/areas/WheelParts.h"

#include "content/rewards/RewardArt.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace content::ui;

namespace content::garage_areas {

WheelStand BuildWheelStand(Transform* card, const GarageArt::Picture& face, bool clockwise, int firstNumber,
                           const std::array<WheelSector, 6>& sectors) {
    const RewardArt& rewards = RewardArt::Get();
    WheelStand s;
    RectTransform* stand = MakeRect("Stand", card, {0.5f, 0.62f}, {0, 0}, {kWheelSize, kWheelSize});
    s.stand = stand->transform();
    MakePicture("Rim", s.stand, {0.5f, 0.5f}, {0, 0}, {kWheelSize * 1.12f, kWheelSize * 1.12f}, rewards.wheelRim);
    s.face = MakePicture("Wheel", s.stand, {0.5f, 0.5f}, {0, 0}, {kWheelSize, kWheelSize}, face);
    for (int i = 0; i < 6; ++i) {
        // An arm turned to the sector, so its picture and caption face outwards.
        RectTransform* arm =
            MakeRect("Sector" + std::to_string(i + firstNumber), s.face->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
        // A negative z angle turns clockwise, so sector 2 sits at -120 degrees on a clockwise
        // wheel and at 120 otherwise.
        arm->transform()->SetLocalEulerAngles({0, 0, (clockwise ? -60.0f : 60.0f) * static_cast<float>(i)});
        const WheelSector& sector = sectors[static_cast<size_t>(i)];
        // Both offsets run along the turned arm: the picture at 220 lies further out than the
        // caption at 140.
        MakePicture("Icon", arm->transform(), {0.5f, 0.5f}, {0, 220}, {96, 96}, sector.icon);
        // Captions keep the order of `sectors` whatever firstNumber is; that only changes object
        // names.
        s.captions[static_cast<size_t>(i)] =
            MakeLabel("Amount", arm->transform(), {0.5f, 0.5f}, {0, 140}, {190, 64}, sector.caption, 44);
    }
    s.pointer = MakePicture("Pointer", s.stand, {0.5f, 0.5f}, {0, kWheelPointerY}, {84, 112}, rewards.pointer);
    return s;
}

}  // namespace content::garage_areas
