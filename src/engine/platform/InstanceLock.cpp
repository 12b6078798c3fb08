/*
 * Holds an exclusive flock through an open descriptor; closing it in the destructor gives the lock
 * up, while the file itself stays in the directory.
 */
#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InstanceLock::Acquire(const std::string& directory) {
    if (fd_ >= 0) return {};
    const std::string path = directory + "/" + kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot open the lock file " + path + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return "another copy of the game is already running on the data directory " + directory;
        return "cannot lock " + path + ": " + std::strerror(err);
    }
    // Kept only once the lock is taken, so held() is false after a failure.
    fd_ = fd;
    return {};
}

}  // namespace engine
