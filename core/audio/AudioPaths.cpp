/*
 * Collects the path constants into constant tables and joins the strings for paths that are
 * completed at run time. The three All functions hand out views of the tables, while VoicePath and
 * Numbered return new strings. The tables are written by hand, so a constant added in the header
 * shows up in them only once it is listed here as well.
 */
#include "core/audio/AudioPaths.h"

namespace audiopaths {

namespace {

// The element count is deduced from the list, so an entry can be added without changing a size.
constexpr std::array kEffects = {
    ButtonClick,
    MenuPopLogo,
    WrongOption,
    MenuLogo,
    MenuSignsIn,
    MenuSignsOut,
    Unlocking,
    MenuIntro,
    MenuSlideRight,
    MenuSlideLeft,
    GateIn,
    GateOut,
    WinParty,
    WinBalloonPop0,
    WinBalloonPop1,
    WinPopCharacter,
    WinPop,
    WinPopPlay,
    WinPlayTouched,
    WinHides,
    PuzzleDisassemble,
    PuzzleRight,
    PuzzleFinished,
    PuzzleTokenDragged,
    SilhouetteGrab,
    SilhouetteDrop,
    RecycleItemsFall,
    RecycleEnterBucket,
    RecycleBucketEnter,
    StackPiecesFall,
    StackPiecesDivide,
    IceCreamCelebrate,
    DeliverCharacterIn,
    DeliverCharacterOut,
    DeliverBubbleIn,
    DeliverBubbleOut,
    Deliver2,
    Deliver3,
    CakeCharacterIn,
    CakeCandleLights,
    CakeCandleOut,
    CakeWin,
    CleanFinished,
    CleanBucketFall,
    CleanAnimalFall,
    CleanMetalBucketFall,
    CleanBrush0,
    CleanBrush1,
    CleanBrush2,
    CleanBrush3,
    CleanBrush4,
    CardAppear,
    CardFlip,
    CardShake,
    FindGlassAppears,
    FindAnimalIn,
    FindAnimalOut,
    StarAppear,
    StarAnimalAppear,
    StarConnect,
    FairyAnimal,
    StarDisappear,
    ChalkTap1,
    ChalkTap2,
    ChalkCorrect1,
    ChalkCorrect2,
    ChalkCorrect3,
    WhackIn,
    WhackOut,
    WhackCaught,
    SpinnerTick,
    SkateJumpSpin,
    SkateLand,
    SkateTrick,
    VolleyBallAppears,
    VolleyHit1,
    VolleyHit2,
    VolleyMiss,
    RopeJump,
    RopeStarScore,
    RopeStumble,
    SwimBubbleCatch,
    SwimStarCatch,
    CakeBlowLoop,
    SkateRollLoop,
    VolleyCharacterAsks,
    SwimAmbienceLoop,
    SwimStroke,
};

// The size follows the two theme arrays but the entries do not: a fourth menu theme would make the
// size 7 and, unless listed here, leave the last entry an empty view.
constexpr std::array<std::string_view, MenuThemes.size() + GameplayThemes.size()> kMusic = {
    MenuThemes[0], MenuThemes[1], MenuThemes[2], GameplayThemes[0], GameplayThemes[1], GameplayThemes[2],
};

// Three single clips, six compliments and seven questions, 16 in all. A string_view owns no text,
// so the joined names are spelled out as literals and must be kept in step with ComplimentCount
// and FindAnimals.
constexpr std::array kVoices = {
    VoiceLetsPlay,
    VoiceTitle,
    VoiceSettings,
    VoiceClip{ComplimentFolder, "Cumplidos_1"},
    VoiceClip{ComplimentFolder, "Cumplidos_2"},
    VoiceClip{ComplimentFolder, "Cumplidos_3"},
    VoiceClip{ComplimentFolder, "Cumplidos_4"},
    VoiceClip{ComplimentFolder, "Cumplidos_5"},
    VoiceClip{ComplimentFolder, "Cumplidos_6"},
    VoiceClip{FindFolder, "donde_cebra"},
    VoiceClip{FindFolder, "donde_vaved"},
    VoiceClip{FindFolder, "donde_leon"},
    VoiceClip{FindFolder, "donde_dozi"},
    VoiceClip{FindFolder, "donde_mono"},
    VoiceClip{FindFolder, "donde_mona"},
    VoiceClip{FindFolder, "donde_zedezize"},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run; the same holds for the
// two functions below.
std::span<const std::string_view> AllEffects() {
    return kEffects;
}

std::span<const std::string_view> AllMusic() {
    return kMusic;
}

std::span<const VoiceClip> AllVoices() {
    return kVoices;
}

std::string VoicePath(std::string_view folder, std::string_view code, std::string_view name) {
    std::string path;
    // The 2 stands for the two added slashes; VoicesRoot brings its own. "Unlock", "en" and
    // "a_jugar" need 13 + 6 + 2 + 7 + 2 = 30 characters.
    path.reserve(VoicesRoot.size() + folder.size() + code.size() + name.size() + 2);
    path.append(VoicesRoot).append(folder).append("/").append(code).append("/").append(name);
    return path;
}

std::string VoicePath(const VoiceClip& clip, std::string_view code) {
    return VoicePath(clip.folder, code, clip.name);
}

std::string Numbered(std::string_view prefix, int n) {
    std::string path(prefix);
    // No zero padding: 3 is appended as "3", not "03".
    path += std::to_string(n);
    return path;
}

}  // namespace audiopaths
