#pragma once
// Knows where the save file is and turns the three root records into it and back. Sits on the
// same scene object as the DataManager, which does all saving and loading through it.
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/state/GameLimits.h"
#include "game/state/SaveFile.h"

class DataSaver : public engine::Behaviour {
public:
    // Stem of the save file's name: the file is <data directory>/<fileName>.bin.
    std::string fileName = "playerData";
    // The tables a loaded save is checked against.
    GameLimits limits;

    std::string FilePath() const;

    // Replaces the save file with the three records (see SaveFile). Returns false when nothing
    // was written (logged by SaveFile).
    bool SaveData(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                  const GameSettings& gameSettings);
    // Logs the data directory, then reads the save file (see SaveFile::Load).
    LoadOutcome LoadData();
    // Waits until every save so far is on the disk.
    void Flush();
    SaveHealth Health() const;
    SaveHealth::State State() const { return file_ ? file_->State() : SaveHealth::State::Saving; }

    // Going to the background or away may be the last chance: every save goes to the disk.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    SaveFile& File();
    std::optional<SaveFile> file_;  // kept between saves for its buffer and its flusher
};
