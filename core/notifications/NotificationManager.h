#pragma once
// Reminders that invite the child back: rebuilt at every start, so only those after the last use fire.
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "services/notifications/NotificationService.h"

namespace core {

class NotificationManager {
  public:
    static constexpr std::array<int, 19> daysToNotify = {1,  2,  4,  7,  10, 14, 18,  21,  25, 30,
                                                         40, 50, 60, 70, 80, 90, 100, 120, 150};
    static constexpr int maxNotification = 10;

    static void StartManager();
    static void Android();
    static void SendAndroidNotification(const std::string& title, const std::string& text,
                                        std::time_t showTime);

    // The service in use (the data folder's file by default) and the clock (tests set both).
    static void SetService(std::shared_ptr<services::INotificationService> s);
    static services::INotificationService& Service();
    static inline std::function<std::time_t()> now = [] { return std::time(nullptr); };
    // The same local time of day, `days` calendar days later.
    static std::time_t AddDays(std::time_t t, int days);
};

}  // namespace core
