/*
 * Checks the audio path tables against the clips on disk and against rules of their own. The file
 * tests turn extensionless resource paths into files under the assets root, look at each file's
 * first bytes and size, and gather the failures into one report. The table tests compare the lists
 * in memory: uniqueness, form, order and the names that are put together from parts. The builder
 * tests pin the exact text those joins give. Tests share only a constant root, so they can run in
 * any order.
 */
#include "core/audio/AudioPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace audiopaths {
namespace {

namespace fs = std::filesystem;

// Fixed when the test is compiled; resource paths are joined below it.
const fs::path kAssets = TINYZOO_ASSETS_DIR;

// The committed file behind a resource path: <path>.ogg, or <path>.wav.
std::optional<fs::path> ClipFile(std::string_view path) {
    // The order matters: where both files exist, the .ogg is returned and the .wav is not looked
    // at. The extension is added to the text rather than set on the path, so a dot inside a clip
    // name is kept.
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path file = kAssets / (std::string(path) + ext);
        if (fs::is_regular_file(file)) return file;
    }
    return std::nullopt;
}

// Empty when the file is a plausible audio file, otherwise why it is not.
std::string AudioFileProblem(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that a file shorter than four bytes, or one that can't be opened, fails the
    // signature comparison below instead of leaving unset bytes to read.
    char magic[4] = {};
    in.read(magic, 4);
    // The length is passed because the four bytes have no terminator.
    const std::string head(magic, 4);
    // The extension decides which signature is expected, so a RIFF file named .ogg is reported.
    const bool ogg = file.extension() == ".ogg";
    if (head != (ogg ? "OggS" : "RIFF")) return "not an " + std::string(ogg ? "Ogg" : "RIFF") + " file";
    // 511 bytes fail and 512 pass.
    if (fs::file_size(file) < 512) return "too small to hold a sound";
    return {};
}

// Checks a list of resource paths and reports every missing or broken one at once.
void ExpectClipsExist(const std::vector<std::string>& paths) {
    // Collected instead of asserted in the loop, so that one failure message lists them all.
    std::vector<std::string> problems;
    for (const auto& path : paths) {
        auto file = ClipFile(path);
        if (!file) {
            problems.push_back(path + ": no .ogg or .wav");
        } else if (auto why = AudioFileProblem(*file); !why.empty()) {
            problems.push_back(path + ": " + why);
        }
    }
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " clip(s) under " << kAssets << ":" << all;
}

// Expands each clip into one path per language, clip by clip: two clips and six codes give twelve
// paths.
std::vector<std::string> AllVoicePaths() {
    std::vector<std::string> out;
    for (const auto& clip : AllVoices())
        for (auto code : LanguageCodes) out.push_back(VoicePath(clip, code));
    return out;
}

bool Contains(std::span<const std::string_view> list, std::string_view path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}

// Folder and name must both match; the same name in another folder doesn't count.
bool HasVoice(std::string_view folder, std::string_view name) {
    // Held in a local so that begin and end below belong to the same object.
    auto voices = AllVoices();
    return std::find(voices.begin(), voices.end(), VoiceClip{folder, name}) != voices.end();
}

TEST(AudioPathsFiles, EveryEffectHasItsClip) {
    // An empty table would pass the check below without a single file being looked at.
    ASSERT_FALSE(AllEffects().empty());
    // The iterator pair picks the vector's range constructor, which makes an owning string from
    // each view.
    ExpectClipsExist({AllEffects().begin(), AllEffects().end()});
}

TEST(AudioPathsFiles, EveryMusicLoopHasItsClip) {
    ASSERT_FALSE(AllMusic().empty());
    ExpectClipsExist({AllMusic().begin(), AllMusic().end()});
}

TEST(AudioPathsFiles, EveryVoiceHasItsClipInEveryLanguage) {
    ASSERT_FALSE(AllVoices().empty());
    ExpectClipsExist(AllVoicePaths());
}

