// Events, random numbers, noise, resources and preferences.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestScene.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// OnChange adds 1 and Other adds 100, so one total tells which handlers ran and how often: 101 is
// one call of each.
struct Listener {
    int calls = 0;
    void OnChange() { ++calls; }
    void Other() { calls += 100; }
};

TEST(EventTest, HandlersAreRemovedByTokenOrByObjectAndMethod) {
    Event<> e;
    Listener a, b;
    e.Add(&a, &Listener::OnChange);
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::OnChange);
    int lambdaCalls = 0;
    auto token = e.Add([&] { ++lambdaCalls; });
    e.Invoke();
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    e.Remove(&a, &Listener::OnChange);  // only that pair
    e.Remove(token);
    e.Invoke();
    // Only Other is still registered for a, so 101 grows by 100 to 201. Had Other been removed
    // along with OnChange, the total would have stayed at 101.
    EXPECT_EQ(a.calls, 201);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST(EventTest, HandlerRemovedDuringInvokeIsSkippedAndAddedOneWaits) {
    Event<int> e;
    std::vector<int> seen;
    // Declared before the first handler because that lambda captures it by reference. It gets its
    // real token below, before Invoke runs and the handler reads it.
    Event<int>::Token second = 0;
    e.Add([&](int v) {
        seen.push_back(v);
        e.Remove(second);
        e.Add([&](int w) { seen.push_back(w * 10); });
    });
    second = e.Add([&](int v) { seen.push_back(-v); });
    e.Invoke(1);
    // A removed handler that still ran would add -1, and a new one that ran at once would add 10.
    // The single 1 rules out both.
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(RandomTest, IntegersExcludeTheUpperBoundAndFloatsIncludeBothEnds) {
    Random::Seed(7);
    std::set<int> ints;
    // With five possible values, 2000 draws missing one of them is practically impossible, so the
    // set comparison checks both that 6 stays out and that 1 to 5 all turn up.
    for (int i = 0; i < 2000; ++i) ints.insert(Random::Range(1, 6));
    EXPECT_EQ(ints, (std::set<int>{1, 2, 3, 4, 5}));
    // With an excluded upper bound, equal ends leave no value to draw; the shared end is expected
    // back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-0.4f, 0.4f);
        EXPECT_GE(f, -0.4f);
        EXPECT_LE(f, 0.4f);
    }
    // Samples reach right up to both ends.
    float lo = 1, hi = 0;
    // An even spread puts about 100 of the 100000 samples within 1e-3 of each end, enough for the
    // closeness checks below to hold.
    for (int i = 0; i < 100000; ++i) {
        const float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1.0f - 1e-3f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GE(lo, 0.0f);
}

TEST(RandomTest, EndsInEitherOrderKeepTheFirstIncludedAndTheIntegerSecondExcluded) {
    Random::Seed(3);
    std::set<int> down;
    // Counting down from 5, the first end is included and the second is not: 5, 4 and 3 can come,
    // 2 cannot.
    for (int i = 0; i < 2000; ++i) down.insert(Random::Range(5, 2));
    EXPECT_EQ(down, (std::set<int>{3, 4, 5}));
    std::set<int> negative;
    for (int i = 0; i < 2000; ++i) negative.insert(Random::Range(-1, -4));
    EXPECT_EQ(negative, (std::set<int>{-3, -2, -1}));
    float lo = 10, hi = -10;
    for (int i = 0; i < 100000; ++i) {
        const float f = Random::Range(2.0f, -1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_GE(lo, -1.0f);
    EXPECT_LE(hi, 2.0f);
    // The span is 3 wide, so roughly 33 of the 100000 samples should land within 1e-3 of this end.
    EXPECT_LT(lo, -1.0f + 1e-3f) << "the whole span is drawn, not just the first end";
    EXPECT_GT(hi, 2.0f - 1e-3f);
    // The widest spans do not overflow.
    for (int i = 0; i < 100; ++i) {
        // The distance between these ends is 4294967295, which does not fit in a 32-bit int, so
        // the span has to be computed in a wider or unsigned type.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

// Values derived independently (a Python mt19937_64 with the same mappings), committed so that a
// change of mapping, or a standard library with other distributions, is caught.
TEST(RandomTest, ASeedGivesTheCommittedDrawsOnEveryPlatform) {
    Random::Seed(20261224);
    std::vector<int> ints, down;
    // All four groups draw from the one sequence seeded above, so their order matters: adding,
    // removing or moving a draw shifts the values expected after it.
    for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 100));
    for (int i = 0; i < 8; ++i) down.push_back(Random::Range(5, 2));
    EXPECT_EQ(ints, (std::vector<int>{93, 30, 61, 92, 98, 59, 97, 62}));
    EXPECT_EQ(down, (std::vector<int>{5, 5, 5, 3, 5, 4, 4, 5}));
    // EXPECT_FLOAT_EQ allows a difference of a few units in the last place, so tiny rounding
    // differences between platforms do not fail the test.
    for (float expected : {2.39568925f, -1.21034086f, -1.91376984f, -0.278637111f})
        EXPECT_FLOAT_EQ(Random::Range(-2.5f, 2.5f), expected);
    for (float expected : {0.700556159f, 0.110338211f, 0.815430164f, 0.48962301f})
        EXPECT_FLOAT_EQ(Random::Range(1.0f, 0.0f), expected);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random::Seed(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    // Seeding again has to rewind the generator completely; state left over from the first 20
    // draws would make the second run differ.
    Random::Seed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);
}

TEST(RandomTest, PerlinNoiseStaysInZeroToOneAndVariesSmoothly) {
    float lo = 1, hi = 0;
    // The steps 0.37 and 0.41 do not divide 1 evenly, so samples fall at many different fractions
    // between whole coordinates, on the negative side as well.
    for (float x = -20; x < 20; x += 0.37f)
        for (float y = -5; y < 5; y += 0.41f) {
            const float n = PerlinNoise(x, y);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // A step of 0.001 may change the value by less than 0.01, which limits the slope to
            // about 10 and catches jumps between neighbouring cells.
            EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, y) - n), 0.01f);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.4f);  // not a flat field
    EXPECT_EQ(PerlinNoise(3.3f, 1.1f), PerlinNoise(3.3f, 1.1f));
}

