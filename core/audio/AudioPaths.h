// Resource paths of every sound effect, music loop and voice clip the application plays.
//
// Sections: language codes - effects by screen and game - numbered families and folders -
// music - voices - tables and path builders.
//
// Paths are used exactly as the resource loader expects them: no extension, spaces kept
// ("Audio/SFX/Main Menu/..."). The clips live in assets/ as <path>.ogg and are produced by
// tools/audio/generate.sh; AudioPaths_test.cpp checks every path here against those files.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace audiopaths {

// Language codes, also the names of the per-language voice folders.
inline constexpr std::array<std::string_view, 6> LanguageCodes = {"en", "es", "zn", "ru", "pt", "fr"};

// --- Main menu, intro, buttons and the parents' gate ------------------------------------------
inline constexpr std::string_view ButtonClick = "Audio/SFX/Main Menu/fx_btn_click";
// Not the same clip as MenuLogo below, which lies in the New subfolder.
inline constexpr std::string_view MenuPopLogo = "Audio/SFX/Main Menu/menu_pop_logo";
inline constexpr std::string_view WrongOption = "Audio/SFX/Main Menu/wrong_option";
// From here to the end of this section the clips sit one folder deeper, in New.
inline constexpr std::string_view MenuLogo = "Audio/SFX/Main Menu/New/quelto_app_menu_logo_quelto";
// The in and out clips differ only in their last word: "entran" for coming in, "salen" for going
// out.
inline constexpr std::string_view MenuSignsIn =
    "Audio/SFX/Main Menu/New/quelto_app_menu_niveles_cartelitos_entran";
inline constexpr std::string_view MenuSignsOut =
    "Audio/SFX/Main Menu/New/quelto_app_menu_niveles_cartelitos_salen";
// The "_v1" is a fixed part of this name; no numbered family covers it.
inline constexpr std::string_view Unlocking = "Audio/SFX/Main Menu/New/unlocking_v1";
inline constexpr std::string_view MenuIntro = "Audio/SFX/Main Menu/New/quelto_app_menu_intro";
// The file names are partly Spanish: "derecha" is right and "izquierda" is left.
inline constexpr std::string_view MenuSlideRight = "Audio/SFX/Main Menu/New/quelto_app_menu_slide_derecha";
inline constexpr std::string_view MenuSlideLeft = "Audio/SFX/Main Menu/New/quelto_app_menu_slide_izquierda";
// The constant is named for the gate and the file for a calculator, so search for both words when
// tracing this sound.
inline constexpr std::string_view GateIn = "Audio/SFX/Main Menu/New/quelto_app_menu_calculadora_in";
inline constexpr std::string_view GateOut = "Audio/SFX/Main Menu/New/quelto_app_menu_calculadora_out";

// --- Win celebration --------------------------------------------------------------------------
inline constexpr std::string_view WinParty = "Audio/SFX/Win/fx_party";
// WinBalloonPops builds this path and the next one from a prefix, so a renamed file must be
// changed there too.
inline constexpr std::string_view WinBalloonPop0 = "Audio/SFX/Win/fx_pop_balloon_0";
inline constexpr std::string_view WinBalloonPop1 = "Audio/SFX/Win/fx_pop_balloon_1";
inline constexpr std::string_view WinPopCharacter = "Audio/SFX/Win/fx_popup_end_pop_vaved";
// This path is also the beginning of WinPopCharacter and WinPopPlay, so compare whole paths, not
// prefixes.
inline constexpr std::string_view WinPop = "Audio/SFX/Win/fx_popup_end_pop";
inline constexpr std::string_view WinPopPlay = "Audio/SFX/Win/fx_popup_end_pop_play";
inline constexpr std::string_view WinPlayTouched = "Audio/SFX/Win/fx_popup_end_play_touched";
inline constexpr std::string_view WinHides = "Audio/SFX/Win/fx_popup_end_hides";

