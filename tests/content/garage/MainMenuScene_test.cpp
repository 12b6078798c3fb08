// The garage scene as the game builds it: what it contains and sets, the popup turn-taking of a
// merge that unlocks a model and levels up at once, the tutorial's steps, the panel buttons, and
// one live controller per load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/garage/GarageArt.h"
#include "content/garage/GarageSceneTestSupport.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/garage/CarMergeAnimPanel.h"
#include "game/garage/CarPanel_C.h"
#include "game/garage/Car_C.h"
#include "game/garage/DashBoard_C.h"
#include "game/garage/Item.h"
#include "game/garage/MainMenuManager.h"
#include "game/garage/Slot.h"
#include "game/progression/XpLevelPopup_C.h"
#include "game/services/AdsManager.h"

using namespace garage_scene_test;
using engine::GameObject;

namespace {

// Returns the index of the one active car model. When none or several are active it returns -2,
// which matches no index, so comparing the result with an expected index also proves that no
// second car is showing. With models 3 and 5 both active, count is 2 and the result is -2, not 5.
int ActiveModel(const GameManager& gm) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < gm.carModels.size(); ++i)
        if (gm.carModels[i]->activeSelf()) {
            shown = static_cast<int>(i);
            ++count;
        }
    return count == 1 ? shown : -2;
}

}  // namespace

class MainMenuSceneTest : public GarageSceneTest {};

// The player data is filled in before LoadGarage, here and in the other tests, because the
// assertions are about what the load makes of it. The tutorial flag is set so that the
// first-launch steps stay out of the way.
TEST_F(MainMenuSceneTest, HoldsTheNamedObjectsAndWiresTheControllers) {
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.playerUnlockedCarIndex = 5;
    LoadGarage();

    GameManager* gm = GameManager::instance;
    ASSERT_NE(gm, nullptr);
    // ASSERT_NE above stops the test on a null manager, since everything from here on dereferences
    // it. This single check covers all the wired references, so a failure does not tell which of
    // them is null.
    EXPECT_TRUE(gm->carPanel_C && gm->resourcePanel_C && gm->xpLevelPopup && gm->dashBoard_C && gm->mainMenuManager &&
                gm->mainMenuCashGenerator && gm->testSettingsView && gm->speedSlider && gm->AccelarationSlider &&
                gm->playerName);
    ASSERT_EQ(gm->carModels.size(), 40u);
    EXPECT_EQ(ActiveModel(*gm), 5);
    EXPECT_FLOAT_EQ(gm->speedSlider->fillAmount(), 0.30f);
    EXPECT_FLOAT_EQ(gm->AccelarationSlider->fillAmount(), 0.22f);
    EXPECT_EQ(gm->confettiEffects.size(), 2u);

    SlotManager* sm = SlotManager::instance;
    ASSERT_NE(sm, nullptr);
    ASSERT_EQ(sm->slots.size(), 12u);
    // Name, slotId and place in the vector must agree. Other tests drag by name, such as "Slot1",
    // and then read slots[1] or slotData[1] for the same slot.
    for (size_t i = 0; i < sm->slots.size(); ++i) {
        EXPECT_EQ(sm->slots[i]->name(), "Slot" + std::to_string(i));
        EXPECT_EQ(sm->slots[i]->slotId, static_cast<int>(i));
        EXPECT_EQ(sm->slots[i]->gameObject()->activeSelf(), i < 4) << i;  // a new player owns four
    }
    ASSERT_NE(sm->itemsDatabase, nullptr);
    EXPECT_EQ(sm->itemsDatabase->items.size(), 40u);
    EXPECT_EQ(sm->itemsDatabase->carImagesWithBorder.size(), 40u);
    EXPECT_EQ(sm->itemsDatabase->carCashreward.size(), 40u);
    // Two columns for a new player. The tests below expect 3 after the first level-up and 4 at
    // level 6.
    EXPECT_EQ(sm->slotsGrid->constraintCount(), 2);
    for (const char* name : {"RecycleBin", "GenerateButton", "RaceButton", "ShopButton", "DoubleIncomeButton"})
        EXPECT_TRUE(Active(name)) << name;
    // The bin is a Slot component too, told apart by its type. It is not one of the twelve in
    // sm->slots, whose names run from Slot0 to Slot11.
    EXPECT_EQ(GameObject::Find("RecycleBin")->GetComponent<Slot>()->currentSlotType, Slot::SlotType::DELETE);

    // Popups are hidden until needed; each has its close control right under it.
    for (const char* popup : {"XpLevelPopup", "CarUnlockedPopup"}) {
        engine::UIView* v = engine::UIView::Find(popup);
        ASSERT_NE(v, nullptr) << popup;
        EXPECT_FALSE(v->IsVisible()) << popup;
        engine::Transform* close = v->transform()->Find("CloseButton");
        ASSERT_NE(close, nullptr) << popup;
        EXPECT_NE(close->gameObject()->GetComponent<engine::Button>(), nullptr) << popup;
    }

    // The shop: 40 entries in model order, each with its buy button.
    ASSERT_EQ(gm->carPanel_C->cars.size(), 40u);
    // The shop is opened and given half a second before its buy buttons are checked, since they
    // have to be active as the player sees them.
    Tap("ShopButton");
    Seconds(0.5f);
    for (int i = 0; i < 40; ++i) {
        const std::string entry = "Car" + std::to_string(i);
        EXPECT_EQ(gm->carPanel_C->cars[static_cast<size_t>(i)]->name(), entry);
        EXPECT_TRUE(Active(entry + "/BuyButton")) << entry;
    }
}

