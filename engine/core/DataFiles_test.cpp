// The data folder's files as anyone can leave them: unreadable, replaced by a pipe, a folder or a
// device, written by two programs at once, or left half-written by a killed one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/testing/TestScene.h"

using namespace engine;
using engine::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened, which the two-writer test below relies on.
std::string Slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Looks at the names directly inside the folder, without descending into subfolders.
int CountStartingWith(const fs::path& dir, const std::string& prefix) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) ++n;
    return n;
}

// How to put something unreadable where prefs.json belongs.
struct Unreadable {
    const char* what;
    void (*make)(const fs::path&);
    // Set for the case that rests on file permissions, which do not hold root back.
    bool needsNonRoot;
};
const Unreadable kUnreadable[] = {
    {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
    {"a pipe with no writer", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false},
    {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, false},
    {"a file over the size limit",
     [](const fs::path& f) {
         // The content is well-formed JSON, so its size is the only ground for refusing it.
         std::ofstream(f) << "{\"a\": 1, \"pad\": \"" << std::string(1100000, 'x') << "\"}";
     },
     false},
    {"a good file the user may not read",
     [](const fs::path& f) {
         // Stores 0 where the test asks with a default of 1, so a value that got through would
         // show.
         std::ofstream(f) << "{\"soundOn\": 0}";
         fs::permissions(f, fs::perms::none);
     },
     true},
};

TEST(DataFiles, AnUnreadableSettingsFileIsLeftAloneReportedOnceAndNeverWrittenOver) {
    for (const auto& u : kUnreadable) {
        SCOPED_TRACE(u.what);
        if (u.needsNonRoot && ::geteuid() == 0) continue;  // root reads it anyway
        TempDir dir;
        const fs::path file = dir.path() / "prefs.json";
        u.make(file);
        // symlink_status does not follow links, so the link to the device is compared as a link
        // and not as the device behind it.
        const auto before = fs::symlink_status(file).type();
        LogCapture log;
        Preferences::Open(dir.path());
        EXPECT_EQ(log.Count("is unreadable"), 1);
        EXPECT_EQ(log.Count("damaged"), 0);
        // One line in total, so the report counted above is the only thing logged.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(Preferences::GetInt("soundOn", 1), 1) << "the defaults apply";
        // Changes a value so that Save has something to write, which is when the file could be
        // replaced.
        Preferences::SetInt("soundOn", 0);
        Preferences::Save();
        Preferences::Close();
        EXPECT_EQ(fs::symlink_status(file).type(), before) << "left in place";
        EXPECT_EQ(CountStartingWith(dir.path(), "prefs.json."), 0) << "nothing set aside, no temporary file";
        EXPECT_EQ(log.Lines().size(), 1u) << "writing is skipped without more lines";
        if (u.needsNonRoot) {
            // Gives the permissions back so that the test itself can read the content and see that
            // it is unchanged.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(Slurp(file), "{\"soundOn\": 0}");
        }
    }
}

TEST(DataFiles, ReadingTakesRegularFilesWithinTheLimitAndNeverBlocks) {
    TempDir dir;
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A writer holding the pipe open does not make it readable either.
    const int keep = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(keep, 0);
    std::ofstream(dir.path() / "small") << "12345";
    struct Case {
        fs::path file;
        size_t limit;
        DataFileRead::Status status;
        std::string text;
    };
    // The five-byte file sits on the boundary: a limit of 5 reads it whole, a limit of 4 refuses
    // it and returns no partial text.
    const Case cases[] = {
        {dir.path() / "small", 5, DataFileRead::Status::Read, "12345"},
        {dir.path() / "small", 4, DataFileRead::Status::Unreadable, ""},
        {dir.path() / "missing", 100, DataFileRead::Status::Missing, ""},
        {fifo, 100, DataFileRead::Status::Unreadable, ""},
        {dir.path(), 100, DataFileRead::Status::Unreadable, ""},
        {"/dev/zero", 100, DataFileRead::Status::Unreadable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string() + " limit " + std::to_string(c.limit));
        const DataFileRead r = ReadDataFile(c.file, c.limit);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.text, c.text);
        // A reason is given exactly when the status is Unreadable; a missing file has none.
        EXPECT_EQ(r.why.empty(), c.status != DataFileRead::Status::Unreadable) << r.why;
    }
    ::close(keep);
}

// Two threads replace the same file 300 times each while a third keeps reading it. Any mixture or
// cut-off content counts as torn.
TEST(DataFiles, TwoWritersOfOneFileEachLeaveAWholeFileAndShareNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    LogCapture log;
    // Two writers of different lengths, as two programs on one folder; a reader checks every file.
    auto writer = [&](char c, size_t length) {
        for (int i = 0; i < 300; ++i) WriteFileAtomically(file, std::string(length, c) + "\n");
    };
    std::thread reader([&] {
        while (!stop) {
            const std::string s = Slurp(file);
            // Until the first write lands there is no file and Slurp gives an empty string, which
            // is not counted as a read.
            if (s.empty()) continue;
            ++reads;
            // Whole means 3001 bytes from one writer or 11 from the other, newline included. The
            // lengths differ so that a short text written over a long one would leave a visible
            // tail.
            const bool whole = (s == std::string(3000, 'a') + "\n") || (s == std::string(10, 'b') + "\n");
            if (!whole) ++torn;
        }
    });
    std::thread a(writer, 'a', 3000), b(writer, 'b', 10);
    a.join();
    b.join();
    // Raised only after both writers have finished, so the reader overlaps with all of their
    // writes.
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(log.Count("cannot"), 0) << "no writer found its temporary file replaced";
    EXPECT_EQ(CountStartingWith(dir.path(), "prefs.json.tmp"), 0);
}

TEST(DataFiles, TheTemporaryFilesOfKilledWritersAreSweptAndALiveOnesAreKept) {
    TempDir dir;
    const fs::path file = dir.path() / "notes.json";
    // Process ids above the kernel's maximum (4194304) belong to nobody.
    std::ofstream(dir.path() / "notes.json.tmp-999999999-0") << "half";
    // The parent process is running while the test does, so its id stands for a live writer other
    // than this process.
    const std::string live = "notes.json.tmp-" + std::to_string(::getppid()) + "-3";
    std::ofstream(dir.path() / live) << "being written";
    std::ofstream(dir.path() / "notes.json.tmp") << "an old name, not ours";
    // This write to notes.json is what triggers the sweep of its leftover temporary files.
    ASSERT_TRUE(WriteFileAtomically(file, "{}\n"));
    EXPECT_FALSE(fs::exists(dir.path() / "notes.json.tmp-999999999-0"));
    EXPECT_TRUE(fs::exists(dir.path() / live)) << "its writer still runs";
    // Without a process id in its name the file cannot be tied to a dead writer, so it stays.
    EXPECT_TRUE(fs::exists(dir.path() / "notes.json.tmp"));
    EXPECT_EQ(Slurp(file), "{}\n");
}

}  // namespace
