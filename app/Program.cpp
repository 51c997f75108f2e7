/*
 * Turns the command line into Options, runs one session of the game on a Runtime and gives back
 * the exit status. Run calls Parse first: a status from it ends the program before any runtime
 * exists, and otherwise Play does the rest. Play applies the options that belong to the whole
 * process, builds the runtime, lets the registered setup hooks plug into it, loads the first scene
 * and steps frames until something asks to quit or the time is up. Hooks and loop talk through the
 * ProgramState singleton, so Play must fill it before the hooks run and read its status after
 * them.
 */
#include "app/Program.h"

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <regex>
#include <thread>

#include "app/ProgramState.h"
#include "engine/audio/SoundBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/window/Window.h"
#include "play/registry/GameRegistry.h"

namespace app {
using namespace engine;

namespace {
// Seconds of storm when --storm comes with --autoplay but without --seconds.
constexpr double kStormBeforeAutoplay = 30;

// Takes the first of the two preferred scenes that is registered, else the first name in the
// registry. An empty result means that no scene is registered at all, which Play reports as an
// error.
std::string DefaultScene() {
    for (const char* s : {"Intro", "Gallery"})
        if (SceneRegistry::Find(s)) return s;
    auto names = SceneRegistry::Names();
    return names.empty() ? "" : names.front();
}
}  // namespace

namespace {
// The limits of the numeric flags: well beyond any real run, and small enough that frame and
// screenshot counters cannot overflow.
constexpr double kMaxSeconds = 1e7;  // about 115 days of play
// The lower limit for --every. The screenshot hook divides by the interval, so it must not be
// zero; the largest count is then 1e7 / 1e-3 = 1e10, which needs 64 bits.
constexpr double kMinEvery = 1e-3;   // shorter than any frame

// A time in seconds within [lowest, kMaxSeconds]: written as a plain finite number.
bool ParseSeconds(const std::string& flag, const std::string& text, double lowest, double& out) {
    // Stays null for an empty text, as strtod is not called then; the test below therefore asks
    // text.empty() before it reads *rest.
    char* rest = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would make a good
    // number look bad.
    errno = 0;
    const double v = text.empty() ? NAN : std::strtod(text.c_str(), &rest);
    // Each part stops another kind of text: *rest a tail as in "5s", ERANGE a number too large for
    // a double such as 1e999, and isfinite the words "nan" and "inf", which strtod accepts. On
    // failure out keeps its value.
    if (text.empty() || *rest != 0 || errno == ERANGE || !std::isfinite(v) || v < lowest || v > kMaxSeconds) {
        std::cerr << "tinyzoo: " << flag << " wants seconds from " << lowest << " to "
                  << static_cast<long>(kMaxSeconds) << ", not '" << text.substr(0, 40) << "'\n";
        return false;
    }
    out = v;
    return true;
}

// A seed: decimal digits only, within 64 bits (no sign, so nothing wraps).
bool ParseSeed(const std::string& flag, const std::string& text, std::optional<uint64_t>& out) {
    uint64_t v = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign. It stops at the first character that is
    // no digit, so "12x" leaves ptr short of end, and 18446744073709551616, one above the largest
    // value, comes back as an error in ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || ec != std::errc() ||
        ptr != end) {
        std::cerr << "tinyzoo: " << flag << " wants a whole number from 0 to " << UINT64_MAX << ", not '"
                  << text.substr(0, 40) << "'\n";
        return false;
    }
    out = v;
    return true;
}

// Asks the file system first, which also sees through links. That needs existing files, and a
// recording often does not exist yet, so the fallback compares the resolved paths: "./a.txt" and
// "a.txt" are then the same.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec)) return true;
    return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}
}  // namespace

