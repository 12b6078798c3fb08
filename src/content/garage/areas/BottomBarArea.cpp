/*
 * Lays out the scrap bin, the generate button and the shop and race buttons under one holder, and
 * returns pointers to the parts that change later or can be pressed. The offered car's picture and
 * its price are children of the generate button, so they move with it. No click handler is
 * attached here; that is left to the caller.
 */
#include "content/garage/areas/BottomBarArea.h"

#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/HintPulse.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/Slot.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {

BottomBar BuildBottomBar(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    BottomBar b;
    RectTransform* area = RectTransform::Create("BottomBar", root);
    // The holder fills the root, so the anchors from At refer to the whole root and not to a strip
    // at its foot.
    Fill(area);
    Transform* t = area->transform();

    Image* binDisc = MakePicture("BinHolder", t, At(L::kBinCentre), {0, 0}, L::kRoundButtonSize, art.circle,
                                 L::kBarBack);
    RectTransform* binRect = MakeRect("RecycleBin", binDisc->transform(), {0.5f, 0.56f}, {0, 0}, {150, 150});
    b.binImage = binRect->gameObject()->AddComponent<Image>();
    b.binImage->SetSprite(art.closedBin);
    b.binImage->SetPreserveAspect(true);
    b.bin = binRect->gameObject()->AddComponent<Slot>();
    // The bin is the same component as a board cell; the type alone tells the two apart.
    b.bin->currentSlotType = Slot::SlotType::DELETE;
    Image* binTag = Panel("Tag", binDisc->transform(), {0.5f, 0}, {0, 14}, {170, 50}, L::kBarBack, art.pill);
    binTag->SetRaycastTarget(false);
    MakeLabel("Caption", binTag->transform(), {0.5f, 0.5f}, {0, 0}, {170, 50}, "SCRAP", 32);

    Image* face = Panel("GenerateButton", t, At(L::kGenerateCentre), {0, 0}, L::kGenerateSize, Palette::Accent,
                        art.panel);
    b.generate = AttachButton(face);
    Transform* g = face->transform();
    Image* frame = Panel("OfferBack", g, {0.5f, 0.62f}, {0, 0}, {250, 150}, Color{1, 1, 1, 0.35f}, art.panelSmall);
    // The frame and the price tag lie on the button, so they leave the taps to the face that
    // carries it.
    frame->SetRaycastTarget(false);
    // An empty list of framed pictures gives a null sprite instead of an index past the end.
    b.offerPicture = MakePicture("CarImage", g, {0.5f, 0.62f}, {0, 0}, {240, 150},
                                 art.framed.empty() ? nullptr : art.framed[0]);
    Image* priceTag = Panel("PriceTag", g, {0.5f, 0.0f}, {0, 46}, {250, 66}, L::kBarBack, art.pill);
    priceTag->SetRaycastTarget(false);
    MakePicture("CoinIcon", priceTag->transform(), {0, 0.5f}, {26, 0}, {64, 64}, art.coin);
    b.offerPrice = MakeLabel("CarPrice", priceTag->transform(), {0.5f, 0.5f}, {22, 0}, {180, 66}, "0", 44,
                             L::kCoinText);
    Image* plus = MakePicture("BuyBadge", g, {1, 1}, {-26, -26}, {74, 74}, art.circle, Palette::Go);
    MakeLabel("Plus", plus->transform(), {0.5f, 0.5f}, {0, 3}, {74, 74}, "+", 64);
    // A scale of 1.03 is 3 per cent over natural size, which keeps the button's hint small.
    face->gameObject()->AddComponent<HintPulse>()->scale = 1.03f;

    b.shop = MakeRoundButton("ShopButton", t, At(L::kShopCentre), L::kRoundButtonSize, Palette::Sky, art.cart, "SHOP");
    b.race = MakeButton("RaceButton", t, At(L::kRaceCentre), {0, 0}, L::kRaceSize, "RACE", Palette::Go, 64, art.flag,
                        ButtonFace(L::kRaceSize));
    return b;
}

}  // namespace content::garage_areas
