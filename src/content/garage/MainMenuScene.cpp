#include "content/garage/MainMenuScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/garage/CarCatalogueData.h"
#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/HintPulse.h"
#include "content/garage/MergeAnimMotion.h"
#include "content/garage/RewardFlight.h"
#include "content/garage/ShowCarName.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiParticleView.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/render/Pictures.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Environment.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarMergeAnimPanel.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/garage/Car_C.h"
#include "game/garage/DashBoard_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/MainMenuManager.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/Rotator.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/progression/CoinAnimation.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/state/GameDatabase.h"

using namespace engine;
using namespace content::ui;
namespace L = content::garage_layout;

namespace content {
namespace {

using Picture = GarageArt::Picture;

constexpr const char* kPanelGroup = "MainMenuPanels";
// Particle systems simulate far behind the show camera, one world unit per canvas unit; the UI
// draws their particles (UiParticleView).
constexpr float kParticleSpaceZ = -20000;

// ---- small builders in the garage's one look ----

// Anchor (fraction of the parent) of a point of the 1080 x 1920 canvas.
Vec2 At(Vec2 canvasPoint) { return {canvasPoint.x / 1080.0f, canvasPoint.y / 1920.0f}; }

RectTransform* Rect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    return MakeRect(name, parent, anchor, offset, size);
}

Image* Picture_(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, const Picture& pic,
                Color color = Color::White()) {
    Image* img = Rect(name, parent, anchor, offset, size)->gameObject()->AddComponent<Image>();
    img->SetSprite(pic);
    img->SetPreserveAspect(true);
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

Image* Panel(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color,
             const Picture& sprite) {
    Image* img = Rect(name, parent, anchor, offset, size)->gameObject()->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetSliced(true);
    img->SetColor(color);
    return img;
}

Text* Label(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, const std::string& text,
            float fontSize, Color color = Palette::White, HorizontalAlign align = HorizontalAlign::Center) {
    return MakeLabel(name, parent, anchor, offset, size, text, fontSize, color, align);
}

// Dark text on a light card: no outline.
Text* Ink(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, const std::string& text,
          float fontSize, Color color = Palette::Ink, HorizontalAlign align = HorizontalAlign::Center) {
    Text* t = MakeLabel(name, parent, anchor, offset, size, text, fontSize, color, align);
    t->SetOutline(false);
    return t;
}

Button* ButtonOn(Image* face) {
    Button* b = face->gameObject()->AddComponent<Button>();
    b->SetTargetGraphic(face);
    b->SetColors(Color::White(), Color{0.82f, 0.82f, 0.86f, 1}, Color{0.78f, 0.8f, 0.86f, 0.9f});
    return b;
}

// A rounded button with an optional icon and caption.
Button* MakeGarageButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color,
                         const Picture& icon, const std::string& caption, float fontSize) {
    const GarageArt& art = GarageArt::Get();
    Image* face = Panel(name, parent, anchor, offset, size, color, size.y < 140 ? art.panelSmall : art.panel);
    Button* b = ButtonOn(face);
    Transform* t = face->transform();
    if (icon && caption.empty()) {
        Picture_("Icon", t, {0.5f, 0.5f}, {0, 0}, size * 0.72f, icon);
    } else if (icon) {
        const float s = std::min(size.y * 0.78f, size.x * 0.34f);
        Picture_("Icon", t, {0, 0.5f}, {s * 0.5f + 22, 0}, {s, s}, icon);
        Label("Caption", t, {0.5f, 0.5f}, {s * 0.5f, 0}, {size.x - s - 30, size.y}, caption, fontSize);
    } else if (!caption.empty()) {
        Label("Caption", t, {0.5f, 0.5f}, {0, 0}, size, caption, fontSize);
    }
    return b;
}

// A round button: icon on a coloured disc, its caption below on a small tag.
Button* MakeRoundButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Color color,
                        const Picture& icon, const std::string& caption) {
    const GarageArt& art = GarageArt::Get();
    Image* disc = Rect(name, parent, anchor, {0, 0}, size)->gameObject()->AddComponent<Image>();
    disc->SetSprite(art.circle);
    disc->SetColor(color);
    Button* b = ButtonOn(disc);
    Transform* t = disc->transform();
    Picture_("Ring", t, {0.5f, 0.5f}, {0, 0}, size * 0.9f, art.circle, Color{1, 1, 1, 0.18f});
    Picture_("Icon", t, {0.5f, 0.56f}, {0, 0}, size * 0.62f, icon);
    if (!caption.empty()) {
        Image* tag = Panel("Tag", t, {0.5f, 0.0f}, {0, 14}, {size.x * 0.92f, 50}, L::kBarBack, art.pill);
        tag->SetRaycastTarget(false);
        Label("Caption", tag->transform(), {0.5f, 0.5f}, {0, 0}, {size.x, 50}, caption, 34);
    }
    return b;
}

// A bar with a horizontal fill on a dark track: returns the fill image.
Image* MakeBar(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size, Color color) {
    const GarageArt& art = GarageArt::Get();
    Image* track = Panel(name + "Track", parent, anchor, offset, size, L::kTrack, art.pill);
    track->SetRaycastTarget(false);
    Image* fill = Panel(name, track->transform(), {0.5f, 0.5f}, {0, 0}, size - Vec2{8, 8}, color, art.pill);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    return fill;
}

// A full-screen view with a dimmed, pointer-blocking backdrop; its card is returned in `card`.
UIView* MakeModalView(const std::string& name, Transform* parent, Vec2 cardSize, Color cardColor, Image*& card,
                      const std::string& group = {}) {
    const GarageArt& art = GarageArt::Get();
    RectTransform* rt = RectTransform::Create(name, parent);
    Fill(rt);
    Image* dim = rt->gameObject()->AddComponent<Image>();
    dim->SetColor(L::kDim);
    auto* view = rt->gameObject()->AddComponent<UIView>();
    view->SetAnimation(UIView::Animation::FadeAndScale, 0.22f);
    if (!group.empty()) view->SetGroup(group);
    card = Panel("Card", rt->transform(), {0.5f, 0.5f}, {0, 0}, cardSize, cardColor, art.panel);
    rt->gameObject()->SetActive(false);
    return view;
}

