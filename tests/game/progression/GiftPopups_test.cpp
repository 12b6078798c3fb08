// The parachute gift, the free-car gift popup and the rating prompt.
#include <gtest/gtest.h>

#include <string>

#include "RewardsTestSupport.h"
#include "engine/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/progression/FreeCarGift_C.h"
#include "game/progression/GiftCar.h"
#include "game/progression/Parachute_C.h"
#include "game/progression/RatingPopup_C.h"
#include "game/services/AdsManager.h"
#include "game/state/DataManager.h"

using namespace rewards_test;

namespace {

class GiftPopupsTest : public RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        // The opener's mode is static and outlives the test, so the former value is kept here and
        // put back in TearDown.
        wasHeadless_ = engine::UrlOpener::IsHeadless();
        engine::UrlOpener::SetHeadless(true);
    }
    void TearDown() override {
        engine::UrlOpener::SetHeadless(wasHeadless_);
        RewardsTest::TearDown();
    }
    // Looks only at lines from index `from` on and compares whole lines, so an event written
    // before the caller took its mark does not count.
    bool HasLine(size_t from, const std::string& event) const {
        for (const std::string& l : LinesFrom(from))
            if (l == EventLine(event)) return true;
        return false;
    }
    bool wasHeadless_ = false;
};

}  // namespace

TEST_F(GiftPopupsTest, TheGiftCarIsFourBelowTheBestModelAndModelZeroBelowFive) {
    struct Case {
        int unlocked;
        int gift;
    };
    // The gift is the best model less four, held at zero: 9 gives 5 and 39 gives 35, while 3 would
    // give -1 and so becomes 0. Models 4 and 5 sit on either side of the step from 0 to 1.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 0}, Case{5, 1}, Case{9, 5}, Case{39, 35}}) {
        DataManager::playerData.playerUnlockedCarIndex = c.unlocked;
        EXPECT_EQ(GiftCarModel(), c.gift) << c.unlocked;
    }
}

TEST_F(GiftPopupsTest, AnUntouchedParachuteDriftsDownForExactlyTwentySeconds) {
    SetBoard({});
    Garage g = BuildGarage();
    engine::RectTransform* rt = engine::RectTransform::Create("Parachute", g.canvas->transform());
    // Hidden first, so that the later check proves the animation call itself shows the object.
    rt->gameObject()->SetActive(false);
    auto* parachute = rt->gameObject()->AddComponent<Parachute_C>();
    parachute->xClampValue = 300;
    parachute->yValue = 1100;
    const size_t before = Lines().size();
    parachute->PlayParachuteGiftAnimation();
    EXPECT_TRUE(HasLine(before, "FreeParachutePanel_Open"));
    EXPECT_TRUE(rt->gameObject()->activeSelf());
    // The start x is not fixed, only bounded by xClampValue, so it is kept here to show at the end
    // that the drift is purely vertical.
    const engine::Vec3 start = rt->transform()->localPosition();
    EXPECT_EQ(start.y, 1100.0f);
    EXPECT_LE(std::abs(start.x), 300.0f);
    // The fall from 1100 to -1100 is even: 2200 units in 20 s is 110 a second, so 10 s brings it
    // to 0.
    Play(10);
    EXPECT_NEAR(rt->transform()->localPosition().y, 0.0f, 1.0f);
    // 10 + 9.96 = 19.96 s, just short of the end; the next 0.06 s carries it over.
    Play(9.96);
    EXPECT_TRUE(rt->gameObject()->activeSelf());
    Play(0.06);  // the frame that reaches 20 s (frame times add up in floats)
    EXPECT_FALSE(rt->gameObject()->activeSelf());
    EXPECT_EQ(rt->transform()->localPosition().x, start.x);
    EXPECT_EQ(rt->transform()->localPosition().y, -1100.0f);
}

