#pragma once
// What the content build adds to the game's table of fixed names (src/content/ContentNames.h, the one
// list of the names the code looks up, which the tools include as it is): the languages the demo
// ships, the aliases of the demo's own content, and the glyph coverage of its fonts. Paths are
// spelled as the code spells them (backslashes and all); `ContentNames::DiskPath` turns one into the
// path below the build folder.
#include <array>
#include <string>
#include <string_view>

#include "content/ContentNames.h"

namespace ContentNames {

/// String tables shipped, by language number.
inline constexpr auto kLanguages = std::to_array<std::string_view>({kDefaultLanguage, "data\\Text\\German.txt"});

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
    "SOLVE_LATER",  // the minigames' button that puts a puzzle off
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
    "TUT_SPOT_THE_CHANGE",
    "TUT_PIER",
    "COMICS_01_MAP_STONE_1_1",
    "COMICS_01_MAP_STONE_1_2",
    "COMICS_RECEPTION_END_1_1",
    "COMICS_RECEPTION_END_1_2",
});

/// Bytes every font must have a glyph for: printable ASCII, the Latin-1 half of Windows-1252 and the
/// letters of 0x80-0x9F (Š Œ Ž š œ ž Ÿ), since players' names may hold any letter of the code page.
inline constexpr bool RequiredGlyph(int byte) {
    const bool highLetter =
        byte == 0x8A || byte == 0x8C || byte == 0x8E || byte == 0x9A || byte == 0x9C || byte == 0x9E || byte == 0x9F;
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA0 && byte <= 0xFF) || highLetter;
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