// A control that sits on a modal view's card but is the view's own child (scripts reach it as
// "ViewName/CloseButton"): the offset from the view's centre of a point of the card.
Vec2 OnCard(Vec2 cardSize, Vec2 anchorInCard, Vec2 offset) {
    return {(anchorInCard.x - 0.5f) * cardSize.x + offset.x, (anchorInCard.y - 0.5f) * cardSize.y + offset.y};
}

// A ribbon title across the top of a card.
void MakeRibbon(Transform* card, float cardHeight, const std::string& title, Color color) {
    const GarageArt& art = GarageArt::Get();
    Image* ribbon = Panel("Ribbon", card, {0.5f, 1.0f}, {0, 0}, {620, 120}, color, art.panel);
    ribbon->SetRaycastTarget(false);
    Label("Title", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, {600, 110}, title, 64);
    (void)cardHeight;
}

// A particle system in particle space and the UI view that shows it under `parent`.
ParticleSystem* MakeUiParticles(const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                                const Picture& sprite, int slot, UiParticleView** viewOut = nullptr) {
    GameObject* emitter = GameObject::Create(name + "Emitter");
    emitter->transform()->SetPosition({static_cast<float>(slot) * 5000.0f, 0, kParticleSpaceZ});
    auto* ps = emitter->AddComponent<ParticleSystem>();
    RectTransform* r = Rect(name, parent, anchor, offset, size);
    auto* view = r->gameObject()->AddComponent<UiParticleView>();
    view->source = ps;
    view->sprite = sprite;
    if (viewOut) *viewOut = view;
    return ps;
}

// ---- the 3D show room: camera, light, turntable and the 40 car models ----

struct ShowRoom {
    GameObject* carHolder = nullptr;
    std::vector<GameObject*> models;
};

ShowRoom BuildShowRoom() {
    const GarageArt& art = GarageArt::Get();
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(L::kCameraFov);
    cam->SetClearColor(L::kClearSky);
    cam->SetClipPlanes(0.5f, 200);
    camObj->transform()->SetPosition(L::kCameraPosition);
    camObj->transform()->LookAt(L::kCameraTarget);

    auto* env = GameObject::Create("Environment")->AddComponent<Environment>();
    env->lighting.lightDirection = Vec3{0.45f, -0.8f, 0.55f}.Normalized();
    env->lighting.lightColor = Color{0.62f, 0.62f, 0.6f};
    env->lighting.ambientColor = Color{0.5f, 0.52f, 0.6f};
    env->lighting.fog = true;
    env->lighting.fogColor = L::kClearSky;
    env->lighting.fogStart = 30;
    env->lighting.fogEnd = 75;

    GameObject* floor = GameObject::Create("ShowroomFloor");
    floor->AddComponent<MeshRenderer>()->mesh = art.showroomFloor;

    ShowRoom room;
    room.carHolder = GameObject::Create("CarHolder");
    GameObject* turntable = GameObject::Create("Turntable", room.carHolder->transform());
    turntable->AddComponent<MeshRenderer>()->mesh = art.turntable;
    turntable->AddComponent<Rotator>()->degreesPerSecond = L::kCarTurnDegreesPerSecond;
    turntable->transform()->SetLocalEulerAngles({0, -35, 0});
    for (size_t i = 0; i < art.carMeshes.size(); ++i) {
        GameObject* car = GameObject::Create("CarModel" + std::to_string(i), turntable->transform());
        car->AddComponent<MeshRenderer>()->mesh = art.carMeshes[i];
        car->transform()->SetLocalPosition({0, 0.3f, 0});
        car->SetActive(false);
        room.models.push_back(car);
    }
    return room;
}

// ---- the top bar ----

ResourcePanel_C* BuildTopBar(Transform* root, Button*& settings) {
    const GarageArt& art = GarageArt::Get();
    Image* bar = Panel("TopBar", root, At(L::kTopBarCentre), {0, 0}, L::kTopBarSize, L::kBarBack, art.panel);
    bar->SetRaycastTarget(false);
    Transform* t = bar->transform();
    auto x = [](float canvasX) { return canvasX - 540.0f; };
    auto* panel = bar->gameObject()->AddComponent<ResourcePanel_C>();

    Picture_("LevelStar", t, {0.5f, 0.5f}, {x(92), 0}, {136, 136}, art.star);
    panel->playerLevel = Label("LevelNumber", t, {0.5f, 0.5f}, {x(92), -4}, {110, 80}, "1", 54);

    RectTransform* xp = Rect("XpBar", t, {0.5f, 0.5f}, {x(262), -2}, {200, 36});
    Image* xpTrack = xp->gameObject()->AddComponent<Image>();
    xpTrack->SetSprite(art.pill);
    xpTrack->SetSliced(true);
    xpTrack->SetColor(L::kTrack);
    Image* xpFill = Panel("Fill", xp->transform(), {0, 0}, {0, 0}, {0, 0}, L::kXp, art.pill);
    xpFill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    xpFill->rectTransform()->SetSizeDelta({0, 0});
    xpFill->rectTransform()->SetPivot({0, 0.5f});
    xpFill->rectTransform()->SetAnchoredPosition({0, 0});
    xpFill->SetRaycastTarget(false);
    auto* slider = xp->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(xpFill->rectTransform());
    slider->SetInteractable(false);
    xpTrack->SetRaycastTarget(false);
    panel->playerXpSlider = slider;
    Label("XpCaption", t, {0.5f, 0.5f}, {x(262), 38}, {200, 40}, "LEVEL", 28, Color{1, 1, 1, 0.85f});

    Image* coins = Panel("CoinsPill", t, {0.5f, 0.5f}, {x(530), 0}, {272, 84}, L::kTrack, art.pill);
    coins->SetRaycastTarget(false);
    Image* coinIcon = Picture_("CoinIcon", coins->transform(), {0, 0.5f}, {10, 0}, {100, 100}, art.coin);
    panel->coinIconTransform = coinIcon->transform();
    panel->playerCoins = Label("Coins", coins->transform(), {0.5f, 0.5f}, {40, 0}, {180, 80}, "0", 44, L::kCoinText,
                               HorizontalAlign::Center);
    panel->coinGlow = MakeUiParticles("CoinGlow", coinIcon->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.glow, 1);

    Image* gems = Panel("GemsPill", t, {0.5f, 0.5f}, {x(790), 0}, {206, 84}, L::kTrack, art.pill);
    gems->SetRaycastTarget(false);
    Image* gemIcon = Picture_("GemIcon", gems->transform(), {0, 0.5f}, {8, 0}, {92, 92}, art.gem);
    panel->gemIconTransform = gemIcon->transform();
    panel->playerGems = Label("Gems", gems->transform(), {0.5f, 0.5f}, {34, 0}, {124, 80}, "0", 44, Palette::White);
    panel->gemsGlow = MakeUiParticles("GemGlow", gemIcon->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10}, art.glow, 2);

    for (ParticleSystem* glow : {panel->coinGlow, panel->gemsGlow}) {
        auto& s = glow->settings();
        s.loop = false;
        s.duration = 0.4f;
        s.rateOverTime = 0;
        s.bursts = {{0, 14}};
        s.shape = ParticleSimulation::Shape::Sphere;
        s.lifetimeMin = 0.35f;
        s.lifetimeMax = 0.55f;
        s.speedMin = 90;
        s.speedMax = 190;
        s.sizeStart = 46;
        s.sizeEnd = 10;
        s.colorOverLifetime = ColorGradient(Color{1, 0.95f, 0.6f, 0.95f}, Color{1, 0.8f, 0.3f, 0});
    }
    settings = MakeGarageButton("SettingsButton", t, {0.5f, 0.5f}, {x(968), 0}, {104, 104}, Palette::Sky, art.gear, "", 40);
    return panel;
}

