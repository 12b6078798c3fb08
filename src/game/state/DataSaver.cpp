/*
 * Passes saves and loads to one SaveFile, created on first use and kept while its path stays the
 * same.
 */
#include "game/state/DataSaver.h"

#include "engine/Log.h"
#include "engine/platform/DataDirectory.h"

std::string DataSaver::FilePath() const { return engine::DataDirectory::Path() + "/" + fileName + ".bin"; }

SaveFile& DataSaver::File() {
    std::string path = FilePath();
    // A changed file name or data directory replaces the kept SaveFile with one for the new path.
    if (!file_ || file_->path() != path) file_.emplace(std::move(path));
    return *file_;
}

bool DataSaver::SaveData(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                         const GameSettings& gameSettings) {
    return File().Save(playerData, upgradableItems, gameSettings);
}

LoadOutcome DataSaver::LoadData() {
    engine::Log::Info("DataSaver - " + engine::DataDirectory::Path());
    return File().Load(limits);
}

void DataSaver::Flush() {
    // Uses the member, not File(), so flushing before any save or load creates nothing.
    if (file_) file_->Flush();
}

SaveHealth DataSaver::Health() const { return file_ ? file_->Health() : SaveHealth{}; }

void DataSaver::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void DataSaver::OnDestroy() { Flush(); }
