#include "services/notifications/NotificationService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace services {
using nlohmann::json;

std::string FormatLocalTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

FileNotificationService::FileNotificationService(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void FileNotificationService::Load() {
    std::ifstream in(file_);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("{} is not readable; the schedule starts empty", file_.string());
        return;
    }
    if (j.contains("channels") && j["channels"].is_array())
        for (auto& c : j["channels"])
            if (c.is_object())
                channels_.push_back({c.value("id", ""), c.value("name", ""), c.value("description", ""),
                                     c.value("importance", 3)});
    if (j.contains("scheduled") && j["scheduled"].is_array())
        for (auto& n : j["scheduled"])
            if (n.is_object() && n.value("fireTime", json()).is_number_integer())
                scheduled_.push_back({n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                                      n.value("largeIcon", ""), n.value("channel", ""),
                                      static_cast<std::time_t>(n["fireTime"].get<int64_t>())});
    nextId_ = static_cast<int>(scheduled_.size()) + 1;
}

void FileNotificationService::Save() const {
    json j;
    j["channels"] = json::array();
    for (auto& c : channels_)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["scheduled"] = json::array();
    int id = 1;
    for (auto& n : scheduled_)
        j["scheduled"].push_back({{"id", id++},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"smallIcon", n.smallIcon},
                                  {"largeIcon", n.largeIcon},
                                  {"channel", n.channel},
                                  {"fireTime", static_cast<int64_t>(n.fireTime)},
                                  {"fireLocalTime", FormatLocalTime(n.fireTime)}});
    engine::WriteFileAtomically(file_, j.dump(2) + "\n");
}

void FileNotificationService::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            dirty_ = true;
            return;
        }
    channels_.push_back(channel);
    dirty_ = true;
}

void FileNotificationService::CancelAll() {
    scheduled_.clear();
    nextId_ = 1;
    dirty_ = true;
}

int FileNotificationService::Schedule(const LocalNotification& n) {
    scheduled_.push_back(n);
    dirty_ = true;
    return nextId_++;
}

void FileNotificationService::Commit() {
    if (!dirty_) return;
    dirty_ = false;
    Save();
}

FileNotificationService::~FileNotificationService() { Commit(); }

}  // namespace services
