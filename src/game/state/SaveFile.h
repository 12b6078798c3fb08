#pragma once
// The save file on disk. A save never rewrites the file in place: the stream goes to a temporary
// file beside it, is flushed to the disk, and replaces the file in one rename, so after a crash
// the file holds either the old or the new stream. A file that cannot be read is moved aside
// before anything can overwrite it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/state/GameLimits.h"
#include "game/state/SaveRecords.h"

struct LoadOutcome {
    enum class Status { Absent, Loaded, Unreadable };
    Status status = Status::Absent;
    SaveRecords records;                   // Loaded: the stored records, brought into range
    std::vector<std::string> corrections;  // Loaded: what was brought into range
    std::string reason;                    // Unreadable: why
};

class SaveFile {
public:
    // A save is a few kilobytes; a file past this is not read into memory (the reader's memory
    // grows with the file, up to some tens of times its size).
    static constexpr size_t kMaxFileSize = size_t{1} << 20;

    explicit SaveFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // Where an unreadable file is kept (only the newest one).
    std::string DamagedPath() const { return path_ + ".damaged"; }
    std::string TempPath() const { return path_ + ".tmp"; }

    // Reads and decodes the file and brings its values into range, logging each correction. An
    // unreadable file is moved to DamagedPath(), and where it went is logged.
    LoadOutcome Load(const GameLimits& limits = {});

    // Writes the records; on failure logs why and returns false, leaving the old file as it was.
    bool Save(const PlayerData& playerData, const UpgradableItems& upgradableItems, const GameSettings& gameSettings);
    bool Save(const SaveRecords& r) { return Save(r.playerData, r.upgradableItems, r.gameSettings); }

    // Replaces `path` with `bytes` through `tempPath` (same directory): write, flush to disk,
    // rename. On failure sets `error` and removes the temporary file.
    static bool ReplaceAtomically(const std::string& path, const std::string& tempPath,
                                  std::span<const uint8_t> bytes, std::string& error);

private:
    std::string path_;
    std::vector<uint8_t> buffer_;  // reused by every save
};
