/*
 * Boots the saved-data components on an empty save file, builds a complete garage in code and
 * drives it by injected pointer events and fixed 0.02 s frames. SetUp must run first, because it
 * resets the static DataManager lists and makes the canvas on which BuildGarage hangs its widgets.
 * A test that needs other progress calls UnlockUpTo after SetUp and then BuildGarage, which
 * returns plain pointers to the wired parts. Drag and Play then advance the game, and Stored
 * decodes what has reached the disk, so a test can compare live objects, static data and file.
 * TearDown resets the shared lists and restores the screen size for the next test.
 */
#pragma once
// A small garage for the shop and progression tests: the service fronts and the save store of the
// boot scene in a fresh data directory, widgets made on the spot, and the save file read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/garage/Car_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/progression/XpManager.h"
#include "game/services/ServiceTestSupport.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"
#include "game/state/GarageRules.h"
#include "game/state/SaveCodec.h"

namespace shop_test {

// Sizes the car list, the database pictures and the shop entries alike; index i must mean the same
// model in all three.
inline constexpr int kModels = 40;
inline constexpr int kBoardSlots = GarageRules::kBoardSlots;

// Starting price of model i in these tests.
inline int64_t TestPrice(int i) { return 100 * (i + 1); }

// The shop's configured item of model i: only model 0 starts unlocked.
inline CarItem ConfiguredItem(int i) {
    // Model 3, for example, becomes "Car 3" at 100 * (3 + 1) = 400, locked.
    CarItem item;
    item.carIndex = i;
    item.carName = "Car " + std::to_string(i);
    item.carPrice = TestPrice(i);
    item.isUnlocked = i == 0;
    return item;
}

// A player whose best model is `u`, with the car list of a player who got there (models 0..u
// unlocked).
inline void UnlockUpTo(int u) {
    // The best-model index and the flags in the list are separate data and must agree, so both are
    // written here. With u = 2, models 0 to 2 are unlocked and 3 to 39 stay locked, all at their
    // starting prices.
    DataManager::playerData.playerUnlockedCarIndex = u;
    auto& list = DataManager::upgradableItems.carItems;
    // Emptied first, so that a second call replaces the list instead of adding another 40 entries
    // behind it.
    list = {};
    for (int i = 0; i < kModels; ++i) {
        CarItem item = ConfiguredItem(i);
        // Overrides the flag from ConfiguredItem, which unlocks model 0 alone.
        item.isUnlocked = i <= u;
        list.push_back(item);
    }
}

// What the tests look at of one shop entry.
struct Entry {
    Car_C* car = nullptr;
    engine::Image* buyButtonImage = nullptr;
};

// The garage's parts these tests need, wired as the scene wires them.
struct Garage {
    // These pointers own nothing: they are good only while the scene objects made by BuildGarage
    // live.
    GameManager* game = nullptr;
    SlotManager* slots = nullptr;
    CarPanel_C* shop = nullptr;
    engine::UIView* shopView = nullptr;
    ResourcePanel_C* bar = nullptr;
    XpLevelPopup_C* levelPopup = nullptr;
    CarUnlockedPopup_C* carPopup = nullptr;
    engine::GridLayout* grid = nullptr;
    std::shared_ptr<GameDatabase> database;

