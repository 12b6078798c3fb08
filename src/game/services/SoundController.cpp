/*
 * Plays a sound in two steps: the type is looked up in one of two tables, then the clip goes to
 * the engine's sound system. A type from the other table is dropped silently, so callers must pick
 * the entry point by sound group. Start and OnDestroy act only for the object that holds the
 * global pointer, so a duplicate touches neither the sound setting nor the pointer.
 */
#include "game/services/SoundController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PersistentInstance.h"
#include "engine/audio/Audio.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DesignAnalyticsService.h"
#include "game/services/SettingsPanel_C.h"
#include "game/services/VeltraxAnalytics.h"
#include "game/state/DataManager.h"

void SoundController::Awake() {
    if (!engine::ClaimPersistentInstance(instance, this)) return;
}

void SoundController::Start() {
    // The boot scene has loaded the save by now: a player who switched sound off stays muted.
    if (instance == this) SettingsPanel_C::ApplySoundSetting();
}

void SoundController::OnDestroy() {
    // A duplicate may be destroyed while the real controller lives on; without this check it would
    // clear a pointer that is still in use.
    if (instance == this) instance = nullptr;
}

void SoundController::OnApplicationPause(bool paused) {
    // Runs on each pause, not on resume, so one launch can report several closes.
    if (paused) SendAppCloseEvent();
}

// Null means the type is not in this group. A field the scene left empty still gives a non-null
// pointer, to an empty clip.
const SoundController::Clip* SoundController::MenuClip(SoundType soundType) const {
    switch (soundType) {
        case SoundType::ButtonClick: return &buttonClick;
        case SoundType::spinWheelTick: return &spinWheelTick;
        case SoundType::SpinWheelRewardStart: return &spinWheelRewardStart;
        case SoundType::spinWheelCoinsReward: return &spinWheelCoinsReward;
        case SoundType::spinWheelGemsReward: return &spinWheelGemsReward;
        case SoundType::carMerge: return &carMerge;
        default: return nullptr;
    }
}

const SoundController::Clip* SoundController::IngameClip(SoundType soundType) const {
    switch (soundType) {
        case SoundType::CarSound: return &carSound;
        case SoundType::CarSkid: return &carSkid;
        case SoundType::CarCollider: return &carCollider;
        case SoundType::GameOverCheerup: return &gameOverCheerup;
        case SoundType::CarSpeedUp: return &carSpeedUp;
        default: return nullptr;
    }
}

void SoundController::PlaySound(SoundType soundType, bool /*canLoop*/) {
    // The clip overload is chosen by the dereference. CarSkid, for example, finds no clip here and
    // nothing happens.
    if (const Clip* clip = MenuClip(soundType)) PlaySound(*clip, false);
}

void SoundController::PlayIngameSounds(SoundType soundType, float volume, bool canLoop) {
    if (const Clip* clip = IngameClip(soundType)) PlaySound(*clip, volume, canLoop);
}

void SoundController::PlaySound(const Clip& clip, bool loop) { PlaySound(clip, 1.0f, loop); }

void SoundController::PlaySound(const Clip& clip, float volume, bool canLoop) {
    // A missing clip goes to the sound system as it is; it plays nothing.
    if (engine::Audio* audio = engine::Engine::Current().audio()) audio->PlayEffect(clip, volume, canLoop);
}

void SoundController::StopAllSound() {
    if (engine::Audio* audio = engine::Engine::Current().audio()) audio->StopAll();
}

void SoundController::SendAppCloseEvent() {
    const PlayerData& player = DataManager::playerData;
    // The level is stored from zero and sent from one: stored 0 goes out as 1. Widening it before
    // the addition keeps the largest int32 from overflowing.
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->RecordEvent(
            VeltraxAnalytics::appClose,
            {{"Session_Number", std::to_string(player.playerSessionNumber)},
             {"Player_XpLevel", std::to_string(static_cast<int64_t>(player.playerLevel) + 1)},
             {"Player_OwnerCar", std::to_string(player.playerUnlockedCarIndex)},
             {"Player_Coins", std::to_string(player.money)},
             {"Player_Gems", std::to_string(player.gems)}});
    // Sent even when there is no AnalyticsManager, and without the player's figures.
    DesignAnalyticsService::NewDesignEvent(VeltraxAnalytics::appClose);
}
