#pragma once
// The save file on disk. A save never rewrites the file in place: the stream goes to a temporary
// file of its own beside it and replaces the file in one rename, so a kill at any instant leaves
// the old or the new stream. The flush to the disk runs on a thread of its own (SaveFlusher), at
// most once a second and whenever Flush() is called (pause, quit).
//
// The player's file is never lost: a file whose bytes fail to decode is moved aside, one whose
// parts had to be replaced or values corrected is copied aside before it is rewritten (the kept
// copies carry the time in their names; the newest ten stay). A file that cannot be read at all
// (permissions, too many open files, not a regular file, too large), or that cannot be kept
// aside, stays exactly where it is and this SaveFile then writes nothing for the rest of the run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/state/GameLimits.h"
#include "game/state/SaveRecords.h"

class SaveFlusher;

struct LoadOutcome {
    enum class Status {
        Absent,       // no file: a first launch
        Loaded,       // the stored records (parts that were unusable replaced, values corrected)
        Damaged,      // the bytes did not decode; the file was moved aside when it could be
        Unavailable,  // the file could not be read; it is left as it is
    };
    Status status = Status::Absent;
    SaveRecords records;                   // Loaded
    std::vector<std::string> replaced;     // Loaded: the parts that were given fresh defaults
    std::vector<std::string> corrections;  // Loaded: the values brought into range
    std::string reason;                    // Damaged, Unavailable: why
    std::string keptPath;                  // where the stored bytes were kept, when they were
};

// Whether saves reach the file, for the on-screen notice.
struct SaveHealth {
    enum class State {
        Saving,   // the last save went well (or none was needed yet)
        Failing,  // saves fail now (full disk, directory gone); they go on trying
        Off,      // the player's file must not be replaced: nothing is written this run
    };
    State state = State::Saving;
    std::string reason;
};

class SaveFile {
public:
    // A save is a few kilobytes; a file past this is not read into memory (the reader's memory
    // grows with the file, up to some tens of times its size).
    static constexpr size_t kMaxFileSize = size_t{1} << 20;
    // Kept copies of damaged or replaced files, oldest removed first.
    static constexpr size_t kMaxKeptCopies = 10;
    // A save that keeps failing is logged once, then once per this many seconds with its count.
    static constexpr double kFailureLogInterval = 60.0;

    struct Options {
        std::chrono::milliseconds flushInterval{1000};
        // Seconds on a steady clock (failure log pacing); the process's steady clock when empty.
        std::function<double()> steadySeconds;
        // Seconds since 1970 for the names of kept copies; the system clock when empty.
        std::function<int64_t()> wallSeconds;
    };

    explicit SaveFile(std::string path);
    SaveFile(std::string path, Options options);
    // Flushes what is not on the disk yet.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }

    // Removes temporary files a crashed run left, reads and decodes the file and brings its
    // values into range, logging what it did. See the notes at the top for what happens to a
    // file that is damaged, changed at load or unreadable.
    LoadOutcome Load(const GameLimits& limits = {});

    // Writes the records. Returns false when nothing was written: saving is off, or the write
    // failed (logged once, then once a minute with the count); the old file is then as it was.
    bool Save(const PlayerData& playerData, const UpgradableItems& upgradableItems, const GameSettings& gameSettings);
    bool Save(const SaveRecords& r) { return Save(r.playerData, r.upgradableItems, r.gameSettings); }

    // Waits until every save so far is on the disk (the app pauses or quits).
    void Flush();

    SaveHealth Health() const;
    SaveHealth::State State() const {
        return off_ ? SaveHealth::State::Off : failing_ ? SaveHealth::State::Failing : StorageHealth().state;
    }
    uint64_t FlushCount() const;
    // Names (not paths) of the kept copies in the directory, oldest first.
    std::vector<std::string> KeptCopies() const;

    enum class ReadStatus { Ok, Absent, Failed };
    // Reads a whole save file without ever blocking on something that is not a regular file.
    static ReadStatus ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error);

private:
    // Whether the data directory's lasting storage keeps the files written (a browser's storage
    // may refuse); Saving where the files are on a disk.
    static SaveHealth StorageHealth();
    void TurnOff(const std::string& reason);
    void StopFlusher();
    void RemoveStaleTemporaries() const;
    // Writes `bytes` to a new kept copy of the given kind ("damaged", "replaced"); returns its
    // path, or empty (with `error`) when no copy could be made.
    std::string KeepCopy(std::span<const uint8_t> bytes, const char* kind, std::string& error) const;
    void PruneKeptCopies() const;
    bool Write(std::string& error);
    void NoteFailure(const std::string& error);
    void NoteSuccess();
    double SteadyNow() const;

    std::string path_;
    std::string directory_;
    std::string fileName_;
    Options options_;
    std::vector<uint8_t> buffer_;  // reused by every save
    std::unique_ptr<SaveFlusher> flusher_;
    int currentFd_ = -1;  // the version now in place, held open (see Write)

    bool off_ = false;
    std::string offReason_;
    bool failing_ = false;
    std::string failure_;
    uint64_t failedSinceLog_ = 0;
    uint64_t failedInARow_ = 0;
    double lastFailureLog_ = 0;
    bool flushErrorLogged_ = false;
    double lastFlushErrorLog_ = 0;
};
