/*
 * Serves configuration values from a local JSON file in three layers: defaults, fetched values and
 * active values. Fetch starts a worker that reads the source, stores the result as fetched and
 * writes it to the cache; only Activate makes it visible to GetValue, which falls back to the
 * defaults. One mutex guards the layers and the cancel flag, and is not held while files are read
 * or the callback runs.
 */
#include "services/LocalRemoteConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "services/JsonText.h"

namespace services {
namespace fs = std::filesystem;
using engine::Log;

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A replacement by rename shows in the inode, a rewrite in place in the size or the modification
// time.
bool SameFileState(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ino == b.st_ino;
}
}  // namespace

LocalRemoteConfig::LocalRemoteConfig(fs::path sourceFile, fs::path cacheFile)
    : source_(std::move(sourceFile)), cache_(std::move(cacheFile)) {
    if (cache_.empty()) return;
    std::error_code ec;
    if (!fs::exists(cache_, ec)) return;
    std::string why;
    // Cached values count as fetched but not as new, so they stay invisible until Activate, even
    // if no fetch ever succeeds in this run.
    if (auto values = ReadValues(cache_, why))
        fetched_ = std::move(values);
    else
        Log::Warning("remote configuration cache {} is unusable ({}); it is ignored", cache_.string(), why);
}

LocalRemoteConfig::~LocalRemoteConfig() {
    {
        // The lock is released before the joins: a worker needs the same mutex to finish, so
        // holding it here would deadlock.
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, nlohmann::json> defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

void LocalRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) {
    std::lock_guard lock(mutex_);
    // The callback runs on the worker without the mutex, so it may call Activate or GetValue. It
    // must not destroy this object, because the destructor would then join its own thread.
    workers_.emplace_back([this, cacheExpirationSeconds, done = std::move(done)] {
        FetchResult r = RunFetch(cacheExpirationSeconds);
        if (done) done(std::move(r));
    });
}

std::optional<nlohmann::json> LocalRemoteConfig::ReadValues(const fs::path& file, std::string& why) {
    // Non-blocking open, and regular files only: a pipe or device in its place must not hang the fetch.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open " + file.string();
        return std::nullopt;
    }
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        ::close(fd);
        why = file.string() + " is not a regular file";
        return std::nullopt;
    }
    // Exactly 1048576 bytes still pass; one more is refused before anything is read.
    if (static_cast<std::uintmax_t>(before.st_size) > kMaxFileBytes) {
        ::close(fd);
        why = file.string() + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            ::close(fd);
            why = "cannot read " + file.string();
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The size checked above can be outdated if the file is growing. Checking after each block
        // keeps the text within the limit plus one buffer of 16384 bytes.
        if (text.size() > kMaxFileBytes) {
            ::close(fd);
            why = file.string() + " grew beyond " + std::to_string(kMaxFileBytes) + " bytes while being read";
            return std::nullopt;
        }
    }
    struct stat after {};
    const bool statOk = ::fstat(fd, &after) == 0;
    ::close(fd);
    // After a rename the open descriptor still refers to the old file, so the path has to be
    // looked up again to notice the new one.
    struct stat now {};
    // A writer that replaces the file (rename) or rewrites it in place shows up in one of these.
    if (!statOk || !SameFileState(before, after) || ::stat(file.c_str(), &now) != 0 ||
        !SameFileState(before, now) || text.size() != static_cast<size_t>(before.st_size)) {
        why = file.string() + " changed while being read";
        return std::nullopt;
    }
    auto values = ParseOutsideJson(text, &why);
    if (!values) {
        why = file.string() + " is " + why;
        return std::nullopt;
    }
    // GetValue looks up keys in these values, so arrays and plain values are refused here,
    // although they are valid JSON.
    if (!values->is_object()) {
        why = file.string() + " does not hold a JSON object";
        return std::nullopt;
    }
    return values;
}

FetchResult LocalRemoteConfig::RunFetch(double cacheExpirationSeconds) {
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return {FetchResult::Status::Cancelled, "the fetch was cancelled"};
        // With an expiration of 3600 and a success 10 seconds ago, this reports success without
        // reading. Zero always reads, and so does the first fetch of a run, whatever the cache
        // held.
        if (cacheExpirationSeconds > 0 && lastFetchAt_ >= 0 &&
            SteadySeconds() - lastFetchAt_ < cacheExpirationSeconds)
            return {FetchResult::Status::Succeeded, {}};
    }
    std::string why;
    auto values = ReadValues(source_, why);
    // A failure leaves the fetched values and the time of the last success alone, so the next
    // fetch tries again at once.
    if (!values) return {FetchResult::Status::Failed, why};
    // Turned into text now, because the values are moved away below.
    const std::string text = values->dump(1) + "\n";
    {
        std::lock_guard lock(mutex_);
        // Asked again, since the destructor may have set the flag while the file was being read.
        if (cancelled_) return {FetchResult::Status::Cancelled, "the fetch was cancelled"};
        fetched_ = std::move(values);
        fetchedIsNew_ = true;
        lastFetchAt_ = SteadySeconds();
    }
    if (!cache_.empty()) engine::WriteFileAtomically(cache_, text);
    return {FetchResult::Status::Succeeded, {}};
}

bool LocalRemoteConfig::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    // Values from the cache are not marked new, so for them the comparison decides: true if they
    // differ from the active ones, which start as an empty object.
    const bool changed = fetchedIsNew_ || *fetched_ != active_;
    active_ = *fetched_;
    fetchedIsNew_ = false;
    return changed;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // An active key hides its default even when its value is null.
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(*it);
    if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second);
    return {};
}

}  // namespace services
