/*
 * Holds notification channels and reminders in memory and mirrors them to one JSON file. The
 * constructor loads the file; RegisterChannel, CancelAll and Schedule change only the vectors and
 * set dirty_; Commit then rewrites the whole file, and the destructor commits whatever is left.
 * Nothing is locked, so calls must not overlap between threads.
 */
#include "services/notifications/NotificationService.h"

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace services {
using nlohmann::json;
namespace {
// A schedule holds a few reminders; far more than any run writes.
constexpr size_t kMaxScheduleBytes = 4 << 20;
}  // namespace

std::string FormatLocalTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // The result takes 19 characters and a terminator for a four-digit year, so 32 bytes leave
    // room.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

FileNotificationService::FileNotificationService(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void FileNotificationService::Load() {
    const engine::DataFileRead read = engine::ReadDataFile(file_, kMaxScheduleBytes);
    // No file is the normal state at a first start, so it is not logged.
    if (read.status == engine::DataFileRead::Status::Missing) return;
    if (read.status == engine::DataFileRead::Status::Unreadable) {
        engine::Log::Warning("{} is unreadable ({}); the schedule starts empty", file_.string(), read.why);
        return;
    }
    // With exceptions turned off, malformed text, an empty file included, comes back as a
    // discarded value that the next line tests.
    auto j = json::parse(read.text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("{} is not readable; the schedule starts empty", file_.string());
        return;
    }
    // A field of the wrong type takes its default and an entry without a whole-second fireTime is
    // left out; one line says how much of the file was not usable.
    int unusable = 0;
    // A missing key gives an empty string and is not counted; only a value of another type is.
    const auto text = [&](const json& o, const char* key) {
        auto it = o.find(key);
        if (it == o.end()) return std::string();
        if (it->is_string()) return it->get<std::string>();
        ++unusable;
        return std::string();
    };
    if (auto list = j.find("channels"); list != j.end() && !list->is_array())
        ++unusable;
    else if (list != j.end())
        for (auto& c : *list) {
            if (!c.is_object()) {
                ++unusable;
                continue;
            }
            int importance = 3;
            if (auto it = c.find("importance"); it != c.end()) {
                // The range is checked at 64 bits before narrowing to int, so 99999999999 is
                // refused and the importance stays 3.
                if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 5)
                    importance = it->get<int>();
                else
                    ++unusable;
            }
            // A channel is kept even when its fields fell back to defaults: an id of 5 becomes an
            // empty id and adds one to the count.
            channels_.push_back({text(c, "id"), text(c, "name"), text(c, "description"), importance});
        }
    if (auto list = j.find("scheduled"); list != j.end() && !list->is_array())
        ++unusable;
    else if (list != j.end())
        for (auto& n : *list) {
            // An entry that is not an object yields end(), the same as a missing key, so one test
            // below covers both.
            const auto fire = n.is_object() ? n.find("fireTime") : n.end();
            if (fire == n.end() || !fire->is_number_integer()) {
                ++unusable;
                continue;
            }
            scheduled_.push_back({text(n, "title"), text(n, "text"), text(n, "smallIcon"),
                                  text(n, "largeIcon"), text(n, "channel"),
                                  static_cast<std::time_t>(fire->get<int64_t>())});
        }
    if (unusable > 0)
        engine::Log::Warning(
            "{}: {} entries or fields of the wrong type were left out or set to their defaults",
            file_.string(), unusable);
    // Identifiers in the file are not read; reminders are numbered by position. With two loaded,
    // the next Schedule returns 3.
    nextId_ = static_cast<int>(scheduled_.size()) + 1;
}

void FileNotificationService::Save() const {
    json j;
    j["channels"] = json::array();
    for (auto& c : channels_)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["scheduled"] = json::array();
    // Position plus one equals what Schedule returned, because reminders are only appended or all
    // cleared, and CancelAll restarts nextId_ at 1.
    int id = 1;
    // Load reads back fireTime only and ignores both id and fireLocalTime.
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
            // Replaced in place, so registering the same id again updates the channel and adds no
            // second entry.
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
    // Without a change the file is left as it is, even one that Load could not read.
    if (!dirty_) return;
    dirty_ = false;
    Save();
}

FileNotificationService::~FileNotificationService() {
    Commit();
}

}  // namespace services