// Gives each test its own small resource tree and points the shared resource root at it while the
// test runs.
struct ResourcesTest : ::testing::Test {
    TempDir dir;
    std::filesystem::path oldRoot;
    void SetUp() override {
        // The root is static state shared by the whole process. Without saving it here and
        // restoring it in TearDown, later tests would go on looking in this test's folder.
        oldRoot = Resources::Root();
        // An ofstream does not create folders, so they must exist before the files are written.
        std::filesystem::create_directories(dir.path() / "Data/Sub Folder");
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // on disk before anything is loaded.
        std::ofstream(dir.path() / "Data/Sub Folder/table.json") << R"({"a": 1})";
        std::ofstream(dir.path() / "Data/broken.json") << "{not json";
        std::ofstream(dir.path() / "Languages.json") << R"({"k": {"en": "x"}})";
        Resources::SetRoot(dir.path());
    }
    void TearDown() override { Resources::SetRoot(oldRoot); }
};

TEST_F(ResourcesTest, PathsResolveByExtensionAndRepeatedLoadsShareOneObject) {
    auto a = Resources::LoadJson("Data/Sub Folder/table");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->data["a"], 1);
    // Comparing raw pointers shows that the second load returned the same object and not an equal
    // copy; a keeps it alive meanwhile.
    EXPECT_EQ(Resources::LoadJson("Data/Sub Folder/table").get(), a.get());
    auto text = Resources::LoadText("Languages");
    ASSERT_TRUE(text);
    EXPECT_NE(text->text.find("\"en\""), std::string::npos);
}

TEST_F(ResourcesTest, MissingBrokenAndEscapingPathsGiveEmptyResultsWithOneLogLineEach) {
    LogCapture logs;
    EXPECT_FALSE(Resources::LoadJson("Data/missing"));
    // Repeats the request on purpose: the count of 1 below shows that a path already reported
    // missing is not logged again.
    EXPECT_FALSE(Resources::LoadJson("Data/missing"));
    EXPECT_FALSE(Resources::LoadJson("Data/broken"));
    EXPECT_FALSE(Resources::LoadJson("../outside"));
    EXPECT_EQ(logs.Count("resource not found: \"Data/missing\""), 1);
    EXPECT_EQ(logs.Count("not valid JSON"), 1);
    EXPECT_EQ(logs.Count("refused resource path"), 1);
}

