/*
 * Rebuilds the reminders at each start: it registers the channel, cancels the old schedule, adds
 * one message per entry of daysToNotify and commits the batch. Texts are looked up while
 * scheduling, so the language and its table must be loaded before StartManager. The service is a
 * process-wide pointer, made on first use unless one was set.
 */
#include "core/notifications/NotificationManager.h"

#include "core/localization/LanguageManager.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"

namespace core {
namespace {
std::shared_ptr<services::INotificationService>& Current() {
    static std::shared_ptr<services::INotificationService> s;
    return s;
}
}  // namespace

void NotificationManager::SetService(std::shared_ptr<services::INotificationService> s) {
    Current() = std::move(s);
}

services::INotificationService& NotificationManager::Service() {
    // Setting null brings the default back at the next use, in the data folder as it is then.
    if (!Current())
        Current() = std::make_shared<services::FileNotificationService>(engine::Application::DataDir() /
                                                                        "notifications.json");
    return *Current();
}

std::time_t NotificationManager::AddDays(std::time_t t, int days) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // mktime normalises the overflow: 31 January plus 1 is day 32, which becomes 1 February.
    tm.tm_mday += days;
    tm.tm_isdst = -1;  // let the calendar decide across a daylight-saving change
    return std::mktime(&tm);
}

void NotificationManager::StartManager() {
    Android();
}

void NotificationManager::Android() {
    auto& service = Service();
    service.RegisterChannel(
        {"channel_id", LanguageManager::Trad("notification_channel"), "Generic notifications", 4});
    service.CancelAll();
    // Read once, so all reminders count their days from the same moment.
    const std::time_t start = now();
    for (int d : daysToNotify) {
        const int n = engine::Random::Range(1, maxNotification + 1);
        SendAndroidNotification(LanguageManager::Trad("notification_title"),
                                LanguageManager::Trad("notification_" + std::to_string(n)),
                                AddDays(start, d));
    }
    service.Commit();
}

void NotificationManager::SendAndroidNotification(const std::string& title, const std::string& text,
                                                  std::time_t showTime) {
    Service().Schedule({title, text, "small_icon", "large_icon", "channel_id", showTime});
}

}  // namespace core
