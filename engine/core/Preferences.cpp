/*
 * Holds integer preferences in one process-wide map and mirrors them to a JSON file. Open fills
 * the map from disk and decides whether saving is allowed; after that, lookups read only memory,
 * while a change rewrites the whole file at once through SaveLocked and WriteFileAtomically.
 * Before Open and after Close the path is empty, so values live in memory only. A failed write is
 * logged, and the new value still stays in memory.
 */
#include "engine/core/Preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// One mebibyte, passed to ReadDataFile as the size limit for the preferences file.
constexpr size_t kMaxPrefsBytes = 1 << 20;

struct Store {
    std::mutex mutex;
    std::map<std::string, int32_t> values;
    fs::path file;
    bool readOnly = false;  // the file is there but could not be read: never overwrite it
};
Store& S() {
    static Store s;
    return s;
}

// The caller must already hold s.mutex; it is not recursive, so locking again here would deadlock.
void SaveLocked(Store& s) {
    if (s.file.empty() || s.readOnly) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) j[k] = v;
    WriteFileAtomically(s.file, j.dump(1) + "\n");
}

// Each writer has a temporary name of its own (process and call), so two programs on one data folder
// or two threads never write into the same temporary file.
fs::path TemporaryName(const fs::path& file) {
    // The process id separates programs and the counter separates calls within one, giving names
    // such as prefs.json.tmp-4321-0.
    static std::atomic<uint64_t> serial{0};
    return fs::path(file).concat(".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
}

// The temporary files of writers that were killed: those of processes that are gone.
void RemoveStaleTemporaries(const fs::path& file) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".tmp-";
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // strtol stops at the dash before the serial, so "4321-0" gives 4321; a name without a
        // number gives 0 and is skipped below.
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH means it is
        // gone; another error, such as EPERM for another user's process, means it may still be
        // writing, so its file stays.
        if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove(it->path(), ec);
    }
}
}  // namespace

bool WriteFileAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    {
        // Once per file and run: what writers killed before left behind.
        static std::mutex mutex;
        static std::set<fs::path> swept;
        std::lock_guard lock(mutex);
        // insert reports true only the first time a path is seen, so later writes skip the
        // directory scan. The scan runs before this call creates its own temporary file.
        if (swept.insert(file).second) RemoveStaleTemporaries(file);
    }
    const fs::path tmp = TemporaryName(file);
    // O_EXCL makes the open fail rather than reuse a file that already has this name.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write {}", tmp.string());
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        // write may accept only part of the data, so the loop continues from the first unwritten
        // byte.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            Log::Error("cannot write {}", tmp.string());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    // The data was synced before this point, so after a crash the new name does not refer to
    // contents that never reached the disk. The temporary file sits in the same folder because
    // rename cannot cross file systems.
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("cannot replace {}", file.string());
        return false;
    }
    // Make the rename itself durable.
    const int dfd =
        ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void Preferences::Open(const fs::path& dataDir) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    // State from an earlier Open is dropped first, so the early returns below leave an empty map
    // and callers get their defaults.
    s.values.clear();
    s.file = dataDir / "prefs.json";
    s.readOnly = false;
    const DataFileRead read = ReadDataFile(s.file, kMaxPrefsBytes);
    if (read.status == DataFileRead::Status::Missing) return;
    if (read.status == DataFileRead::Status::Unreadable) {
        // Not damaged, only out of reach: it stays as it is, and nothing is written over it.
        s.readOnly = true;
        Log::Error("preferences file {} is unreadable ({}); the defaults apply and nothing is saved",
                   s.file.string(), read.why);
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, handled together with
    // valid JSON that is not an object.
    auto j = nlohmann::json::parse(read.text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::error_code ec;
        const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        fs::path aside = s.file;
        aside += ".damaged-" + std::to_string(stamp);
        // s.file keeps its path and readOnly stays false, so the next save creates a fresh file
        // under the usual name.
        fs::rename(s.file, aside, ec);
        Log::Error("preferences file {} is damaged; set aside as {} and the defaults apply", s.file.string(),
                   aside.filename().string());
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_number_integer()) {
            const auto wide = v.get<int64_t>();
            // The value is read wide and checked before narrowing: 2147483648 is one too large and
            // is skipped with a warning instead of wrapping to a negative number.
            if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max()) {
                s.values[k] = static_cast<int32_t>(wide);
                continue;
            }
        } else if (v.is_number_unsigned()) {
            const auto wide = v.get<uint64_t>();
            if (wide <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                s.values[k] = static_cast<int32_t>(wide);
                continue;
            }
        }
        Log::Warning("preference \"{}\" is not a 32-bit integer; ignored", k);
    }
}

void Preferences::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    // An empty path is what makes SaveLocked return without writing.
    s.file.clear();
    s.readOnly = false;
}

int32_t Preferences::GetInt(const std::string& key, int32_t def) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it == s.values.end() ? def : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // Setting the same value again costs no disk write. A key stored for the first time is saved
    // even if its value is 0.
    if (it != s.values.end() && it->second == value) return;
    s.values[key] = value;
    SaveLocked(s);
}

bool Preferences::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.values.erase(key)) SaveLocked(s);
}

void Preferences::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    SaveLocked(s);
}

void Preferences::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    SaveLocked(s);
}

fs::path Preferences::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.file;
}

const std::map<std::string, int32_t>& Preferences::All() {
    return S().values;
}

}  // namespace engine
