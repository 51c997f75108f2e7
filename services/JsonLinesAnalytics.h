#pragma once
// Analytics on a desktop: every event appended to a file as one JSON object per line,
// {"time": seconds, "name": ..., "parameters": {...}}. The time comes from the program's clock
// (virtual in headless runs, so two runs write the same file).
#include <cstdio>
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
    std::FILE* out_ = nullptr;
    bool failed_ = false;  // logged once, then events are dropped quietly
};

}  // namespace services