// Side 0 is the emitter whose pieces must fly towards larger x, side 1 the one whose pieces must
// fly towards smaller x, so the order of confettiEffects matters here.
TEST_F(MainMenuSceneTest, ConfettiFiresOnceFromBothSidesTowardsTheMiddle) {
    DataManager::playerData.isUserPlayedTutorial = true;
    LoadGarage();
    GameManager* gm = GameManager::instance;
    ASSERT_EQ(gm->confettiEffects.size(), 2u);
    gm->PlayMainMenuParticles();
    Seconds(0.3f);
    for (size_t side = 0; side < 2; ++side) {
        engine::ParticleSystem* ps = gm->confettiEffects[side];
        const float emitterX = ps->transform()->position().x;
        // Without this check an emitter that produced nothing would pass, because the loop below
        // would have no pieces to look at.
        ASSERT_GT(ps->simulation.particles().size(), 0u) << side;
        for (const engine::Particle& p : ps->simulation.particles()) {
            // The sign is turned for side 1 so that a positive value means inwards for both. With
            // an emitter at x 10 and a piece at 12, side 0 gives 2 and side 1 gives -2, which
            // fails.
            const float inwards = side == 0 ? p.position.x - emitterX : emitterX - p.position.x;
            EXPECT_GT(inwards, 0) << "side " << side;
        }
    }
    Seconds(4);  // one burst, no loop: every piece has landed
    for (engine::ParticleSystem* ps : gm->confettiEffects) {
        EXPECT_EQ(ps->simulation.particles().size(), 0u);
        EXPECT_FALSE(ps->isPlaying());
    }
}

TEST_F(MainMenuSceneTest, GridColumnsAndOwnedSlotsFollowTheLevel) {
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.playerLevel = 6;
    DataManager::playerData.playerOwnedSlots = 10;
    LoadGarage();
    SlotManager* sm = SlotManager::instance;
    EXPECT_EQ(sm->slotsGrid->constraintCount(), 4);
    // activeSelf() adds 1 for each active slot and 0 for the others. The sum proves how many slots
    // are on, not which ones.
    int active = 0;
    for (Slot* s : sm->slots) active += s->gameObject()->activeSelf();
    EXPECT_EQ(active, 10);
}

