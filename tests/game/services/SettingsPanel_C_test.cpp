/*
 * Builds a settings panel by hand under the garage's canvas and checks what its buttons do to the
 * player's data, the saved copy, the master volume and the pictures shown. MakeSettings returns
 * the panel wired but hidden; a test then shows the view and lets a frame pass before it reads
 * what the panel displays. Live values in DataManager are checked beside those from Stored(),
 * which tells a change in memory from one that was saved.
 */
#include "game/services/SettingsPanel_C.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/UrlOpener.h"
#include "game/garage/BoardTestSupport.h"
#include "game/race/GamePlayDataHolder.h"
#include "game/state/DataManager.h"

using namespace board_test;

namespace {

class SettingsPanelTest : public BoardTest {
protected:
    struct Settings {
        engine::UIView* view = nullptr;
        SettingsPanel_C* panel = nullptr;
    };
    // With the default of 14 flags the valid avatar indexes are 0 to 13.
    Settings MakeSettings(const Garage& g, int avatars = 14) {
        Settings s;
        // The batch stays open until every field is set, so the panel does not start with a null
        // view or null pictures.
        engine::Engine::Current().BeginBatch();
        engine::RectTransform* rt = engine::RectTransform::Create("SettingsPanel", g.canvas->transform());
        s.view = rt->gameObject()->AddComponent<engine::UIView>();
        // With no animation, one frame after Show or Hide is enough for the tests.
        s.view->SetAnimation(engine::UIView::Animation::None);
        s.view->HideImmediate();
        s.panel = rt->gameObject()->AddComponent<SettingsPanel_C>();
        s.panel->settingsView = s.view;
        s.panel->buttonImage = Picture("SoundButton", rt->transform());
        // The two sprites are empty; the tests tell them apart by pointer, not by content.
        s.panel->soundOn = std::make_shared<engine::Sprite>();
        s.panel->soundOff = std::make_shared<engine::Sprite>();
        s.panel->playerAvatar = Picture("Avatar", rt->transform());
        // A test may call this twice, as after a relaunch; without the clear the second call would
        // leave 28 flags instead of 14.
        data_.countryIcons.clear();
        for (int i = 0; i < avatars; ++i) data_.countryIcons.push_back(std::make_shared<engine::Sprite>());
        s.panel->ingameData = &data_;
        engine::Engine::Current().EndBatch();
        return s;
    }
    float Volume() const { return audio.MasterVolume(); }
    // The index is not checked and must be below the number of flags. The reference holds until
    // MakeSettings fills the list again.
    const std::shared_ptr<const engine::Sprite>& Flag(int i) const { return data_.countryIcons[static_cast<size_t>(i)]; }
    // The panel keeps the address of this object, so it lives in the fixture and not in
    // MakeSettings.
    GamePlayDataHolder data_;
};

}  // namespace

TEST_F(SettingsPanelTest, TheSoundButtonTogglesTheMasterVolumeSavesAndTheNextStartKeepsIt) {
    SetBoard({});
    Garage g = BuildGarage();
    Settings s = MakeSettings(g);
    s.view->Show();
    Frame();
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_EQ(s.panel->buttonImage->sprite(), s.panel->soundOn);

    s.panel->OnSoundButtonClicked();
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(s.panel->buttonImage->sprite(), s.panel->soundOff);
    EXPECT_FALSE(Stored().gameSettings.isSoundOn);

    // A player who switched sound off is not heard at the next start, and the button says so.
    Relaunch();
    // The fixture's audio object survives the relaunch and is still at 0 from the click. Without
    // this line the check for 0 below would pass even if the saved setting were ignored.
    audio.SetMasterVolume(1.0f);  // a fresh process starts loud
    g = BuildGarage();
    EXPECT_FALSE(DataManager::gameSettings.isSoundOn);
    EXPECT_EQ(Volume(), 0.0f);
    // The panel is made anew for the new garage, and the old pointers are not used after the
    // relaunch.
    s = MakeSettings(g);
    s.view->Show();
    Frame();
    EXPECT_EQ(s.panel->buttonImage->sprite(), s.panel->soundOff);

    s.panel->OnSoundButtonClicked();
    EXPECT_EQ(Volume(), 1.0f);
    EXPECT_TRUE(DataManager::gameSettings.isSoundOn);
    EXPECT_TRUE(Stored().gameSettings.isSoundOn);
    EXPECT_EQ(s.panel->buttonImage->sprite(), s.panel->soundOn);
}

