/*
 * Loads, saves and guards one save file, where each step is arranged so that stored bytes are
 * replaced only after they were read or copied aside. Load stops the flusher, clears leftovers,
 * reads and decodes, and keeps a copy whenever decoding failed or values changed; if reading or
 * copying fails it sets off_, and Save then refuses. Save encodes into a shared buffer, renames a
 * temporary file over the old one, then tells the flusher, which syncs later. Failures are counted
 * across saves, so the log stays quiet while Health reports the present state.
 */
#include "game/state/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveFlusher.h"
#include "game/state/SaveSanitizer.h"

namespace {

// Reads errno at the moment of the call, so it has to run before a cleanup call such as unlink
// that could overwrite it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Sole owner of a descriptor, closed on every early return; a negative value means none. Copying
// is deleted because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor to the caller and leaves -1 behind, so the destructor does nothing.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now, reporting the result (a delayed write error can show up here).
    bool Close() {
        // Cleared before the close, even a failing one: the number may be reused at once by
        // another open, and the destructor must not close that one.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write may take only part of the data: of 5000 bytes it may accept 4096, and the next round
// then offers the remaining 904. A call interrupted by a signal is repeated; any other error
// leaves errno for the caller.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Kept copies are named <file>.<UTC time>-<NN>.<kind>, e.g. playerData.bin.20261225T172445Z-00.damaged,
// so that their names sort by age.
constexpr size_t kStampLength = 19;  // "20261225T172445Z-00"
// Keeps the number at two digits, 00 to 99, which the fixed stamp length and the sorting by name
// depend on.
constexpr int kCopiesPerSecond = 100;

// Pruning deletes what this accepts, so the match is strict. For
// playerData.bin.20261225T172445Z-00.damaged, rest starts at the 2, has T at 8, Z at 15, the
// hyphen at 16 and the dot at 19, and kind starts at 20. A temporary name such as
// playerData.bin.tmp-XXXXXX is too short and fails.
bool IsKeptCopyName(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName) || name.size() <= fileName.size() + 1 || name[fileName.size()] != '.') return false;
    std::string_view rest = name.substr(fileName.size() + 1);
    if (rest.size() <= kStampLength + 1) return false;
    const std::string_view kind = rest.substr(kStampLength + 1);
    if (rest[kStampLength] != '.' || (kind != "damaged" && kind != "replaced")) return false;
    for (size_t i = 0; i < kStampLength; ++i) {
        const char c = rest[i];
        const bool digit = c >= '0' && c <= '9';
        const bool ok = i == 8 ? c == 'T' : i == 15 ? c == 'Z' : i == 16 ? c == '-' : digit;
        if (!ok) return false;
    }
    return true;
}

// Collects all names before returning, so callers can delete files without disturbing a running
// directory scan. A directory that cannot be opened gives an empty list, and "." and ".." are
// included.
std::vector<std::string> DirectoryNames(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

}  // namespace

SaveFile::SaveFile(std::string path) : SaveFile(std::move(path), Options{}) {}

SaveFile::SaveFile(std::string path, Options options) : path_(std::move(path)), options_(std::move(options)) {
    const size_t slash = path_.rfind('/');
    // "saves/a.bin" gives "saves", "/a.bin" gives "/" and a bare "a.bin" gives ".", so the
    // directory is never empty and can be opened for listing and syncing.
    directory_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path_.substr(0, slash);
    fileName_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

SaveFile::~SaveFile() { StopFlusher(); }

// Harmless to repeat or to call before the first save. Destroying the flusher also joins its
// thread and deletes its unused spare file; the next Save creates a new flusher.
void SaveFile::StopFlusher() {
    flusher_.reset();  // flushes what is pending first
    if (currentFd_ >= 0) ::close(std::exchange(currentFd_, -1));
}

SaveFile::ReadStatus SaveFile::ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the open; it is refused below.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadStatus::Absent;
        error = errno == EISDIR ? std::string("it is a directory") : ErrnoText("cannot open it");
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = ErrnoText("cannot inspect it");
        return ReadStatus::Failed;
    }
    // Opening a directory read-only succeeds, so it has to be caught here rather than by the open.
    if (S_ISDIR(st.st_mode)) {
        error = "it is a directory";
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "it is not a regular file";
        return ReadStatus::Failed;
    }
    // Checked before the buffer is sized, so a huge file costs no memory. Exactly 1048576 bytes
    // still pass.
    if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        error = std::to_string(st.st_size) + " bytes is larger than any save";
        return ReadStatus::Failed;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("cannot read it");
            return ReadStatus::Failed;
        }
        if (n == 0) break;  // shrank while reading: decode what is there
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return ReadStatus::Ok;
}

