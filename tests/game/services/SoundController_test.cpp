/*
 * Checks which clip, volume and loop flag SoundController hands to the audio system, read from the
 * list of played clips that the null backend keeps. The fixture creates the fronts and then fills
 * every clip field, so each request can be recognised by its clip's name. Two tables run the same
 * sound types through PlaySound and PlayIngameSounds, and each type is answered by exactly one of
 * the two. The other tests cover muting, stopping, a missing clip and the event sent on each
 * pause.
 */
#include "game/services/SoundController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "content/sounds/GameSounds.h"
#include "engine/audio/NullAudioBackend.h"

using namespace services_test;

namespace {

class SoundControllerTest : public ServiceTest {
protected:
    void SetUp() override {
        // The base comes first, because CreateFronts needs the engine that it makes.
        ServiceTest::SetUp();
        fronts = CreateFronts();
        // What the boot scene does: every clip field from the game's sounds.
        const auto& clips = Clips();
        SoundController& s = *fronts.sound;
        // The fields must start out null, so that every clip heard later is one assigned below. If
        // this ASSERT fails, the framework skips the test body.
        for (auto* field : {&s.buttonClick, &s.carSound, &s.carSkid, &s.carCollider, &s.gameOverCheerup,
                            &s.carSpeedUp, &s.spinWheelTick, &s.spinWheelRewardStart, &s.spinWheelCoinsReward,
                            &s.spinWheelGemsReward, &s.carMerge})
            ASSERT_EQ(*field, nullptr);
        // at() throws for an unknown name, so a clip missing from the map stops the setup instead
        // of leaving the field null.
        s.buttonClick = clips.at("buttonClick");
        s.carSound = clips.at("carSound");
        s.carSkid = clips.at("carSkid");
        s.carCollider = clips.at("carCollider");
        s.gameOverCheerup = clips.at("gameOverCheerup");
        s.carSpeedUp = clips.at("carSpeedUp");
        s.spinWheelTick = clips.at("spinWheelTick");
        s.spinWheelRewardStart = clips.at("spinWheelRewardStart");
        s.spinWheelCoinsReward = clips.at("spinWheelCoinsReward");
        s.spinWheelGemsReward = clips.at("spinWheelGemsReward");
        s.carMerge = clips.at("carMerge");
    }
    // Built on first use and then shared by all tests of the process. The map is const; a test
    // that drops a clip changes only the controller's field.
    static const content::GameSounds::ClipMap& Clips() {
        static const content::GameSounds::ClipMap clips = content::GameSounds::MakeAll();  // slow to make
        return clips;
    }
    // Works because the fixture's audio is built with the null backend. The list grows until
    // ClearPlayed, so the table tests clear it before each request.
    const std::vector<engine::NullAudioBackend::PlayedClip>& Played() { return audio.Null()->Played(); }

