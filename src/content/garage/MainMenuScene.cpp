/*
 * Assembles the garage scene in three steps: controllers, then the visible areas, then the wiring
 * between them. The area builders hand back structs of pointers, and nothing connects one area to
 * another until the wiring copies those pointers into the controllers and attaches listeners to
 * the buttons. Panel buttons go through the menu manager by index, while popups, the daily wheel
 * and the reward flight are reached directly. Wiring has to come last because it reads parts from
 * nearly every struct.
 */
#include "content/garage/MainMenuScene.h"

#include <memory>
#include <vector>

#include "content/garage/BackCloser.h"
#include "content/garage/CarCatalogueData.h"
#include "content/garage/GarageArt.h"
#include "content/garage/GarageLayout.h"
#include "content/garage/HideBehindViews.h"
#include "content/garage/RewardFlight.h"
#include "content/garage/areas/BoardArea.h"
#include "content/garage/areas/BottomBarArea.h"
#include "content/garage/areas/EffectsArea.h"
#include "content/garage/areas/GiftPopupsArea.h"
#include "content/garage/areas/PanelsArea.h"
#include "content/garage/areas/PopupsArea.h"
#include "content/garage/areas/ShowCarArea.h"
#include "content/garage/areas/TopBarArea.h"
#include "content/garage/areas/TutorialArea.h"
#include "content/ui/UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/garage/DashBoard_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/MainMenuManager.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/SlotManager.h"
#include "game/progression/SpinWheel.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/services/SettingsPanel_C.h"
#include "game/state/GameDatabase.h"

using namespace engine;
using namespace content::garage_areas;
namespace L = content::garage_layout;

