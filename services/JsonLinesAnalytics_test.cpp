#include "services/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/TestScene.h"
#include "services/ServiceClient.h"

namespace services {
namespace {
using engine::testing::TempDir;

std::vector<std::string> Lines(const std::filesystem::path& f) {
    std::ifstream in(f);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(JsonLinesAnalytics, AppendsOneObjectPerEventWithClockTimeNameAndParameters) {
    TempDir dir;
    const auto file = dir.path() / "sub" / "analytics.jsonl";
    std::ofstream(dir.path() / "placeholder");
    double now = 0.19999999999999998;  // twelve frames of 1/60 s, as the fixed clock adds them
    {
        JsonLinesAnalytics a(file, [&] { return now; });
        a.SetCurrentScreen("MainMenu");
        now = 1.5;
        a.LogEvent("level_start", {{"level_name", "Puzzle"}});
        a.LogEvent("BtnClick_Sound", {});
    }
    {
        JsonLinesAnalytics again(file, [] { return 2.0; });
        again.LogEvent("level_end", {{"level_name", "Puzzle"}});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u);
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
    JsonLinesAnalytics a(dir.path() / "blocker" / "analytics.jsonl", [] { return 0.0; });
    a.LogEvent("one", {});
    a.LogEvent("two", {});
    EXPECT_EQ(log.Count("analytics"), 1);
}

TEST(LocalServiceClient, IsAvailableWithAWritableDataFolderOnly) {
    TempDir dir;
    const auto ok = LocalServiceClient::Check(dir.path() / "new");
    EXPECT_TRUE(ok.available);
    EXPECT_EQ(ok.name, "Available");
    ASSERT_TRUE(ok.app);
    EXPECT_EQ(ok.app->dataFolder, dir.path() / "new");
    std::ofstream(dir.path() / "file") << "x";
    const auto bad = LocalServiceClient::Check(dir.path() / "file" / "below");
    EXPECT_FALSE(bad.available);
    EXPECT_FALSE(bad.app);
    EXPECT_NE(bad.name, "Available");
}

}  // namespace
}  // namespace services
