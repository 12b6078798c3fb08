#pragma once
// A minimal garage board for the board tests: the boot scene's save store and service fronts in a
// fresh data directory, then a garage of 12 slots in a grid, the recycle bin, the drag layer, a
// plain token template, a data asset of plain pictures, the slot manager, the merge animation,
// the car-unlocked popup, a car shop of 40 entries, the garage controller and the idle cash
// generator. The pointer is driven in window pixels (the canvas is 1080 x 1920 units, one per pixel).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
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
#include "engine/ui/Text.h"
#include "engine/ui/UIView.h"
#include "game/garage/CarMergeAnimPanel.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/CarUnlockedPopup_C.h"
#include "game/garage/Car_C.h"
#include "game/garage/GameManager.h"
#include "game/garage/Item.h"
#include "game/garage/MainMenuCashGenerator.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/progression/XpManager.h"
#include "game/services/ServiceTestSupport.h"
#include "game/state/DataManager.h"
#include "game/state/DataSaver.h"
#include "game/state/GameDatabase.h"
#include "game/state/GameLimits.h"
#include "game/state/SaveCodec.h"

namespace board_test {

inline constexpr int kBoardSlots = 12;

// Coins per tick of a model in the test asset.
inline int64_t TestCashReward(int model) { return 10 * (model + 1); }
// Starting coin price of a model in the test shop.
inline int64_t TestPrice(int model) { return 100 * (model + 1); }

struct Garage {
    engine::Canvas* canvas = nullptr;
    SlotManager* manager = nullptr;
    std::vector<Slot*> slots;
    Slot* bin = nullptr;
    engine::Transform* dragLayer = nullptr;
    std::shared_ptr<GameDatabase> database;
    CarMergeAnimPanel* mergePanel = nullptr;
    CarUnlockedPopup_C* unlockedPopup = nullptr;
    CarPanel_C* shop = nullptr;
    GameManager* controller = nullptr;
    MainMenuCashGenerator* cash = nullptr;
    engine::Button* generateButton = nullptr;
    engine::GameObject* garageFull = nullptr;
};

class BoardTest : public services_test::ServiceTest {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        ServiceTest::SetUp();
        engine::Screen::SetSize({1080, 1920});
        DataManager::upgradableItems = UpgradableItems{};
        Boot();
    }
    void TearDown() override {
        ServiceTest::TearDown();
        DataManager::upgradableItems = UpgradableItems{};
        XpManager::Initialize();
    }