// Compares whole sets, so a missing language folder and an extra one both fail.
TEST(AudioPathsFiles, VoiceFoldersHoldExactlyTheSixLanguages) {
    const std::set<std::string> codes(LanguageCodes.begin(), LanguageCodes.end());
    // Many clips share a folder; the set visits each folder once.
    std::set<std::string_view> folders;
    for (const auto& clip : AllVoices()) folders.insert(clip.folder);
    for (auto folder : folders) {
        const fs::path dir = kAssets / std::string(VoicesRoot) / std::string(folder);
        // Takes in directories alone, so loose files beside the language folders don't matter.
        std::set<std::string> found;
        // The iterator throws when the folder doesn't exist, which also fails the test.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_directory()) found.insert(entry.path().filename().string());
        EXPECT_EQ(found, codes) << "language folders under " << dir;
    }
}

TEST(AudioPathsTables, NoTwoClipsShareAPath) {
    // One set serves all three tables, so a clash between an effect and a music loop is caught
    // too.
    std::set<std::string> seen;
    std::vector<std::string> repeated;
    auto add = [&](const std::string& path) {
        if (!seen.insert(path).second) repeated.push_back(path);
    };
    for (auto path : AllEffects()) add(std::string(path));
    for (auto path : AllMusic()) add(std::string(path));
    for (const auto& path : AllVoicePaths()) add(path);
    EXPECT_TRUE(repeated.empty()) << "first repeated path: " << (repeated.empty() ? "" : repeated.front());

    // The folder test compares sets, where a doubled code would vanish; comparing sizes here
    // exposes it.
    std::set<std::string_view> codes(LanguageCodes.begin(), LanguageCodes.end());
    EXPECT_EQ(codes.size(), LanguageCodes.size()) << "a language code is listed twice";
}

TEST(AudioPathsTables, PathsAreWellFormed) {
    auto check = [](std::string_view path, std::string_view root) {
        // Adds the path to the message of each failure raised inside this lambda.
        SCOPED_TRACE(std::string(path));
        EXPECT_TRUE(path.starts_with(root)) << "should start with " << root;
        EXPECT_FALSE(path.ends_with("/"));
        EXPECT_FALSE(path.ends_with(".ogg") || path.ends_with(".wav")) << "paths carry no extension";
        // Catches an empty part in a join: an empty folder, code and name give "Audio/Voices///".
        EXPECT_EQ(path.find("//"), std::string_view::npos);
        EXPECT_EQ(path.find('\\'), std::string_view::npos);
        EXPECT_EQ(path.find_first_of("\t\n"), std::string_view::npos);
        EXPECT_NE(path.back(), ' ');
    };
    for (auto path : AllEffects()) check(path, "Audio/SFX/");
    for (auto path : AllMusic()) check(path, "Audio/Music/");
    for (const auto& path : AllVoicePaths()) check(path, VoicesRoot);
    // The parts are checked on their own, because a slash inside one would still give a joined
    // path that looks well formed.
    for (const auto& clip : AllVoices()) {
        EXPECT_EQ(clip.folder.find('/'), std::string_view::npos) << clip.folder;
        EXPECT_EQ(clip.name.find('/'), std::string_view::npos) << clip.name;
    }
}

// The vectors are compared element by element, so the order counts as well as the contents.
TEST(AudioPathsTables, MusicListsAreTheMenuThenTheGameplayThemes) {
    std::vector<std::string_view> expected(MenuThemes.begin(), MenuThemes.end());
    expected.insert(expected.end(), GameplayThemes.begin(), GameplayThemes.end());
    EXPECT_EQ(std::vector<std::string_view>(AllMusic().begin(), AllMusic().end()), expected);
    for (auto path : MenuThemes) EXPECT_TRUE(path.starts_with("Audio/Music/Menu/")) << path;
    for (auto path : GameplayThemes) EXPECT_TRUE(path.starts_with("Audio/Music/Gameplay/")) << path;
}

