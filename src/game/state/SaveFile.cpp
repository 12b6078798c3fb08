#include "game/state/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "game/state/SaveCodec.h"
#include "game/state/SaveSanitizer.h"

namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the result (a delayed write error can show up here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

enum class ReadStatus { Ok, Absent, Failed };

ReadStatus ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return ReadStatus::Absent;
        error = ErrnoText("cannot open");
        return ReadStatus::Failed;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = ErrnoText("cannot stat");
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return ReadStatus::Failed;
    }
    if (static_cast<uint64_t>(st.st_size) > SaveFile::kMaxFileSize) {
        error = std::to_string(st.st_size) + " bytes is larger than any save";
        return ReadStatus::Failed;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("cannot read");
            return ReadStatus::Failed;
        }
        if (n == 0) break;  // shrank while reading: decode what is there
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return ReadStatus::Ok;
}

}  // namespace

bool SaveFile::ReplaceAtomically(const std::string& path, const std::string& tempPath,
                                 std::span<const uint8_t> bytes, std::string& error) {
    Fd fd(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = ErrnoText("cannot create the temporary file");
        return false;
    }
    auto fail = [&](const char* what) {
        error = ErrnoText(what);
        ::unlink(tempPath.c_str());
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write the temporary file");
        done += static_cast<size_t>(n);
    }
    // The data must be on the disk before the rename makes it the save file.
    if (::fsync(fd.get()) != 0) return fail("cannot flush the temporary file");
    if (!fd.Close()) return fail("cannot close the temporary file");
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("cannot replace the save file");
    return true;
}

LoadOutcome SaveFile::Load(const GameLimits& limits) {
    LoadOutcome outcome;
    std::vector<uint8_t> bytes;
    std::string error;
    const ReadStatus read = ReadWholeFile(path_, bytes, error);
    if (read == ReadStatus::Absent) return outcome;

    if (read == ReadStatus::Ok) {
        DecodeResult decoded = SaveCodec::Decode(bytes);
        if (decoded.records) {
            outcome.status = LoadOutcome::Status::Loaded;
            outcome.records = std::move(*decoded.records);
            outcome.corrections = SaveSanitizer::Sanitize(outcome.records, limits);
            for (const std::string& note : outcome.corrections) engine::Log::Warning("SaveFile - corrected: " + note);
            return outcome;
        }
        error = std::move(decoded.error);
    }

    outcome.status = LoadOutcome::Status::Unreadable;
    outcome.reason = error;
    engine::Log::Error("SaveFile - " + path_ + " is unreadable: " + error);
    // Keep the player's bytes: move the file aside before a save can replace it.
    const std::string damaged = DamagedPath();
    if (::rename(path_.c_str(), damaged.c_str()) == 0) {
        engine::Log::Warning("SaveFile - damaged save file kept at " + damaged);
    } else {
        const int err = errno;
        engine::Log::Error("SaveFile - cannot move the damaged file to " + damaged + ": " + std::strerror(err));
    }
    return outcome;
}

bool SaveFile::Save(const PlayerData& playerData, const UpgradableItems& upgradableItems,
                    const GameSettings& gameSettings) {
    SaveCodec::Encode(playerData, upgradableItems, gameSettings, buffer_);
    std::string error;
    if (ReplaceAtomically(path_, TempPath(), buffer_, error)) return true;
    engine::Log::Error("SaveFile - cannot save " + path_ + ": " + error);
    return false;
}