// The merge of the best model that also passes the level's requirement: the car-unlocked popup
// first, the level-up popup 0.5 s after that one closes, never both at once.
TEST_F(MainMenuSceneTest, MergeThatUnlocksAndLevelsUpShowsThePopupsInTurn) {
    PlayerData& p = DataManager::playerData;
    p.isUserPlayedTutorial = true;
    // Merging two cars of model 3 gives model 4, one above the best so far, and that is what makes
    // this merge an unlock.
    p.playerUnlockedCarIndex = 3;
    p.playerXpCount = 39;  // 40 more pass the first requirement (40)
    // The board goes into the player data before the load: model 3 in slots 0 and 1, the pair
    // dragged together below.
    SetBoard({3, 3});
    engine::LogCapture log;
    LoadGarage();

    Drag("Slot1", "Slot0");
    Seconds(0.6f);  // the merge's second phase: unlock, then experience
    EXPECT_EQ(p.playerUnlockedCarIndex, 4);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_TRUE(Visible("CarUnlockedPopup"));
    EXPECT_FALSE(Visible("XpLevelPopup"));
    EXPECT_FALSE(log.Contains("GameManager, Player Level increased"));
    // Both popups are pending at this point although only one is visible. The level-up waits
    // behind the unlock popup, which is why its log line must still be missing while playerLevel
    // has already risen to 1.
    EXPECT_TRUE(SlotManager::instance->canShowXpLevelPopup);
    EXPECT_TRUE(SlotManager::instance->canShowCarUnlockedPopup);
    // Read after the merge, so the difference checked further down is the level-up reward alone.
    const int64_t moneyBefore = p.money;

    Tap("CarUnlockedPopup/CloseButton");
    EXPECT_FALSE(SlotManager::instance->canShowCarUnlockedPopup);
    EXPECT_EQ(ActiveModel(*GameManager::instance), 4);  // the new best car on the turntable
    // The two waits bracket the 0.5 s delay: after 0.4 s the popup must still be hidden, after 0.6
    // s it must be there. Changing the delay means changing both.
    Seconds(0.4f);
    EXPECT_FALSE(Visible("XpLevelPopup"));
    Seconds(0.2f);
    EXPECT_TRUE(Visible("XpLevelPopup"));
    EXPECT_EQ(GameManager::instance->xpLevelPopup->xpLevelCount->text(), "2");  // opened from this popup: level + 1
    EXPECT_EQ(p.money, moneyBefore + 510);  // the reward of stored level 1
    // The level-up brings one more slot, from a new player's 4 to 5, and the grid widens from 2
    // columns to 3 with it.
    EXPECT_EQ(p.playerOwnedSlots, 5);
    EXPECT_EQ(SlotManager::instance->slotsGrid->constraintCount(), 3);

    Seconds(0.5f);
    Tap("XpLevelPopup/CloseButton");
    Seconds(0.5f);
    EXPECT_FALSE(Visible("XpLevelPopup"));
    // The flag stays set for as long as the popup is pending or open, and is expected to be
    // cleared once it has closed.
    EXPECT_FALSE(SlotManager::instance->canShowXpLevelPopup);
}

// Two cars of model 2 merge into model 3, well below the best model 9, so nothing is unlocked. The
// experience stands at 39, one short of the requirement of 40, so the merge still levels up, and
// with no other popup to wait for the level-up one opens without the extra 0.5 s.
TEST_F(MainMenuSceneTest, LevelUpWithoutANewModelOpensItsPopupAtOnce) {
    PlayerData& p = DataManager::playerData;
    p.isUserPlayedTutorial = true;
    p.playerUnlockedCarIndex = 9;
    p.playerXpCount = 39;
    SetBoard({2, 2});
    engine::LogCapture log;
    LoadGarage();

    Drag("Slot1", "Slot0");
    Seconds(0.6f);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_FALSE(Visible("CarUnlockedPopup"));
    EXPECT_TRUE(log.Contains("GameManager, Player Level increased"));
    EXPECT_TRUE(Visible("XpLevelPopup"));
    EXPECT_EQ(GameManager::instance->xpLevelPopup->xpLevelCount->text(), "2");  // the level the top bar shows
}

