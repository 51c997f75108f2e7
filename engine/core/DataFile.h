#pragma once
// Reading the files of the data folder, which anyone can replace: a pipe, a device or a folder in a
// file's place must neither hang nor exhaust the program, and only what was read and does not parse
// counts as damaged.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct DataFileRead {
    enum class Status {
        Missing,     // nothing of that name
        Unreadable,  // there, but not a regular file we may read (mode, folder, pipe, device, too big)
        Read,        // `text` holds the whole file
    };
    Status status = Status::Missing;
    std::string text;
    std::string why;  // for Unreadable: a short reason, such as "not a regular file"
};

// Opens without blocking, takes regular files only and reads at most `maxBytes`.
DataFileRead ReadDataFile(const std::filesystem::path& file, size_t maxBytes);

}  // namespace engine