// Works in stages: the syntax, then single values, then flags that clash or depend on each other,
// and the lists last. An empty result means go on and play. After a status of 2, out may be partly
// filled.
std::optional<int> Parse(int argc, char** argv, Options& o) {
    CLI::App cli{"tinyzoo: short touch mini-games for small children", "tinyzoo"};
    cli.footer(
        "Environment:\n"
        "  TINYZOO_ASSETS  folder of the game's pictures, sounds and texts (default: ../share/tinyzoo\n"
        "                  beside the program when installed, else the source tree's assets/)\n"
        "  XDG_DATA_HOME   the data folder is $XDG_DATA_HOME/tinyzoo (else ~/.local/share/tinyzoo)\n"
        "Exit status: 0 on a normal end, 2 for bad flags, 1 otherwise.");
    cli.set_version_flag("--version", std::string("tinyzoo ") + TINYZOO_VERSION);
    // Kept as text so that ParseSeconds, ParseSeed and the size check below decide what is valid
    // and word the error themselves.
    std::string size, seconds, at, every, seed, storm;
    cli.add_flag("--headless", o.headless,
                 "No window or sound device; fixed 60 Hz virtual clock, as fast as it can");
    cli.add_option("--seconds", seconds, "Stop after S seconds of play time")->type_name("S");
    cli.add_option("--scene", o.scene, "Start in that scene");
    cli.add_option("--size", size, "Window or offscreen size, WxH");
    cli.add_option("--lang", o.lang, "The device's locale, such as en_US, pt_BR, zh_CN");
    cli.add_option("--seed", seed, "Seed of the random generator")->type_name("N");
    auto* dataDir =
        cli.add_option("--data-dir", o.dataDir, "Folder for preferences, analytics and notifications");
    cli.add_option("--remote-config", o.remoteConfig, "Remote configuration file to fetch")
        ->check(CLI::ExistingFile);
    auto* shot = cli.add_option("--screenshot", o.screenshot, "Write a PNG of the screen to FILE ...");
    auto* atOpt = cli.add_option("--at", at, "... at S seconds of play time")->type_name("S");
    // Each of the two needs the other, so giving just one is a parse error, and the screenshot
    // hook can count on having a time. The pair for the series works the same way.
    shot->needs(atOpt);
    atOpt->needs(shot);
    auto* shots = cli.add_option("--screenshots", o.screenshotsDir, "Write PNGs of the screen into DIR ...");
    auto* everyOpt = cli.add_option("--every", every, "... every S seconds of play time")->type_name("S");
    shots->needs(everyOpt);
    everyOpt->needs(shots);
    cli.add_option("--record", o.record, "Write the input of this run to FILE");
    cli.add_option("--replay", o.replay, "Play back the input of FILE")->check(CLI::ExistingFile);
    cli.add_option("--autoplay", o.autoplay, "Play GAME (or all) as a child would, through the win and back");
    cli.add_option(
           "--storm", storm,
           "Random input from SEED for --seconds S (with --autoplay: for S seconds first, 30 by default)")
        ->type_name("SEED");
    cli.add_flag("--profile", o.profile, "Print timings at exit");
    cli.add_flag("--list-scenes", o.listScenes, "List the scenes and exit");
    cli.add_flag("--list-games", o.listGames, "List the games' scenes (the game registry) and exit");
    cli.add_flag("--list-kinds", o.listKinds,
                 "List the scenes with their kind (game, menu, demo, test) and exit");
    try {
        // Help and version also arrive as exceptions. Their types derive from ParseError, so they
        // must be caught before it, or --help would end with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "tinyzoo " << TINYZOO_VERSION << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        // The first line only, cut short: a value can be any length.
        std::string what = e.what();
        what = what.substr(0, what.find('\n'));
        // 157 characters and the three dots make 160.
        if (what.size() > 160) what = what.substr(0, 157) + "...";
        std::cerr << "tinyzoo: " << what << " (see --help)\n";
        return 2;
    }
    // Asks whether the flag was given, not whether its text is empty, so an empty value is refused
    // instead of ignored. As the lowest time is 0, a negative o.seconds still means no limit.
    if (cli.count("--seconds") && !ParseSeconds("--seconds", seconds, 0, o.seconds)) return 2;
    if (cli.count("--at") && !ParseSeconds("--at", at, 0, o.screenshotAt)) return 2;
    if (cli.count("--every") && !ParseSeconds("--every", every, kMinEvery, o.screenshotsEvery)) return 2;
    if (cli.count("--seed") && !ParseSeed("--seed", seed, o.seed)) return 2;
    if (cli.count("--storm") && !ParseSeed("--storm", storm, o.storm)) return 2;
    // An empty folder name would mean the user's own data folder, silently.
    if (dataDir->count() && o.dataDir.empty()) {
        std::cerr << "tinyzoo: --data-dir wants a folder, not an empty name\n";
        return 2;
    }
    // Has to be caught before the run: the input hook starts the recorder before it reads the
    // replay.
    if (!o.record.empty() && !o.replay.empty() && SameFile(o.record, o.replay)) {
        std::cerr << "tinyzoo: --record would overwrite the --replay file " << o.replay << "\n";
        return 2;
    }
    if (!size.empty()) {
        std::smatch m;
        // At most five digits a side, so stoi below cannot overflow. The pattern lets 10x99999
        // through; the range check after it does not.
        static const std::regex re(R"(^(\d{2,5})x(\d{2,5})$)");
        if (!std::regex_match(size, m, re)) {
            std::cerr << "tinyzoo: --size wants WxH, such as 1280x720, not '" << size << "'\n";
            return 2;
        }
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
            std::cerr << "tinyzoo: --size must be between 64x64 and 8192x8192\n";
            return 2;
        }
    }
    if (!o.scene.empty() && !SceneRegistry::Find(o.scene)) {
        std::cerr << "tinyzoo: no scene named '" << o.scene << "' (see --list-scenes)\n";
        return 2;
    }
    // For example, --storm 7 --autoplay all --seconds 60 gives 60 s of storm and sets seconds to
    // -1, so the loop in Play has no time limit and the run must be ended by a quit.
    if (o.storm && !o.autoplay.empty()) {
        // The storm blows first; the run then lasts as long as the autoplay does.
        o.stormSeconds = o.seconds >= 0 ? o.seconds : kStormBeforeAutoplay;
        o.seconds = -1;
    } else if (o.storm && o.headless && o.seconds < 0) {
        std::cerr << "tinyzoo: a headless --storm needs --seconds S\n";
        return 2;
    }
    // Comes after the checks, so a bad flag beside a list flag still gives status 2. The lists can
    // be combined and print in this order.
    if (o.listScenes || o.listGames || o.listKinds) {
        if (o.listScenes)
            for (auto& n : SceneRegistry::Names()) std::cout << n << "\n";
        if (o.listGames)
            for (auto& n : play::GameRegistry::Names()) std::cout << n << "\n";
        if (o.listKinds)
            for (auto& n : SceneRegistry::Names())
                std::cout << n << " " << SceneKindName(SceneRegistry::KindOf(n)) << "\n";
        return 0;
    }
    return std::nullopt;
}