    // The boot scene of one launch: fronts and the save store (which loads the file and counts
    // the launch). The player is past the tutorial unless a test says otherwise, so no first car
    // comes onto the board it sets up.
    void Boot() {
        fronts = CreateFronts();
        engine::GameObject* boot = engine::GameObject::Create("DataManager");
        boot->AddComponent<DataSaver>();
        boot->AddComponent<DataManager>();
        DataManager::playerData.isUserPlayedTutorial = true;
        XpManager::Initialize();
    }
    // Ends the process (every object destroyed, as on a quit) and starts the next launch from
    // what the save file holds.
    void Relaunch() {
        engine_.reset();
        DataManager::playerData = PlayerData{};
        DataManager::upgradableItems = UpgradableItems{};
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.audio = &audio});
        Boot();
    }

    // A first launch in the same process: the save file is removed first.
    void FreshLaunch() {
        engine_.reset();
        std::filesystem::remove(dir.File("playerData.bin"));
        Relaunch();
    }

    // A record with `models` in the first slots (-1 for empty) and the board's other entries empty.
    static void SetBoard(const std::vector<int>& models) {
        auto& list = DataManager::playerData.slotData;
        list = RecordList<SlotData>{};
        for (int i = 0; i < kBoardSlots; ++i)
            list.push_back(SlotData{i < static_cast<int>(models.size()) ? models[static_cast<size_t>(i)] : -1});
    }

    static std::shared_ptr<GameDatabase> MakeDatabase() {
        auto db = std::make_shared<GameDatabase>();
        auto picture = [] {
            auto s = std::make_shared<engine::Sprite>();
            s->size = {64, 64};
            return std::shared_ptr<const engine::Sprite>(s);
        };
        for (int i = 0; i < kCarModelCount; ++i) {
            db->items.push_back(picture());
            db->carImagesWithBorder.push_back(picture());
            db->carCashreward.push_back(TestCashReward(i));
        }
        db->giftBox = picture();
        db->openBin = picture();
        db->closedBin = picture();
        return db;
    }

    engine::Text* Label(const std::string& name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent)->gameObject()->AddComponent<engine::Text>();
    }

    engine::Image* Picture(const std::string& name, engine::Transform* parent) {
        return engine::RectTransform::Create(name, parent)->gameObject()->AddComponent<engine::Image>();
    }

    // Builds the garage in a batch (as a scene builder does) and runs its first frame.
    Garage BuildGarage() {
        engine::Engine& e = engine::Engine::Current();
        e.BeginBatch();
        Garage g = BuildGarageObjects();
        e.EndBatch();
        Frame();
        return g;
    }

    // The garage's objects, for a scene builder (which runs in a batch).
    Garage BuildGarageObjects() {
        Garage g;
        g.database = MakeDatabase();
        g.canvas = engine::Canvas::Create("GarageCanvas");
        engine::Transform* root = g.canvas->transform();

        engine::RectTransform* board = engine::RectTransform::Create("Board", root);
        board->SetAnchors({0, 0}, {0, 0});
        board->SetPivot({0, 0});
        board->SetSizeDelta({1080, 1000});
        board->SetAnchoredPosition({0, 700});
        engine::GridLayout* grid = board->gameObject()->AddComponent<engine::GridLayout>();
        grid->SetCellSize({220, 220});
        grid->SetSpacing({20, 20});
        for (int i = 0; i < kBoardSlots; ++i) {
            engine::RectTransform* rt = engine::RectTransform::Create("Slot" + std::to_string(i), board->transform());
            rt->gameObject()->AddComponent<engine::Image>();
            Slot* slot = rt->gameObject()->AddComponent<Slot>();
            engine::RectTransform* badge = engine::RectTransform::Create("Badge", rt->transform());
            badge->gameObject()->SetActive(false);
            slot->slotCircleObject = badge->gameObject();
            slot->carLevelNumber = Label("Level", badge->transform());
            slot->slotCashText = Label("Cash", rt->transform());
            g.slots.push_back(slot);
        }

        engine::RectTransform* binRect = engine::RectTransform::Create("RecycleBin", root);
        binRect->SetAnchors({0, 0}, {0, 0});
        binRect->SetSizeDelta({200, 200});
        binRect->SetAnchoredPosition({900, 300});
        engine::Image* binImage = binRect->gameObject()->AddComponent<engine::Image>();
        g.bin = binRect->gameObject()->AddComponent<Slot>();
        g.bin->currentSlotType = Slot::SlotType::DELETE;

        engine::RectTransform* generate = engine::RectTransform::Create("GenerateButton", root);
        generate->SetAnchors({0, 0}, {0, 0});
        generate->SetAnchoredPosition({300, 300});
        generate->gameObject()->AddComponent<engine::Image>();
        g.generateButton = generate->gameObject()->AddComponent<engine::Button>();
        engine::Image* offerPicture = Picture("Offer", generate->transform());
        engine::Text* offerPrice = Label("Price", generate->transform());

        engine::RectTransform* layer = engine::RectTransform::Create("ItemParent", root);
        layer->Stretch();
        g.dragLayer = layer->transform();

        engine::RectTransform* merge = engine::RectTransform::Create("CarMergeAnimPanel", root);
        g.mergePanel = merge->gameObject()->AddComponent<CarMergeAnimPanel>();
        g.mergePanel->car1Image = Picture("Car1", merge->transform());
        g.mergePanel->car2Image = Picture("Car2", merge->transform());
        // Shown over the board for a second: it must not take the next drop.
        g.mergePanel->car1Image->SetRaycastTarget(false);
        g.mergePanel->car2Image->SetRaycastTarget(false);
        merge->gameObject()->SetActive(false);

        engine::RectTransform* popup = engine::RectTransform::Create("CarUnlockedPopup", root);
        engine::UIView* view = popup->gameObject()->AddComponent<engine::UIView>();
        view->HideImmediate();
        g.unlockedPopup = popup->gameObject()->AddComponent<CarUnlockedPopup_C>();
        g.unlockedPopup->popupView = view;

        engine::RectTransform* full = engine::RectTransform::Create("GarageFull", root);
        full->gameObject()->SetActive(false);
        g.garageFull = full->gameObject();

        engine::GameObject* shopObject = engine::RectTransform::Create("CarPanel", root)->gameObject();
        shopObject->SetActive(false);
        g.shop = shopObject->AddComponent<CarPanel_C>();
        for (int i = 0; i < kCarModelCount; ++i) {
            Car_C* car = engine::RectTransform::Create("Car" + std::to_string(i), shopObject->transform())
                             ->gameObject()
                             ->AddComponent<Car_C>();
            car->carData.carIndex = i;
            car->carData.carPrice = TestPrice(i);
            car->carData.isUnlocked = i == 0;
            g.shop->cars.push_back(car);
        }

        engine::GameObject* cashObject = engine::GameObject::Create("MainMenuCashGenerator");
        g.cash = cashObject->AddComponent<MainMenuCashGenerator>();
        g.cash->slots = g.slots;
        g.cash->timeText = Label("DoubleCashTime", root);
        g.cash->timeText->gameObject()->SetActive(false);

        engine::GameObject* controllerObject = engine::GameObject::Create("GameManager");
        g.controller = controllerObject->AddComponent<GameManager>();
        g.controller->carPanel_C = g.shop;
        g.controller->mainMenuCashGenerator = g.cash;

        engine::GameObject* managerObject = engine::GameObject::Create("SlotManager");
        g.manager = managerObject->AddComponent<SlotManager>();
        g.manager->slots = g.slots;
        g.manager->itemsDatabase = g.database;
        g.manager->garageIsFullObject = g.garageFull;
        g.manager->itemParent = g.dragLayer;
        g.manager->item = [](engine::Transform* parent) {
            engine::RectTransform* rt = engine::RectTransform::Create("Item", parent);
            rt->SetSizeDelta({150, 150});
            rt->gameObject()->AddComponent<engine::Image>();
            rt->gameObject()->AddComponent<Item>();
            return rt->gameObject();
        };
        g.manager->carImage = offerPicture;
        g.manager->carPrice = offerPrice;
        g.manager->carGenerateButton = g.generateButton;
        g.manager->carMergePanel = g.mergePanel;
        g.manager->carUnlockedPopup = g.unlockedPopup;
        g.manager->slotsGrid = grid;
        g.manager->deleteRecycleBin = binImage;
        return g;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->Frame(kDt);
    }
    // Frames of kDt for `seconds` of game time.
    void Play(double seconds) { Frame(static_cast<int>(seconds / kDt + 0.5)); }

    // Window pixels of an object's centre.
    static engine::Vec2 Centre(const engine::GameObject* go) {
        auto* rt = engine::RectTransform::Get(go->transform());
        EXPECT_NE(rt, nullptr) << go->name();
        std::optional<engine::Vec2> c = rt ? rt->ScreenCenter() : std::nullopt;
        EXPECT_TRUE(c.has_value()) << go->name();
        return c.value_or(engine::Vec2{});
    }

    void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        engine_->input().InjectPointer(phase, at);
        Frame();
    }
    // Presses at `from` and moves to `to` in a few frames, without releasing.
    void BeginDrag(engine::Vec2 from, engine::Vec2 to) {
        Pointer(engine::PointerPhase::Down, from);
        for (int i = 1; i <= 4; ++i) Pointer(engine::PointerPhase::Move, from + (to - from) * (i / 4.0f));
    }
    void Release(engine::Vec2 at) { Pointer(engine::PointerPhase::Up, at); }
    // Presses at `from`, moves past `via` to `to`, releases there.
    void DragVia(engine::Vec2 from, engine::Vec2 via, engine::Vec2 to) {
        BeginDrag(from, via);
        Pointer(engine::PointerPhase::Move, to);
        Release(to);
    }
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        BeginDrag(from, to);
        Release(to);
    }
    void Drag(const Slot* from, const Slot* to) { Drag(Centre(from->gameObject()), Centre(to->gameObject())); }
    void Tap(engine::Vec2 at) {
        Pointer(engine::PointerPhase::Down, at);
        Pointer(engine::PointerPhase::Up, at);
    }

    // Model of the token in a slot, -1 for none.
    static int ModelIn(const Slot* slot) { return slot->item ? slot->item->id : -1; }
    static int RecordOf(int slotId) { return DataManager::playerData.slotData[static_cast<size_t>(slotId)].slotItemId; }

    // The records as the save file holds them now.
    SaveRecords Stored() const {
        const std::string bytes = TempDir::Read(dir.File("playerData.bin"));
        const DecodeResult r =
            SaveCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_TRUE(r.records) << r.error;
        return r.records.value_or(SaveRecords{});
    }
    static std::vector<int> StoredBoard(const SaveRecords& r) {
        std::vector<int> out;
        for (const SlotData& s : r.playerData.slotData) out.push_back(s.slotItemId);
        return out;
    }

    services_test::Fronts fronts;
};

}  // namespace board_test
