/*
 * Sends log lines through one mutex to an optional listener and then to standard error. The
 * listener, the quiet flag and the output share that lock, so both receive lines in the same
 * order; the line counter is atomic and stays outside it. LogCapture installs itself as the
 * listener for its lifetime.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Listener& TheListener() {
    static Log::Listener l;
    return l;
}
bool quietFlag = false;
std::atomic<uint64_t> linesWritten{0};

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l =
            std::make_shared<spdlog::logger>("tinyzoo", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("%L %v");
        return l;
    }();
    return *logger;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::string text(line);
    // One entry is one line, whatever the message carried.
    for (auto& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    linesWritten.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(LogMutex());
    // The mutex is held here and is not recursive, so a listener must not call back into Log.
    if (TheListener()) TheListener()(level, text);
    if (quietFlag) return;
    switch (level) {
        case LogLevel::Info:
            // Passing the text as an argument keeps braces in it from being read as format fields.
            Logger().info("{}", text);
            break;
        case LogLevel::Warning:
            Logger().warn("{}", text);
            break;
        case LogLevel::Error:
            Logger().error("{}", text);
            break;
    }
}

uint64_t Log::LinesWritten() {
    return linesWritten.load(std::memory_order_relaxed);
}

void Log::SetListener(Listener listener) {
    std::lock_guard lock(LogMutex());
    TheListener() = std::move(listener);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    quietFlag = quiet;
}

LogCapture::LogCapture(bool quiet) {
    Log::SetListener([this](LogLevel, const std::string& l) { lines_.push_back(l); });
    Log::SetQuiet(quiet);
}
LogCapture::~LogCapture() {
    // The listener captured a pointer to this object, so it is removed before lines_ is destroyed.
    Log::SetListener(nullptr);
    Log::SetQuiet(false);
}
int LogCapture::Count(std::string_view needle) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
