#include "game/state/SaveFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/PersistentStorage.h"

#ifndef __EMSCRIPTEN__

namespace {

std::string SyncPath(const std::string& path, int flags, const char* what) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return std::string("cannot open ") + what + " to flush it: " + std::strerror(errno);
    std::string error;
    if (::fsync(fd) != 0) error = std::string("cannot flush ") + what + ": " + std::strerror(errno);
    ::close(fd);
    return error;
}

}  // namespace

SaveFlusher::SaveFlusher(std::string filePath, std::string directoryPath, std::chrono::milliseconds interval)
    : filePath_(std::move(filePath)),
      directoryPath_(std::move(directoryPath)),
      interval_(interval),
      thread_([this] { Run(); }) {}

SaveFlusher::~SaveFlusher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    for (int fd : retired_) ::close(fd);
    if (spareFd_ >= 0) {
        ::close(spareFd_);
        ::unlink(spareName_.c_str());
    }
}

int SaveFlusher::TakeSpare(std::string& name) {
    int fd = -1;
    {
        std::lock_guard lock(mutex_);
        if (spareFd_ >= 0) {
            fd = std::exchange(spareFd_, -1);
            name = std::move(spareName_);
        }
        needSpare_ = true;
    }
    wake_.notify_one();
    return fd;
}

void SaveFlusher::Retire(int fd) {
    if (fd < 0) return;
    {
        std::lock_guard lock(mutex_);
        // Saves in a burst while a flush takes long: close here rather than pile up descriptors.
        if (retired_.size() < kMaxRetired) {
            retired_.push_back(fd);
            fd = -1;
        }
    }
    if (fd >= 0) ::close(fd);
    wake_.notify_one();
}

void SaveFlusher::DoChores(std::unique_lock<std::mutex>& lock) {
    std::vector<int> retired;
    retired.swap(retired_);
    const bool makeSpare = needSpare_ && spareFd_ < 0 && !stop_;
    needSpare_ = false;
    if (retired.empty() && !makeSpare) return;
    lock.unlock();
    for (int fd : retired) ::close(fd);
    std::string name;
    int fd = -1;
    if (makeSpare) {
        name = filePath_ + ".tmp-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);  // on failure the save makes its own
    }
    lock.lock();
    if (fd < 0) return;
    if (stop_) {
        ::close(fd);
        ::unlink(name.c_str());
        return;
    }
    spareFd_ = fd;
    spareName_ = std::move(name);
}

void SaveFlusher::Written() {
    {
        std::lock_guard lock(mutex_);
        ++writtenVersion_;
    }
    wake_.notify_one();
}

std::string SaveFlusher::FlushNow() {
    std::unique_lock lock(mutex_);
    const uint64_t target = writtenVersion_;
    if (flushedVersion_ >= target) return {};
    urgentVersion_ = target;
    wake_.notify_one();
    flushed_.wait(lock, [&] { return flushedVersion_ >= target; });
    return waiterError_;
}

uint64_t SaveFlusher::flushCount() const {
    std::lock_guard lock(mutex_);
    return flushCount_;
}

std::string SaveFlusher::TakeError() {
    std::lock_guard lock(mutex_);
    return std::exchange(error_, std::string());
}

std::string SaveFlusher::Sync() const {
    // The file first: the directory entry that the rename changed must not reach the disk
    // pointing at data that is not there yet.
    std::string error = SyncPath(filePath_, O_RDONLY, "the save file");
    if (error.empty()) error = SyncPath(directoryPath_, O_RDONLY | O_DIRECTORY, "the save directory");
    return error;
}

void SaveFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        DoChores(lock);
        const bool pending = writtenVersion_ > flushedVersion_;
        if (stop_ && !pending) return;
        const auto due = lastFlush_ + interval_;
        // At most one flush per interval, unless someone waits for it or the game goes away.
        if (pending && (stop_ || urgentVersion_ > flushedVersion_ || std::chrono::steady_clock::now() >= due)) {
            // Versions written up to here were renamed into place before the file is opened
            // below, so the flush covers them.
            const uint64_t target = writtenVersion_;
            lock.unlock();
            const std::string error = Sync();
            lock.lock();
            flushedVersion_ = target;
            lastFlush_ = std::chrono::steady_clock::now();
            ++flushCount_;
            waiterError_ = error;
            error_ = error;
            flushed_.notify_all();
            continue;
        }
        auto wanted = [&] {
            return stop_ || !retired_.empty() || needSpare_ ||
                   (writtenVersion_ > flushedVersion_ && (!pending || urgentVersion_ > flushedVersion_));
        };
        if (pending)
            wake_.wait_until(lock, due, wanted);
        else
            wake_.wait(lock, wanted);
    }
}

#else

// A browser page has no threads: the flusher's chores happen where they are asked for, and what
// makes a save last is the browser's store of the data directory, started after every save. Its
// failures are logged by the storage and shown through the save's health.
SaveFlusher::SaveFlusher(std::string filePath, std::string directoryPath, std::chrono::milliseconds interval)
    : filePath_(std::move(filePath)), directoryPath_(std::move(directoryPath)), interval_(interval) {}

SaveFlusher::~SaveFlusher() { engine::PersistentStorage::Changed(); }

int SaveFlusher::TakeSpare(std::string&) { return -1; }  // the save makes its own temporary file

void SaveFlusher::Retire(int fd) {
    if (fd >= 0) ::close(fd);
}

void SaveFlusher::Written() {
    ++writtenVersion_;
    engine::PersistentStorage::Changed();
}

// Nothing can wait for the browser's store: it is started (or queued behind the one running), and
// the caller hears of the failure that stands now.
std::string SaveFlusher::FlushNow() {
    engine::PersistentStorage::Changed();
    return engine::PersistentStorage::problem();
}

uint64_t SaveFlusher::flushCount() const { return engine::PersistentStorage::storedCount(); }

// Failed stores are logged by the storage when they happen, not again with the next save.
std::string SaveFlusher::TakeError() { return {}; }

#endif