    Fronts fronts;
};

struct SoundCase {
    SoundType type;
    const char* clip;  // played by the operation under test, or nullptr
};

TEST_F(SoundControllerTest, MenuSoundsPlayTheirClipOnceAtFullVolume) {
    const SoundCase cases[] = {
        {SoundType::ButtonClick, "buttonClick"},
        {SoundType::CarSound, nullptr},
        {SoundType::CarSkid, nullptr},
        {SoundType::CarCollider, nullptr},
        {SoundType::GameOverCheerup, nullptr},
        {SoundType::CarSpeedUp, nullptr},
        {SoundType::spinWheelTick, "spinWheelTick"},
        {SoundType::SpinWheelRewardStart, "spinWheelRewardStart"},
        {SoundType::spinWheelCoinsReward, "spinWheelCoinsReward"},
        {SoundType::spinWheelGemsReward, "spinWheelGemsReward"},
        {SoundType::carMerge, "carMerge"},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        audio.Null()->ClearPlayed();
        // Looping is asked for on purpose: the clip must still be reported with loop false and
        // volume 1.
        SoundController::instance->PlaySound(c.type, true);  // the loop request is not passed on
        if (!c.clip) {
            EXPECT_TRUE(Played().empty());
            continue;
        }
        // An ASSERT, because the lines below read element 0 and must not run on an empty list.
        ASSERT_EQ(Played().size(), 1u);
        EXPECT_EQ(Played()[0].name, c.clip);
        EXPECT_FLOAT_EQ(Played()[0].volume, 1.0f);
        EXPECT_FALSE(Played()[0].loop);
    }
}

TEST_F(SoundControllerTest, RaceSoundsTakeTheCallersVolumeAndLoop) {
    const SoundCase cases[] = {
        {SoundType::ButtonClick, nullptr},
        {SoundType::CarSound, "carSound"},
        {SoundType::CarSkid, "carSkid"},
        {SoundType::CarCollider, "carCollider"},
        {SoundType::GameOverCheerup, "gameOverCheerup"},
        {SoundType::CarSpeedUp, "carSpeedUp"},
        {SoundType::spinWheelTick, nullptr},
        {SoundType::SpinWheelRewardStart, nullptr},
        {SoundType::spinWheelCoinsReward, nullptr},
        {SoundType::spinWheelGemsReward, nullptr},
        {SoundType::carMerge, nullptr},
    };
    // Both loop values go through the whole table, so a fixed flag would fail in one of the
    // passes.
    for (const bool loop : {true, false}) {
        for (const SoundCase& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (loop ? " loop" : " once"));
            // Ends the loops started by earlier requests, so that they do not pile up across the
            // table.
            audio.StopAll();
            audio.Null()->ClearPlayed();
            // A volume of 0.25 differs from the full volume of the menu sounds, so ignoring the
            // argument would show.
            SoundController::instance->PlayIngameSounds(c.type, 0.25f, loop);
            if (!c.clip) {
                EXPECT_TRUE(Played().empty());
                continue;
            }
            ASSERT_EQ(Played().size(), 1u);
            EXPECT_EQ(Played()[0].name, c.clip);
            EXPECT_FLOAT_EQ(Played()[0].volume, 0.25f);
            EXPECT_EQ(Played()[0].loop, loop);
        }
    }
}

TEST_F(SoundControllerTest, MutedRequestsStillReachTheSoundSystemAndStopAllEndsTheLoop) {
    SoundController& s = *SoundController::instance;
    // Muting must lower only the effective volume: both requests below still reach the backend and
    // count as playing.
    audio.SetMasterVolume(0);
    s.PlayIngameSounds(SoundType::CarSound, 0.25f, true);
    // This overload takes the clip itself instead of a sound type.
    s.PlaySound(s.spinWheelTick, false);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_FLOAT_EQ(Played()[0].effectiveVolume, 0.0f);
    EXPECT_EQ(Played()[1].name, "spinWheelTick");
    // No frame runs after the two requests, so the one-shot tick still counts beside the loop.
    EXPECT_EQ(audio.PlayingCount(), 2);

    s.StopAllSound();
    EXPECT_EQ(audio.PlayingCount(), 0);
    // A missing clip is passed on and plays nothing.
    s.carMerge = nullptr;
    s.PlaySound(SoundType::carMerge, false);
    EXPECT_EQ(audio.PlayingCount(), 0);
}

TEST_F(SoundControllerTest, EveryPauseSendsAppCloseWithPlainDigits) {
    // A reference to the live data, so the changes made between the pauses show up in the next
    // event.
    PlayerData& p = DataManager::playerData;
    p.playerSessionNumber = 3;
    // The event reports the level plus one, so 4 is sent as "5", while the car index 7 goes out
    // unchanged.
    p.playerLevel = 4;
    p.playerUnlockedCarIndex = 7;
    p.money = 1234567;  // plain digits, not the short money text
    p.gems = 12;
    Run(0.1);
    const size_t before = Lines().size();
    engine_->SetPaused(true);
    engine_->SetPaused(false);  // resuming sends nothing
    // Larger than 32 bits can hold (4294967295 at most), so narrowing the amount on the way to
    // text would change the digits.
    p.money = 9000000000;
    engine_->SetPaused(true);
    const std::string params = R"("Session_Number":"3","Player_XpLevel":"5","Player_OwnerCar":"7",)";
    // Each pause writes two entries, first the event with its parameters and then the design
    // event. Two pauses give four entries, and the resume between them adds none.
    EXPECT_EQ(LinesFrom(before), (std::vector<std::string>{
                                     EventLine("App_Close", params + R"("Player_Coins":"1234567","Player_Gems":"12")"),
                                     DesignLine("App_Close"),
                                     EventLine("App_Close", params + R"("Player_Coins":"9000000000","Player_Gems":"12")"),
                                     DesignLine("App_Close"),
                                 }));
}

}  // namespace
