/*
 * Checks how configuration values convert, then runs LocalRemoteConfig through whole fetches
 * against files in a temporary folder. The fixture supplies the source and cache paths and turns
 * the asynchronous Fetch into a blocking call. The cases cover the order fetch, activate, read;
 * the fallback to cached values when a source is bad; destruction during a fetch; and a source
 * rewritten while it is read.
 */
#include "services/LocalRemoteConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/testing/TestScene.h"

namespace services {
namespace {
using engine::LogCapture;
using engine::testing::TempDir;
using nlohmann::json;
namespace fs = std::filesystem;

TEST(ConfigValue, ConvertsAsTheServiceDoes) {
    struct Case {
        std::optional<json> value;
        std::string text;
        double number;
        bool boolean;
    };
    // Text counts as a number only if all of it is one: "-2.5e1" gives -25, "12abc" gives 0.
    // Booleans go by the text: 1 and "yes" are true, 120 is false, and true itself has the number
    // 0.
    const std::vector<Case> cases = {
        {std::nullopt, "", 0, false},
        {json(nullptr), "", 0, false},
        {json("hello"), "hello", 0, false},
        {json(""), "", 0, false},
        {json("120"), "120", 120, false},
        {json("1"), "1", 1, true},
        {json("-2.5e1"), "-2.5e1", -25, false},
        {json("TRUE"), "TRUE", 0, true},
        {json("yes"), "yes", 0, true},
        {json("inf"), "inf", 0, false},
        {json("12abc"), "12abc", 0, false},
        {json(120), "120", 120, false},
        {json(1), "1", 1, true},
        {json(0.25), "0.25", 0.25, false},
        {json(true), "true", 0, true},
        {json(false), "false", 0, false},
        {json::parse(R"({"a":1})"), R"({"a":1})", 0, false},
        {json::array({1}), "[1]", 0, false},
    };
    for (const auto& c : cases) {
        const ConfigValue v = c.value ? ConfigValue(*c.value) : ConfigValue();
        const std::string what = c.value ? c.value->dump() : "absent";
        EXPECT_EQ(v.StringValue(), c.text) << what;
        EXPECT_EQ(v.NumberValue(), c.number) << what;
        EXPECT_EQ(v.BooleanValue(), c.boolean) << what;
    }
    // Kept out of the table: a number too large for a double becomes infinite, while the word
    // "inf" is no number at all.
    EXPECT_TRUE(std::isinf(ConfigValue(json("1e999")).NumberValue()));
}

struct LocalRemote : ::testing::Test {
    TempDir dir;
    fs::path source() const { return dir.path() / "remote.json"; }
    fs::path cache() const { return dir.path() / "data" / "remote_config_cache.json"; }
    void Write(const std::string& text) { std::ofstream(source(), std::ios::binary) << text; }
    // Blocks until the callback has run on the worker thread. The expiration of 0 forces a real
    // read of the source each time.
    static FetchResult FetchNow(RemoteConfig& rc) {
        std::promise<FetchResult> p;
        auto f = p.get_future();
        rc.Fetch(0, [&p](FetchResult r) { p.set_value(std::move(r)); });
        return f.get();
    }
};

TEST_F(LocalRemote, AGoodFetchIsActiveOnlyAfterActivateAndIsKeptForLaterRuns) {
    Write(R"({"timeBetweenAds": 45, "games": "{}"})");
    {
        LocalRemoteConfig rc(source(), cache());
        // "timeBetweenAds" is in both the defaults and the source, "other" only in the defaults,
        // so the checks below can tell which layer answered.
        rc.SetDefaults({{"timeBetweenAds", 5}, {"other", "d"}});
        EXPECT_EQ(rc.GetValue("timeBetweenAds").NumberValue(), 5);
        const auto r = FetchNow(rc);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(rc.GetValue("timeBetweenAds").NumberValue(), 5) << "fetched values wait for Activate";
        EXPECT_TRUE(rc.Activate());
        EXPECT_EQ(rc.GetValue("timeBetweenAds").NumberValue(), 45);
        EXPECT_EQ(rc.GetValue("other").StringValue(), "d");
        EXPECT_FALSE(rc.GetValue("missing").HasValue());
        EXPECT_FALSE(rc.Activate()) << "nothing new the second time";
    }
    // The cache is written before the callback is called, so it is there as soon as FetchNow
    // returns.
    ASSERT_TRUE(fs::exists(cache()));
    // A later run whose source is gone activates the kept values.
    fs::remove(source());
    LocalRemoteConfig later(source(), cache());
    const auto r = FetchNow(later);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot open"), std::string::npos) << r.error;
    // True although the fetch failed: the values loaded from the cache differ from the empty
    // active set.
    EXPECT_TRUE(later.Activate());
    EXPECT_EQ(later.GetValue("timeBetweenAds").NumberValue(), 45);
}

TEST_F(LocalRemote, BadSourcesFailWithAReasonAndLeaveTheKeptValues) {
    std::ofstream(dir.path() / "kept.json") << R"({"showAdsANDROID": "true"})";
    // The cache's folder is normally made when a fetch stores its values; copying a file does not
    // create it.
    fs::create_directories(cache().parent_path());
    fs::copy_file(dir.path() / "kept.json", cache());
    // 1000 arrays inside one object make a depth of 1001, far above the limit of 32. The brackets
    // balance, so only the depth can be the reason for the refusal.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{not json", "not JSON"},
        {"", "not JSON"},
        {"[1, 2]", "does not hold a JSON object"},
        {"\"text\"", "does not hold a JSON object"},
        {"{\"a\": " + deep + "}", "nested too deeply"},
        {"{\"a\": \"" + std::string(LocalRemoteConfig::kMaxFileBytes, 'x') + "\"}", "larger than"},
    };
    // The reasons come from different stages: size before reading, depth before parsing, then
    // syntax, and last the type of the top value. The oversized text has 1048576 letters plus 9
    // characters around them.
    for (const auto& [text, why] : cases) {
        Write(text);
        LocalRemoteConfig rc(source(), cache());
        const auto r = FetchNow(rc);
        EXPECT_EQ(r.status, FetchResult::Status::Failed) << why;
        EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
        // A failed fetch must leave the cached values ready to activate.
        rc.Activate();
        EXPECT_EQ(rc.GetValue("showAdsANDROID").StringValue(), "true") << why;
    }
    // A pipe in place of the file would block a plain read forever.
    fs::remove(source());
    ASSERT_EQ(::mkfifo(source().c_str(), 0644), 0);
    LocalRemoteConfig rc(source(), cache());
    const auto r = FetchNow(rc);
    EXPECT_EQ(r.status, FetchResult::Status::Failed);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
}

TEST_F(LocalRemote, ADamagedCacheIsIgnoredWithALine) {
    fs::create_directories(cache().parent_path());
    std::ofstream(cache()) << "{half";
    LogCapture log;
    LocalRemoteConfig rc(source(), cache());
    EXPECT_EQ(log.Count("cache"), 1);
    // With the cache ignored and no fetch made, there is nothing to activate.
    EXPECT_FALSE(rc.Activate());
    EXPECT_EQ(rc.GetValue("games").StringValue(), "");
}

TEST_F(LocalRemote, ClosingDuringAFetchWaitsForItAndReportsItOnce) {
    Write(R"({"a": 1})");
    // Declared outside the block so that it outlives the worker, which may still call back while
    // the object is being destroyed.
    std::atomic<int> calls{0};
    {
        LocalRemoteConfig rc(source(), cache());
        rc.Fetch(0, [&](FetchResult) { ++calls; });
    }
    // Whether the fetch succeeded or was cancelled depends on timing, so only the number of calls
    // is checked.
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(LocalRemote, AFileRewrittenDuringFetchesGivesWholeValuesOrAFailure) {
    // The two versions differ in value and in length, so a mixture of both or a half-written one
    // cannot pass for either.
    const std::string a = R"({"v": 1, "pad": ")" + std::string(200000, 'a') + "\"}";
    const std::string b = R"({"v": 2, "pad": ")" + std::string(300000, 'b') + "\"}";
    Write(a);
    std::atomic<bool> stop{false};
    // Rewrites in place (truncate, then write), the way a careless editor saves.
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) {
            std::ofstream(source(), std::ios::binary | std::ios::trunc) << (i % 2 ? a : b);
            // A pause now and then lets some fetches find the file at rest.
            if (i % 4 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    int ok = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
        // Without a cache each round starts empty, so the values seen after Activate can only come
        // from this round's fetch.
        LocalRemoteConfig rc(source(), {});
        const auto r = FetchNow(rc);
        if (r.ok()) {
            ++ok;
            rc.Activate();
            const double v = rc.GetValue("v").NumberValue();
            EXPECT_TRUE(v == 1 || v == 2) << v;
            // 200000 is the shorter of the two paddings; anything less would be a partial read.
            EXPECT_GE(rc.GetValue("pad").StringValue().size(), 200000u);
        } else {
            ++failed;
            EXPECT_FALSE(r.error.empty());
        }
    }
    // The writer loops until this flag is set, so it has to come before the join.
    stop = true;
    writer.join();
    // Holds for any mix of outcomes: how many fetches meet the file at rest depends on the
    // machine.
    EXPECT_EQ(ok + failed, 40);
}

}  // namespace
}  // namespace services
