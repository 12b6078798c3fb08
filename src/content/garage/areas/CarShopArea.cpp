/*
 * Builds the shop as a modal view with a masked, one-column scrolling list and makes one entry per
 * catalogue item. Each entry's Car_C is pointed at the entry's own texts, pictures, buttons and
 * tags, so the game code can change them without searching the hierarchy. The same Car_C pointers
 * go in catalogue order to CarPanel_C and to ShopPictures, both of which sit on the view. Click
 * handlers are not attached here.
 */
#include "content/garage/areas/CarShopArea.h"

#include <string>

#include "content/garage/CarCatalogueData.h"
#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/GarageWidgets.h"
#include "content/garage/ShopPictures.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/Car_C.h"

using namespace engine;
using namespace content::ui;
using namespace content::garage_ui;
namespace L = content::garage_layout;

namespace content::garage_areas {

CarShop BuildCarShop(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    CarShop shop;
    // MakeModalView fills this in through a reference, so it must not be used before that call.
    Image* card = nullptr;
    const Vec2 cardSize{1020, 1640};
    shop.view = MakeModalView("CarShop", parent, cardSize, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, "CAR SHOP", Palette::Sky);
    const Vec2 closeSize{96, 96};
    // The button hangs on the view and not on the card, so OnCard turns a place on the card into
    // an offset from the centre. For the top right corner that is 510 - 50 = 460 across and 820 -
    // 50 = 770 up.
    shop.close = MakeButton("CloseButton", shop.view->transform(), {0.5f, 0.5f}, OnCard(cardSize, {1, 1}, {-50, -50}),
                            closeSize, "X", Palette::Danger, 52, nullptr, ButtonFace(closeSize));

    RectTransform* viewport = MakeRect("Viewport", c, {0.5f, 0.5f}, {0, -30}, {980, 1480});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* hit = viewport->gameObject()->AddComponent<Image>();  // takes the scroll drags between entries
    // Zero alpha keeps the image invisible while it still takes touches.
    hit->SetColor(Color{1, 1, 1, 0});
    RectTransform* content = RectTransform::Create("Content", viewport->transform());
    // Anchored to the viewport's top edge with the pivot at the top, so the list keeps its first
    // entry in place and grows downwards.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayout>();
    // The cell and the side padding fill the viewport's width exactly: 20 + 940 + 20 = 980.
    grid->SetCellSize({940, 236});
    grid->SetSpacing({0, 16});
    grid->SetPadding(20, 20, 16, 16);
    grid->SetColumns(1);
    grid->SetChildAlignment({0.5f, 1});
    // The height set to zero above comes from the grid instead. With 40 entries it is 40 x 236 +
    // 39 x 16 + 2 x 16 = 10096 units, scrolled through a window of 1480.
    grid->SetFitHeight(true);
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);

    auto* pictures = shop.view->gameObject()->AddComponent<ShopPictures>();  // before the panel fills the entries
    shop.panel = shop.view->gameObject()->AddComponent<CarPanel_C>();
    const auto items = CarCatalogueData::CarItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string n = std::to_string(i);
        Image* entry = Panel("Car" + n, content->transform(), {0.5f, 0.5f}, {0, 0}, {940, 236}, L::kCard, art.panel);
        Transform* e = entry->transform();
        auto* car = entry->gameObject()->AddComponent<Car_C>();
        car->carData = items[i];
        // The way to buy of a new player, until the shop first works the ways out.
        car->carBuyingType = CarPanel_C::GetCarBuyingType(static_cast<int>(i), items[i].isUnlocked, 0);

        Image* picBack = Panel("PictureBack", e, {0, 0.5f}, {170, 0}, {300, 196}, L::kCardShade, art.panelSmall);
        picBack->SetRaycastTarget(false);
        car->carImage = MakePicture("CarImage", picBack->transform(), {0.5f, 0.5f}, {0, 0}, {280, 176},
                                    i < art.tokens.size() ? art.tokens[i] : nullptr);
        // The token serves as the picture shown now and as the unlocked icon. The locked icon is
        // not set here, since ShopPictures supplies it when the view is first enabled.
        car->carUnlockedIcon = i < art.tokens.size() ? art.tokens[i] : nullptr;
        Image* lvl = MakePicture("Badge", picBack->transform(), {0, 1}, {30, -30}, {60, 60}, art.slotBadge);
        // Levels count from 1 while models count from 0, so model 0 shows "1".
        MakeLabel("LevelNumber", lvl->transform(), {0.5f, 0.5f}, {0, 1}, {60, 60}, std::to_string(i + 1), 32);