namespace {
// Declared here because Run calls it and its body follows further down.
int Play(const Options& o);
}  // namespace

int Run(int argc, char** argv) {
    Options o;
    // Tests whether there is a status, not its value: the 0 of --help also stops here.
    if (auto status = Parse(argc, argv, o)) return *status;
    const int status = Play(o);
    // After the runtime is gone with its window: lets SDL close what it opened for the display. The
    // sound device stays open (see Play): quitting SDL's audio would wait on its thread again.
    if (!o.headless) SDL_QuitSubSystem(SDL_INIT_EVERYTHING & ~SDL_INIT_AUDIO);
    return status;
}

namespace {
int Play(const Options& o) {
    if (!o.headless)
        if (const std::string why = NoDisplay(); !why.empty()) {
            std::cerr << "tinyzoo: " << why << "; --headless runs without one\n";
            return 1;
        }
    if (!o.lang.empty()) Application::SetLocale(o.lang);
    if (!o.dataDir.empty()) Application::SetDataDir(o.dataDir);
    if (o.seed) Random::Seed(*o.seed);
    Preferences::Open(Application::DataDir());

    ProgramState& state = ProgramState::Get();
    state.options = o;
    // The state is a singleton that outlives a run, and one process may call Run several times, as
    // the tests do. Hooks left in atExit would otherwise run again in the next run.
    state.exitStatus = 0;
    state.exitReason.clear();
    state.atExit.clear();

    std::unique_ptr<Clock> clock;
    if (o.headless)
        clock = std::make_unique<FixedClock>(60.0);
    else
        clock = std::make_unique<RealClock>();
    Runtime rt(std::move(clock));

    ProgramContext ctx;
    ctx.headless = o.headless;
    ctx.width = o.width;
    ctx.height = o.height;
    ctx.firstScene = o.scene.empty() ? DefaultScene() : o.scene;
    ctx.remoteConfig = o.remoteConfig;
    RuntimeSetup::RunAll(rt, ctx);
    // Hooks cannot return an error; they call ProgramState::Fail, so its status is looked at
    // before a scene is loaded.
    if (state.exitStatus != 0) {
        std::cerr << "tinyzoo: " << state.exitReason << "\n";
        return state.exitStatus;
    }
    if (ctx.firstScene.empty() || !rt.LoadSceneNow(ctx.firstScene)) {
        std::cerr << "tinyzoo: no scene to start\n";
        return 1;
    }
    // A window runs on the real clock, one frame per display refresh (presenting waits for it when
    // the renderer has vsync; otherwise the loop sleeps). Headless runs go as fast as they can.
    const Window* window = rt.FindService<Window>();
    // The time for one frame: about 6.9 ms at 144 Hz, and 16.7 ms when the window reports no rate.
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(
            1.0 / (window && window->refreshRate > 0 ? window->refreshRate : 60.0)));
    auto deadline = std::chrono::steady_clock::now();
    while (!rt.quitRequested()) {
        // The small slack absorbs rounding in the summed frame times, which could otherwise cost
        // an extra frame. The test stands before the step, so --seconds 0 plays no frame.
        if (o.seconds >= 0 && rt.time().time + 1e-9 >= o.seconds) break;
        rt.Step();
        if (!o.headless) {
            // Moves on by whole periods instead of counting from now, so small delays do not add
            // up. At 60 Hz a frame 10 ms late keeps its deadline and the next wait is shorter; one
            // 100 ms late starts afresh.
            deadline += period;
            const auto now = std::chrono::steady_clock::now();
            if (now < deadline)
                std::this_thread::sleep_until(deadline);
            else if (now - deadline > period)
                deadline = now;  // fell behind: do not race to catch up
        }
    }
    // Runs while the runtime is still alive, and before the status is read: a hook may still call
    // Fail, as the screenshot one does when its time never came.
    for (auto& fn : state.atExit) fn(rt);
    // What is saved is written as the runtime goes; the sound device has nothing to keep, and
    // closing it waits out the buffer its thread is sleeping on.
    if (!o.headless) engine::MixerSoundBackend::LeaveDeviceToTheExit();
    if (state.exitStatus != 0 && !state.exitReason.empty())
        std::cerr << "tinyzoo: " << state.exitReason << "\n";
    return state.exitStatus;
}
}  // namespace

}  // namespace app
