// What a player sees around the board: the board panel's size, long amounts, Escape, the
// tutorial's hints behind panels, the name field's cursor and the rising earned amounts.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "GarageSceneTestSupport.h"
#include "content/ui/FitTextWidth.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/Item.h"
#include "game/garage/ResourcePanel_C.h"
#include "game/garage/Slot.h"
#include "game/garage/SlotManager.h"
#include "game/state/DataManager.h"

using namespace garage_scene_test;

namespace {

class GaragePolishTest : public GarageSceneTest {
protected:
    static engine::RectTransform* Rect(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? engine::RectTransform::Of(go) : nullptr;
    }
    void Key(const std::string& key) {
        engine_->input().InjectKey(key, true);
        Frames(1);
        engine_->input().InjectKey(key, false);
        Frames(1);
    }
};

}  // namespace

// The board's panel holds its grid and no more, at every size of the board; a last row that is not
// full sits in the middle.
TEST_F(GaragePolishTest, TheBoardPanelFitsItsGridAndCentresTheLastRow) {
    struct Case {
        int level, ownedSlots, columns, rows;
    };
    const Case cases[] = {{0, 4, 2, 2}, {3, 7, 3, 3}, {8, 11, 4, 3}, {9, 12, 4, 3}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownedSlots);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        DataManager::playerData.isUserPlayedTutorial = true;
        DataManager::playerData.playerLevel = c.level;
        DataManager::playerData.playerOwnedSlots = c.ownedSlots;
        SetBoard({});
        LoadGarage();
        const engine::Vec2 size = Rect("Board")->rect().size;
        EXPECT_FLOAT_EQ(size.x, c.columns * 236.0f + (c.columns - 1) * 14.0f + 24);
        EXPECT_FLOAT_EQ(size.y, c.rows * 206.0f + (c.rows - 1) * 14.0f + 24);

        // The last row's cells are spread evenly around the board's middle.
        const float middle = At("Board").x;
        const int lastRow = c.ownedSlots - (c.rows - 1) * c.columns;
        const int firstOfRow = (c.rows - 1) * c.columns;
        const float left = At("Slot" + std::to_string(firstOfRow)).x;
        const float right = At("Slot" + std::to_string(firstOfRow + lastRow - 1)).x;
        EXPECT_NEAR((left + right) * 0.5f, middle, 0.51f);
    }
}

// Coins and gems shrink to fit their pills, up to the largest amount a save can hold.
TEST_F(GaragePolishTest, TopBarAmountsShrinkToFitTheirBox) {
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.money = 120;
    DataManager::playerData.gems = 3;
    LoadGarage();
    engine::Text* coins = engine::GameObject::Find("CoinsPill/Coins")->GetComponent<engine::Text>();
    engine::Text* gems = engine::GameObject::Find("GemsPill/Gems")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(coins->fontSize(), 44);
    EXPECT_FLOAT_EQ(gems->fontSize(), 44);

    DataManager::playerData.money = std::numeric_limits<int64_t>::max();
    DataManager::playerData.gems = std::numeric_limits<int64_t>::max() - 1;
    ResourcePanel_C::UpdatePlayerResources();
    Frames(1);
    for (engine::Text* t : {coins, gems}) {
        SCOPED_TRACE(t->text());
        const float width = engine::RectTransform::Of(t->gameObject())->rect().size.x;
        EXPECT_LT(t->fontSize(), 44);
        EXPECT_LE(t->fontSize() * content::ui::FitTextWidth::kEmPerCharacter * static_cast<float>(t->text().size()),
                  width + 0.01f);
    }
    // A narrower box fits the same text again in the next frame.
    engine::RectTransform* box = engine::RectTransform::Of(coins->gameObject());
    const float fitted = coins->fontSize();
    box->SetSizeDelta(box->sizeDelta() - engine::Vec2{40, 0});
    Frames(1);
    EXPECT_LT(coins->fontSize(), fitted);
    EXPECT_LE(coins->fontSize() * content::ui::FitTextWidth::kEmPerCharacter * static_cast<float>(coins->text().size()),
              box->rect().size.x + 0.01f);
}

