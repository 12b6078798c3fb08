/*
 * Builds the floor, the slot board and the drag layer, and returns the pointers that later code
 * works with. Each board cell carries a Slot whose fields point at the cell's own badge, level
 * label and cash label, with badge and cash hidden until needed. The merge panel's two car
 * pictures are shared: CarMergeAnimPanel holds the images and MergeAnimMotion holds their
 * transforms.
 */
#include "content/garage/areas/BoardArea.h"

#include <string>

#include "content/garage/BoardFit.h"
#include "content/garage/GarageArt.h"
#include "content/garage/GarageEffects.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/MergeAnimMotion.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CarMergeAnimPanel.h"
#include "game/garage/Slot.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {

void BuildFloor(Transform* root) {
    RectTransform* floor = RectTransform::Create("Floor", root);
    // With a zero size delta the rectangle equals its anchors, so the floor takes the full width
    // and the lower 64 per cent of the root: 1280 units of a root 2000 high.
    floor->SetAnchors({0, 0}, {1, 0.64f});
    floor->SetSizeDelta({0, 0});
    floor->SetAnchoredPosition({0, 0});
    Image* floorImage = floor->gameObject()->AddComponent<Image>();
    floorImage->SetSprite(GarageArt::Get().ground);
    floorImage->SetRaycastTarget(false);
}

Board BuildBoard(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Board b;
    Image* panel = Panel("Board", root, At(L::kBoardCentre), {0, 0}, L::kBoardSize, L::kBoardBack, art.panel);
    panel->SetRaycastTarget(false);
    RectTransform* gridRect = RectTransform::Create("SlotsGrid", panel->transform());
    gridRect->Stretch(L::kBoardInset, L::kBoardInset, L::kBoardInset, L::kBoardInset);
    b.grid = gridRect->gameObject()->AddComponent<GridLayout>();
    b.grid->SetCellSize(L::kCellSize);
    b.grid->SetSpacing(L::kCellSpacing);
    b.grid->SetChildAlignment({0.5f, 0.5f});
    b.grid->SetColumns(2);
    // The panel follows the grid (a new player's 2 x 2 board gets a small panel), and a last row
    // that is not full sits in the middle.
    auto* fit = panel->gameObject()->AddComponent<BoardFit>();
    fit->grid = b.grid;
    fit->panel = panel->rectTransform();
    // The same constant as the stretch above, so both use one margin round the grid.
    fit->inset = L::kBoardInset;
    // Cells are created and pushed in one order, so slots[i] is both the object named "Slot" + i
    // and child i of the grid.
    for (int i = 0; i < L::kBoardSlots; ++i) {
        RectTransform* cell = RectTransform::Create("Slot" + std::to_string(i), gridRect->transform());
        cell->SetSizeDelta(L::kCellSize);
        Image* bay = cell->gameObject()->AddComponent<Image>();
        bay->SetSprite(art.bay);
        bay->SetSliced(true);
        bay->SetColor(Color::White());
        auto* slot = cell->gameObject()->AddComponent<Slot>();
        slot->currentSlotType = Slot::SlotType::MERGE;
        Image* badge = MakePicture("Badge", cell->transform(), {0, 0}, {34, 32}, {56, 56}, art.slotBadge);
        slot->slotCircleObject = badge->gameObject();
        // The number is a child of the badge, so switching slotCircleObject on or off shows or
        // hides both together.
        slot->carLevelNumber = MakeLabel("LevelNumber", badge->transform(), {0.5f, 0.5f}, {0, 1}, {56, 56}, "", 32);
        badge->gameObject()->SetActive(false);
        // The earned amount rises from the top edge of the cell, over the car rather than on it,
        // fading as it goes (its own place is the holder's middle).
        RectTransform* rise = MakeRect("CashRise", cell->transform(), {0.5f, 1}, {0, L::kCashRiseFromTop}, {236, 60});
        Text* cash = MakeLabel("CashText", rise->transform(), {0.5f, 0.5f}, {0, 0}, {236, 60}, "", 42, L::kCoinText);
        cash->SetOutline(true, Color{0.35f, 0.16f, 0.0f, 0.9f}, 4);
        // The label lies over the cell, so it must not catch the touches meant for the slot.
        cash->SetRaycastTarget(false);
        // Only the label is switched off and its holder stays active, so activating the object of
        // slotCashText is enough to show it.
        cash->gameObject()->SetActive(false);
        slot->slotCashText = cash;
        b.slots.push_back(slot);
    }
    return b;
}

DragLayer BuildDragLayer(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    RectTransform* dragLayer = RectTransform::Create("DragLayer", root);
    Fill(dragLayer);
    RectTransform* mergeRect = MakeRect("CarMergeAnimPanel", dragLayer->transform(), {0.5f, 0.5f}, {0, 0}, {240, 200});
    auto* merge = mergeRect->gameObject()->AddComponent<CarMergeAnimPanel>();
    MakePicture("Flash", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, {330, 330}, art.glow,
                Color{1, 0.9f, 0.45f, 0.95f});
    // Both cars start without a sprite because the merged model is not known yet; the pictures
    // have to be set before the panel is shown.
    merge->car1Image = MakePicture("Car1", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, L::kTokenSize, nullptr);
    merge->car2Image = MakePicture("Car2", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, L::kTokenSize, nullptr);
    merge->sparkleEffect = MakeUiParticles("Sparkles", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10},
                                           art.sparkle, 3);
    merge->sparkleEffect->settings() = EffectSettings(GarageEffect::MergeSparkle);
    auto* motion = mergeRect->gameObject()->AddComponent<MergeAnimMotion>();
    motion->left = merge->car1Image->transform();
    motion->right = merge->car2Image->transform();
    // Hidden only after both components are attached and filled in. The drag layer above it stays
    // active, as it also has to show the dragged tokens.
    mergeRect->gameObject()->SetActive(false);
    // Filled by position, so the order must stay that of the DragLayer fields: layer, then merge.
    return {dragLayer->transform(), merge};
}

}  // namespace content::garage_areas