TEST_F(MainMenuSceneTest, MergeAnimationPlaysOverTheTargetAndFeedsTheWheelPot) {
    PlayerData& p = DataManager::playerData;
    p.isUserPlayedTutorial = true;
    p.playerUnlockedCarIndex = 9;
    // The pair sits in slots 1 and 2 and the target is slot 1, so the position check below would
    // catch a panel that merely stays over the first slot. The best model is 9, so the resulting
    // model 8 opens no unlock popup.
    SetBoard({-1, 7, 7});
    LoadGarage();
    // The pot is read after the load and before the drag, so the 1400 is the share of this merge
    // alone.
    const int64_t pot = p.spinWheelCash;
    CarMergeAnimPanel* panel = SlotManager::instance->carMergePanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    Drag("Slot2", "Slot1");
    EXPECT_EQ(p.spinWheelCash, pot + 1400);
    // The saved data must hold the new pot at once, while the animation is still running, so
    // ending the game in the middle of it does not lose the cash.
    EXPECT_EQ(Saved().spinWheelCash, pot + 1400);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->transform()->parent(), SlotManager::instance->itemParent);
    const engine::Vec3 slot = SlotManager::instance->slots[1]->transform()->position();
    EXPECT_NEAR(panel->transform()->position().x, slot.x, 0.01f);
    EXPECT_NEAR(panel->transform()->position().y, slot.y, 0.01f);
    // During the animation the panel shows the model being merged, 7. The result, 8, is expected
    // in the slot data only after the animation, in the last check.
    EXPECT_EQ(panel->car1Image->sprite(), SlotManager::instance->itemsDatabase->items[7]);
    EXPECT_TRUE(panel->sparkleEffect->isPlaying());

    // Just over a second is enough for the whole animation. By then the panel has switched itself
    // off, its sparkles have stopped and slot 1 holds model 7 + 1 = 8.
    Seconds(1.1f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->sparkleEffect->isPlaying());
    EXPECT_EQ(p.slotData[1].slotItemId, 8);
}

// First launch: the first car, the buy hint; a purchase shows the intermediate hint and hides the
// show car; 4 s later the merge hint; the first merge ends the tutorial for good.
TEST_F(MainMenuSceneTest, TutorialStepsFromTheFirstCarToTheFirstMerge) {
    PlayerData& p = DataManager::playerData;
    // These two guard the starting point. The steps below run only for a first session with the
    // tutorial not yet played, so changed defaults should stop the test here and not in the middle
    // of it.
    ASSERT_EQ(p.playerSessionNumber, 1);
    ASSERT_FALSE(p.isUserPlayedTutorial);
    engine::LogCapture log;
    LoadGarage();
    DashBoard_C* tutorial = GameManager::instance->dashBoard_C;
    ASSERT_NE(tutorial, nullptr);

    EXPECT_EQ(p.slotData[0].slotItemId, 0);  // the first car
    EXPECT_TRUE(tutorial->tutorialView->activeSelf());
    EXPECT_TRUE(tutorial->buyNewCarPanel->activeSelf());
    EXPECT_FALSE(tutorial->mergeCarPanel->activeSelf());
    EXPECT_TRUE(log.Contains("Index : " + std::to_string(tutorial->tutorialView->transform()->GetSiblingIndex())));

    // Enough money for the purchase to go through. The bought car is model 0 and lands in slot 1,
    // which gives the player a pair with the first car in slot 0.
    p.money = 1000;
    Tap("GenerateButton");
    EXPECT_EQ(p.slotData[1].slotItemId, 0);
    EXPECT_FALSE(tutorial->buyNewCarPanel->activeSelf());
    EXPECT_TRUE(tutorial->newTutorialPanel->activeSelf());
    EXPECT_FALSE(tutorial->carHolderObject->activeSelf());
    // The waits bracket the 4 s before the merge hint: still hidden after 3.8 s, shown after 4.2
    // s. The show car is hidden along with the intermediate hint and comes back when that hint
    // gives way.
    Seconds(3.8f);
    EXPECT_FALSE(tutorial->mergeCarPanel->activeSelf());
    Seconds(0.4f);
    EXPECT_TRUE(tutorial->mergeCarPanel->activeSelf());
    EXPECT_FALSE(tutorial->newTutorialPanel->activeSelf());
    EXPECT_TRUE(tutorial->carHolderObject->activeSelf());
    EXPECT_EQ(tutorial->tutorialView->transform()->GetSiblingIndex(), 6);

    // The 0.6 s let the merge reach its second phase. The flag is then checked in memory and in
    // the saved data, because the tutorial must not start again at the next launch.
    Drag("Slot1", "Slot0");
    Seconds(0.6f);
    EXPECT_TRUE(p.isUserPlayedTutorial);
    EXPECT_TRUE(Saved().isUserPlayedTutorial);
    EXPECT_FALSE(tutorial->tutorialView->activeSelf());

    // Later purchases leave the finished tutorial alone.
    Tap("CarUnlockedPopup/CloseButton");
    // The first merge made a new model and so opened the car-unlocked popup. It is closed and
    // given time to go before the next purchase is tapped.
    Seconds(0.5f);
    Tap("GenerateButton");
    EXPECT_FALSE(tutorial->tutorialView->activeSelf());
    EXPECT_FALSE(tutorial->newTutorialPanel->activeSelf());
    EXPECT_TRUE(tutorial->carHolderObject->activeSelf());
}