// ---- over the show car: the name field, the car's name and bars, the side buttons ----

struct Showcase {
    InputField* name = nullptr;
    Image* speed = nullptr;
    Image* accel = nullptr;
    Button* doubleIncome = nullptr;
    Text* countdown = nullptr;
    Button* wheel = nullptr;
    Button* loot = nullptr;
};

Showcase BuildShowcase(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Showcase s;
    RectTransform* area = RectTransform::Create("Showcase", root);
    Fill(area);
    Transform* t = area->transform();

    Image* field = Panel("PlayerName", t, At(L::kNameFieldCentre), {0, 0}, L::kNameFieldSize,
                         Color{1, 1, 1, 0.92f}, art.pill);
    s.name = field->gameObject()->AddComponent<InputField>();
    s.name->SetCharacterLimit(16);
    s.name->SetTextComponent(Ink("Text", field->transform(), {0.5f, 0.5f}, {0, 0}, L::kNameFieldSize - Vec2{60, 0},
                                 "", 44, Palette::Ink));
    s.name->SetPlaceholder(Ink("Placeholder", field->transform(), {0.5f, 0.5f}, {0, 0},
                               L::kNameFieldSize - Vec2{60, 0}, "Name your garage", 40, Palette::Muted));

    auto* carName = area->gameObject()->AddComponent<ShowCarName>();
    carName->text = Label("CarName", t, At(L::kCarNameCentre), {0, 0}, {900, 80}, "", 60, Palette::White);
    carName->text->SetOutline(true, Color::Hex(0x14264F, 0.9f), 5);

    Image* stats = Panel("CarStats", t, At(L::kStatsCentre), {0, 0}, L::kStatsSize, L::kBarBack, art.pill);
    stats->SetRaycastTarget(false);
    Transform* st = stats->transform();
    Label("SpeedCaption", st, {0.0f, 0.5f}, {90, 0}, {150, 60}, "SPEED", 32);
    s.speed = MakeBar("SpeedBar", st, {0.0f, 0.5f}, {250, 0}, {180, 34}, L::kSpeed);
    Label("AccelCaption", st, {0.5f, 0.5f}, {90, 0}, {150, 60}, "ACCEL", 32);
    s.accel = MakeBar("AccelBar", st, {0.5f, 0.5f}, {250, 0}, {180, 34}, L::kAccel);

    s.doubleIncome = MakeRoundButton("DoubleIncomeButton", t, At(L::kDoubleIncomeCentre), L::kSideButtonSize,
                                     Palette::Gem, art.doubleCash, "INCOME");
    s.countdown = Label("Countdown", t, At(L::kDoubleIncomeCentre), {0, -118}, {170, 60}, "02:00", 46, L::kCoinText);
    s.countdown->SetOutline(true, Color{0.3f, 0.05f, 0.25f, 0.95f}, 5);
    s.countdown->gameObject()->SetActive(false);

    s.wheel = MakeRoundButton("WheelButton", t, At(L::kWheelCentre), L::kSideButtonSize, Palette::Accent, art.wheel,
                              "SPIN");
    s.loot = MakeRoundButton("LootButton", t, At(L::kLootCentre), L::kSideButtonSize, Palette::Danger, art.chest,
                             "LOOT");
    return s;
}

// ---- the board ----

struct Board {
    std::vector<Slot*> slots;
    GridLayout* grid = nullptr;
    RectTransform* rect = nullptr;
};

Board BuildBoard(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    Board b;
    Image* panel = Panel("Board", root, At(L::kBoardCentre), {0, 0}, L::kBoardSize, L::kBoardBack, art.panel);
    panel->SetRaycastTarget(false);
    b.rect = panel->rectTransform();
    RectTransform* gridRect = RectTransform::Create("SlotsGrid", panel->transform());
    gridRect->Stretch(12, 12, 12, 12);
    b.grid = gridRect->gameObject()->AddComponent<GridLayout>();
    b.grid->SetCellSize(L::kCellSize);
    b.grid->SetSpacing(L::kCellSpacing);
    b.grid->SetChildAlignment({0.5f, 0.5f});
    b.grid->SetColumns(2);
    for (int i = 0; i < L::kBoardSlots; ++i) {
        RectTransform* cell = RectTransform::Create("Slot" + std::to_string(i), gridRect->transform());
        cell->SetSizeDelta(L::kCellSize);
        Image* bay = cell->gameObject()->AddComponent<Image>();
        bay->SetSprite(art.bay);
        bay->SetSliced(true);
        bay->SetColor(Color::White());
        auto* slot = cell->gameObject()->AddComponent<Slot>();
        slot->currentSlotType = Slot::SlotType::MERGE;
        Image* badge = Picture_("Badge", cell->transform(), {0, 0}, {34, 32}, {56, 56}, art.slotBadge);
        slot->slotCircleObject = badge->gameObject();
        slot->carLevelNumber = Label("LevelNumber", badge->transform(), {0.5f, 0.5f}, {0, 1}, {56, 56}, "", 32);
        badge->gameObject()->SetActive(false);
        Text* cash = Label("CashText", cell->transform(), {0.5f, 0.5f}, {0, 0}, {236, 70}, "", 50, L::kCoinText);
        cash->SetOutline(true, Color{0.35f, 0.16f, 0.0f, 0.9f}, 4);
        cash->gameObject()->SetActive(false);
        slot->slotCashText = cash;
        b.slots.push_back(slot);
    }
    return b;
}