    // No range check here: i must be 0 to kModels - 1, and shop must be set.
    Car_C* car(int i) const { return shop->cars[static_cast<size_t>(i)]; }
    // Model on board slot i, or -1.
    int32_t ModelIn(int i) const {
        Slot* slot = slots->slots[static_cast<size_t>(i)];
        // Both tests are needed: a slot counts as holding a car only if it is marked FULL and has
        // an item, so a FULL slot without one gives -1 instead of a null access.
        return slot->currentSlotState == Slot::SlotStates::FULL && slot->item ? slot->item->id : -1;
    }
    int CarsOnBoard() const {
        int n = 0;
        // The comparison adds 1 for a slot with a car and 0 for one without.
        for (int i = 0; i < kBoardSlots; ++i) n += ModelIn(i) != -1;
        return n;
    }
};

// One picture per name, so tests can tell which one an image shows.
inline std::shared_ptr<const engine::Sprite> Picture() { return std::make_shared<engine::Sprite>(); }

class ShopTest : public services_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The screen size is shared by the whole process, so the old one is kept for TearDown.
        previousScreen_ = engine::Screen::size();
        engine::Screen::SetSize({1080, 1920});
        // Static data outlives a test; without this, prices and unlocks of an earlier test could
        // show up here.
        DataManager::upgradableItems = UpgradableItems{};
        fronts = CreateFronts();
        // Must come before the two components below are added, so that they cannot meet an old
        // save. A file that does not exist is no error for remove.
        std::filesystem::remove(dir.File("playerData.bin"));  // every launch of a test starts afresh
        engine::GameObject* boot = engine::GameObject::Create("DataManager");
        boot->AddComponent<DataSaver>();
        boot->AddComponent<DataManager>();
        canvas = engine::Canvas::Create("Canvas");
        XpManager::Initialize();
    }
    void TearDown() override {
        // The base goes first, so the resets below have the last word on the shared state.
        ServiceTest::TearDown();
        DataManager::upgradableItems = UpgradableItems{};
        XpManager::Initialize();
        engine::Screen::SetSize(previousScreen_);
    }

    // The records as the save file holds them now.
    SaveRecords Stored() const {
        // Kept in a named string because the span below only points into these bytes.
        const std::string bytes = TempDir::Read(dir.File("playerData.bin"));
        const DecodeResult r = SaveCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        // An ASSERT cannot be used in a function that returns a value. A failed decode therefore
        // marks the test as failed, and the caller carries on with default records.
        EXPECT_TRUE(r.records) << r.error;
        return r.records.value_or(SaveRecords{});
    }

    // Without a parent a widget goes directly under the canvas, which exists only after SetUp.
    engine::Transform* Parent(engine::Transform* parent) const { return parent ? parent : canvas->transform(); }
    template <class T>
    T* Widget(const std::string& name, engine::Transform* parent = nullptr) {
        // The object is created through RectTransform, so each widget has the rectangle that
        // layout and ScreenCenter work with.
        return engine::RectTransform::Create(name, Parent(parent))->gameObject()->template AddComponent<T>();
    }
    engine::Text* MakeText(const std::string& name, engine::Transform* parent = nullptr) {
        return Widget<engine::Text>(name, parent);
    }
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent = nullptr) {
        return Widget<engine::Image>(name, parent);
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
        engine::Button* b = Widget<engine::Button>(name, parent);
        // BuildGarage fetches this image again with GetComponent to fill buyButtonImage.
        b->gameObject()->AddComponent<engine::Image>();
        return b;
    }
    // A popup view that starts hidden, as the scene has it.
    engine::UIView* MakeView(const std::string& name) {
        engine::UIView* v = Widget<engine::UIView>(name);
        v->HideImmediate();
        return v;
    }

    // The garage as the scene builder makes it, then started (one frame).
    Garage BuildGarage() {
        Garage g;
        // Add and wire new parts between here and EndBatch, ahead of the first frame, so that no
        // component starts with its fields half set.
        engine::Engine::Current().BeginBatch();
        g.database = std::make_shared<GameDatabase>();
        // The three lists grow together, so entry i of each belongs to model i. The two pictures
        // of a model are different sprites, which lets a test tell the plain one from the bordered
        // one.
        for (int i = 0; i < kModels; ++i) {
            g.database->items.push_back(Picture());
            g.database->carImagesWithBorder.push_back(Picture());
            g.database->carCashreward.push_back(10);
        }

        // Board.
        g.grid = Widget<engine::GridLayout>("SlotsGrid");
        auto* board = engine::RectTransform::Get(g.grid->transform());
        // With anchors and pivot at zero, position and size count from the canvas corner: the
        // board covers x 0 to 1080 and y 700 to 1700.
        board->SetAnchors({0, 0}, {0, 0});
        board->SetPivot({0, 0});
        board->SetSizeDelta({1080, 1000});
        board->SetAnchoredPosition({0, 700});
        // Four cells take 880 of the 1080 width; five would need 1100 and not fit.
        g.grid->SetCellSize({220, 220});
        g.slots = engine::GameObject::Create("SlotManager")->AddComponent<SlotManager>();
        g.slots->itemsDatabase = g.database;
        g.slots->slotsGrid = g.grid;
        g.slots->itemParent = canvas->transform();
        for (int i = 0; i < kBoardSlots; ++i) {
            engine::Image* cell = MakeImage("Slot" + std::to_string(i), g.grid->transform());
            // The order of this list is the slot number used by ModelIn, and it matches the order
            // of the cells under the grid.
            g.slots->slots.push_back(cell->gameObject()->AddComponent<Slot>());
        }

        // Top bar.
        g.bar = engine::RectTransform::Create("TopBar", canvas->transform())->gameObject()->AddComponent<ResourcePanel_C>();
        g.bar->playerLevel = MakeText("Level", g.bar->transform());
        g.bar->playerCoins = MakeText("Coins", g.bar->transform());
        g.bar->playerGems = MakeText("Gems", g.bar->transform());
        g.bar->playerXpSlider = Widget<engine::Slider>("XpBar", g.bar->transform());
        g.bar->coinIconTransform = MakeImage("CoinIcon", g.bar->transform())->transform();
        g.bar->gemIconTransform = MakeImage("GemIcon", g.bar->transform())->transform();

        // Car shop: a hidden view with one entry per model.
        g.shopView = MakeView("CarPanel");
        g.shop = g.shopView->gameObject()->AddComponent<CarPanel_C>();
        for (int i = 0; i < kModels; ++i) {
            engine::Transform* root = engine::RectTransform::Create("Car" + std::to_string(i), g.shopView->transform())->transform();
            Car_C* car = root->gameObject()->AddComponent<Car_C>();
            // Entries start from the configured data, not from the list UnlockUpTo writes;
            // BuildGarage itself copies no player progress into them.
            car->carData = ConfiguredItem(i);
            car->carImage = MakeImage("CarImage", root);
            car->buyingIcon = MakeImage("BuyingIcon", root);
            car->carPriceText = MakeText("Price", root);
            // Each entry gets its own sprites, so comparing pointers shows both which icon is
            // displayed and whose it is.
            car->carlockedIcon = Picture();
            car->carUnlockedIcon = Picture();
            car->carbuyingIcon_Coins = Picture();
            car->carBuyingIcon_Gems = Picture();
            car->carBuyingIcon_video = Picture();
            car->buyButton_On = Picture();
            car->buyButton_Off = Picture();
            car->buyButton = MakeButton("BuyButton", root);
            car->buyButtonImage = car->buyButton->gameObject()->GetComponent<engine::Image>();
            car->buyButtonText = MakeText("Text", car->buyButton->transform());
            car->lockedObject = MakeImage("Locked", root)->gameObject();
            car->adsObject = MakeImage("Ads", root)->gameObject();
            car->adsButton = MakeButton("WatchButton", car->adsObject->transform());
            car->gemsObject = MakeImage("Gems", root)->gameObject();
            car->coinsObject = MakeImage("Coins", root)->gameObject();
            // Pushed in model order, which is what lets car(i) return model i.
            g.shop->cars.push_back(car);
        }

        // Popups.
        engine::UIView* levelView = MakeView("XpLevelPopup");
        g.levelPopup = levelView->gameObject()->AddComponent<XpLevelPopup_C>();
        g.levelPopup->popupView = levelView;
        g.levelPopup->xpLevelCount = MakeText("Level", levelView->transform());
        g.levelPopup->coinsRewardText = MakeText("CoinsText", levelView->transform());
        g.levelPopup->gemsRewardText = MakeText("GemsText", levelView->transform());
        g.levelPopup->slotsRewardText = MakeText("SlotsText", levelView->transform());
        g.levelPopup->reward3xCoins = MakeText("Reward3x", levelView->transform());
        g.levelPopup->slotObject = MakeImage("SlotReward", levelView->transform())->gameObject();
        g.levelPopup->closeButton = MakeButton("CloseButton", levelView->transform());
        g.levelPopup->reward3xButton = MakeButton("Reward3xButton", levelView->transform());

        engine::UIView* carView = MakeView("CarUnlockedPopup");
        g.carPopup = carView->gameObject()->AddComponent<CarUnlockedPopup_C>();
        g.carPopup->popupView = carView;
        g.carPopup->carImage = MakeImage("CarImage", carView->transform());
        g.carPopup->speedSlider = MakeImage("Speed", carView->transform());
        g.carPopup->accelarationSlider = MakeImage("Acceleration", carView->transform());
        g.carPopup->closeButton = MakeButton("CloseButton", carView->transform());
        // Set this late because the slot manager is made before the popup exists.
        g.slots->carUnlockedPopup = g.carPopup;

        // Controller.
        g.game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        g.game->carPanel_C = g.shop;
        g.game->resourcePanel_C = g.bar;
        g.game->xpLevelPopup = g.levelPopup;
        engine::Engine::Current().EndBatch();
        // This frame already uses 0.02 s of game time, which matters when a test measures a timer
        // closely.
        engine_->Frame(0.02f);
        return g;
    }

    // A drag of the token in `from` onto `to`, as a finger does it.
    void Drag(const Slot* from, const Slot* to) {
        // Both centres are read before the press, so the path stays fixed even if the layout moves
        // during the drag. A slot without a screen centre falls back to the origin without failing
        // the test.
        const engine::Vec2 a = engine::RectTransform::Get(from->transform())->ScreenCenter().value_or(engine::Vec2{});
        const engine::Vec2 b = engine::RectTransform::Get(to->transform())->ScreenCenter().value_or(engine::Vec2{});
        auto pointer = [this](engine::PointerPhase phase, engine::Vec2 at) {
            // Each event gets a frame of its own, so press, moves and release are handled one
            // after another. A whole drag takes six frames, or 0.12 s.
            engine_->input().InjectPointer(phase, at);
            engine_->Frame(0.02f);
        };
        pointer(engine::PointerPhase::Down, a);
        // Moves in quarters: from x 110 to x 550 the stops are 220, 330, 440 and 550. The last
        // move is already on the target, so the release happens where the pointer rests.
        for (int i = 1; i <= 4; ++i) pointer(engine::PointerPhase::Move, a + (b - a) * (static_cast<float>(i) / 4.0f));
        pointer(engine::PointerPhase::Up, b);
    }

    // Frames of 0.02 s for `seconds` of game time.
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest frame, since a quotient such as 1.6 / 0.02 may fall
        // just short of 80 and be cut to 79. Times below 0.01 s play no frame.
        const int frames = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < frames; ++i) engine_->Frame(0.02f);
    }

    services_test::Fronts fronts;
    // Null until SetUp; it is not owned here.
    engine::Canvas* canvas = nullptr;

private:
    engine::Vec2 previousScreen_;
};

}  // namespace shop_test
