#pragma once
// The benchmarks' data folder: a returning player's (past the parents' pages), in a scratch folder
// of its own, made once per process with the log silenced.
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace bench {

inline void ScratchData(const char* folder) {
    static const bool once = [folder] {
        engine::Log::SetQuiet(true);
        auto dir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir);
        engine::Application::SetDataDir(dir);
        engine::Preferences::Open(dir);
        engine::Preferences::SetInt("parentMenu", 0);
        return true;
    }();
    (void)once;
}

}  // namespace bench
