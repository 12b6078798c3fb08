/*
 * Appends JSON objects as lines to a file that is opened by the first WriteLine, not by the
 * constructor. A failed write closes the descriptor, so fd_ at -1 means the next call opens the
 * file again.
 */
#include "sdk/JsonLinesWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "sdk/JsonObject.h"

namespace sdk {

JsonLinesWriter::JsonLinesWriter(std::string directory, std::string_view fileName)
    : path_((std::filesystem::path(directory) / fileName).string()) {}

JsonLinesWriter::~JsonLinesWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool JsonLinesWriter::WriteLine(const JsonObject& object) {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    int error = fd_ < 0 ? errno : 0;
    if (fd_ >= 0) {
        const std::string line = object.Text() + "\n";
        size_t done = 0;
        while (done < line.size()) {
            // write may take only part of the line; done moves on by what was taken and the loop
            // sends the rest. An interrupted call is simply repeated.
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = errno;
                break;
            }
            done += static_cast<size_t>(n);
        }
        if (error == 0) {
            reportedFailure_ = false;
            return true;
        }
        // Reopen next time: the file may have been moved or the disk freed.
        ::close(fd_);
        fd_ = -1;
    }
    // Only the first of a run of failures is logged; a successful line clears the flag, so a later
    // failure is reported again.
    if (!reportedFailure_) {
        engine::Log::Error("JsonLinesWriter - cannot write " + path_ + ": " +
                           std::error_code(error, std::generic_category()).message());
        reportedFailure_ = true;
    }
    return false;
}

}  // namespace sdk