// Only differences between two readings are used, so the clock's starting point does not matter.
double SaveFile::SteadyNow() const {
    if (options_.steadySeconds) return options_.steadySeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Nothing sets off_ back, so Save returns false for the rest of this object's life, even after
// another Load.
void SaveFile::TurnOff(const std::string& reason) {
    off_ = true;
    offReason_ = reason;
    engine::Log::Error("SaveFile - " + reason + "; " + path_ +
                       " is left as it is and progress cannot be saved until the game is started again");
}

void SaveFile::RemoveStaleTemporaries() const {
    // Only one game runs on a data directory (see InstanceLock), so any temporary file of ours is
    // left over from a run that was killed mid-save.
    const std::string prefix = fileName_ + ".tmp";
    for (const std::string& name : DirectoryNames(directory_)) {
        if (!name.starts_with(prefix)) continue;
        const std::string full = directory_ + "/" + name;
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link or directory that happens to carry
        // the prefix is left alone.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) engine::Log::Info("SaveFile - removed " + full + " left by an interrupted save");
    }
}

// The caller may delete or overwrite the original only when the returned path is not empty. UTC
// keeps the names in order across time zone and daylight saving changes.
std::string SaveFile::KeepCopy(std::span<const uint8_t> bytes, const char* kind, std::string& error) const {
    const std::time_t now =
        options_.wallSeconds ? static_cast<std::time_t>(options_.wallSeconds()) : std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    for (int n = 0; n < kCopiesPerSecond; ++n) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%02d", n);
        const std::string kept = path_ + "." + stamp + suffix + "." + kind;
        // O_EXCL refuses an existing name, so an earlier copy is never overwritten: a second copy
        // within the same second gets -01. Any other error ends the attempt, as another number
        // would not help.
        Fd fd(::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            error = ErrnoText("cannot create a copy beside it");
            return {};
        }
        // On the disk before the original can go: this may become the only copy.
        if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close()) {
            error = ErrnoText("cannot write a copy beside it");
            ::unlink(kept.c_str());
            return {};
        }
        return kept;
    }
    error = "every name for a copy of this second is taken";
    return {};
}

std::vector<std::string> SaveFile::KeptCopies() const {
    std::vector<std::string> kept;
    for (std::string& name : DirectoryNames(directory_))
        if (IsKeptCopyName(name, fileName_)) kept.push_back(std::move(name));
    // By time, then by the number within the second; the kind does not matter.
    std::sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) {
        // Compares the dot and the 19 stamp characters that follow the file name, 20 in all; every
        // name here passed IsKeptCopyName and is long enough.
        return a.compare(fileName_.size(), kStampLength + 1, b, fileName_.size(), kStampLength + 1) < 0;
    });
    return kept;
}

void SaveFile::PruneKeptCopies() const {
    const std::vector<std::string> kept = KeptCopies();
    // The list is oldest first, so with 12 copies indexes 0 and 1 go and ten stay. Adding on the
    // left avoids the unsigned wrap that size minus ten would give for a short list.
    for (size_t i = 0; i + kMaxKeptCopies < kept.size(); ++i) {
        const std::string full = directory_ + "/" + kept[i];
        if (::unlink(full.c_str()) == 0) engine::Log::Info("SaveFile - removed the old copy " + full);
    }
}