TEST(PreferencesTest, ValuesSurviveARestartAndEachWriteReplacesTheFile) {
    TempDir dir;
    Preferences::Open(dir.path());
    EXPECT_EQ(Preferences::GetInt("soundOn", 1), 1);
    Preferences::SetInt("soundOn", 0);
    Preferences::SetInt("opened_puzzle", 1);
    // Written as a subtraction because 2147483648 does not fit in an int. It checks that the
    // lowest 32-bit value survives the trip through the file.
    Preferences::SetInt("big", -2147483647 - 1);
    // Checked before Close, so the write must have happened during SetInt; the missing .tmp file
    // shows that no temporary is left behind.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp"));
    Preferences::Close();
    // Once closed, the stored 0 is no longer visible and the default returns, so the values read
    // after the next Open must come from disk.
    EXPECT_EQ(Preferences::GetInt("soundOn", 1), 1);
    Preferences::Open(dir.path());
    EXPECT_EQ(Preferences::GetInt("soundOn", 1), 0);
    EXPECT_EQ(Preferences::GetInt("opened_puzzle"), 1);
    EXPECT_EQ(Preferences::GetInt("big"), -2147483647 - 1);
    Preferences::DeleteKey("soundOn");
    Preferences::Close();
    Preferences::Open(dir.path());
    EXPECT_FALSE(Preferences::HasKey("soundOn"));
    Preferences::Close();
}

TEST(PreferencesTest, DamagedFilesAreSetAsideAndBadEntriesIgnored) {
    struct Row {
        std::string content;
        bool setAside;
        int32_t expectedA;  // value of "a" after opening (default 5)
    };
    // Text that does not parse, or whose top level is not an object, sets the whole file aside. In
    // a valid object only the unusable entry is ignored: a string, a fraction, or a number beyond
    // 32 bits.
    const std::vector<Row> rows = {
        {"{\"a\": 3}", false, 3},
        {"{\"a\": 3", true, 5},
        {"[1, 2]", true, 5},
        {"", true, 5},
        {"{\"a\": \"3\", \"b\": 1}", false, 5},
        {"{\"a\": 1.5}", false, 5},
        {"{\"a\": 99999999999}", false, 5},
        {"{\"a\": -7}", false, -7},
    };
    for (auto& row : rows) {
        TempDir dir;
        std::ofstream(dir.path() / "prefs.json") << row.content;
        LogCapture logs;
        Preferences::Open(dir.path());
        EXPECT_EQ(Preferences::GetInt("a", 5), row.expectedA) << row.content;
        int aside = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("prefs.json.damaged-")) ++aside;
        EXPECT_EQ(aside, row.setAside ? 1 : 0) << row.content;
        // An expectedA of 5 doubles as the sign that something was ignored, so a new row whose
        // valid value is 5 would wrongly expect a log line here.
        EXPECT_EQ(logs.Lines().size(), (row.setAside || row.expectedA == 5) ? 1u : 0u) << row.content;
        Preferences::SetInt("c", 1);  // writing after a damaged file gives a whole new one
        Preferences::Close();
        Preferences::Open(dir.path());
        EXPECT_EQ(Preferences::GetInt("c"), 1);
        Preferences::Close();
    }
}

TEST(ApplicationTest, LocalesMapToDeviceLanguages) {
    struct Row {
        const char* locale;
        SystemLanguage lang;
    };
    // Both "_" and "-" are accepted as separators, the region decides between the two Chinese
    // scripts, and an unknown language becomes Other.
    for (Row r :
         {Row{"zh_CN", SystemLanguage::ChineseSimplified}, Row{"zh_TW", SystemLanguage::ChineseTraditional},
          Row{"zh", SystemLanguage::Chinese}, Row{"pt_BR", SystemLanguage::Portuguese},
          Row{"de_DE", SystemLanguage::German}, Row{"es-MX", SystemLanguage::Spanish},
          Row{"ru_RU", SystemLanguage::Russian}, Row{"fr_CA", SystemLanguage::French},
          Row{"en_US", SystemLanguage::English}, Row{"xx", SystemLanguage::Other}})
        EXPECT_EQ(Application::LanguageOfLocale(r.locale), r.lang) << r.locale;
}

}  // namespace
