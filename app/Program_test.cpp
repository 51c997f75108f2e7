// The program driven through its command line, headless.
#include "app/Program.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TestScene.h"

namespace {
using engine::LogCapture;
using engine::SurfacePtr;

// Runs the whole program inside the test process and returns its exit status. The name goes in
// first because inserting moves the strings, which would leave pointers taken earlier dangling;
// args then stays alive until Run returns.
int RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), "tinyzoo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app::Run(static_cast<int>(argv.size()), argv.data());
}

// Counts the different colours among every second pixel of every second row. The copy in ARGB8888
// makes each pixel one Uint32, and the pitch, given in bytes, is divided by 4 because rows may be
// padded.
size_t Colours(SDL_Surface* pic) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0));
    std::set<Uint32> seen;
    for (int y = 0; y < argb->h; y += 2)
        for (int x = 0; x < argb->w; x += 2)
            seen.insert(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x]);
    return seen.size();
}

// No --seconds here: a headless run asked for just one picture quits by itself once it is written.
TEST(ProgramScreenshots, HeadlessGalleryScreenshotHasTheAskedSizeAndAPicture) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "gallery.png";
    LogCapture quiet;
    ASSERT_EQ(RunProgram({"--headless", "--scene", "Gallery", "--size", "640x360", "--screenshot",
                          file.string(), "--at", "0.5", "--data-dir", dir.path().string()}),
              0);
    SurfacePtr pic(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(pic) << "written";
    EXPECT_EQ(pic->w, 640);
    EXPECT_EQ(pic->h, 360);
    EXPECT_GT(Colours(pic.get()), 50u) << "not a flat picture";
}

// Pictures fall due at 0.25, 0.5, 0.75 and 1 s. None is taken at 0, as the count starts at 1, and
// the fifth would be due at 1.25 s, after the end.
TEST(ProgramScreenshots, SeriesIsTakenAtEveryInterval) {
    engine::testing::TempDir dir;
    LogCapture quiet;
    ASSERT_EQ(RunProgram({"--headless", "--scene", "Gallery", "--size", "160x90", "--screenshots",
                          (dir.path() / "shots").string(), "--every", "0.25", "--seconds", "1", "--data-dir",
                          dir.path().string()}),
              0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "shots" / fmt::format("shot-{:04d}.png", i))) << i;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shots" / "shot-0005.png"));
}

// The loop itself ends normally at 0.2 s; the status of 1 comes from the exit hook, which finds
// the picture not taken.
TEST(ProgramScreenshots, RunEndingBeforeTheScreenshotFails) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "late.png";
    LogCapture quiet;
    EXPECT_EQ(RunProgram({"--headless", "--scene", "Gallery", "--seconds", "0.2", "--screenshot",
                          file.string(), "--at", "1", "--data-dir", dir.path().string()}),
              1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ProgramReplay, BadLinesAreLoggedAndSkippedAndTheReplayEndsWithTheRecording) {
    engine::testing::TempDir dir;
    const auto replay = dir.path() / "in.txt";
    std::ofstream(replay) << "size 1280 720\n10 0.166667 down 0 640 360\nnonsense here\n12 0.2 up 0 640 360\n"
                             "20 0.333333 wobble 0 1 1\n30 0.5 end\n";
    const auto rec = dir.path() / "out.txt";
    LogCapture log;
    ASSERT_EQ(RunProgram({"--headless", "--scene", "Gallery", "--replay", replay.string(), "--record",
                          rec.string(), "--data-dir", dir.path().string()}),
              0);
    // The two are "nonsense here" and the line with the unknown word "wobble".
    EXPECT_EQ(log.Count("line skipped"), 2);
    // Replaying while recording writes the same input again, and the run stopped at frame 30.
    std::ifstream in(rec);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Times are written with six decimals, so the 0.2 read from the replay comes back as 0.200000.
    EXPECT_NE(all.find("10 0.166667 down 0 640 360"), std::string::npos) << all;
    EXPECT_NE(all.find("12 0.200000 up 0 640 360"), std::string::npos) << all;
    EXPECT_NE(all.find("30 0.500000 end"), std::string::npos) << all;
}

// A scene that asks to quit on every frame after its first second, counting its frames.
struct QuitAsker : engine::Component {
    // Static, because the component lives in the runtime that Run builds and destroys, while the
    // test reads the count afterwards. Each case must reset it.
    static inline int frames = 0;
    void OnFrame() override {
        ++frames;
        if (engine::Time::time() >= 1) engine::Application::Quit();
    }
};

TEST(ProgramStorm, QuittingIsBlockedWhileTheStormBlowsAndTheRunLastsItsSeconds) {
    // Registered by name so that --scene can find it.
    engine::SceneRegistry::Register("ProgramTestQuitAsker", [](engine::Runtime& r) {
        r.CreateObject("Asker")->AddComponent<QuitAsker>();
    });
    struct Case {
        std::vector<std::string> storm;
        bool blocked;
    };
    // The 5 is the storm's seed, not its length; both cases get their 3 s from --seconds.
    const Case cases[] = {{{}, false}, {{"--storm", "5"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked ? "storm" : "no storm");
        engine::testing::TempDir dir;
        LogCapture log;
        QuitAsker::frames = 0;
        std::vector<std::string> args{"--headless", "--scene",    "ProgramTestQuitAsker", "--seconds",
                                      "3",          "--data-dir", dir.path().string()};
        args.insert(args.end(), c.storm.begin(), c.storm.end());
        ASSERT_EQ(RunProgram(args), 0);
        if (c.blocked) {
            // The scene asks to quit on each frame from 1 s to 3 s, about 120 times at 60 Hz, so
            // more than 60 leaves ample room.
            EXPECT_GT(log.Count("quit blocked: an input storm is blowing"), 60 * 1);
            EXPECT_EQ(log.Count("storm: over after 3.0 s"), 1);
            EXPECT_GE(QuitAsker::frames, 3 * 60 - 1);
        } else {
            EXPECT_EQ(log.Count("quit blocked"), 0);
            // Without a storm the first request, after about 60 frames, ends the run; two more are
            // allowed for rounding and the frame in progress.
            EXPECT_LE(QuitAsker::frames, 62);
        }
    }
    // Quitting works again once the storm is over.
    engine::Runtime rt;
    // Reaches the runtime just made, which shows that the block did not outlast the run that set
    // it.
    engine::Application::Quit();
    EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
