#pragma once
// One running game per data directory: an advisory lock on a file in the directory, held for the
// life of this object (the system drops it when the process ends, however it ends).
#include <string>

namespace engine {

class InstanceLock {
public:
    static constexpr const char* kFileName = "redline-lot.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `directory` without waiting. Returns an empty string when it is held,
    // otherwise a one-line message naming the directory.
    std::string Acquire(const std::string& directory);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
