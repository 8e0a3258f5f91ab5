#pragma once
// The fixed content names the game's code looks up: fonts, sounds, music, particle files and text aliases.
// This is the one list shared by the content build, its data check and (later) the game's own
// `--check-data`, so code and content cannot drift apart. Paths are spelled exactly as the code spells
// them (backslashes and all); `ContentNames::DiskPath` turns one into the path below the build folder.
#include <array>
#include <string>
#include <string_view>

namespace ContentNames {

struct FontEntry {
    std::string_view name;  ///< registry name
    std::string_view file;  ///< file as the code names it
};

/// Font registrations in the code's order; "Tasklist" is registered twice on purpose (the second wins).
inline constexpr auto kFonts = std::to_array<FontEntry>({
    {"Default", "data\\Font\\default.fnt"},
    {"Default1", "data\\Font\\default.fnt"},
    {"Tasklist", "data\\Font\\tasklist.fnt"},
    {"Intro", "data\\Font\\intro.fnt"},
    {"Menu", "data\\Font\\menu.fnt"},
    {"Diary", "data\\Font\\diary.fnt"},
    {"Default14", "data\\Font\\default14.fnt"},
    {"Tasklist", "data\\Font\\Tasklist.fnt"},
    {"TasklistBlue", "data\\Font\\Tasklist_blue.fnt"},
    {"Loading", "data\\Font\\loading.fnt"},
    {"Main", "data\\Font\\main.fnt"},
    {"Dialog", "data\\Font\\Dialog.fnt"},
});

struct AudioEntry {
    std::string_view name;
    std::string_view file;
};

/// Streamed music tracks ("OnFinal" is music although it lives among the sounds).
inline constexpr auto kMusic = std::to_array<AudioEntry>({
    {"music1", "data\\Music\\music1.ogg"},
    {"music2", "data\\Music\\music2.ogg"},
    {"music3", "data\\Music\\music3.ogg"},
    {"OnFinal", "data\\Sound\\OnFinal.ogg"},
});

/// Sound effects in registration order.
inline constexpr auto kSounds = std::to_array<AudioEntry>({
    {"OnButtonPress", "data\\Sound\\OnButtonPress.ogg"},
    {"MouseOver", "data\\Sound\\MouseOver.ogg"},
    {"FlagStuck", "data\\Sound\\FlagStuck.ogg"},
    {"OnEmptyPlaceClicked", "data\\Sound\\OnEmptyPlaceClicked.ogg"},
    {"OnScoreCount", "data\\Sound\\OnScoreCount.ogg"},
    {"OnWinMiniGame", "data\\Sound\\OnWinMiniGame.ogg"},
    {"OnMiniGameSkip", "data\\Sound\\OnMiniGameSkip.ogg"},
    {"OnMiniGameSolveLater", "data\\Sound\\OnMiniGameSolveLater.ogg"},
    {"OnRewarding", "data\\Sound\\OnRewarding.ogg"},
    {"OnInventoryOpen", "data\\Sound\\OnInventoryOpen.ogg"},
    {"OnToolUsed", "data\\Sound\\OnToolUsed.ogg"},
    {"OnObjectClick", "data\\Sound\\OnObjectClick.ogg"},
    {"OnTitleLetterAppear", "data\\Sound\\OnTitleLetterAppear.ogg"},
    {"OnWindow", "data\\Sound\\OnWindow.ogg"},
    {"Phonering", "data\\Sound\\Phonering.ogg"},
    {"OnComicsStart", "data\\Sound\\OnComicsStart.ogg"},
    {"OnCharAppear", "data\\Sound\\OnCharAppear.ogg"},
    {"OnCharCame", "data\\Sound\\OnCharCame.ogg"},
    {"OnFlyingIn", "data\\Sound\\OnFlyingIn.ogg"},
    {"OnMagnifyingGlassAppear", "data\\Sound\\OnMagnifyingGlassAppear.ogg"},
    {"OnInventoryObjectAdded", "data\\Sound\\OnInventoryObjectAdded.ogg"},
    {"OnTimePenalty", "data\\Sound\\OnTimePenalty.ogg"},
    {"OnTimeOut", "data\\Sound\\OnTimeOut.ogg"},
    {"OnCriticalTime", "data\\Sound\\OnCriticalTime.ogg"},
    {"OnSalute", "data\\Sound\\OnSalute.ogg"},
    {"OnKiss", "data\\Sound\\OnKiss.ogg"},
    {"Kuku", "data\\Sound\\kuku_1.ogg"},
    {"Telek", "data\\Sound\\telek.ogg"},
    {"Globus", "data\\Sound\\globus.ogg"},
    {"Igrushka", "data\\Sound\\igrushka.ogg"},
    {"Posuda", "data\\Sound\\posuda.ogg"},
    {"Ventilyator", "data\\Sound\\ventilyator.ogg"},
    {"Zmeya", "data\\Sound\\zmeya.ogg"},
});

struct ParticleEntry {
    std::string_view file;    ///< .psi file as the code names it
    std::string_view sprite;  ///< sprite resource the code draws it with
};

/// Particle files with the sprites the code pairs them with (KeyBlick is the documented example).
inline constexpr auto kParticles = std::to_array<ParticleEntry>({
    {"data/ParticleSystem/ObjectMiss.psi", "ObjectMissParticle"},
    {"data/ParticleSystem/ObjectPick.psi", "ObjectPickParticle"},
    {"data/ParticleSystem/ObjectMoveTail.psi", "ObjectPickParticle"},
    {"data/ParticleSystem/SolveLaterObject.psi", "SolveLaterObjectParticle"},
    {"data\\ParticleSystem\\PayCash.psi", "PayCashParticle"},
    {"data/ParticleSystem/Salute.psi", "CigarAppearingParticle"},
    {"data/ParticleSystem/Salute.psi", "SmallStarParticle"},
    {"data\\ParticleSystem\\Cigar.psi", "CigarAppearingParticle"},
    {"data/ParticleSystem/KeyBlick.psi", "SmallStarParticle"},
});

/// Settings file read from the working folder (copied to the storage folder on first start).
inline constexpr std::string_view kAppIni = "app.ini";
/// String tables shipped, by language number.
inline constexpr auto kLanguages =
    std::to_array<std::string_view>({"data\\Text\\English.txt", "data\\Text\\German.txt"});

/// Aliases the code itself looks up.
inline constexpr auto kCodeAliases = std::to_array<std::string_view>({
    "ARTISTS",
    "CANTCREATE",
    "CLICK_TO_CONTINUE",
    "CLUES_TO_FIND_PLURAL",
    "CLUES_TO_FIND_SINGULAR",
    "COMICS_00_MAP_STONE_1_1",
    "COMICS_00_MAP_STONE_1_2",
    "CREATIVE_DIRECTOR",
    "ENTERNAME",
    "EXIT_TO_GLOBAL_MAP",
    "EXIT_TO_MENU",
    "GAME_DESIGN",
    "HELP_FIND_ALL",
    "HELP_FIND_DIFFERENCES",
    "HELP_MEASURE",
    "HELP_USE_INVENTORY_ITEMS",
    "HINT",
    "INTRO_1",
    "INTRO_2",
    "INTRO_3",
    "INTRO_4",
    "INTRO_5",
    "INTRO_6",
    "INTRO_7",
    "INTRO_8",
    "INTRO_9",
    "INTRO_10",
    "INTRO_11",
    "INTRO_12",
    "INTRO_13",
    "INTRO_14",
    "INTRO_15",
    "INTRO_16",
    "INTRO_17",
    "INTRO_18",
    "ITEMS",
    "LOADING",
    "MUSIC_AND_SOUND",
    "OK",
    "OUTRO_1",
    "OUTRO_2",
    "PAUSE",
    "PRESS_ANY_KEY",
    "PRODUCERS",
    "PROGRAMMING",
    "PROJECT_MANAGER",
    "Q_ALREADY_PASSED",
    "Q_CONTINUE",
    "Q_DELETE",
    "Q_QUIT",
    "SCORES",
    "SKIP",
    "SPEED_BONUS",
    "TIP",
    "TUTORIAL_EXTRA_CIGAR",
    "TUTORIAL_GLOBALMAP",
    "TUTORIAL_INVENTORY",
    "TUTORIAL_LIST_OF_CLUES",
    "TUTORIAL_VASE_IS_READY",
    "USE_INVENTORY",
    "WELCOME",
    "YES",
    // the demo's whole-screen minigame scene ("data\\Scenes\\01_MiniGame.res")
    "HELP_MINIGAME_01_MINIGAME",
});

/// Minigame file names the code recognises and the demo's own; each needs the help alias `HelpAlias(file)`.
inline constexpr auto kMinigameFiles = std::to_array<std::string_view>({
    "BabyBoom.xml",
    "Pay_cache.xml",
    "mask.xml",
    "kolonna.xml",
    "Shell.xml",
    "2.2.xml",
    "5.2.xml",
    "11.1.xml",
    "chemodan.xml",
    "6.2.xml",
    "15.2.xml",
    "Photo_diff.xml",
    "Pairs.xml",
    "Dial.xml",
});

/// The help alias of a minigame file: "HELP_MINIGAME_" + name without its 4-character extension,
/// upper-cased, "." replaced by "_".
inline std::string HelpAlias(std::string_view file) {
    std::string out = "HELP_MINIGAME_";
    std::string_view stem = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    for (char c : stem)
        out += c == '.' ? '_' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    return out;
}

/// Content aliases the demo's scenes, map, comics and layouts use (kept here so the check covers them).
inline constexpr auto kContentAliases = std::to_array<std::string_view>({
    // layouts: menu, options, players, dialogs, level and score screens
    "MENU_PLAY",
    "MENU_CREDITS",
    "MENU_OPTIONS",
    "MENU_EXIT",
    "MENU_CHANGE_PLAYER",
    "MAIN_MENU",
    "HIGHSCORES",
    "SOUND_VOLUME",
    "MUSIC_VOLUME",
    "FULLSCREEN",
    "RESUME",
    "PLAYERS",
    "NEW_PLAYER",
    "DELETE_PLAYER",
    "NO",
    "CANCEL",
    "CLOSE",
    "BACK",
    "HELP",
    "CAPTION_ITEMS",
    "CAPTION_SPEED",
    "CAPTION_MINIGAME",
    "CAPTION_LEVEL",
    "CAPTION_GAMETOTAL",
    "CLUES_LEFT",
    "TUTORIAL",
    "CREDITS_THANKS",
    // world map nodes
    "NODE_SHERIFFS_HOUSE",
    "NODE_HARBOUR",
    "NODE_FINAL",
    // scene titles
    "SCENE_01_RECEPTION",
    "SCENE_02_SPOT_THE_CHANGE",
    "SCENE_03_CRIME_PLACE",
    "SCENE_04_BOTTLE_CELLAR",
    "SCENE_05_WAREHOUSE",
    "SCENE_06_PIER",
    // tasks: singular and plural row texts
    "TASK_HINTS_S",
    "TASK_HINTS_P",
    "TASK_BOOKS_S",
    "TASK_BOOKS_P",
    "TASK_MAGNIFIER_S",
    "TASK_MAGNIFIER_P",
    "TASK_KEY_S",
    "TASK_KEY_P",
    "TASK_DOOR_S",
    "TASK_DOOR_P",
    "TASK_SUITCASE_S",
    "TASK_SUITCASE_P",
    "TASK_CIGAR_S",
    "TASK_CIGAR_P",
    "TASK_DIFFERENCES_S",
    "TASK_DIFFERENCES_P",
    "TASK_PAINTING_S",
    "TASK_PAINTING_P",
    "TASK_PHOTO_S",
    "TASK_PHOTO_P",
    "TASK_COLUMN_S",
    "TASK_COLUMN_P",
    "TASK_BOTTLES_S",
    "TASK_BOTTLES_P",
    "TASK_LUMBER_S",
    "TASK_LUMBER_P",
    "TASK_CRATE_S",
    "TASK_CRATE_P",
    "TASK_COIN_S",
    "TASK_COIN_P",
    "TASK_REGISTER_S",
    "TASK_REGISTER_P",
    "TASK_UNIFORMS_S",
    "TASK_UNIFORMS_P",
    "TASK_CHEST_S",
    "TASK_CHEST_P",
    "TASK_RECEIPT_S",
    "TASK_RECEIPT_P",
    "TASK_DRAWER_S",
    "TASK_DRAWER_P",
    "TASK_LOCKBOX_S",
    "TASK_LOCKBOX_P",
    "TASK_CARDS_S",
    "TASK_CARDS_P",
    "TASK_DIALS_S",
    "TASK_DIALS_P",
    "TASK_DUMMY_S",
    "TASK_DUMMY_P",
    // hints, comics
    "TUT_WELCOME",
    "COMICS_01_MAP_STONE_1_1",
    "COMICS_01_MAP_STONE_1_2",
    "COMICS_RECEPTION_END_1_1",
    "COMICS_RECEPTION_END_1_2",
});

/// Bytes every font must have a glyph for: printable ASCII and the Latin-1 half of Windows-1252.
inline constexpr bool RequiredGlyph(int byte) {
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA0 && byte <= 0xFF);
}

/// A content path as the code spells it, turned into a path below the build folder ("\" becomes "/").
inline std::string DiskPath(std::string_view codePath) {
    std::string out(codePath);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

}  // namespace ContentNames
