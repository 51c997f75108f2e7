#pragma once
// Test support: a runtime on the fixed 60 Hz clock, scenes registered on the fly, a hook log.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {

// Every test scene builder sees the same log; tests clear it.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

// A component that writes each lifecycle step to the log as "<name>:<step>".
class Recorder : public Cloneable<Recorder> {
  public:
    Recorder() = default;
    explicit Recorder(std::string name) : id(std::move(name)) {}
    std::string id;
    int priority = 0;
    std::function<void(Recorder&)> onCreate, onFirstFrame, onFrame;
    int FirstFramePriority() const override { return priority; }

  protected:
    void OnCreate() override {
        Note("create");
        if (onCreate) onCreate(*this);
    }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFirstFrame() override {
        Note("start");
        if (onFirstFrame) onFirstFrame(*this);
    }
    void OnFrame() override {
        Note("frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override { Note("late"); }
    void OnDestroyed() override { Note("destroy"); }

  private:
    void Note(const char* what) { HookLog().push_back(id + ":" + what); }
};

inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

// A fresh temporary folder, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        static int n = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("tinyzoo-test-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
