/*
 * Fills the three static records at boot and writes them back through one DataSaver. Initialize
 * resets them first, so a missing or unreadable file leaves defaults in place. An unreadable file
 * also ends the boot sequence before its save, so that step does not write fresh records over it.
 */
#include "game/state/DataManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/state/DataSaver.h"
#include "game/state/Saturating.h"

void DataManager::Awake() {
    // Every save of the process goes through this object's saver, so it must outlive the boot
    // scene; the records themselves are static.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Initialize();
}

void DataManager::Initialize() {
    // The records are static and outlive any object, so a second run would otherwise start from
    // the old values.
    playerData = PlayerData{};
    upgradableItems = UpgradableItems{};
    gameSettings = GameSettings{};
    dataSaver = GetComponent<DataSaver>();
    if (!dataSaver) engine::Log::Error("DataManager, no DataSaver on " + name() + ": nothing will be saved");

    if (!LoadData()) {
        engine::Log::Error("DataManager, the save file could not be read: running on fresh records");
        return;
    }
    // Counted before the save, so the stored number includes this launch.
    playerData.playerSessionNumber = SaturatingIncrement(playerData.playerSessionNumber);
    SaveData();
    engine::Log::Info("DataManager, Player Session Number : " + std::to_string(playerData.playerSessionNumber));
}

bool DataManager::LoadData() {
    DataSaver* saver = dataSaver.get();
    // No saver counts as no file: the launch is still counted in memory, and SaveData then logs
    // that nothing was stored.
    if (!saver) return true;
    LoadOutcome outcome = saver->LoadData();
    switch (outcome.status) {
        case LoadOutcome::Status::Absent:
            return true;
        case LoadOutcome::Status::Damaged:
        case LoadOutcome::Status::Unavailable:
            return false;
        case LoadOutcome::Status::Loaded:
            // The outcome is a local about to go, so its larger records are moved out; the
            // settings are just two flags.
            playerData = std::move(outcome.records.playerData);
            upgradableItems = std::move(outcome.records.upgradableItems);
            gameSettings = outcome.records.gameSettings;
            return true;
    }
    return true;
}

void DataManager::SaveData() {
    DataSaver* saver = dataSaver.get();
    if (!saver) {
        engine::Log::Error("DataManager, no DataSaver: the records were not saved");
        return;
    }
    saver->SaveData(playerData, upgradableItems, gameSettings);
}

SaveHealth DataManager::Health() {
    DataSaver* saver = dataSaver.get();
    if (!saver) return {SaveHealth::State::Off, "no save store"};
    return saver->Health();
}

SaveHealth::State DataManager::SaveState() {
    DataSaver* saver = dataSaver.get();
    return saver ? saver->State() : SaveHealth::State::Off;
}
