// The class a minigame file's name chooses, and the help text it shows.
#include "game/minigames/MinigameContract.h"

#include <gtest/gtest.h>

namespace {

using Minigames::Class;

// Only the part after the last forward slash is compared, exactly and case by case. Any name not
// listed, a backslash path or an empty path falls back to Puzzle, and several names share Repeat.
TEST(MinigameContract, TheFileNameAfterTheLastSlashChoosesTheClassExactly) {
    const std::pair<const char*, Class> kCases[] = {
        {"data/MiniGames/BabyBoom.xml", Class::BabyBoom},
        {"data/MiniGames/Pay_cache.xml", Class::PayCash},
        {"data/MiniGames/mask.xml", Class::Mask},
        {"data/MiniGames/kolonna.xml", Class::Kolonna},
        {"data/MiniGames/Shell.xml", Class::Shell},
        {"data/MiniGames/2.2.xml", Class::Puzzle2t},
        {"data/MiniGames/5.2.xml", Class::Repeat},
        {"data/MiniGames/11.1.xml", Class::Repeat},
        {"data/MiniGames/chemodan.xml", Class::Repeat},
        {"data/MiniGames/6.2.xml", Class::Memory},
        {"6.2.xml", Class::Memory},  // no folder at all
        {"data/MiniGames/15.2.xml", Class::Puzzle},
        {"data/MiniGames/Pairs.xml", Class::Puzzle},
        // Exact comparison: another case, another folder separator or a longer name is the puzzle screen.
        {"data/MiniGames/Mask.xml", Class::Puzzle},
        {"data\\MiniGames\\2.2.xml", Class::Puzzle},
        {"data/MiniGames/2.2.xml.old", Class::Puzzle},
        {"data/2.2.xml/Dial.xml", Class::Puzzle},
        {"", Class::Puzzle},
    };
    for (const auto& [path, type] : kCases) {
        EXPECT_EQ(Minigames::ChooseClass(path), type) << path;
    }
    // ClassName gives the class's name as a string for a chosen value.
    EXPECT_STREQ(Minigames::ClassName(Class::Puzzle2t), "Puzzle2tScreen");
    EXPECT_STREQ(Minigames::ClassName(Class::Puzzle), "PuzzleScreen");
}

// The folder and the .xml extension are dropped, dots become underscores and letters are
// upper-cased. For example, data/MiniGames/11.1.xml gives 11.1, then 11_1, then
// HELP_MINIGAME_11_1.
TEST(MinigameContract, TheHelpTextIsNamedAfterTheFileWithoutItsExtension) {
    EXPECT_EQ(Minigames::HelpAlias("data/MiniGames/2.2.xml"), "HELP_MINIGAME_2_2");
    EXPECT_EQ(Minigames::HelpAlias("data/MiniGames/11.1.xml"), "HELP_MINIGAME_11_1");
    EXPECT_EQ(Minigames::HelpAlias("data/MiniGames/mask.xml"), "HELP_MINIGAME_MASK");
    EXPECT_EQ(Minigames::HelpAlias("data/MiniGames/Photo_diff.xml"), "HELP_MINIGAME_PHOTO_DIFF");
    EXPECT_EQ(Minigames::HelpAlias("Pay_cache.xml"), "HELP_MINIGAME_PAY_CACHE");
}

}  // namespace