namespace content {
namespace {

using Panel = MainMenuManager::CurrentMainMenuPanel;

// The panel views by the panel they are (the manager's array is indexed by CurrentMainMenuPanel).
std::vector<UIView*> PanelViews(const Panels& p) {
    // Starts as kPanelCount null entries, so a panel without a `put` below leaves a null in its
    // own place and does not shift the others. `at` throws if a panel's value lies outside the
    // array.
    std::vector<UIView*> views(MainMenuManager::kPanelCount, nullptr);
    auto put = [&views](Panel panel, UIView* view) { views.at(static_cast<size_t>(panel)) = view; };
    put(Panel::DASHBOARD, p.dashboard);
    put(Panel::SETTINGS_PANEL, p.settings.view);
    put(Panel::CAR_SELECTION, p.shop.view);
    put(Panel::CAR_UPGRADE, p.upgrade.view);
    put(Panel::SPIN_WHEEL_PANEL, p.wheel.view);
    put(Panel::LOOT_PANEL, p.loot.view);
    return views;
}

// A car token on the board: the slot manager makes one per car.
GameObject* MakeToken(Transform* parent) {
    RectTransform* r = RectTransform::Create("Token", parent);
    r->SetSizeDelta(L::kTokenSize);
    Image* img = r->gameObject()->AddComponent<Image>();
    // Car pictures that are not square are fitted inside the token's rectangle instead of being
    // stretched to it.
    img->SetPreserveAspect(true);
    r->gameObject()->AddComponent<Item>()->itemImage = img;
    return r->gameObject();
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

    const ShowRoom room = BuildShowRoom();

    // The canvas's layers, bottom to top.
    Transform* root = ui::MakeCanvas("MainMenuCanvas", 0)->transform();
    BuildFloor(root);
    const TopBar top = BuildTopBar(root);
    const Showcase show = BuildShowcase(root);
    const Board board = BuildBoard(root);
    const BottomBar bottom = BuildBottomBar(root);
    // Made after the board and the bottom bar, so whatever hangs on this layer draws over the
    // slots and the bin, yet still beneath the notices, panels and popups made after it.
    const DragLayer drag = BuildDragLayer(root);
    const Notices notices = BuildNotices(root);
    const Panels panels = BuildPanels(root);
    const Popups popups = BuildPopups(root);
    const GiftPopups gifts = BuildGiftPopups(root);
    const Tutorial tutorial = BuildTutorial(root);
    // Takes no root: the effects are not built as a layer of this canvas.
    const Effects effects = BuildEffects();

    // ---- wiring ----
    auto database = std::make_shared<GameDatabase>();
    // The database is filled completely before the slot manager receives it below.
    database->items = art.tokens;
    database->carImagesWithBorder = art.framed;
    database->carCashreward = CarCatalogueData::CarCashreward();
    database->giftBox = art.giftBox;
    database->openBin = art.openBin;
    database->closedBin = art.closedBin;

    slotManager->slots = board.slots;
    slotManager->itemsDatabase = database;
    slotManager->garageIsFullObject = notices.garageFull;
    slotManager->lastModelReachedObject = notices.lastModelReached;
    slotManager->itemParent = drag.layer;
    // The function itself is handed over, not a token, so tokens can be made later, whenever a car
    // needs one.
    slotManager->item = MakeToken;
    slotManager->carImage = bottom.offerPicture;
    slotManager->carPrice = bottom.offerPrice;
    slotManager->carMergePanel = drag.merge;
    slotManager->carGenerateButton = bottom.generate;
    slotManager->carUnlockedPopup = popups.carUnlocked;
    slotManager->slotsGrid = board.grid;
    slotManager->deleteRecycleBin = bottom.binImage;
    // Listeners here capture plain pointers by value. They run long after this function has
    // returned, when a reference to one of its locals would dangle.
    bottom.generate->onClick.AddListener([slotManager] { slotManager->GenerateItem(); });

    // These are the same slots the slot manager was given, so both controllers work on one board.
    cashGenerator->slots = board.slots;
    cashGenerator->timeText = show.countdown;
    cashGenerator->freeCarGift_C = gifts.freeCarGift;
    cashGenerator->parachute_C = gifts.parachute;
    cashGenerator->ratingPopup_C = gifts.rating;

    menu->mainMenuUIPanles = PanelViews(panels);
    // `open(i)` opens nothing by itself: it returns a listener that remembers `i` and asks the
    // menu for that panel when the button is clicked.
    auto open = [menu](int index) { return [menu, index] { menu->ShowMainMenuPanels(index); }; };
    bottom.shop->onClick.AddListener(open(static_cast<int>(Panel::CAR_SELECTION)));
    // Race and loot pass the manager's own button constants instead of a Panel value;
    // ShowMainMenuPanels receives both kinds of number through the same parameter.
    bottom.race->onClick.AddListener(open(MainMenuManager::kRaceButton));
    show.wheel->onClick.AddListener(open(static_cast<int>(Panel::SPIN_WHEEL_PANEL)));
    show.loot->onClick.AddListener(open(MainMenuManager::kLootButton));
    top.settings->onClick.AddListener(open(static_cast<int>(Panel::SETTINGS_PANEL)));
    show.doubleIncome->onClick.AddListener([menu] { menu->Generate2XRewards(); });
    panels.upgrade.close->onClick.AddListener(open(static_cast<int>(Panel::DASHBOARD)));
    // The wheel, daily wheel and settings close through their own components; the loot box too.
    // Back on the dashboard afterwards.
    for (Button* close : {panels.wheel.close, panels.dailyWheel.close, panels.settings.close, panels.loot.close})
        close->onClick.AddListener(open(static_cast<int>(Panel::DASHBOARD)));
    SettingsPanel_C* settings = panels.settings.panel;
    // A second listener on the settings button: the one added above opens the panel, this one only
    // sends the event.
    top.settings->onClick.AddListener([settings] { settings->SendSettingsPanelOpenEvent(); });
    // The daily wheel has no entry in the manager's panel array, so its button shows the view
    // directly. Its close button still leads to the dashboard, through the loop above.
    UIView* daily = panels.dailyWheel.view;
    show.dailyWheel->onClick.AddListener([daily] { daily->Show(); });
    CarPanel_C* carPanel = panels.shop.panel;
    // The car shop closes through its own panel component, so unlike the other panels it gets no
    // `open(DASHBOARD)` listener here.
    panels.shop.close->onClick.AddListener([carPanel] { carPanel->HideCarPanelView(); });
    // This button may be absent, in which case there is nothing to wire.
    if (panels.addCoins) panels.addCoins->onClick.AddListener([gameManager] { gameManager->AddCoins(); });

    // Coins and gems start at the popups and end at the top bar's icons. All four ends are needed:
    // RewardFlight sends no icon when either end of its path is null.
    effects.flight->coinsFrom = popups.coinsFrom;
    effects.flight->gemsFrom = popups.gemsFrom;
    effects.flight->coinsTo = top.panel->coinIconTransform;
    effects.flight->gemsTo = top.panel->gemIconTransform;
    RewardFlight* flight = effects.flight;
    // The flight starts when the level popup's close button is clicked, not when the popup
    // appears.
    popups.xpLevel->closeButton->onClick.AddListener([flight] { flight->Launch(); });

    // Escape (a phone's back button) closes the top-most of these; the tutorial's hints step
    // aside while any of them is open.
    std::vector<BackCloser::Entry> closable = {
        {popups.xpLevel->popupView, popups.xpLevel->closeButton},
        {popups.carUnlocked->popupView, popups.carUnlocked->closeButton},
        {panels.shop.view, panels.shop.close},
        {panels.settings.view, panels.settings.close},
        {panels.upgrade.view, panels.upgrade.close},
        {panels.wheel.view, panels.wheel.close},
        {panels.loot.view, panels.loot.close},
        {panels.testSettings, nullptr},
    };
    // `closable` is copied here because the loop below reads it again. A view added to that list
    // therefore gets both behaviours: closing on Escape and hiding the hints.
    GameObject::Create("BackCloser")->AddComponent<BackCloser>()->entries = closable;
    // `group` is left unset, so Awake looks for a CanvasGroup on the tutorial layer itself;
    // without one the hints would never fade.
    auto* hideHints = tutorial.layer->AddComponent<HideBehindViews>();
    // Null views may go in as they are, since AnyViewOpen skips them.
    for (const BackCloser::Entry& e : closable) hideHints->views.push_back(e.view);

    dashBoard->tutorialView = tutorial.layer;
    dashBoard->buyNewCarPanel = tutorial.buyHint;
    dashBoard->mergeCarPanel = tutorial.mergeHint;
    dashBoard->newTutorialPanel = tutorial.earnHint;
    dashBoard->carHolderObject = room.carHolder;

    // The game manager is wired towards the end, as it refers to the other controllers as well as
    // to parts of several areas.
    gameManager->carPanel_C = carPanel;
    gameManager->resourcePanel_C = top.panel;
    gameManager->xpLevelPopup = popups.xpLevel;
    gameManager->dashBoard_C = dashBoard;
    gameManager->mainMenuManager = menu;
    gameManager->mainMenuCashGenerator = cashGenerator;
    gameManager->testSettingsView = panels.testSettings;
    gameManager->spinWheel = panels.wheel.wheel;
    // The wheel's rewards end at the same two icons as the reward flight, so winnings from both
    // arrive at one place.
    panels.wheel.wheel->coinsEndPosition = top.panel->coinIconTransform;
    panels.wheel.wheel->gemsEndPosition = top.panel->gemIconTransform;
    gameManager->carModels = room.models;
    gameManager->speedSlider = show.speed;
    gameManager->AccelarationSlider = show.accel;
    gameManager->playerName = show.name;
    gameManager->confettiEffects = effects.confetti;
}

}  // namespace content