TEST_F(MainMenuSceneTest, NavigationButtonsOpenTheirPanelsAndRecordThem) {
    DataManager::playerData.isUserPlayedTutorial = true;
    LoadGarage();
    MainMenuManager* menu = GameManager::instance->mainMenuManager;
    using P = MainMenuManager::CurrentMainMenuPanel;
    // One row for each button: the button to tap, the view that must appear, and the value the
    // menu must record as the selected panel.
    struct Case {
        const char* button;
        const char* view;
        P selected;
    };
    const Case cases[] = {
        {"ShopButton", "CarShop", P::CAR_SELECTION},
        {"SettingsButton", "SettingsPanel", P::SETTINGS_PANEL},
        {"WheelButton", "SpinWheelPanel", P::SPIN_WHEEL_PANEL},
        {"LootButton", "LootPanel", P::LOOT_PANEL},  // button 8 opens panel 7
    };
    for (const Case& c : cases) {
        Tap(c.button);
        Seconds(0.4f);
        EXPECT_TRUE(Visible(c.view)) << c.view;
        EXPECT_EQ(menu->selectedMainMenuPanel, c.selected) << c.view;
        // Each view is closed again before the next row, so every button is tapped from the same
        // state. The path names the view because several views have a child called CloseButton.
        Tap(std::string(c.view) + "/CloseButton");
        Seconds(0.4f);
        EXPECT_FALSE(Visible(c.view)) << c.view;
    }
    // The panels open inside the garage; none of the buttons may have loaded another scene.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(MainMenuSceneTest, RaceButtonLoadsTheRace) {
    DataManager::playerData.isUserPlayedTutorial = true;
    LoadGarage();
    // A one-object scene is registered under the name the race button loads, so the test covers
    // the switch itself without building the race. The flag shows that the builder really ran.
    bool built = false;
    engine::SceneManager::Register("GamePlay", [&built] {
        built = true;
        GameObject::Create("RaceStandIn");
    });
    Tap("RaceButton");
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_EQ(GameManager::instance, nullptr);  // the garage's controller ended with its scene
    EXPECT_EQ(SlotManager::instance, nullptr);
}

TEST_F(MainMenuSceneTest, DoubleIncomeButtonAsksForTheVideoAndRecordsIt) {
    DataManager::playerData.isUserPlayedTutorial = true;
    LoadGarage();
    // Remembers how many lines were recorded during the load, so only those written after the tap
    // are searched.
    const size_t before = Lines().size();
    Tap("DoubleIncomeButton");
    EXPECT_EQ(fronts.ads->rewardedVideoAdType, VideoAdType::DOUBLE_EARNINGS);
    EXPECT_EQ(fronts.ads->doubleCashAdFrom, DoubleCashPlace::MAIN_MENU);
    bool recorded = false;
    // The |= keeps the result true once the line has been found, so other lines may come before or
    // after it.
    for (const std::string& l : LinesFrom(before)) recorded |= l == EventLine("Ad_Reward_Dashboard2x");
    EXPECT_TRUE(recorded);
}

