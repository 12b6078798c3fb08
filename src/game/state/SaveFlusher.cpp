#include "game/state/SaveFlusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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
        wake_.wait(lock, [&] { return stop_ || writtenVersion_ > flushedVersion_; });
        if (writtenVersion_ == flushedVersion_) return;  // stopping with nothing left to flush
        // At most one flush per interval, unless someone waits for it or the game goes away.
        wake_.wait_until(lock, lastFlush_ + interval_, [&] { return stop_ || urgentVersion_ > flushedVersion_; });
        // Versions written up to here were renamed into place before the file is opened below,
        // so the flush covers them.
        const uint64_t target = writtenVersion_;
        lock.unlock();
        const std::string error = Sync();
        lock.lock();
        flushedVersion_ = target;
        lastFlush_ = std::chrono::steady_clock::now();
        ++flushCount_;
        waiterError_ = error;
        if (!error.empty()) error_ = error;
        flushed_.notify_all();
    }
}
