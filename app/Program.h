#pragma once
// The program: command line, run loop, exit status.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    double seconds = -1;  // < 0: until quit
    std::string scene;
    int width = 1280, height = 720;
    std::string lang;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string remoteConfig;
    std::string screenshot;
    double screenshotAt = -1;
    std::string screenshotsDir;
    double screenshotsEvery = -1;
    std::string record, replay;
    std::string autoplay;
    std::optional<uint64_t> storm;
    double stormSeconds = -1;  // with --autoplay, how long the storm blows before it starts
    bool profile = false;
    bool listScenes = false;
    bool listGames = false;
    bool listKinds = false;
    bool version = false;
};

// 0 on a normal end, 2 for bad flags, 1 otherwise. Output and errors go to the given streams.
int Run(int argc, char** argv);
// Parses the flags; returns an exit status when the program should stop right away.
std::optional<int> Parse(int argc, char** argv, Options& out);

}  // namespace app
