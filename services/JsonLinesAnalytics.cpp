#include "services/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file)), now_(std::move(now)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {
// Opens the log for appending: without blocking (a pipe in its place would wait for a reader for
// ever) and only as a regular file. -1 with `why` set when it cannot be used.
int OpenForAppending(const std::filesystem::path& file, std::string& why) {
    // Read and write: the last byte is looked at once, below.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);  // a regular file: plain blocking writes from here on
    // A run cut off in the middle of a line left no final newline: end that line first, so the
    // broken one stays alone and this run's events each stay whole.
    char last = '\n';
    if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
    if (last != '\n' && ::write(fd, "\n", 1) != 1) {
        ::close(fd);
        why = std::strerror(errno);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void JsonLinesAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    // Keys in a fixed order (time, name, parameters), easy to read by eye.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Milliseconds are enough, and rounding keeps 12 frames of 1/60 s reading as 0.2.
    const double t = now_ ? now_() : 0.0;
    line["time"] = std::round(t * 1000.0) / 1000.0;
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) params[k] = v;
    line["parameters"] = std::move(params);
    // Replacing bad UTF-8 keeps one bad name from losing the event.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    if (failed_) return;
    if (fd_ < 0) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        std::string why;
        fd_ = OpenForAppending(file_, why);
        if (fd_ < 0) {
            failed_ = true;
            engine::Log::Error("analytics: cannot append to {} ({}); events of this run are dropped",
                               file_.string(), why);
            return;
        }
    }
    // One write per line in append mode: a crash loses at most the line in flight.
    if (!WriteAll(fd_, text)) {
        failed_ = true;
        engine::Log::Error("analytics: writing {} failed; events of this run are dropped", file_.string());
    }
}

}  // namespace services