// Escape and a phone's back button close the top-most panel or popup first, then the one below.
TEST_F(GaragePolishTest, EscapeClosesTheTopMostPanelOrPopup) {
    DataManager::playerData.isUserPlayedTutorial = true;
    DataManager::playerData.playerUnlockedCarIndex = 4;
    LoadGarage();
    Tap("ShopButton");
    Seconds(0.5f);
    ASSERT_TRUE(Visible("CarShop"));
    SlotManager::instance->IncreasePlayerUnlockedCar();
    Seconds(0.5f);
    ASSERT_TRUE(Visible("CarUnlockedPopup"));
    ASSERT_TRUE(Visible("CarShop"));

    Key("Escape");
    Seconds(0.5f);
    EXPECT_FALSE(Visible("CarUnlockedPopup"));
    EXPECT_FALSE(SlotManager::instance->canShowCarUnlockedPopup);  // closed as its button closes it
    EXPECT_TRUE(Visible("CarShop"));
    Key("AC Back");
    Seconds(0.5f);
    EXPECT_FALSE(Visible("CarShop"));
    Key("Escape");  // nothing left to close
    Seconds(0.5f);
    EXPECT_FALSE(Visible("CarShop"));
}

// The tutorial's hint and hand step aside while a panel is open and come back after it.
TEST_F(GaragePolishTest, TutorialHintsHideWhileAPanelIsOpen) {
    DataManager::playerData.isUserPlayedTutorial = false;
    LoadGarage();
    engine::GameObject* layer = engine::GameObject::Find("TutorialLayer");
    ASSERT_NE(layer, nullptr);
    engine::CanvasGroup* group = layer->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(Active("TutorialLayer/BuyHint"));
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    Tap("ShopButton");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Key("Escape");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// While the name is typed a cursor blinks after it; it is gone once the typing ends.
TEST_F(GaragePolishTest, TheNameFieldShowsACursorWhileTyping) {
    DataManager::playerData.isUserPlayedTutorial = true;
    LoadGarage();
    engine::GameObject* cursor = engine::GameObject::Find("PlayerName/Text/Cursor");
    EXPECT_EQ(cursor, nullptr);  // not shown at rest
    Tap("PlayerName");
    engine_->input().InjectText("Zoe");
    Frames(2);
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        shown += Active("PlayerName/Text/Cursor");
    }
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 50);  // it blinks
    Key("Return");
    Frames(2);
    EXPECT_FALSE(Active("PlayerName/Text/Cursor"));
    EXPECT_EQ(DataManager::playerData.playerName.value_or(""), "Zoe");
}

// The earned amount starts over its car and fades out as it rises.
TEST_F(GaragePolishTest, TheRisingAmountStartsOverTheCarAndFades) {
    DataManager::playerData.isUserPlayedTutorial = true;
    SetBoard({3});
    LoadGarage();
    Slot* slot = SlotManager::instance->slots[0];
    slot->timer = slot->maxTimeToGiveCash - 0.01f;
    Frames(1);
    engine::Text* cash = slot->slotCashText;
    ASSERT_TRUE(cash->gameObject()->activeSelf());
    const auto* token = engine::RectTransform::Of(slot->item->gameObject());
    const auto* text = engine::RectTransform::Of(cash->gameObject());
    // Window pixels, y down: the amount's middle is above the car's top edge.
    EXPECT_LT(text->ScreenCenter()->y, token->ScreenCenter()->y - token->rect().size.y * 0.5f * 540.0f / 1080.0f);
    const float start = cash->color().a;
    Seconds(0.3f);
    EXPECT_LT(cash->color().a, start);
    Seconds(0.3f);
    EXPECT_FALSE(cash->gameObject()->activeSelf());
}