// --- Placement puzzles ------------------------------------------------------------------------
inline constexpr std::string_view PuzzleDisassemble = "Audio/SFX/Puzzle/puzzle_disassemble";
inline constexpr std::string_view PuzzleRight = "Audio/SFX/Puzzle/puzzle_right";
inline constexpr std::string_view PuzzleFinished = "Audio/SFX/Puzzle/puzzle_finished";
inline constexpr std::string_view PuzzleTokenDragged = "Audio/SFX/Puzzle/puzzle_token_dragged";
// "Agarrar" is to grab and "soltar" is to let go, which matches the two constants.
inline constexpr std::string_view SilhouetteGrab = "Audio/SFX/Silhouette/silhouette_agarrar_sticker";
inline constexpr std::string_view SilhouetteDrop = "Audio/SFX/Silhouette/silhouette_soltar_sticker";
// The Recycle clips carry a "divide" prefix in their file names. StackPiecesDivide has the word
// too, but belongs to the Stack folder.
inline constexpr std::string_view RecycleItemsFall = "Audio/SFX/Recycle/divide_items_fall";
// Easily swapped with RecycleBucketEnter: "enter_bucket" and "bucket_enter" are two separate
// files.
inline constexpr std::string_view RecycleEnterBucket = "Audio/SFX/Recycle/divide_enter_bucket";
inline constexpr std::string_view RecycleBucketEnter = "Audio/SFX/Recycle/divide_bucket_enter";
inline constexpr std::string_view StackPiecesFall = "Audio/SFX/Stack/stack_pieces_fall";
inline constexpr std::string_view StackPiecesDivide = "Audio/SFX/Stack/stack_pieces_divide";

// --- Serving and collecting -------------------------------------------------------------------
inline constexpr std::string_view IceCreamCelebrate = "Audio/SFX/IceCream/iceCream_festejo";
// The folder is plural, "DeliverFruits", while the file names start with the singular
// "deliverfruit".
inline constexpr std::string_view DeliverCharacterIn = "Audio/SFX/DeliverFruits/deliverfruit_personaje_in";
inline constexpr std::string_view DeliverCharacterOut = "Audio/SFX/DeliverFruits/deliverfruit_personaje_out";
inline constexpr std::string_view DeliverBubbleIn = "Audio/SFX/DeliverFruits/deliverfruit_bubble_chat_in";
inline constexpr std::string_view DeliverBubbleOut = "Audio/SFX/DeliverFruits/deliverfruit_bubble_chat_out";
// This and Deliver3 are also reached through DeliverSteps, which starts at 2 for that reason.
inline constexpr std::string_view Deliver2 = "Audio/SFX/DeliverFruits/deliverfruit_2";
inline constexpr std::string_view Deliver3 = "Audio/SFX/DeliverFruits/deliverfruit_3";
inline constexpr std::string_view CakeCharacterIn = "Audio/SFX/Cake/cake_aparece_razuza";
// "Prende" is the candle being lit and "apaga" the candle going out.
inline constexpr std::string_view CakeCandleLights = "Audio/SFX/Cake/cake_vela_prende";
inline constexpr std::string_view CakeCandleOut = "Audio/SFX/Cake/cake_vela_apaga";
inline constexpr std::string_view CakeWin = "Audio/SFX/Cake/cake_win";
inline constexpr std::string_view CleanFinished = "Audio/SFX/Clean/clean_finished";
inline constexpr std::string_view CleanBucketFall = "Audio/SFX/Clean/clean_bucket_fall";
inline constexpr std::string_view CleanAnimalFall = "Audio/SFX/Clean/clean_animal_fall";
inline constexpr std::string_view CleanMetalBucketFall = "Audio/SFX/Clean/clean_metal_bucket_fall";
// The five brush clips are numbered from 0 and are the same paths that CleanBrushes yields for 0
// to 4.
inline constexpr std::string_view CleanBrush0 = "Audio/SFX/Clean/clean_brush_0";
inline constexpr std::string_view CleanBrush1 = "Audio/SFX/Clean/clean_brush_1";
inline constexpr std::string_view CleanBrush2 = "Audio/SFX/Clean/clean_brush_2";
inline constexpr std::string_view CleanBrush3 = "Audio/SFX/Clean/clean_brush_3";
inline constexpr std::string_view CleanBrush4 = "Audio/SFX/Clean/clean_brush_4";