LoadOutcome SaveFile::Load(const GameLimits& limits) {
    StopFlusher();  // its temporary file would count as stale
    RemoveStaleTemporaries();
    LoadOutcome outcome;
    std::vector<uint8_t> bytes;
    std::string error;
    const ReadStatus read = ReadWholeFile(path_, bytes, error);
    // The default outcome already says Absent with fresh records, and saving stays on, so the
    // first Save creates the file.
    if (read == ReadStatus::Absent) return outcome;
    if (read == ReadStatus::Failed) {
        outcome.status = LoadOutcome::Status::Unavailable;
        outcome.reason = error;
        // A save would rename over a file whose content was never seen, so saving is turned off
        // instead.
        TurnOff("cannot read the save file (" + error + ")");
        return outcome;
    }

    DecodeResult decoded = SaveCodec::Decode(bytes);
    if (!decoded.records) {
        outcome.status = LoadOutcome::Status::Damaged;
        outcome.reason = decoded.error;
        engine::Log::Error("SaveFile - " + path_ + " is damaged: " + decoded.error);
        outcome.keptPath = KeepCopy(bytes, "damaged", error);
        // Without a copy the original is the only one left, so it is neither deleted nor replaced
        // by later saves.
        if (outcome.keptPath.empty()) {
            TurnOff("cannot keep the damaged save file aside (" + error + ")");
            return outcome;
        }
        // Moved aside: the copy holds the bytes, and the next launch starts afresh.
        ::unlink(path_.c_str());
        engine::Log::Warning("SaveFile - damaged save file kept at " + outcome.keptPath);
        PruneKeptCopies();
        return outcome;
    }

    outcome.status = LoadOutcome::Status::Loaded;
    outcome.records = std::move(*decoded.records);
    outcome.replaced = std::move(decoded.replaced);
    // Changes the records in place and returns a note for each correction; any note makes the
    // stored bytes differ from what the next save would write.
    outcome.corrections = SaveSanitizer::Sanitize(outcome.records, limits);
    for (const std::string& note : outcome.replaced) engine::Log::Warning("SaveFile - replaced by defaults: " + note);
    for (const std::string& note : outcome.corrections) engine::Log::Warning("SaveFile - corrected: " + note);
    if (!outcome.replaced.empty() || !outcome.corrections.empty()) {
        // The next save rewrites the file: keep what was stored first.
        outcome.keptPath = KeepCopy(bytes, "replaced", error);
        if (outcome.keptPath.empty()) {
            // The outcome stays Loaded and the records are usable; only saving is off.
            TurnOff("cannot keep a copy of the save file before rewriting it (" + error + ")");
            return outcome;
        }
        engine::Log::Warning("SaveFile - the save file as stored is kept at " + outcome.keptPath);
        PruneKeptCopies();
    }
    return outcome;
}

// Needs flusher_ to exist and buffer_ to be encoded. On failure the temporary file is deleted, the
// save file is untouched and currentFd_ still refers to the version in place.
bool SaveFile::Write(std::string& error) {
    // A name of its own, created exclusively (ahead of time by the flusher when it could): no
    // other writer can share or truncate it.
    std::string temp;
    int raw = flusher_->TakeSpare(temp);
    if (raw < 0) {
        // Made beside the target because a rename is atomic only within one file system. mkostemp
        // fills in the six X characters, so temp then holds the real name.
        temp = path_ + ".tmp-XXXXXX";
        raw = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    Fd fd(raw);
    if (fd.get() < 0) {
        error = ErrnoText("cannot create a temporary file");
        return false;
    }
    auto fail = [&](const char* what) {
        error = ErrnoText(what);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd.get(), buffer_)) return fail("cannot write the temporary file");
    // Held open through the rename, the version being replaced is freed when the flusher closes
    // it, not inside the rename.
    if (currentFd_ < 0) currentFd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (::rename(temp.c_str(), path_.c_str()) != 0) return fail("cannot replace the save file");
    // The new file's descriptor becomes the current one and the old version's goes to the flusher,
    // so later saves need no open here.
    flusher_->Retire(std::exchange(currentFd_, fd.Release()));
    return true;
}

