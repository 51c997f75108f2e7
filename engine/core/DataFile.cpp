/*
 * Reads a whole file into memory under a size limit and sorts the outcome into missing, unreadable
 * or read. The path is opened first and the checks use the open descriptor, so what is checked is
 * what is read, even if the path is replaced meanwhile.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFileRead ReadDataFile(const std::filesystem::path& file, size_t maxBytes) {
    DataFileRead r;
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        r.status = DataFileRead::Status::Unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    struct stat st {};
    // Failure is assumed from here on; only reaching end of file changes it, so a partly read text
    // is never handed out.
    r.status = DataFileRead::Status::Unreadable;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        r.why = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        std::string text;
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.why = std::strerror(errno);
                break;
            }
            if (n == 0) {
                r.status = DataFileRead::Status::Read;
                r.text = std::move(text);
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
            // The size check above saw one moment only. A growing file overshoots by at most one
            // buffer before this stops it.
            if (text.size() > maxBytes) {
                r.why = "grew beyond " + std::to_string(maxBytes) + " bytes while being read";
                break;
            }
        }
    }
    ::close(fd);
    return r;
}

}  // namespace engine
