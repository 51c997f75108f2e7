/*
 * Runs JsonLinesAnalytics against files in a temporary folder and compares the text on disk, or
 * the captured log when the file cannot be used. Each case prepares what lies at the log's path,
 * logs events through a clock it controls, and reads the result back. The last case checks instead
 * when LocalServiceClient accepts a data folder.
 */
#include "services/JsonLinesAnalytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/TestScene.h"
#include "services/ServiceClient.h"

namespace services {
namespace {
using engine::testing::TempDir;

// The lines without their newlines. A last piece without a newline counts as a line too, so the
// byte counts further down are what prove the final newline.
std::vector<std::string> Lines(const std::filesystem::path& f) {
    std::ifstream in(f);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventWithClockTimeNameAndParameters) {
    TempDir dir;
    // The folder "sub" does not exist yet; the first event has to create it.
    const auto file = dir.path() / "sub" / "analytics.jsonl";
    std::ofstream(dir.path() / "placeholder");
    double now = 0.19999999999999998;  // twelve frames of 1/60 s, as the fixed clock adds them
    {
        JsonLinesAnalytics a(file, [&] { return now; });
        // The screen change is expected as an ordinary event, "screen_view", with the name in the
        // parameter "screen_name".
        a.SetCurrentScreen("MainMenu");
        now = 1.5;
        a.LogEvent("level_start", {{"level_name", "Puzzle"}});
        a.LogEvent("BtnClick_Sound", {});
    }
    {
        // A second object on the same path stands for a later run: its event must come fourth,
        // after the three already there.
        JsonLinesAnalytics again(file, [] { return 2.0; });
        again.LogEvent("level_end", {{"level_name", "Puzzle"}});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
    // 0.19999999999999998 s becomes about 200 ms, is rounded to 200 and divided by 1000 again, so
    // the text reads 0.2.
    EXPECT_EQ(lines[0], R"({"time":0.2,"name":"screen_view","parameters":{"screen_name":"MainMenu"}})");
    EXPECT_EQ(lines[1], R"({"time":1.5,"name":"level_start","parameters":{"level_name":"Puzzle"}})");
    EXPECT_EQ(lines[2], R"({"time":1.5,"name":"BtnClick_Sound","parameters":{}})");
    EXPECT_EQ(lines[3], R"({"time":2.0,"name":"level_end","parameters":{"level_name":"Puzzle"}})");
    for (auto& l : lines) EXPECT_EQ(nlohmann::json::parse(l).size(), 3u);
}

TEST(JsonLinesAnalytics, AnUnwritableFileLogsOnceAndDropsEvents) {
    TempDir dir;
    std::ofstream(dir.path() / "blocker") << "x";
    engine::LogCapture log;
    // "blocker" is a regular file, so no folder can be made in its place and the open fails. The
    // first event marks the log as failed; the second is dropped without another line.
    JsonLinesAnalytics a(dir.path() / "blocker" / "analytics.jsonl", [] { return 0.0; });
    a.LogEvent("one", {});
    a.LogEvent("two", {});
    EXPECT_EQ(log.Count("analytics"), 1);
}

// A pipe in the log's place used to hang the first event; a folder or device cannot be a log either.
TEST(JsonLinesAnalytics, ALogThatIsNoRegularFileDropsEventsWithOneLineAtOnce) {
    // The folder is refused by the open itself, because it is opened for writing. The pipe and the
    // device can be opened and are refused afterwards by the check of the file type.
    const std::vector<std::pair<const char*, void (*)(const std::filesystem::path&)>> cases = {
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"a link to /dev/null",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/null", f); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const auto file = dir.path() / "analytics.jsonl";
        make(file);
        engine::LogCapture log;
        JsonLinesAnalytics a(file, [] { return 0.0; });
        a.LogEvent("one", {});
        a.LogEvent("two", {});
        EXPECT_EQ(log.Count("analytics: cannot append"), 1);
        // The total is counted as well, so that a differently worded second message would also
        // fail the case.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// A run cut off mid-line left a broken last line; the next run's events must not join it.
TEST(JsonLinesAnalytics, EachRunsFirstEventStartsOnALineOfItsOwn) {
    // The first two cases end without a newline and need one added before the first event; the
    // last two must get no extra byte, or an empty line would appear.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a line cut short", "{\"time\":1.0,\"name\":\"a\",\"parameters\":{}}\n{\"time\":2.0,\"na"},
        {"garbage without a newline", "\x01\x02garbage"},
        {"whole lines", "{\"time\":1.0,\"name\":\"a\",\"parameters\":{}}\n"},
        {"an empty file", ""},
    };
    for (const auto& [what, before] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        const auto file = dir.path() / "analytics.jsonl";
        std::ofstream(file, std::ios::binary) << before;
        {
            JsonLinesAnalytics a(file, [] { return 3.0; });
            a.LogEvent("next", {{"k", "v"}});
            a.LogEvent("after", {});
        }
        const auto lines = Lines(file);
        ASSERT_GE(lines.size(), 2u);
        // Counted from the end, because the number of lines before the new events differs from
        // case to case.
        EXPECT_EQ(lines[lines.size() - 2], R"({"time":3.0,"name":"next","parameters":{"k":"v"}})");
        EXPECT_EQ(lines.back(), R"({"time":3.0,"name":"after","parameters":{}})");
        std::ifstream in(file, std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(all.substr(0, before.size()), before) << "what was there is kept";
        // One byte for the newline that closes a broken line. For the garbage case the sum is 9
        // old bytes + 1 + 49 + 43 for the two events + 2 for their own newlines = 104.
        const size_t added = before.empty() || before.back() == '\n' ? 0 : 1;
        EXPECT_EQ(all.size(),
                  before.size() + added + lines[lines.size() - 2].size() + lines.back().size() + 2);
    }
}

TEST(LocalServiceClient, IsAvailableWithAWritableDataFolderOnly) {
    TempDir dir;
    const auto ok = LocalServiceClient::Check(dir.path() / "new");
    EXPECT_TRUE(ok.available);
    EXPECT_EQ(ok.name, "Available");
    ASSERT_TRUE(ok.app);
    EXPECT_EQ(ok.app->dataFolder, dir.path() / "new");
    std::ofstream(dir.path() / "file") << "x";
    // A path below a regular file can never become a folder, so the check must fail and give no
    // app.
    const auto bad = LocalServiceClient::Check(dir.path() / "file" / "below");
    EXPECT_FALSE(bad.available);
    EXPECT_FALSE(bad.app);
    EXPECT_NE(bad.name, "Available");
}

}  // namespace
}  // namespace services