// ---- the bottom bar: bin, generate button, shop, race ----

struct BottomBar {
    Slot* bin = nullptr;
    Image* binImage = nullptr;
    Button* generate = nullptr;
    Image* offerPicture = nullptr;
    Text* offerPrice = nullptr;
    Button* shop = nullptr;
    Button* race = nullptr;
    RectTransform* generateRect = nullptr;
};

BottomBar BuildBottomBar(Transform* root) {
    const GarageArt& art = GarageArt::Get();
    BottomBar b;
    RectTransform* area = RectTransform::Create("BottomBar", root);
    Fill(area);
    Transform* t = area->transform();

    Image* binDisc = Picture_("BinHolder", t, At(L::kBinCentre), {0, 0}, L::kRoundButtonSize, art.circle, L::kBarBack);
    RectTransform* binRect = Rect("RecycleBin", binDisc->transform(), {0.5f, 0.56f}, {0, 0}, {150, 150});
    b.binImage = binRect->gameObject()->AddComponent<Image>();
    b.binImage->SetSprite(art.closedBin);
    b.binImage->SetPreserveAspect(true);
    b.bin = binRect->gameObject()->AddComponent<Slot>();
    b.bin->currentSlotType = Slot::SlotType::DELETE;
    Image* binTag = Panel("Tag", binDisc->transform(), {0.5f, 0}, {0, 14}, {170, 50}, L::kBarBack, art.pill);
    binTag->SetRaycastTarget(false);
    Label("Caption", binTag->transform(), {0.5f, 0.5f}, {0, 0}, {170, 50}, "SCRAP", 32);

    Image* face = Panel("GenerateButton", t, At(L::kGenerateCentre), {0, 0}, L::kGenerateSize, Palette::Accent,
                        art.panel);
    b.generate = ButtonOn(face);
    b.generateRect = face->rectTransform();
    Transform* g = face->transform();
    Image* frame = Panel("OfferBack", g, {0.5f, 0.62f}, {0, 0}, {250, 150}, Color{1, 1, 1, 0.35f}, art.panelSmall);
    frame->SetRaycastTarget(false);
    b.offerPicture = Picture_("CarImage", g, {0.5f, 0.62f}, {0, 0}, {240, 150}, art.framed.empty() ? nullptr : art.framed[0]);
    Image* priceTag = Panel("PriceTag", g, {0.5f, 0.0f}, {0, 46}, {250, 66}, L::kBarBack, art.pill);
    priceTag->SetRaycastTarget(false);
    Picture_("CoinIcon", priceTag->transform(), {0, 0.5f}, {26, 0}, {64, 64}, art.coin);
    b.offerPrice = Label("CarPrice", priceTag->transform(), {0.5f, 0.5f}, {22, 0}, {180, 66}, "0", 44, L::kCoinText);
    Image* plus = Picture_("BuyBadge", g, {1, 1}, {-26, -26}, {74, 74}, art.circle, Palette::Go);
    Label("Plus", plus->transform(), {0.5f, 0.5f}, {0, 3}, {74, 74}, "+", 64);
    face->gameObject()->AddComponent<HintPulse>()->scale = 1.03f;

    b.shop = MakeRoundButton("ShopButton", t, At(L::kShopCentre), L::kRoundButtonSize, Palette::Sky, art.cart, "SHOP");
    b.race = MakeGarageButton("RaceButton", t, At(L::kRaceCentre), {0, 0}, L::kRaceSize, Palette::Go, art.flag, "RACE",
                              64);
    return b;
}

// ---- the car shop: 40 entries in a scrolling list ----