TEST_F(SettingsPanelTest, AvatarsStepWithinTheFlagsAndOnlyTheSaveButtonKeepsOne) {
    DataManager::playerData.playerAvatarIndex = 12;
    SetBoard({});
    Garage g = BuildGarage();
    Settings s = MakeSettings(g);
    s.view->Show();
    Frame();
    EXPECT_EQ(s.panel->playerAvatarIndex, 12);
    EXPECT_EQ(s.panel->playerAvatar->sprite(), Flag(12));
    // From 12 the first step reaches 13, the last flag, and the second has to stay there.
    s.panel->Increment();
    s.panel->Increment();
    EXPECT_EQ(s.panel->playerAvatarIndex, 13);
    EXPECT_EQ(s.panel->playerAvatar->sprite(), Flag(13));
    // The pop plays again on the last one: from nothing to full size in 0.2 s.
    EXPECT_EQ(s.panel->playerAvatar->transform()->localScale().x, 0.0f);
    Play(0.1);
    // Half of the 0.2 s has passed, so the scale is near 0.5; the tolerance allows for time moving
    // in whole frames.
    EXPECT_NEAR(s.panel->playerAvatar->transform()->localScale().x, 0.5f, 0.1f);
    // 0.1 + 0.12 = 0.22 s is past the end of the pop, so the scale must be exactly 1.
    Play(0.12);
    EXPECT_EQ(s.panel->playerAvatar->transform()->localScale().x, 1.0f);

    // Leaving without saving keeps the old avatar.
    s.view->Hide();
    Frame();
    EXPECT_EQ(DataManager::playerData.playerAvatarIndex, 12);
    // Showing the view again takes the index from the player's data, so the panel goes from the
    // unsaved 13 back to 12.
    s.view->Show();
    Frame();
    EXPECT_EQ(s.panel->playerAvatarIndex, 12);

    // Twelve steps reach 0 from 12; the other eight must not go below it.
    for (int i = 0; i < 20; ++i) s.panel->Decrement();
    EXPECT_EQ(s.panel->playerAvatarIndex, 0);
    EXPECT_EQ(s.panel->playerAvatar->sprite(), Flag(0));
    s.panel->Increment();
    s.panel->ChangePlayerAvatar();
    EXPECT_EQ(DataManager::playerData.playerAvatarIndex, 1);
    EXPECT_EQ(Stored().playerData.playerAvatarIndex, 1);
}

TEST_F(SettingsPanelTest, PrivacyPageDevelopmentButtonsAndTheCloseEvent) {
    SetBoard({});
    Garage g = BuildGarage();
    Settings s = MakeSettings(g);
    s.view->Show();
    Frame();
    // The headless switch is shared by the whole process, so its old value is put back. Only an
    // EXPECT stands in between, since a failing ASSERT would return early and leave the switch on
    // for later tests.
    const bool wasHeadless = engine::UrlOpener::IsHeadless();
    engine::UrlOpener::SetHeadless(true);
    engine::LogCapture log;
    // Despite its name, this handler is the one that leads to the privacy page.
    s.panel->OnVibrateButtonClicked();
    EXPECT_TRUE(log.Contains(s.panel->privacyPolicyUrl));
    engine::UrlOpener::SetHeadless(wasHeadless);

    for (int i = 0; i < 3; ++i) s.panel->AddMoney();
    s.panel->AddGems();
    EXPECT_EQ(DataManager::playerData.money, 9000);
    EXPECT_EQ(DataManager::playerData.gems, 10);
    EXPECT_EQ(Stored().playerData.money, 9000);

    // Counted after the panel was opened, so the exact comparison below sees only what closing it
    // writes.
    const size_t before = Lines().size();
    s.panel->HideSettingsPanel();
    Frame();
    EXPECT_FALSE(s.view->IsVisible());
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{EventLine("SettingsPanel_Close")}));
}