// Game code builds these by concatenation; the table must hold exactly the numbers it can draw.
TEST(AudioPathsTables, NumberedFamiliesAreListedExactly) {
    for (const auto& family : NumberedFamilies) {
        SCOPED_TRACE(std::string(family.prefix));
        // A count of zero would skip the loop and leave only the two absence checks.
        ASSERT_GT(family.count, 0);
        for (int n = family.first; n < family.first + family.count; ++n)
            EXPECT_TRUE(Contains(AllEffects(), Numbered(family.prefix, n))) << "missing number " << n;
        // Probes one number on either side of the range. With first 1 and count 3, numbers 1 to 3
        // must be listed while 0 and 4 must not.
        EXPECT_FALSE(Contains(AllEffects(), Numbered(family.prefix, family.first - 1)));
        EXPECT_FALSE(Contains(AllEffects(), Numbered(family.prefix, family.first + family.count)));
    }
}

TEST(AudioPathsTables, FolderCompletedSoundsAreListed) {
    const struct {
        std::string_view folder;
        std::vector<std::string_view> names;
    } cases[] = {
        {MemotestFolder, {"card_appear", "card_flip", "card_shake"}},
        {PointsFolder,
         {"star_appear", "star_animal_appear", "star_connect", "fairy_animal", "star_disappear"}},
    };
    // The folder constant supplies the slash of the join; without it folder and name would run
    // together.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.folder.ends_with("/")) << c.folder;
        for (auto name : c.names) {
            std::string path = std::string(c.folder) + std::string(name);
            EXPECT_TRUE(Contains(AllEffects(), path)) << path;
        }
    }
}

TEST(AudioPathsTables, ComplimentsAndQuestionsAreListed) {
    for (int m = ComplimentFirst; m < ComplimentFirst + ComplimentCount; ++m)
        EXPECT_TRUE(HasVoice(ComplimentFolder, Numbered(ComplimentPrefix, m))) << "compliment " << m;
    // The number just past the end must be absent, so a new clip requires a higher
    // ComplimentCount.
    EXPECT_FALSE(HasVoice(ComplimentFolder, Numbered(ComplimentPrefix, ComplimentFirst + ComplimentCount)));
    for (auto animal : FindAnimals) {
        std::string name = std::string(FindQuestionPrefix) + std::string(animal);
        EXPECT_TRUE(HasVoice(FindFolder, name)) << name;
    }
    for (const auto& clip : {VoiceLetsPlay, VoiceTitle, VoiceSettings})
        EXPECT_TRUE(HasVoice(clip.folder, clip.name)) << clip.name;
}

TEST(AudioPathsBuilders, VoicePathJoinsFolderCodeAndName) {
    // Each row goes through both overloads, which must agree. The parts are joined as given, even
    // when empty.
    const struct {
        std::string_view folder, code, name, expected;
    } cases[] = {
        {"Unlock", "es", "a_jugar", "Audio/Voices/Unlock/es/a_jugar"},
        {"Find", "zn", "donde_cebra", "Audio/Voices/Find/zn/donde_cebra"},
        {"Cumplidos", "fr", "Cumplidos_6", "Audio/Voices/Cumplidos/fr/Cumplidos_6"},
        {"", "", "", "Audio/Voices///"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoicePath(c.folder, c.code, c.name), c.expected);
        EXPECT_EQ(VoicePath(VoiceClip{c.folder, c.name}, c.code), c.expected);
    }
}

// The number gets no padding and no separator: 3 after "tiza_correct_v" ends in "v3", and any
// underscore has to be part of the prefix.
TEST(AudioPathsBuilders, NumberedAppendsTheDecimalNumber) {
    const struct {
        std::string_view prefix;
        int n;
        std::string_view expected;
    } cases[] = {
        {"Audio/SFX/Win/fx_pop_balloon_", 0, "Audio/SFX/Win/fx_pop_balloon_0"},
        {"Audio/SFX/Board/tiza_correct_v", 3, "Audio/SFX/Board/tiza_correct_v3"},
        {"Cumplidos_", 12, "Cumplidos_12"},
        {"", 7, "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(Numbered(c.prefix, c.n), c.expected);
}

}  // namespace
}  // namespace audiopaths