bool SaveFile::Save(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                    const GameSettings& gameSettings) {
    if (off_) return false;
    SaveCodec::Encode(playerData, upgradableItems, gameSettings, buffer_);
    // Created on first use, so an object that only loads starts no thread.
    if (!flusher_) flusher_ = std::make_unique<SaveFlusher>(path_, directory_, options_.flushInterval);
    std::string error;
    if (!Write(error)) {
        NoteFailure(error);
        return false;
    }
    // Only after the rename: the flusher opens the file by path and counts each announced version
    // as covered by that sync.
    flusher_->Written();
    NoteSuccess();
    // The file is in place; a flush that failed only means an earlier version may not outlive a
    // power cut. Said at most once a minute.
    if (std::string flushError = flusher_->TakeError(); !flushError.empty()) {
        const double now = SteadyNow();
        // The flag lets the first error through even when the steady clock itself reads less than
        // 60, as it may soon after a boot.
        if (!flushErrorLogged_ || now - lastFlushErrorLog_ >= kFailureLogInterval) {
            engine::Log::Warning("SaveFile - " + path_ + ": " + flushError);
            flushErrorLogged_ = true;
            lastFlushErrorLog_ = now;
        }
    }
    return true;
}

// Does nothing before the first save after a Load, when no flusher exists. Taking the error here
// keeps the next Save from logging it a second time.
void SaveFile::Flush() {
    if (!flusher_) return;
    const std::string error = flusher_->FlushNow();
    flusher_->TakeError();  // reported here
    if (!error.empty()) engine::Log::Error("SaveFile - " + path_ + ": " + error);
}

// The first failure is logged at once and not counted in failedSinceLog_. With a failure every 10
// seconds from time 0, the next report comes at 60 and says 6 more, while failedInARow_ stands at
// 7.
void SaveFile::NoteFailure(const std::string& error) {
    ++failedInARow_;
    const double now = SteadyNow();
    failure_ = error;
    if (!failing_) {
        failing_ = true;
        failedSinceLog_ = 0;
        lastFailureLog_ = now;
        engine::Log::Error("SaveFile - cannot save " + path_ + ": " + error +
                           "; progress is not being saved until saving works again");
        return;
    }
    ++failedSinceLog_;
    if (now - lastFailureLog_ < kFailureLogInterval) return;
    engine::Log::Error("SaveFile - still cannot save " + path_ + ": " + std::to_string(failedSinceLog_) +
                       " more saves failed since the last report (" + error + ")");
    failedSinceLog_ = 0;
    lastFailureLog_ = now;
}

// Ends the run of failures, so a later failure counts as a first one and is logged immediately.
void SaveFile::NoteSuccess() {
    if (!failing_) return;
    engine::Log::Info("SaveFile - saving works again after " + std::to_string(failedInARow_) + " failed saves");
    failing_ = false;
    failedInARow_ = 0;
    failure_.clear();
}

// The most lasting trouble wins: saving turned off, then failing writes, then the platform's
// storage. State() in the header follows the same order and has to be kept in step.
SaveHealth SaveFile::Health() const {
    if (off_) return {SaveHealth::State::Off, offReason_};
    if (failing_) return {SaveHealth::State::Failing, failure_};
    return StorageHealth();
}

SaveHealth SaveFile::StorageHealth() {
    using engine::PersistentStorage;
    switch (PersistentStorage::state()) {
        case PersistentStorage::State::Unavailable: return {SaveHealth::State::Off, PersistentStorage::problem()};
        case PersistentStorage::State::Ready:
            // Storage that is ready but reports a problem counts as Failing rather than Off, so
            // saves go on.
            if (std::string problem = PersistentStorage::problem(); !problem.empty())
                return {SaveHealth::State::Failing, std::move(problem)};
            return {};
        default: return {};
    }
}

// With the threaded flusher the count restarts at zero after a Load, since the counter belongs to
// the flusher.
uint64_t SaveFile::FlushCount() const { return flusher_ ? flusher_->flushCount() : 0; }
