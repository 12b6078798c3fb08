#pragma once
// Puts the save file on the disk off the main thread. A save renames its new file into place at
// once (so it survives the process being killed); this thread then flushes the file and its
// directory at most once per interval, and at once when asked to (pause, quit), so a power cut
// loses at most the last interval and the main thread never waits on the disk during play.
//
// It also takes the file system's other slow steps off the main thread: it creates the next
// temporary file ahead of time, and it closes the descriptor of each replaced version, which is
// when the file system frees that version (a rename over a file nobody holds open frees it
// inside the rename, which costs milliseconds on a busy disk).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SaveFlusher {
public:
    SaveFlusher(std::string filePath, std::string directoryPath, std::chrono::milliseconds interval);
    // Flushes what was written and not yet flushed, then stops the thread.
    ~SaveFlusher();
    SaveFlusher(const SaveFlusher&) = delete;
    SaveFlusher& operator=(const SaveFlusher&) = delete;

    // A new version of the file is in place: flush it when the interval allows.
    void Written();
    // Waits until everything written so far is on the disk. Returns the error of the flush that
    // covered it, empty when it went well.
    std::string FlushNow();

    // A temporary file made ahead for the next save (its descriptor, the name through `name`),
    // or -1 when none is ready; another one is then made.
    int TakeSpare(std::string& name);
    // Closes `fd` (a replaced version) on this thread.
    void Retire(int fd);

    // Flushes done so far (each one: the file, then its directory).
    uint64_t flushCount() const;
    // The error of the last failed flush since the last call, then clears it.
    std::string TakeError();

private:
    static constexpr size_t kMaxRetired = 16;

    void Run();
    void DoChores(std::unique_lock<std::mutex>& lock);
    std::string Sync() const;

    const std::string filePath_;
    const std::string directoryPath_;
    const std::chrono::milliseconds interval_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    uint64_t writtenVersion_ = 0;  // versions put in place by saves
    uint64_t flushedVersion_ = 0;  // versions known to be on the disk
    uint64_t urgentVersion_ = 0;   // a waiter wants this version flushed now
    uint64_t flushCount_ = 0;
    std::string error_;
    std::string waiterError_;
    bool stop_ = false;
    std::vector<int> retired_;
    bool needSpare_ = true;
    int spareFd_ = -1;
    std::string spareName_;
    std::chrono::steady_clock::time_point lastFlush_{};

    std::thread thread_;  // last: starts once everything above exists
};
