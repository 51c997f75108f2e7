#pragma once
// One line per entry on standard error, safe from any thread.
#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static void Write(LogLevel level, std::string_view line);

    // Tests watch the log through this; it is called under the log's lock.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static void SetListener(Listener listener);
    static void SetQuiet(bool quiet);  // keeps the listener, silences standard error
    // Every line written since the start, quiet or not (watches for a flooding log).
    static uint64_t LinesWritten();
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
  public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    int Count(std::string_view needle) const;
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace engine
