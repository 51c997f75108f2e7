#pragma once
// Saved integers by string key, in prefs.json in the data folder. Every write replaces the file
// atomically, so a sudden stop leaves either the old or the new file, never a broken one.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class Preferences {
  public:
    // Reads the file. One that was read and does not parse is damaged: set aside with a log line, and
    // the defaults apply. One that cannot be read (its mode, a folder or pipe in its place, too big)
    // is left alone with a log line: the defaults apply and nothing is written over it.
    static void Open(const std::filesystem::path& dataDir);
    // Forgets everything and stops saving (tests).
    static void Close();
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static std::filesystem::path FilePath();
    static const std::map<std::string, int32_t>& All();
};

// Writes `text` to `file` through a temporary file and a rename; false (and a log line) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace engine
