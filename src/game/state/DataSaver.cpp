#include "game/state/DataSaver.h"

#include "engine/Log.h"
#include "engine/platform/DataDirectory.h"

std::string DataSaver::FilePath() const { return engine::DataDirectory::Path() + "/" + fileName + ".bin"; }

SaveFile& DataSaver::File() {
    std::string path = FilePath();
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
