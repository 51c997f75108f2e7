#pragma once
// Analytics on a desktop: every event appended to a file as one JSON object per line,
// {"time": seconds, "name": ..., "parameters": {...}}. The time comes from the program's clock
// (virtual in headless runs, so two runs write the same file). The file is only appended to, never
// read; each run's first event starts on a line of its own, whatever a cut-off run left at the end.
#include <filesystem>
#include <functional>
#include <mutex>

#include "services/Analytics.h"

namespace services {

class JsonLinesAnalytics final : public Analytics {
  public:
    JsonLinesAnalytics(std::filesystem::path file, std::function<double()> now);
    ~JsonLinesAnalytics() override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    const std::filesystem::path& file() const { return file_; }

  private:
    const std::filesystem::path file_;
    const std::function<double()> now_;
    std::mutex mutex_;
    int fd_ = -1;
    bool failed_ = false;  // logged once, then events are dropped quietly
};

}  // namespace services