TEST_F(GiftPopupsTest, TappingTheParachuteAsksForAGiftVideoForTheGiftCar) {
    DataManager::playerData.playerUnlockedCarIndex = 9;
    SetBoard({});
    Garage g = BuildGarage();
    engine::RectTransform* rt = engine::RectTransform::Create("Parachute", g.canvas->transform());
    auto* parachute = rt->gameObject()->AddComponent<Parachute_C>();
    parachute->yValue = 1000;
    parachute->PlayParachuteGiftAnimation();
    Play(3);
    // Marked after the parachute has opened, so the search below covers only what the tap and
    // later steps write.
    const size_t before = Lines().size();
    parachute->OnRewardVideoAdButtonClicked();
    EXPECT_TRUE(HasLine(before, "Free_ParachuteGift_Claimed"));
    EXPECT_EQ(fronts.ads->rewardedVideoAdType, VideoAdType::GIFT);
    // Best model 9 less four. The id is set on the garage manager at the tap, before the video has
    // finished, and the empty board lets the car land in slot 0.
    EXPECT_EQ(g.manager->rewardedCarId, 5);
    EXPECT_FALSE(rt->gameObject()->activeSelf());
    // The watched video brings the car.
    Play(5.2);
    EXPECT_EQ(ModelIn(g.slots[0]), 5);
}

TEST_F(GiftPopupsTest, TheFreeCarPopupShowsTheGiftCarAndStaysOpenForItsVideo) {
    DataManager::playerData.playerUnlockedCarIndex = 9;
    SetBoard({});
    Garage g = BuildGarage();
    engine::UIView* view = MakeView("FreeCarGiftPopup", g.canvas->transform());
    auto* popup = view->gameObject()->AddComponent<FreeCarGift_C>();
    popup->popupView = view;
    popup->carImage = Picture("CarImage", view->transform());
    const size_t before = Lines().size();
    popup->ShowCarGiftPanel();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(popup->carIndex, 5);
    EXPECT_EQ(popup->carImage->sprite(), g.database->items[5]);
    EXPECT_TRUE(HasLine(before, "FreeCarPanel_Open"));
    // Asking for the video leaves the popup open, so closing it takes the separate
    // HideCarGiftPanel call below.
    popup->OnVideoAdClicked();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_EQ(g.manager->rewardedCarId, 5);
    EXPECT_EQ(fronts.ads->doubleCashAdFrom, DoubleCashPlace::NONE);
    EXPECT_TRUE(HasLine(before, "Ad_Reward_FreeCar"));
    popup->HideCarGiftPanel();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(HasLine(before, "FreeCarPanel_Closed"));
}

TEST_F(GiftPopupsTest, RatingSavesTheFlagOpensTheStorePageAndHidesThePrompt) {
    SetBoard({});
    Garage g = BuildGarage();
    engine::UIView* view = MakeView("RatingPopup", g.canvas->transform());
    auto* rating = view->gameObject()->AddComponent<RatingPopup_C>();
    rating->popupView = view;
    const size_t before = Lines().size();
    rating->ShowRatingPopup();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_TRUE(HasLine(before, "RatingPopUp_Open"));
    // Started just before the tap: the headless opener launches no store page, so the link is
    // looked for in the log instead.
    engine::LogCapture log;
    rating->OpenPlayStore();
    EXPECT_TRUE(DataManager::playerData.isAppRated);
    // The flag is read from the stored records as well as from memory, which shows that the tap
    // saves at once.
    EXPECT_TRUE(Stored().playerData.isAppRated);
    EXPECT_TRUE(log.Contains(std::string(RatingPopup_C::appLink)));
    EXPECT_TRUE(HasLine(before, "RatingButton_Clicked"));
    EXPECT_FALSE(view->IsVisible());

    rating->ShowRatingPopup();
    rating->HideRatingPopup();
    EXPECT_FALSE(view->IsVisible());
    EXPECT_TRUE(HasLine(before, "RatingPopUp_Close"));
}