CarPanel_C* BuildCarShop(Transform* parent, UIView*& view, Button*& close) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    view = MakeModalView("CarShop", parent, {1020, 1640}, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, 1640, "CAR SHOP", Palette::Sky);
    close = MakeGarageButton("CloseButton", view->transform(), {0.5f, 0.5f}, OnCard({1020, 1640}, {1, 1}, {-50, -50}),
                             {96, 96}, Palette::Danger, nullptr, "X", 52);

    RectTransform* viewport = Rect("Viewport", c, {0.5f, 0.5f}, {0, -30}, {980, 1480});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Image* hit = viewport->gameObject()->AddComponent<Image>();  // takes the scroll drags between entries
    hit->SetColor(Color{1, 1, 1, 0});
    RectTransform* content = RectTransform::Create("Content", viewport->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayout>();
    grid->SetCellSize({940, 236});
    grid->SetSpacing({0, 16});
    grid->SetPadding(20, 20, 16, 16);
    grid->SetColumns(1);
    grid->SetChildAlignment({0.5f, 1});
    grid->SetFitHeight(true);
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);

    auto* panel = view->gameObject()->AddComponent<CarPanel_C>();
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
        car->carImage = Picture_("CarImage", picBack->transform(), {0.5f, 0.5f}, {0, 0}, {280, 176},
                                 i < art.tokens.size() ? art.tokens[i] : nullptr);
        car->carUnlockedIcon = i < art.tokens.size() ? art.tokens[i] : nullptr;
        car->carlockedIcon = i < art.silhouettes.size() ? art.silhouettes[i] : nullptr;
        Image* lvl = Picture_("Badge", picBack->transform(), {0, 1}, {30, -30}, {60, 60}, art.slotBadge);
        Label("LevelNumber", lvl->transform(), {0.5f, 0.5f}, {0, 1}, {60, 60}, std::to_string(i + 1), 32);

        Ink("Name", e, {0, 1}, {340 + 190, -52}, {380, 64},
            items[i].carName.value_or("Car " + std::to_string(i + 1)), 44, Palette::Ink, HorizontalAlign::Left);

        // One price tag per way to buy; the entry shows at most one.
        RectTransform* coins = Rect("CoinsTag", e, {0, 0.5f}, {340 + 140, -10}, {280, 64});
        Picture_("CoinIcon", coins->transform(), {0, 0.5f}, {30, 0}, {64, 64}, art.coin);
        car->carPriceText = Ink("Price", coins->transform(), {0, 0.5f}, {70 + 100, 0}, {200, 64}, "0", 44,
                                Color::Hex(0xC77A00), HorizontalAlign::Left);
        car->coinsObject = coins->gameObject();
        RectTransform* gems = Rect("GemsTag", e, {0, 0.5f}, {340 + 140, -10}, {280, 64});
        Picture_("GemIcon", gems->transform(), {0, 0.5f}, {30, 0}, {60, 60}, art.gem);
        Ink("Price", gems->transform(), {0, 0.5f}, {70 + 100, 0}, {200, 64}, "4", 44, Palette::Gem, HorizontalAlign::Left);
        car->gemsObject = gems->gameObject();
        gems->gameObject()->SetActive(false);

        Image* buy = Panel("BuyButton", e, {1, 0.5f}, {-130, -10}, {220, 110}, Color::White(), art.buyOn);
        car->buyButton = ButtonOn(buy);
        car->buyButtonImage = buy;
        car->buyButton_On = art.buyOn;
        car->buyButton_Off = art.buyOff;
        car->buyingIcon = Picture_("BuyingIcon", buy->transform(), {0, 0.5f}, {42, 0}, {58, 58}, art.coin);
        car->carbuyingIcon_Coins = art.coin;
        car->carBuyingIcon_Gems = art.gem;
        car->carBuyingIcon_video = art.video;
        car->buyButtonText = Label("Text", buy->transform(), {0.5f, 0.5f}, {26, 0}, {150, 100}, "Buy", 44);

        // The video way: its own button over the buy button.
        Image* ads = Panel("AdsButton", e, {1, 0.5f}, {-130, -10}, {220, 110}, Palette::Gem, art.panelSmall);
        car->adsButton = ButtonOn(ads);
        car->adsObject = ads->gameObject();
        Picture_("VideoIcon", ads->transform(), {0, 0.5f}, {44, 0}, {62, 62}, art.video);
        Label("Text", ads->transform(), {0.5f, 0.5f}, {26, 0}, {150, 100}, "FREE", 44);
        ads->gameObject()->SetActive(false);

        RectTransform* locked = Rect("Locked", e, {0, 0.5f}, {170, 0}, {300, 196});
        Image* shade = locked->gameObject()->AddComponent<Image>();
        shade->SetSprite(art.panelSmall);
        shade->SetSliced(true);
        shade->SetColor(Color::Hex(0x1B2A4A, 0.25f));
        shade->SetRaycastTarget(false);
        Picture_("LockIcon", locked->transform(), {0.5f, 0.5f}, {0, 0}, {96, 96}, art.lock);
        car->lockedObject = locked->gameObject();
        panel->cars.push_back(car);
    }
    return panel;
}

// A panel whose contents arrive with a later update: a clear "coming soon" card.
UIView* BuildComingSoon(Transform* parent, const std::string& name, const std::string& title, const Picture& icon,
                        Color color, MainMenuManager* menu) {
    Image* card = nullptr;
    UIView* view = MakeModalView(name, parent, {860, 820}, Color::Hex(0xF4F7FD), card, kPanelGroup);
    Transform* c = card->transform();
    MakeRibbon(c, 820, title, color);
    Picture_("Icon", c, {0.5f, 0.62f}, {0, 0}, {260, 260}, icon);
    Ink("ComingSoon", c, {0.5f, 0.40f}, {0, 0}, {760, 90}, "COMING SOON", 66, color);
    Ink("Body", c, {0.5f, 0.29f}, {0, 0}, {760, 70}, "Arrives with the next update.", 40, Palette::Muted);
    Button* back = MakeGarageButton("CloseButton", view->transform(), {0.5f, 0.5f}, OnCard({860, 820}, {0.5f, 0}, {0, 110}),
                                    {420, 120}, Palette::Go, nullptr, "OK", 56);
    back->onClick.AddListener([menu] { menu->ShowMainMenuPanels(0); });
    return view;
}

CarUnlockedPopup_C* BuildCarUnlockedPopup(Transform* parent) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    UIView* view = MakeModalView("CarUnlockedPopup", parent, {880, 1060}, Color::Hex(0xF4F7FD), card);
    auto* popup = view->gameObject()->AddComponent<CarUnlockedPopup_C>();
    popup->popupView = view;
    Transform* c = card->transform();
    MakeRibbon(c, 1060, "NEW CAR!", Palette::Go);
    Picture_("Glow", c, {0.5f, 0.64f}, {0, 0}, {620, 620}, art.glow, Color{1, 0.85f, 0.3f, 0.9f});
    popup->carImage = Picture_("CarImage", c, {0.5f, 0.64f}, {0, 0}, {600, 380}, nullptr);
    auto* name = c->gameObject()->AddComponent<ShowCarName>();
    name->text = Ink("CarName", c, {0.5f, 0.40f}, {0, 0}, {800, 80}, "", 58);
    Ink("SpeedCaption", c, {0.5f, 0.30f}, {-250, 0}, {200, 60}, "SPEED", 38, Palette::Muted, HorizontalAlign::Left);
    popup->speedSlider = MakeBar("SpeedBar", c, {0.5f, 0.30f}, {90, 0}, {440, 42}, L::kSpeed);
    Ink("AccelCaption", c, {0.5f, 0.23f}, {-250, 0}, {200, 60}, "ACCEL", 38, Palette::Muted, HorizontalAlign::Left);
    popup->accelarationSlider = MakeBar("AccelBar", c, {0.5f, 0.23f}, {90, 0}, {440, 42}, L::kAccel);
    popup->closeButton = MakeGarageButton("CloseButton", view->transform(), {0.5f, 0.5f},
                                          OnCard({880, 1060}, {0.5f, 0}, {0, 110}), {480, 130}, Palette::Go, nullptr,
                                          "AWESOME!", 58);
    return popup;
}

