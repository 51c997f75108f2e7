#pragma once
// Assets by resource path ("Audio/SFX/Puzzle/puzzle_right" is assets/Audio/SFX/Puzzle/puzzle_right.ogg).
// Repeated loads give the same object; a missing resource gives an empty result and one log line.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct TextAsset {
    std::string text;
    static std::vector<std::string> Extensions() { return {".txt", ".json"}; }
    static std::shared_ptr<TextAsset> LoadFile(const std::filesystem::path& file);
};

struct JsonAsset {
    nlohmann::json data;
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<JsonAsset> LoadFile(const std::filesystem::path& file);
};

class Resources {
  public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The file for a resource path with the first extension that exists, or empty.
    static std::filesystem::path Resolve(const std::string& path, const std::vector<std::string>& extensions);
    static bool Exists(const std::string& path, const std::vector<std::string>& extensions) {
        return !Resolve(path, extensions).empty();
    }

    // T provides `static std::vector<std::string> Extensions()` and
    // `static std::shared_ptr<T> LoadFile(const std::filesystem::path&)` (nullptr when unreadable).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        {
            std::lock_guard lock(Mutex());
            // Found by a view of the path: a cached load (a sprite swap in play) copies no string.
            auto it = Cache().find(KeyView{std::type_index(typeid(T)), path});
            if (it != Cache().end()) return std::static_pointer_cast<T>(it->second);
        }
        const Key key{std::type_index(typeid(T)), path};
        std::shared_ptr<T> loaded;
        const auto file = Resolve(path, T::Extensions());
        if (file.empty())
            Log::Warning("resource not found: \"{}\"", path);
        else if (!(loaded = T::LoadFile(file)))
            Log::Warning("resource could not be read: \"{}\" ({})", path, file.string());
        std::lock_guard lock(Mutex());
        Cache()[key] = loaded;  // a miss is remembered too, so it is logged once
        return loaded;
    }
    static std::shared_ptr<TextAsset> LoadText(const std::string& path) { return Load<TextAsset>(path); }
    static std::shared_ptr<JsonAsset> LoadJson(const std::string& path) { return Load<JsonAsset>(path); }
    static void ClearCache();

  private:
    using Key = std::pair<std::type_index, std::string>;
    using KeyView = std::pair<std::type_index, std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    static std::map<Key, std::shared_ptr<void>, KeyLess>& Cache();
    static std::mutex& Mutex();
};

}  // namespace engine
