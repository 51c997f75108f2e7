#include "services/JsonLinesAnalytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file)), now_(std::move(now)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (out_) std::fclose(out_);
}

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
    if (!out_) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_ = std::fopen(file_.c_str(), "ae");
        if (!out_) {
            failed_ = true;
            engine::Log::Error("analytics: cannot append to {}; events of this run are dropped",
                               file_.string());
            return;
        }
    }
    // One write per line in append mode, flushed at once: a crash loses at most the line in flight.
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0) {
        failed_ = true;
        engine::Log::Error("analytics: writing {} failed; events of this run are dropped", file_.string());
    }
}

}  // namespace services