XpLevelPopup_C* BuildXpLevelPopup(Transform* parent, Transform*& coinsFrom, Transform*& gemsFrom) {
    const GarageArt& art = GarageArt::Get();
    Image* card = nullptr;
    UIView* view = MakeModalView("XpLevelPopup", parent, {880, 1120}, Color::Hex(0xF4F7FD), card);
    auto* popup = view->gameObject()->AddComponent<XpLevelPopup_C>();
    popup->popupView = view;
    Transform* c = card->transform();
    MakeRibbon(c, 1120, "LEVEL UP!", Palette::Gem);
    Picture_("Glow", c, {0.5f, 0.73f}, {0, 0}, {460, 460}, art.glow, Color{1, 0.85f, 0.3f, 0.9f});
    Picture_("Star", c, {0.5f, 0.73f}, {0, 0}, {320, 320}, art.star);
    popup->xpLevelCount = Label("Level", c, {0.5f, 0.73f}, {0, -8}, {260, 160}, "2", 120);

    auto reward = [&](const std::string& name, float x, const Picture& icon, Color color, Text*& text) {
        Image* box = Panel(name, c, {0.5f, 0.47f}, {x, 0}, {240, 220}, L::kCardShade, art.panelSmall);
        box->SetRaycastTarget(false);
        Picture_("Icon", box->transform(), {0.5f, 0.62f}, {0, 0}, {110, 110}, icon);
        text = Ink("Amount", box->transform(), {0.5f, 0.0f}, {0, 42}, {230, 70}, "0", 50, color);
        return box;
    };
    Image* coins = reward("CoinsReward", -265, art.coin, Color::Hex(0xC77A00), popup->coinsRewardText);
    Image* gems = reward("GemsReward", 0, art.gem, Palette::Gem, popup->gemsRewardText);
    Image* slots = reward("SlotReward", 265, art.bay, Palette::Sky, popup->slotsRewardText);
    Ink("Plus", slots->transform(), {0.5f, 0.62f}, {0, 0}, {110, 110}, "+", 80, Palette::Sky);
    Ink("Caption", slots->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "SLOTS", 28, Palette::Muted);
    Ink("Caption", coins->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "COINS", 28, Palette::Muted);
    Ink("Caption", gems->transform(), {0.5f, 1.0f}, {0, -22}, {230, 40}, "GEMS", 28, Palette::Muted);
    popup->coinsReward = coins->gameObject();
    popup->gemsReward = gems->gameObject();
    popup->slotObject = slots->gameObject();
    coinsFrom = coins->transform();
    gemsFrom = gems->transform();

    Image* video = Panel("Reward3xButton", c, {0.5f, 0.22f}, {0, 0}, {620, 128}, Palette::Gem, art.panelSmall);
    popup->reward3xButton = ButtonOn(video);
    Picture_("VideoIcon", video->transform(), {0, 0.5f}, {62, 0}, {84, 84}, art.video);
    Label("Times3", video->transform(), {0, 0.5f}, {170, 0}, {110, 100}, "x3", 56);
    Picture_("CoinIcon", video->transform(), {0.5f, 0.5f}, {40, 0}, {74, 74}, art.coin);
    popup->reward3xCoins = Label("Amount", video->transform(), {0.5f, 0.5f}, {190, 0}, {200, 100}, "0", 52, L::kCoinText,
                                 HorizontalAlign::Left);
    popup->closeButton = MakeGarageButton("CloseButton", view->transform(), {0.5f, 0.5f},
                                          OnCard({880, 1120}, {0.5f, 0}, {0, 100}), {480, 130}, Palette::Go, nullptr,
                                          "COLLECT", 58);
    return popup;
}

// A speech bubble of the tutorial.
Image* Bubble(const std::string& name, Transform* parent, Vec2 canvasPoint, Vec2 size, const std::string& text) {
    const GarageArt& art = GarageArt::Get();
    Image* b = Panel(name, parent, At(canvasPoint), {0, 0}, size, Color::White(), art.panel);
    b->SetRaycastTarget(false);
    Text* t = Ink("Text", b->transform(), {0.5f, 0.5f}, {0, 0}, size - Vec2{60, 20}, text, 46);
    t->SetWrap(true);
    return b;
}

Image* Hand(const std::string& name, Transform* parent, Vec2 canvasPoint, Vec3 move) {
    const GarageArt& art = GarageArt::Get();
    Image* h = Picture_(name, parent, At(canvasPoint), {0, 0}, {150, 150}, art.hand);
    auto* pulse = h->gameObject()->AddComponent<HintPulse>();
    pulse->move = move;
    pulse->period = move.x != 0 ? 1.0f : 0.45f;
    return h;
}

}  // namespace