        // Places are centres, so 340 + 190 puts the left edge of a text 380 wide at 340, which is
        // 20 clear of the picture back ending at 320. An item without a name falls back to its
        // number, "Car 1" for model 0.
        Ink("Name", e, {0, 1}, {340 + 190, -52}, {380, 64},
            items[i].carName.value_or("Car " + std::to_string(i + 1)), 44, Palette::Ink, HorizontalAlign::Left);

        // One price tag per way to buy; the entry shows at most one.
        RectTransform* coins = MakeRect("CoinsTag", e, {0, 0.5f}, {340 + 140, -10}, {280, 64});
        MakePicture("CoinIcon", coins->transform(), {0, 0.5f}, {30, 0}, {64, 64}, art.coin);
        car->carPriceText = Ink("Price", coins->transform(), {0, 0.5f}, {70 + 100, 0}, {200, 64}, "0", 44,
                                Color::Hex(0xC77A00), HorizontalAlign::Left);
        car->coinsObject = coins->gameObject();
        RectTransform* gems = MakeRect("GemsTag", e, {0, 0.5f}, {340 + 140, -10}, {280, 64});
        MakePicture("GemIcon", gems->transform(), {0, 0.5f}, {30, 0}, {60, 60}, art.gem);
        // This price is a fixed text and no pointer to it is kept, unlike the coin price, which
        // stays reachable through carPriceText.
        Ink("Price", gems->transform(), {0, 0.5f}, {70 + 100, 0}, {200, 64}, "4", 44, Palette::Gem,
            HorizontalAlign::Left);
        car->gemsObject = gems->gameObject();
        // The two tags share one place, so only the coin tag starts visible.
        gems->gameObject()->SetActive(false);

        Image* buy = Panel("BuyButton", e, {1, 0.5f}, {-130, -10}, {220, 110}, Color::White(), art.buyOn);
        car->buyButton = AttachButton(buy);
        car->buyButtonImage = buy;
        car->buyButton_On = art.buyOn;
        car->buyButton_Off = art.buyOff;
        car->buyingIcon = MakePicture("BuyingIcon", buy->transform(), {0, 0.5f}, {42, 0}, {58, 58}, art.coin);
        // One icon picture serves all the ways to buy; these three sprites are what it can be
        // switched between.
        car->carbuyingIcon_Coins = art.coin;
        car->carBuyingIcon_Gems = art.gem;
        car->carBuyingIcon_video = art.video;
        car->buyButtonText = MakeLabel("Text", buy->transform(), {0.5f, 0.5f}, {26, 0}, {150, 100}, "Buy", 44);

        // The video way: its own button over the buy button.
        Image* ads = Panel("AdsButton", e, {1, 0.5f}, {-130, -10}, {220, 110}, Palette::Gem, art.panelSmall);
        car->adsButton = AttachButton(ads);
        car->adsObject = ads->gameObject();
        MakePicture("VideoIcon", ads->transform(), {0, 0.5f}, {44, 0}, {62, 62}, art.video);
        MakeLabel("Text", ads->transform(), {0.5f, 0.5f}, {26, 0}, {150, 100}, "FREE", 44);
        // It has the same place and size as the buy button and would cover it, so it starts
        // hidden.
        ads->gameObject()->SetActive(false);

        // Same place and size as the picture back, so the shade covers the picture and leaves the
        // name and price readable. The lock icon is its child, and lockedObject switches both.
        RectTransform* locked = MakeRect("Locked", e, {0, 0.5f}, {170, 0}, {300, 196});
        Image* shade = locked->gameObject()->AddComponent<Image>();
        shade->SetSprite(art.panelSmall);
        shade->SetSliced(true);
        shade->SetColor(Color::Hex(0x1B2A4A, 0.25f));
        shade->SetRaycastTarget(false);
        MakePicture("LockIcon", locked->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}, art.lock);
        car->lockedObject = locked->gameObject();
        // Both lists must keep catalogue order, because ShopPictures picks a silhouette by the
        // entry's position.
        shop.panel->cars.push_back(car);
        pictures->cars.push_back(car);
    }
    return shop;
}

}  // namespace content::garage_areas
