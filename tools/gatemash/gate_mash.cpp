// gate_mash: how long a child mashing the parents' gate takes to get through it, in virtual time.
//
// Builds the panels scene headless (the settings button, the gate and the panels behind it, as the
// menu builds them) and plays a child at it, one seed per run:
// - taps come every 0.15 to 0.6 s; 70 % are one finger, the rest two to four fingers landing
//   together, held 1 to 6 frames;
// - while the gate is up, every finger lands on one of its keys (a digit or the confirm key, drawn
//   evenly), somewhere inside the key;
// - when the gate is down the child goes straight back to the gear: after 1 to 3 s, taps on it
//   until the gate rises again (the quickest way back a child could find).
// A run ends when the gate raises its right-answer event, or at the time limit.
//
// Usage: gate_mash [--seeds N] [--first-seed S] [--minutes M]
// Prints one line per seed and the median; exits 1 when the median is below 10 minutes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Screen.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupSettings.h"

namespace {
using namespace engine;

constexpr double kGoalSeconds = 600;

struct Child {
    std::mt19937_64 rng;
    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }  // both included
};

// Screen pixels of a UI rectangle's corners (y down).
void ScreenBox(const ui::RectTransform& r, Vec2& lo, Vec2& hi) {
    const Camera* cam = Camera::main();
    const ui::UiRect box = r.rect();
    Vec2 a{1e9f, 1e9f}, b{-1e9f, -1e9f};
    for (Vec2 corner : {Vec2{box.xMin(), box.yMin()}, Vec2{box.xMax(), box.yMax()}}) {
        const Vec3 w = r.transform().TransformPoint(Vec3(corner, 0));
        const Vec3 s = cam ? cam->WorldToScreenPoint(w) : w;
        a = glm::min(a, Vec2(s));
        b = glm::max(b, Vec2(s));
    }
    lo = a;
    hi = b;
}

// Virtual seconds until the child gets through, or a negative number at the limit.
double Mash(uint64_t seed, double limitSeconds, int* opensOut) {
    Child child{std::mt19937_64(seed)};
    Random::Seed(seed);  // the gate's questions
    Runtime rt;
    rt.Service<Screen>().SetSize(1920, 1080);
    rt.Service<ui::UiSystem>();
    if (!rt.LoadSceneNow("PanelsDemo")) return -1;
    rt.Step();
    auto* gate = rt.FindObjectOfType<menus::ParentControlMenu>();
    auto* settingsButton = rt.Find("SettingsButton");
    if (!gate || !settingsButton) return -1;
    bool through = false;
    gate->OnRightAnswer.Add([&] { through = true; });
    int opens = 0;
    gate->OnMenuOpen.Add([&] { ++opens; });
    if (opensOut) *opensOut = opens;
    auto& input = rt.Service<InputSystem>().Scripted();
    std::vector<const ui::RectTransform*> keys;
    for (int d = 0; d <= 9; ++d)
        if (auto* k = gate->object().FindChild("Key " + std::to_string(d)))
            keys.push_back(k->GetComponent<ui::RectTransform>());
    if (auto* k = gate->object().FindChild("Confirm")) keys.push_back(k->GetComponent<ui::RectTransform>());
    const auto* gear = settingsButton->GetComponent<ui::RectTransform>();
    if (keys.size() != 11 || !gear) return -1;
    const double start = rt.time().time;
    double nextTap = start + child.Uniform(1, 3);
    while (!through && rt.time().time - start < limitSeconds) {
        if (rt.time().time >= nextTap) {
            const bool up = gate->isActive;
            const int fingers = up && child.Uniform(0, 1) >= 0.7 ? child.Int(2, 4) : 1;
            std::vector<Vec2> at;
            for (int f = 0; f < fingers; ++f) {
                Vec2 lo, hi;
                ScreenBox(up ? *keys[static_cast<size_t>(child.Int(0, 10))] : *gear, lo, hi);
                // Inside the key, away from its rim.
                const Vec2 m = (hi - lo) * 0.15f;
                at.push_back({static_cast<float>(child.Uniform(lo.x + m.x, hi.x - m.x)),
                              static_cast<float>(child.Uniform(lo.y + m.y, hi.y - m.y))});
                input.Down(at.back(), f);
            }
            for (int k = child.Int(1, 6); k > 0; --k) rt.Step();
            for (int f = 0; f < fingers; ++f) input.Up(at[static_cast<size_t>(f)], f);
            rt.Step();
            // Back at the gear after a pause when the gate went down.
            nextTap = rt.time().time + child.Uniform(0.15, 0.6);
            if (up && !gate->isActive) nextTap += child.Uniform(1, 3);
        }
        rt.Step();
    }
    if (opensOut) *opensOut = opens;
    return through ? rt.time().time - start : -1;
}
}  // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    uint64_t first = 1;
    double minutes = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seeds")
            seeds = std::atoi(argv[i + 1]);
        else if (flag == "--first-seed")
            first = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--shut")  // to compare lengths of the gate's rest after three wrongs
            menus::ParentControlMenu::kClosedAfterWrongs = static_cast<float>(std::atof(argv[i + 1]));
        else if (flag == "--minutes")
            minutes = std::atof(argv[i + 1]);
        else {
            std::fprintf(stderr, "gate_mash: unknown flag %s\n", argv[i]);
            return 2;
        }
    }
    // Settings go to a scratch folder, never to the user's own.
    const auto scratch = std::filesystem::temp_directory_path() / ("gate_mash." + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    LogCapture quiet;
    Preferences::Open(scratch);
    core::LanguageManager::StartManager();
    std::vector<double> times;
    for (int s = 0; s < seeds; ++s) {
        core::AudioManager::Reset();
        int opens = 0;
        const double t = Mash(first + static_cast<uint64_t>(s), minutes * 60, &opens);
        times.push_back(t < 0 ? minutes * 60 : t);
        std::printf("seed %llu: %s%.0f s, the gate opened %d times\n",
                    static_cast<unsigned long long>(first + s), t < 0 ? ">" : "", times.back(), opens);
        std::fflush(stdout);
    }
    Preferences::Close();
    std::filesystem::remove_all(scratch);
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    const double median = n == 0 ? 0 : (n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]));
    std::printf("median: %.0f s (%.1f min) over %zu seeds; goal at least %.0f min\n", median, median / 60, n,
                kGoalSeconds / 60);
    return median >= kGoalSeconds ? 0 : 1;
}