void BuildMainMenuScene() {
    const GarageArt& art = GarageArt::Get();

    // The controllers first: the garage controller starts before the slot manager, so the first
    // offer sees the car list the car shop has just made.
    auto* gameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* slotManager = GameObject::Create("SlotManager")->AddComponent<SlotManager>();
    auto* cashGenerator = GameObject::Create("MainMenuCashGenerator")->AddComponent<MainMenuCashGenerator>();
    auto* menu = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
    auto* dashBoard = GameObject::Create("DashBoard")->AddComponent<DashBoard_C>();

    ShowRoom room = BuildShowRoom();

    Canvas* canvas = MakeCanvas("MainMenuCanvas", 0);
    Transform* root = canvas->transform();

    // 0: the garage floor under the board.
    RectTransform* floor = RectTransform::Create("Floor", root);
    floor->SetAnchors({0, 0}, {1, 0.64f});
    floor->SetSizeDelta({0, 0});
    floor->SetAnchoredPosition({0, 0});
    Image* floorImage = floor->gameObject()->AddComponent<Image>();
    floorImage->SetSprite(art.ground);
    floorImage->SetRaycastTarget(false);

    // 1-4: top bar, show car, board, bottom bar.
    Button* settingsButton = nullptr;
    ResourcePanel_C* resources = BuildTopBar(root, settingsButton);
    Showcase show = BuildShowcase(root);
    Board board = BuildBoard(root);
    BottomBar bottom = BuildBottomBar(root);

    // 5: the drag layer, with the merge animation.
    RectTransform* dragLayer = RectTransform::Create("DragLayer", root);
    Fill(dragLayer);
    RectTransform* mergeRect = Rect("CarMergeAnimPanel", dragLayer->transform(), {0.5f, 0.5f}, {0, 0}, {240, 200});
    auto* merge = mergeRect->gameObject()->AddComponent<CarMergeAnimPanel>();
    Picture_("Flash", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, {330, 330}, art.glow, Color{1, 0.9f, 0.45f, 0.95f});
    merge->car1Image = Picture_("Car1", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, L::kTokenSize, nullptr);
    merge->car2Image = Picture_("Car2", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, L::kTokenSize, nullptr);
    merge->sparkleEffect = MakeUiParticles("Sparkles", mergeRect->transform(), {0.5f, 0.5f}, {0, 0}, {10, 10},
                                           art.sparkle, 3);
    {
        auto& s = merge->sparkleEffect->settings();
        s.loop = false;
        s.duration = 0.6f;
        s.rateOverTime = 40;
        s.bursts = {{0, 26}};
        s.shape = ParticleSimulation::Shape::Sphere;
        s.lifetimeMin = 0.45f;
        s.lifetimeMax = 0.8f;
        s.speedMin = 160;
        s.speedMax = 420;
        s.sizeStart = 54;
        s.sizeEnd = 8;
        s.rotationSpeedMax = 240;
        s.gravity = {0, -260, 0};
        s.colorOverLifetime = ColorGradient(Color{1, 1, 0.8f, 1}, Color{1, 0.75f, 0.2f, 0});
    }
    auto* motion = mergeRect->gameObject()->AddComponent<MergeAnimMotion>();
    motion->left = merge->car1Image->transform();
    motion->right = merge->car2Image->transform();
    mergeRect->gameObject()->SetActive(false);

    // 6: notices.
    RectTransform* notices = RectTransform::Create("Notices", root);
    Fill(notices);
    Image* full = Panel("GarageFull", notices->transform(), At(L::kBoardCentre), {0, 0}, {700, 140}, Palette::Danger,
                        art.panel);
    full->SetRaycastTarget(false);
    Label("Text", full->transform(), {0.5f, 0.5f}, {0, 0}, {680, 130}, "GARAGE IS FULL!", 62);
    full->gameObject()->SetActive(false);
    Image* soonCard = nullptr;
    UIView* raceSoon = MakeModalView("RaceComingSoon", notices->transform(), {820, 560}, Color::Hex(0xF4F7FD), soonCard);
    MakeRibbon(soonCard->transform(), 560, "RACE", Palette::Go);
    Picture_("Icon", soonCard->transform(), {0.5f, 0.6f}, {0, 0}, {170, 170}, art.flag);
    Ink("Text", soonCard->transform(), {0.5f, 0.38f}, {0, 0}, {760, 80}, "Race coming soon!", 58, Palette::Go);
    Button* raceOk = MakeGarageButton("CloseButton", raceSoon->transform(), {0.5f, 0.5f},
                                      OnCard({820, 560}, {0.5f, 0}, {0, 90}), {360, 110}, Palette::Go,
                                      nullptr, "OK", 54);
    raceOk->onClick.AddListener([raceSoon] { raceSoon->Hide(); });

    // 7: the garage's panels (showing one hides the others).
    RectTransform* panels = RectTransform::Create("Panels", root);
    Fill(panels);
    RectTransform* dashboardRect = RectTransform::Create("Dashboard", panels->transform());
    Fill(dashboardRect);
    auto* dashboardView = dashboardRect->gameObject()->AddComponent<UIView>();
    dashboardView->SetGroup(kPanelGroup);
    dashboardView->SetAnimation(UIView::Animation::None);
    UIView* settingsView = BuildComingSoon(panels->transform(), "SettingsPanel", "SETTINGS", art.gear, Palette::Sky, menu);
    UIView* shopView = nullptr;
    Button* shopClose = nullptr;
    CarPanel_C* carPanel = BuildCarShop(panels->transform(), shopView, shopClose);
    shopClose->onClick.AddListener([carPanel] { carPanel->HideCarPanelView(); });
    UIView* upgradeView = BuildComingSoon(panels->transform(), "UpgradePanel", "UPGRADES", art.cart, Palette::Accent, menu);
    UIView* wheelView = BuildComingSoon(panels->transform(), "SpinWheelPanel", "LUCKY WHEEL", art.wheel, Palette::Accent, menu);
    UIView* lootView = BuildComingSoon(panels->transform(), "LootPanel", "LOOT BOX", art.chest, Palette::Danger, menu);
    // A development panel (the O key hides it).
    Image* devCard = nullptr;
    UIView* devView = MakeModalView("TestSettings", panels->transform(), {700, 420}, Color::Hex(0xF4F7FD), devCard);
    Ink("Title", devCard->transform(), {0.5f, 0.8f}, {0, 0}, {640, 80}, "Test settings", 50);
    Button* addCoins = MakeGarageButton("AddCoinsButton", devCard->transform(), {0.5f, 0.4f}, {0, 0}, {500, 120},
                                        Palette::Accent, art.coin, "+100k", 52);
    addCoins->onClick.AddListener([gameManager] { gameManager->AddCoins(); });

    // 8: popups.
    RectTransform* popups = RectTransform::Create("Popups", root);
    Fill(popups);
    CarUnlockedPopup_C* unlocked = BuildCarUnlockedPopup(popups->transform());
    Transform* coinsFrom = nullptr;
    Transform* gemsFrom = nullptr;
    XpLevelPopup_C* xpPopup = BuildXpLevelPopup(popups->transform(), coinsFrom, gemsFrom);

    // 9: the tutorial layer, hints only: it never takes the pointer.
    RectTransform* tutorial = RectTransform::Create("TutorialLayer", root);
    Fill(tutorial);
    tutorial->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    RectTransform* buyHint = RectTransform::Create("BuyHint", tutorial->transform());
    Fill(buyHint);
    Bubble("Bubble", buyHint->transform(), {540, 500}, {700, 110}, "Tap to buy your first car!");
    Hand("Hand", buyHint->transform(), {640, 250}, {0, 0, 0});
    RectTransform* intermediate = RectTransform::Create("NewTutorialPanel", tutorial->transform());
    Fill(intermediate);
    Image* earn = Bubble("Bubble", intermediate->transform(), {540, 1460}, {860, 220},
                         "Great! Every car in the garage earns coins on its own.");
    Picture_("Coin", earn->transform(), {0.5f, 1}, {0, 10}, {110, 110}, art.coin);
    RectTransform* mergeHint = RectTransform::Create("MergeHint", tutorial->transform());
    Fill(mergeHint);
    Bubble("Bubble", mergeHint->transform(), {540, 520}, {900, 130}, "Drag a car onto the same car to merge!");
    Hand("Hand", mergeHint->transform(), {430, 880}, {250, 0, 0});
    tutorial->gameObject()->SetActive(false);
    buyHint->gameObject()->SetActive(false);
    intermediate->gameObject()->SetActive(false);
    mergeHint->gameObject()->SetActive(false);

    // Over everything: confetti and the flying coins and gems.
    Canvas* effects = MakeCanvas("EffectsCanvas", 50);
    RectTransform* fx = RectTransform::Create("Effects", effects->transform());
    Fill(fx);
    std::vector<ParticleSystem*> confetti;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        UiParticleView* view = nullptr;
        ParticleSystem* ps = MakeUiParticles(left ? "ConfettiLeft" : "ConfettiRight", fx->transform(),
                                             {left ? 0.0f : 1.0f, 0.72f}, {left ? 30.0f : -30.0f, 0}, {10, 10},
                                             art.confetti, 4 + side, &view);
        auto& s = ps->settings();
        s.loop = false;
        s.duration = 1.2f;
        s.rateOverTime = 0;
        s.bursts = {{0, 70}};
        s.lifetimeMin = s.lifetimeMax = 2.6f;
        s.speedMin = 1100;
        s.speedMax = 1900;
        s.sizeStart = s.sizeEnd = 30;
        s.direction = Vec3{left ? 0.55f : -0.55f, 1, 0}.Normalized();
        s.coneAngle = 24;
        s.gravity = {0, -1500, 0};
        s.rotationSpeedMax = 420;
        s.maxParticles = 120;
        s.colorOverLifetime = ColorGradient(Color::White(), Color{1, 1, 1, 0.6f});
        view->palette = {Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC), Color::Hex(0x4D8BFF),
                         Color::Hex(0xB05CFF), Color::Hex(0xFF8C42)};
        view->aspect = 0.55f;
        confetti.push_back(ps);
    }
    RectTransform* flyLayer = RectTransform::Create("FlyingRewards", fx->transform());
    Fill(flyLayer);
    ObjectPool::Register(
        RewardFlight::kPool,
        [] {
            RectTransform* r = RectTransform::Create("RewardIcon");
            r->SetSizeDelta({84, 84});
            Image* img = r->gameObject()->AddComponent<Image>();
            img->SetSprite(GarageArt::Get().coin);
            img->SetPreserveAspect(true);
            img->SetRaycastTarget(false);
            r->gameObject()->AddComponent<CoinAnimation>();
            return r->gameObject();
        },
        12);
    auto* flight = fx->gameObject()->AddComponent<RewardFlight>();
    flight->coinsFrom = coinsFrom;
    flight->gemsFrom = gemsFrom;
    flight->coinsTo = resources->coinIconTransform;
    flight->gemsTo = resources->gemIconTransform;
    flight->layer = flyLayer->transform();
    flight->coinPicture = art.coin;
    flight->gemPicture = art.gem;
    xpPopup->closeButton->onClick.AddListener([flight] { flight->Launch(); });

    // ---- wiring ----
    auto database = std::make_shared<GameDatabase>();
    database->items = art.tokens;
    database->carImagesWithBorder = art.framed;
    database->carCashreward = CarCatalogueData::CarCashreward();
    database->giftBox = art.giftBox;
    database->openBin = art.openBin;
    database->closedBin = art.closedBin;

    slotManager->slots = board.slots;
    slotManager->itemsDatabase = database;
    slotManager->garageIsFullObject = full->gameObject();
    slotManager->itemParent = dragLayer->transform();
    slotManager->item = [](Transform* parent) {
        RectTransform* r = RectTransform::Create("Token", parent);
        r->SetSizeDelta(L::kTokenSize);
        Image* img = r->gameObject()->AddComponent<Image>();
        img->SetPreserveAspect(true);
        r->gameObject()->AddComponent<Item>()->itemImage = img;
        return r->gameObject();
    };
    slotManager->carImage = bottom.offerPicture;
    slotManager->carPrice = bottom.offerPrice;
    slotManager->carMergePanel = merge;
    slotManager->carGenerateButton = bottom.generate;
    slotManager->carUnlockedPopup = unlocked;
    slotManager->slotsGrid = board.grid;
    slotManager->deleteRecycleBin = bottom.binImage;
    bottom.generate->onClick.AddListener([slotManager] { slotManager->GenerateItem(); });

    cashGenerator->slots = board.slots;
    cashGenerator->timeText = show.countdown;

    menu->mainMenuUIPanles = {dashboardView, settingsView, nullptr, shopView, upgradeView, wheelView, nullptr, lootView};
    menu->raceComingSoonNotice = raceSoon;
    bottom.shop->onClick.AddListener([menu] { menu->ShowMainMenuPanels(3); });
    bottom.race->onClick.AddListener([menu] { menu->ShowMainMenuPanels(7); });
    show.wheel->onClick.AddListener([menu] { menu->ShowMainMenuPanels(5); });
    show.loot->onClick.AddListener([menu] { menu->ShowMainMenuPanels(8); });
    settingsButton->onClick.AddListener([menu] { menu->ShowMainMenuPanels(1); });
    show.doubleIncome->onClick.AddListener([menu] { menu->Generate2XRewards(); });

    dashBoard->tutorialView = tutorial->gameObject();
    dashBoard->buyNewCarPanel = buyHint->gameObject();
    dashBoard->mergeCarPanel = mergeHint->gameObject();
    dashBoard->newTutorialPanel = intermediate->gameObject();
    dashBoard->carHolderObject = room.carHolder;

    gameManager->carPanel_C = carPanel;
    gameManager->resourcePanel_C = resources;
    gameManager->xpLevelPopup = xpPopup;
    gameManager->dashBoard_C = dashBoard;
    gameManager->mainMenuManager = menu;
    gameManager->mainMenuCashGenerator = cashGenerator;
    gameManager->testSettingsView = devView;
    gameManager->carModels = room.models;
    gameManager->speedSlider = show.speed;
    gameManager->AccelarationSlider = show.accel;
    gameManager->playerName = show.name;
    gameManager->confettiEffects = confetti;
    (void)board.rect;
    (void)bottom.generateRect;
}

}  // namespace content