// --- Tap, find and trace ----------------------------------------------------------------------
inline constexpr std::string_view CardAppear = "Audio/SFX/Memotest/card_appear";
// The card clips can also be reached as MemotestFolder plus the file name, so moving them means
// changing both.
inline constexpr std::string_view CardFlip = "Audio/SFX/Memotest/card_flip";
inline constexpr std::string_view CardShake = "Audio/SFX/Memotest/card_shake";
// "Lupa" is a magnifying glass, hence the Glass in the constant.
inline constexpr std::string_view FindGlassAppears = "Audio/SFX/Find/lupa_aparece";
inline constexpr std::string_view FindAnimalIn = "Audio/SFX/Find/animal_in";
inline constexpr std::string_view FindAnimalOut = "Audio/SFX/Find/animal_out";
// The clips in this folder can also be built from PointsFolder and a name such as "star_connect".
inline constexpr std::string_view StarAppear = "Audio/SFX/Points/star_appear";
inline constexpr std::string_view StarAnimalAppear = "Audio/SFX/Points/star_animal_appear";
inline constexpr std::string_view StarConnect = "Audio/SFX/Points/star_connect";
inline constexpr std::string_view FairyAnimal = "Audio/SFX/Points/fairy_animal";
inline constexpr std::string_view StarDisappear = "Audio/SFX/Points/star_disappear";
// The chalk clips count from 1, unlike the balloon and brush clips. ChalkTaps and ChalkCorrects
// build the same paths.
inline constexpr std::string_view ChalkTap1 = "Audio/SFX/Board/tiza_click_en_numero_v1";
inline constexpr std::string_view ChalkTap2 = "Audio/SFX/Board/tiza_click_en_numero_v2";
inline constexpr std::string_view ChalkCorrect1 = "Audio/SFX/Board/tiza_correct_v1";
inline constexpr std::string_view ChalkCorrect2 = "Audio/SFX/Board/tiza_correct_v2";
inline constexpr std::string_view ChalkCorrect3 = "Audio/SFX/Board/tiza_correct_v3";
inline constexpr std::string_view WhackIn = "Audio/SFX/Whack/whack_in";
inline constexpr std::string_view WhackOut = "Audio/SFX/Whack/whack_out";
// The spelling "catched" is that of the path and has to match the file; correcting it here alone
// would break the lookup.
inline constexpr std::string_view WhackCaught = "Audio/SFX/Whack/whack_catched";
// Ends in a letter, so Numbered can't build it; the same goes for RopeJump and SwimBubbleCatch.
inline constexpr std::string_view SpinnerTick = "Audio/SFX/Spinner/spinner_A";

// --- Character action games -------------------------------------------------------------------
inline constexpr std::string_view SkateJumpSpin = "Audio/SFX/Skate/skate_salto_gira_skate";
// The constant says land and the file says fall; both mean this one clip.
inline constexpr std::string_view SkateLand = "Audio/SFX/Skate/skate_fall";
inline constexpr std::string_view SkateTrick = "Audio/SFX/Skate/skate_salto_con_pirueta";
inline constexpr std::string_view VolleyBallAppears = "Audio/SFX/Volleyball/volley_pelota_aparece";
// VolleyHits yields this path for 1 and the next one for 2.
inline constexpr std::string_view VolleyHit1 = "Audio/SFX/Volleyball/volley_pelota_hit_v1";
inline constexpr std::string_view VolleyHit2 = "Audio/SFX/Volleyball/volley_pelota_hit_v2";
// "Falla" is a miss; this clip stands outside the numbered hits.
inline constexpr std::string_view VolleyMiss = "Audio/SFX/Volleyball/volley_pelota_falla";
inline constexpr std::string_view RopeJump = "Audio/SFX/Rope/salto_A";
inline constexpr std::string_view RopeStarScore = "Audio/SFX/Rope/estrella_score";
inline constexpr std::string_view RopeStumble = "Audio/SFX/Rope/tropieza";
inline constexpr std::string_view SwimBubbleCatch = "Audio/SFX/Swimming/bubble_catch_A";
inline constexpr std::string_view SwimStarCatch =
    "Audio/SFX/Swimming/estrellitas_cuando_agarra_burbuja_con_estrellas";