TEST_F(MainMenuSceneTest, StartReportsTheSessionAndTheSceneLoad) {
    DataManager::playerData.isUserPlayedTutorial = true;
    // The capture and the line count are both taken before the load, since the messages looked for
    // are written while the garage starts.
    engine::LogCapture log;
    const size_t before = Lines().size();
    LoadGarage();
    EXPECT_TRUE(log.Contains("MainMenuManager, PlayerSessionNumber : 1 Test 1"));
    const auto lines = LinesFrom(before);
    const std::vector<std::string> expected = {EventLine("Scene_Loaded", R"("Scene_Loaded":"MainMenu")"),
                                               DesignLine("SceneLoaded_MainMenu")};
    // std::search finds the expected lines only when they stand next to each other in this order.
    // Anything may be recorded before or after the pair.
    auto it = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(it, lines.end());
}

TEST_F(MainMenuSceneTest, NameFieldStoresANameAndIgnoresAnEmptyEntry) {
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.playerName = "Ava";
    LoadGarage();
    engine::InputField* field = GameManager::instance->playerName;
    EXPECT_EQ(field->text(), "Ava");

    engine::LogCapture log;
    Tap("PlayerName");
    // One Backspace for each letter of "Ava". Every press gets a frame of its own before the key
    // is released, so that the field sees three separate presses. Return then confirms the empty
    // text.
    engine_->input().InjectKey("Backspace", true);
    Frames(1);
    engine_->input().InjectKey("Backspace", false);
    engine_->input().InjectKey("Backspace", true);
    Frames(1);
    engine_->input().InjectKey("Backspace", false);
    engine_->input().InjectKey("Backspace", true);
    Frames(1);
    engine_->input().InjectKey("Backspace", false);
    engine_->input().InjectKey("Return", true);
    Frames(1);
    engine_->input().InjectKey("Return", false);
    Frames(1);
    // The field itself stays empty while the stored name is still "Ava", and no name is logged as
    // entered.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(DataManager::playerData.playerName, "Ava");
    EXPECT_FALSE(log.Contains("GameManager, Player Entered Name"));

    // The field is tapped again to start a new entry. It was left empty above, so typing "Max"
    // gives exactly that name and not one added to an old text.
    Tap("PlayerName");
    engine_->input().InjectText("Max");
    Frames(1);
    engine_->input().InjectKey("Return", true);
    Frames(1);
    engine_->input().InjectKey("Return", false);
    Frames(1);
    EXPECT_EQ(DataManager::playerData.playerName, "Max");
    EXPECT_EQ(Saved().playerName, "Max");
    EXPECT_TRUE(log.Contains("GameManager, Player Entered Name"));
}

// Each load of the garage brings its own live controller and slot manager; the earlier ones end
// with their scene and do not take the newer ones down.
TEST_F(MainMenuSceneTest, EveryLoadBringsItsOwnLiveControllers) {
    DataManager::playerData.isUserPlayedTutorial = true;
    SetBoard({2});
    LoadGarage();
    // A weak reference turns false when its object is destroyed, so the old controllers can be
    // checked after their scene has gone without touching freed memory.
    engine::WeakRef<GameManager> first = GameManager::instance;
    engine::WeakRef<SlotManager> firstSlots = SlotManager::instance;
    ASSERT_TRUE(first && firstSlots);

    // A scene with no garage controller, so the static instance must go back to null and not keep
    // pointing at the destroyed one.
    engine::SceneManager::Register("Elsewhere", [] { GameObject::Create("Nothing"); });
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(GameManager::instance, nullptr);
    LoadGarage();
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_TRUE(GameManager::instance->IsAlive());

    // Straight from one garage into the next, too.
    engine::WeakRef<GameManager> second = GameManager::instance;
    // Here the old controller ends while a new one is starting. If the old one cleared the static
    // instance without checking that it was still its own, the new garage would be left with null.
    LoadGarage();
    EXPECT_FALSE(second);
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager* live = GameManager::instance;
    EXPECT_EQ(live->gameObject()->scene(), &engine::SceneManager::GetActiveScene());
    EXPECT_EQ(SlotManager::instance->slots[0]->item->id, 2);  // the board of this load, rebuilt
    live->UpdateCar(7);  // its references belong to this scene
    EXPECT_EQ(ActiveModel(*live), 7);
    // Two more seconds of frames, so that any late clean-up of the earlier scenes would show as a
    // changed instance.
    Seconds(2);
    EXPECT_EQ(GameManager::instance, live);
}

