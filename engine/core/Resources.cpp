/*
 * Maps resource paths to files below one root directory, reads them as text or JSON, and holds the
 * cache shared by the loads. Resolve checks a path and matches it to an extension, and the file
 * found goes to a LoadFile, which reports failure as null instead of throwing. The root and the
 * cache are function-local statics made on first use, and changing the root empties the cache.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;
namespace {
// An installed program finds its assets beside it, in ../share/tinyzoo (a moved install too); a
// program in the build tree uses the source tree's; TINYZOO_ASSETS overrides both.
fs::path DefaultAssetsRoot() {
    if (const char* env = std::getenv("TINYZOO_ASSETS"); env && *env) return fs::path(env);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parent steps drop the program name and its directory: /opt/zoo/bin/game gives
        // /opt/zoo/share/tinyzoo.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "tinyzoo";
        if (fs::is_regular_file(installed / "Languages.json", ec)) return installed;
    }
    return fs::path(TINYZOO_ASSETS_DIR);
}

fs::path& RootPath() {
    static fs::path root = DefaultAssetsRoot();
    return root;
}

bool SafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::string ReadAll(const fs::path& file, bool& ok) {
    std::ifstream in(file, std::ios::binary);
    // Success means that the file opened, so an empty file gives empty text with ok true.
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::shared_ptr<TextAsset> TextAsset::LoadFile(const fs::path& file) {
    bool ok;
    auto t = ReadAll(file, ok);
    if (!ok) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{std::move(t)});
}

std::shared_ptr<JsonAsset> JsonAsset::LoadFile(const fs::path& file) {
    bool ok;
    auto t = ReadAll(file, ok);
    if (!ok) return nullptr;
    // With exceptions turned off, a syntax error yields a discarded value, tested next, rather
    // than a throw.
    auto j = nlohmann::json::parse(t, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("not valid JSON: {}", file.string());
        return nullptr;
    }
    return std::make_shared<JsonAsset>(JsonAsset{std::move(j)});
}

void Resources::SetRoot(const fs::path& root) {
    RootPath() = root;
    // Entries found under the old root, remembered misses included, would otherwise still answer
    // for the new one.
    ClearCache();
}
fs::path Resources::Root() {
    return RootPath();
}

fs::path Resources::Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeResourcePath(path)) {
        Log::Warning("refused resource path \"{}\"", path);
        return {};
    }
    const fs::path base = RootPath() / path;
    std::error_code ec;
    for (const auto& ext : extensions) {
        fs::path f = base;
        // += appends to the name without a separator: "a/b" and ".json" give "a/b.json".
        f += ext;
        if (fs::is_regular_file(f, ec)) return f;
    }
    return {};
}

std::map<Resources::Key, std::shared_ptr<void>, Resources::KeyLess>& Resources::Cache() {
    static std::map<Key, std::shared_ptr<void>, KeyLess> c;
    return c;
}
std::mutex& Resources::Mutex() {
    static std::mutex m;
    return m;
}
void Resources::ClearCache() {
    std::lock_guard lock(Mutex());
    Cache().clear();
}

}  // namespace engine