// Clips that scenes wire to their own audio sources (our names; no game code builds them):
// the cake's blowing loop, the skater's rolling loop, the volleyball player asking for the
// ball, the swimming ambience loop and the swim stroke.
inline constexpr std::string_view CakeBlowLoop = "Audio/SFX/Cake/cake_soplido_loop";
inline constexpr std::string_view SkateRollLoop = "Audio/SFX/Skate/skate_rueda_loop";
inline constexpr std::string_view VolleyCharacterAsks = "Audio/SFX/Volleyball/volley_personaje_pide";
inline constexpr std::string_view SwimAmbienceLoop = "Audio/SFX/Swimming/swimming_ambiente_loop";
inline constexpr std::string_view SwimStroke = "Audio/SFX/Swimming/swimming_nado";

// --- Numbered families and folders that game code completes itself ----------------------------
// A numbered clip is prefix + a decimal number from First to First + Count - 1.
struct NumberedClips {
    // Holds everything before the digits, including a closing "_" or "_v", since Numbered adds no
    // separator.
    std::string_view prefix;
    // The first number in use, which need not be 0 or 1.
    int first;
    // How many clips there are, not the last number: first 2 with count 2 means 2 and 3. A random
    // pick must therefore add first to a value from 0 to count - 1.
    int count;
};
// Yields fx_pop_balloon_0 and fx_pop_balloon_1.
inline constexpr NumberedClips WinBalloonPops{"Audio/SFX/Win/fx_pop_balloon_", 0, 2};
inline constexpr NumberedClips CleanBrushes{"Audio/SFX/Clean/clean_brush_", 0, 5};
// Yields the endings v1 and v2; the "v" belongs to the prefix.
inline constexpr NumberedClips ChalkTaps{"Audio/SFX/Board/tiza_click_en_numero_v", 1, 2};
// Yields v1, v2 and v3.
inline constexpr NumberedClips ChalkCorrects{"Audio/SFX/Board/tiza_correct_v", 1, 3};
inline constexpr NumberedClips VolleyHits{"Audio/SFX/Volleyball/volley_pelota_hit_v", 1, 2};
// Yields deliverfruit_2 and deliverfruit_3, the paths of Deliver2 and Deliver3.
inline constexpr NumberedClips DeliverSteps{"Audio/SFX/DeliverFruits/deliverfruit_", 2, 2};
// The size is written out, so a new family needs a larger number as well as an entry. Too small a
// size fails to compile; too large a one adds a family with an empty prefix and a count of 0.
inline constexpr std::array<NumberedClips, 6> NumberedFamilies = {WinBalloonPops, CleanBrushes, ChalkTaps,
                                                                  ChalkCorrects,  VolleyHits,   DeliverSteps};

// Folders completed with a sound name ("card_flip", "star_connect", ...).
inline constexpr std::string_view MemotestFolder = "Audio/SFX/Memotest/";
// Ends in a slash, so the sound name follows directly. Voice folders are written without one.
inline constexpr std::string_view PointsFolder = "Audio/SFX/Points/";