// The shop's own pictures (the locked models' silhouettes) are made when the shop first opens,
// not while the garage starts; then every locked entry shows its model's shape in one dark colour.
TEST_F(MainMenuSceneTest, ShopPicturesAreMadeWhenTheShopFirstOpens) {
    DataManager::playerData.isUserPlayedTutorial = true;
    // The count is compared with its earlier value because it can outlast a scene: it may already
    // be 1 if the shop was opened earlier in the same process. Either way it must not change
    // during the load, and must be exactly 1 once the shop has opened.
    const int before = content::GarageArt::SilhouettesMade();
    LoadGarage();
    Seconds(0.5f);
    EXPECT_EQ(content::GarageArt::SilhouettesMade(), before);

    Tap("ShopButton");
    Seconds(0.4f);
    ASSERT_TRUE(Visible("CarShop"));
    EXPECT_EQ(content::GarageArt::SilhouettesMade(), 1);
    const auto* panel = GameObject::Find("CarShop")->GetComponent<CarPanel_C>();
    ASSERT_NE(panel, nullptr);
    const content::GarageArt& art = content::GarageArt::Get();
    int locked = 0;
    // The entries, the silhouettes and the tokens share one index, the model number. Entries that
    // are not locked are skipped, as they do not show a silhouette.
    for (size_t i = 0; i < panel->cars.size(); ++i) {
        const Car_C* car = panel->cars[i];
        if (car->carBuyingType != CarBuyingType::LOCKED) continue;
        ++locked;
        ASSERT_EQ(car->carImage->sprite(), art.Silhouettes()[i]) << i;
        const engine::Sprite& shape = *car->carImage->sprite();
        const engine::Sprite& token = *art.tokens[i];
        // The pixel loops below use the token's size for both pictures, so a difference in size
        // has to stop the test first.
        ASSERT_EQ(shape.size, token.size) << i;
        // Reads a pixel of a sprite that is part of a larger texture page. The uv origin is a
        // fraction of the page, so multiplying by the page size gives the sprite's first pixel:
        // uv.x 0.25 on a page 1024 wide starts at 256, and x 3 reads column 259.
        const auto pixel = [](const engine::Sprite& s, int x, int y) {
            const engine::Bitmap& page = s.texture->pixels();
            return page.At(static_cast<int>(s.uv.x * static_cast<float>(page.width())) + x,
                           static_cast<int>(s.uv.y * static_cast<float>(page.height())) + y);
        };
        int differ = 0;
        for (int y = 0; y < static_cast<int>(token.size.y); ++y)
            for (int x = 0; x < static_cast<int>(token.size.x); ++x) {
                const engine::Rgba8 s = pixel(shape, x, y), t = pixel(token, x, y);
                // Counts a pixel as wrong when its alpha differs from the token's or its colour is
                // not the one dark tone. Transparent pixels are held to that colour as well.
                differ += s.a != t.a || s.r != 0x3A || s.g != 0x48 || s.b != 0x66;
            }
        EXPECT_EQ(differ, 0) << i;
    }
    // Guards against a loop that skipped every entry and so compared nothing.
    EXPECT_GT(locked, 30);

    Tap("CarShop/CloseButton");
    Seconds(0.4f);
    // The second opening must reuse the pictures, so the count stays at 1.
    Tap("ShopButton");
    Seconds(0.4f);
    EXPECT_EQ(content::GarageArt::SilhouettesMade(), 1);
}
