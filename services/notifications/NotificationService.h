#pragma once
// The operating system's local notifications: channels, scheduling, cancelling. On a desktop the
// schedule is kept in notifications.json in the data folder; nothing is sent anywhere.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // None 0, Low 2, Default 3, High 4
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    std::time_t fireTime = 0;  // seconds since the epoch
};

class INotificationService {
  public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void CancelAll() = 0;
    virtual int Schedule(const LocalNotification& n) = 0;  // its identifier
    // Makes the changes so far last (the file is written once per batch, not per reminder).
    virtual void Commit() {}
};

// Keeps the channels and the schedule in a JSON file, replaced atomically on every change.
class FileNotificationService final : public INotificationService {
  public:
    explicit FileNotificationService(std::filesystem::path file);
    void RegisterChannel(const NotificationChannel& channel) override;
    void CancelAll() override;
    int Schedule(const LocalNotification& n) override;
    void Commit() override;
    ~FileNotificationService() override;
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

  private:
    void Load();
    void Save() const;
    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> scheduled_;
    int nextId_ = 1;
    bool dirty_ = false;
};

// Local date and time as "YYYY-MM-DDTHH:MM:SS".
std::string FormatLocalTime(std::time_t t);

}  // namespace services