// --- Music ------------------------------------------------------------------------------------
inline constexpr std::array<std::string_view, 3> MenuThemes = {
    "Audio/Music/Menu/menu_theme_0", "Audio/Music/Menu/menu_theme_1", "Audio/Music/Menu/menu_theme_2"};
// The order here is the play order: AudioManager loads the list front to back and steps through
// it, going back to the first after the last.
inline constexpr std::array<std::string_view, 3> GameplayThemes = {"Audio/Music/Gameplay/gameplay_theme_0",
                                                                   "Audio/Music/Gameplay/gameplay_theme_1",
                                                                   "Audio/Music/Gameplay/gameplay_theme_2"};

// --- Voices -----------------------------------------------------------------------------------
// A voice is "Audio/Voices/" + folder + "/" + language code + "/" + name.
inline constexpr std::string_view VoicesRoot = "Audio/Voices/";

// Names a voice clip without its language, so one value serves all the languages; VoicePath adds
// the code. Both members are views that own no text, so they must point at strings that outlive
// the clip, as the literals here do.
struct VoiceClip {
    // Written without slashes, which VoicePath puts in.
    std::string_view folder;
    std::string_view name;
    // Compares the characters of both members, not their addresses, so clips written in different
    // places are equal when their text is.
    friend constexpr bool operator==(const VoiceClip&, const VoiceClip&) = default;
};

// In English this becomes "Audio/Voices/Unlock/en/a_jugar".
inline constexpr VoiceClip VoiceLetsPlay{"Unlock", "a_jugar"};
inline constexpr VoiceClip VoiceTitle{"MainMenu", "los_juegos_del_quelto"};
// Folder and name differ in the capital letter, and both are written without the Spanish accent,
// so copy them exactly.
inline constexpr VoiceClip VoiceSettings{"Configuracion", "configuracion"};

// Compliments: folder "Cumplidos", names "Cumplidos_1" .. "Cumplidos_6".
inline constexpr std::string_view ComplimentFolder = "Cumplidos";
// Repeats the folder's word, so it occurs twice in a path: number 4 in Spanish is
// "Audio/Voices/Cumplidos/es/Cumplidos_4".
inline constexpr std::string_view ComplimentPrefix = "Cumplidos_";
// Numbers start at 1, so a zero-based pick has to add this before it goes to Numbered.
inline constexpr int ComplimentFirst = 1;
// A count that equals the last number only because the first is 1. The table behind AllVoices
// spells out the six names, so raise both together.
inline constexpr int ComplimentCount = 6;

// Find-the-animal questions: folder "Find", names "donde_" + animal.
inline constexpr std::string_view FindFolder = "Find";
// Joined with an entry of FindAnimals: "donde_" and "leon" give "donde_leon".
inline constexpr std::string_view FindQuestionPrefix = "donde_";
// These are parts of file names, so their spelling has to stay as it is. A new animal needs a
// larger size here, its own entry in the table behind AllVoices, and a clip in each language
// folder.
inline constexpr std::array<std::string_view, 7> FindAnimals = {"cebra", "vaved", "leon",    "dozi",
                                                                "mono",  "mona",  "zedezize"};

// --- Tables and path builders -----------------------------------------------------------------

// Every effect path above, numbered families expanded, each once.
std::span<const std::string_view> AllEffects();
// Menu themes then gameplay themes.
std::span<const std::string_view> AllMusic();
// Every voice clip; each exists in all the LanguageCodes.
std::span<const VoiceClip> AllVoices();

// "Audio/Voices/<folder>/<code>/<name>".
std::string VoicePath(std::string_view folder, std::string_view code, std::string_view name);
// Takes folder and name from the clip, so the two can't be passed in the wrong order; the code is
// not checked against LanguageCodes.
std::string VoicePath(const VoiceClip& clip, std::string_view code);
// prefix + the decimal number n, as game code builds numbered clips.
std::string Numbered(std::string_view prefix, int n);

}  // namespace audiopaths
