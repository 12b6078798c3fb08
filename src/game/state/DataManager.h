#pragma once
// Owner of the three root records for the whole process. At boot it loads the save file, counts
// the launch and saves; afterwards every change anywhere in the game is followed by SaveData().
// Always reach the records through these fields: a load replaces them.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "game/state/GameSettings.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveFile.h"
#include "game/state/UpgradableItems.h"

class DataSaver;

class DataManager : public engine::Behaviour {
public:
    inline static PlayerData playerData;
    inline static GameSettings gameSettings;
    inline static UpgradableItems upgradableItems;

    void Awake() override;

    // Fresh records, the DataSaver of this object, load, count the launch, save. A save file
    // that is damaged or cannot be read ends it after the load: this launch runs on the fresh
    // records and is not counted.
    void Initialize();
    // Replaces the records by the stored ones when the file holds them. Returns false when the
    // file exists but its records could not be read (see SaveFile::Load for what became of it).
    static bool LoadData();
    // Writes all three records to the save file at once.
    static void SaveData();
    // Whether saves reach the file (for the on-screen notice).
    static SaveHealth Health();
    static SaveHealth::State SaveState();

private:
    inline static engine::WeakRef<DataSaver> dataSaver;
};
