#pragma once
// The analytics service: named events with string parameters, and the current screen.
// Nothing that identifies a child, a parent or a device is ever passed in.
#include <string>
#include <utility>
#include <vector>

namespace services {

class Analytics {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The service's standard names.
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterLevelName = "level_name";
    static constexpr const char* ParameterScreenName = "screen_name";

    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    // Reported as a screen_view event with the screen name (no screen class).
    virtual void SetCurrentScreen(const std::string& screenName) {
        LogEvent(EventScreenView, {{ParameterScreenName, screenName}});
    }
};

}  // namespace services
