/*
 * Gives the service schedule files that are whole, damaged or not regular files at all, and checks
 * how many reminders survive and how many lines are logged. The last test writes through one
 * instance and reads back through another. Loading happens in the constructor, so the LogCapture
 * has to exist before the service does.
 */
#include "services/notifications/NotificationService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/testing/TestScene.h"

namespace services {
namespace {

TEST(FileNotificationService, AScheduleFileOfAnyShapeLoadsWithItsUsablePartAndAtMostOneLine) {
    struct Case {
        const char* name;
        const char* text;
        size_t scheduled;
        int logLines;
    };
    // However much is wrong, one line is expected: the case with string fields of other types has
    // five bad values, yet its reminder survives because fireTime 60 is a whole number.
    const std::vector<Case> cases = {
        {"whole", R"({"channels": [{"id": "c", "name": "n", "description": "d", "importance": 4}],
                      "scheduled": [{"title": "t", "text": "x", "channel": "c", "fireTime": 1767225600}]})",
         1, 0},
        {"empty object", "{}", 0, 0},
        {"not JSON", R"({"scheduled": [)", 0, 1},
        {"not an object", "[1, 2]", 0, 1},
        // Fields of the wrong type used to throw out of the loader and end the program.
        {"string fields of other types", R"({"channels": [{"id": 5, "name": [], "importance": "high"}],
          "scheduled": [{"title": 1, "text": {}, "fireTime": 60}]})",
         1, 1},
        {"importance out of range", R"({"channels": [{"id": "c", "importance": 99999999999}]})", 0, 1},
        {"entries that are not objects or lack a whole fireTime",
         R"({"channels": [3], "scheduled": [7, {"fireTime": "soon"}, {"fireTime": 1.5}, {"title": "t"}]})", 0,
         1},
        {"lists that are not lists", R"({"channels": {"id": "c"}, "scheduled": "none"})", 0, 1},
    };
    for (const auto& c : cases) {
        engine::testing::TempDir dir;
        const auto file = dir.path() / "notifications.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service opens the file.
        std::ofstream(file) << c.text;
        engine::LogCapture log;
        FileNotificationService service(file);
        EXPECT_EQ(service.scheduled().size(), c.scheduled) << c.name;
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines) << c.name;
    }
}

// A pipe used to hang the start for ever and a link to /dev/zero to fill the memory.
TEST(FileNotificationService, AScheduleThatIsNoRegularFileStartsEmptyWithOneLineAtOnce) {
    // The oversized file is 5 MB of spaces followed by {}, which is valid JSON, so only its size
    // can get it refused.
    const std::vector<std::pair<const char*, void (*)(const std::filesystem::path&)>> cases = {
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
        {"over 4 MB",
         [](const std::filesystem::path& f) { std::ofstream(f) << std::string(5 << 20, ' ') << "{}"; }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        engine::testing::TempDir dir;
        const auto file = dir.path() / "notifications.json";
        make(file);
        engine::LogCapture log;
        FileNotificationService service(file);
        EXPECT_TRUE(service.scheduled().empty());
        // This wording belongs to a failed read; text that fails to parse is logged as \"is not
        // readable\", so the count shows that parsing was never reached.
        EXPECT_EQ(log.Count("is unreadable"), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(FileNotificationService, WhatIsScheduledReadsBackAtTheNextStart) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "notifications.json";
    {
        // Starts from a damaged file on purpose: the channel id 5 loads as an empty string and is
        // saved as one, so the second start has nothing to complain about.
        std::ofstream(file) << R"({"channels": [{"id": 5}], "scheduled": [{"fireTime": "soon"}]})";
        engine::LogCapture log;
        FileNotificationService service(file);
        service.RegisterChannel({"reminders", "Reminders", "Play reminders", 3});
        service.CancelAll();
        LocalNotification n;
        n.title = "Time to play!";
        n.channel = "reminders";
        n.fireTime = 1767225600;
        // There is no Commit here; the service's destructor writes the file at the end of this
        // block.
        service.Schedule(n);
    }
    // A new capture, so the warning from the damaged file is not counted against the second load.
    engine::LogCapture log;
    FileNotificationService again(file);
    ASSERT_EQ(again.scheduled().size(), 1u);
    EXPECT_EQ(again.scheduled()[0].title, "Time to play!");
    EXPECT_EQ(again.scheduled()[0].channel, "reminders");
    EXPECT_EQ(again.scheduled()[0].fireTime, 1767225600);
    EXPECT_TRUE(log.Lines().empty()) << "the file the service writes is read without complaint";
}

}  // namespace
}  // namespace services
