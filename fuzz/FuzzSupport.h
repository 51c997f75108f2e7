#pragma once
// Shared by the fuzz targets: a scratch folder per process, log lines counted per input, and a
// check that turns a broken promise of a loader into a crash the fuzzer keeps.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

#define FUZZ_REQUIRE(cond, ...)                                                                  \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            std::fprintf(stderr, "  " __VA_ARGS__);                                              \
            std::fprintf(stderr, "\n");                                                          \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// One folder per fuzzing process, emptied before each input and removed at a normal exit.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path;
        Folder()
            : path(std::filesystem::temp_directory_path() / ("tinyzoo-fuzz-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void ClearScratch() {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(Scratch(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

inline void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline size_t FilesIn(const std::filesystem::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Counts the log lines written while it lives, without printing them (libFuzzer's output stays
// readable); TINYZOO_FUZZ_LOG=1 prints them, to see what a crashing input logged.
class LogCount {
  public:
    LogCount() : capture_(std::getenv("TINYZOO_FUZZ_LOG") == nullptr) {}
    size_t lines() const { return capture_.Lines().size(); }
    int Count(std::string_view needle) const { return capture_.Count(needle); }

  private:
    engine::LogCapture capture_;
};

}  // namespace fuzz
