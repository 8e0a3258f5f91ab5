#pragma once
// The texts that screens draw in code rather than from a layout, each with the font, the largest scale
// it is drawn at and the room or box it has. The screens draw with these values and `--check-data`
// measures every language against the same ones, so a translation that does not fit is found before
// anyone sees it.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "content/ContentNames.h"

struct FixedText {
    std::string_view screen;  // names the place in the check's report
    std::string_view alias;
    std::string_view font;
    float scale;  // the largest scale it is drawn at (a pulse's peak included)
    float w, h;   // its room (a label about its position; h 0: any height) or its box (boxed)
    bool boxed = false;
    std::optional<float> tracking = {};     // the font's tracking while it is drawn; none: the registered one
    std::string_view argument = {};         // for the text's "%s", or the whole text without an alias: the widest
    std::optional<float> lineSpacing = {};  // the font's line spacing while it is drawn; none: the registered one
    std::string_view prefix = {};           // put before the text as the code does (the widest number and a space)
};

namespace FixedTexts {

// The widest name a player can type: nine of the widest capital.
inline constexpr std::string_view kWidestName = "WWWWWWWWW";

// Main menu: the welcome on the hanging sign of the background, a little smaller than the font's own
// size so that the longest names keep on the board in every language.
inline constexpr FixedText kWelcome{
    "main menu sign", ContentNames::Alias("WELCOME"), ContentNames::Font("Menu"), 0.6f, 290, 56, false, {},
    kWidestName};
// The same sign for a player who has just signed in.
inline constexpr FixedText kWelcomeNew{
    "main menu sign", ContentNames::Alias("WELCOME_NEW"), ContentNames::Font("Menu"), 0.6f, 290, 56, false, {},
    kWidestName};
// Loading screen: inside the trough of the empty bar, between its brass caps (the pulse peaks at 1.0).
inline constexpr FixedText kLoading{
    "loading bar", ContentNames::Alias("LOADING"), ContentNames::Font("Loading"), 1.0f, 350, 0};
inline constexpr FixedText kPressAnyKey{
    "loading bar", ContentNames::Alias("PRESS_ANY_KEY"), ContentNames::Font("Loading"), 1.0f, 350, 0};
// Name prompt: the label and the typed name with its cursor on the guest book's card.
inline constexpr FixedText kEnterName{
    "name prompt card", ContentNames::Alias("ENTERNAME"), ContentNames::Font("Diary"), 0.95f, 360, 60, true, -0.09f};
inline constexpr FixedText kTypedName{"name prompt card", "", ContentNames::Font("Diary"), 0.95f, 330, 0, false, 0.0f,
                                      "WWWWWWWWW|"};
// Options, high-score page: one row's rank and name, left of the total.
inline constexpr FixedText kScoreRow{"high-score page", "", ContentNames::Font("Tasklist"), 0.8f, 190, 0, false, {},
                                     "8.WWWWWWWWW"};
// Player list: a row of the list box, as wide as the list.
inline constexpr FixedText kPlayerRow{"player list", "", ContentNames::Font("Main"), 1.0f, 230, 0, false, {},
                                      kWidestName};
// Pause screens: the heading and the line under it.
inline constexpr FixedText kPause{
    "pause card", ContentNames::Alias("PAUSE"), ContentNames::Font("Default"), 1.0f, 360, 60};
inline constexpr FixedText kPauseContinue{
    "pause card", ContentNames::Alias("PAUSE_CONTINUE"), ContentNames::Font("Tasklist"), 0.6f, 360, 40};
// Options, high-score page: the line shown while no case is closed.
inline constexpr FixedText kNoScores{
    "high-score page", ContentNames::Alias("NO_SCORES"), ContentNames::Font("Tasklist"), 0.8f, 400, 120, true};

// World map: the prompt of the first look, across the bottom of the screen; each place's caption on the
// plaque of its picture ("Main" at half size, tracking -8; the captions are the map file's, see
// `--check-data`).
inline constexpr FixedText kClickToContinue{
    "world map", ContentNames::Alias("CLICK_TO_CONTINUE"), ContentNames::Font("Default14"), 1.0f, 700, 0};
inline constexpr FixedText kMapCaption{"world map place", "", ContentNames::Font("Main"), 0.5f, 136, 0, false, -8.0f};

// Help window: every help text (of the level's help and of each minigame) in the window's text box.
inline constexpr FixedText kHelpText{"help window", "", ContentNames::Font("Tasklist"), 1.0f, 350, 230, true, {}, {},
                                     0.9f};

// Level panel: the heading over the clues, on its plate.
inline constexpr FixedText kItems{
    "level panel heading", ContentNames::Alias("ITEMS"), ContentNames::Font("Tasklist"), 0.65f, 116, 24};
// Level panel: the captions the hint button changes to, in the room of its picture (138 x 38).
inline constexpr FixedText kHintCaption{
    "level hint button", ContentNames::Alias("HINT"), ContentNames::Font("Tasklist"), 0.6f, 107, 28};
inline constexpr FixedText kSkipCaption{
    "level hint button", ContentNames::Alias("SKIP"), ContentNames::Font("Tasklist"), 0.6f, 107, 28};
// Level panel: the clue counter at the foot of the notepad (the layout's box for "text_clues_left").
inline constexpr FixedText kUseInventory{
    "level clue counter", ContentNames::Alias("USE_INVENTORY"), ContentNames::Font("Tasklist"), 0.55f, 122, 44, true};
inline constexpr FixedText kCluesLeftSingular{"level clue counter",
                                              ContentNames::Alias("CLUES_TO_FIND_SINGULAR"),
                                              ContentNames::Font("Tasklist"),
                                              0.55f,
                                              122,
                                              44,
                                              true,
                                              {},
                                              {},
                                              {},
                                              "1 "};
inline constexpr FixedText kCluesLeftPlural{"level clue counter",
                                            ContentNames::Alias("CLUES_TO_FIND_PLURAL"),
                                            ContentNames::Font("Tasklist"),
                                            0.55f,
                                            122,
                                            44,
                                            true,
                                            {},
                                            {},
                                            {},
                                            "88 "};

// Tutorial windows: the title on the hanging plate and each tip in the window's message box, under the plate
// and above the OK button (drawn in the window, which stands at 0.7).
inline constexpr FixedText kTip{
    "tutorial title plate", ContentNames::Alias("TIP"), ContentNames::Font("Tasklist"), 1.4f, 180, 44};
constexpr FixedText TutorialText(std::string_view alias) {
    return FixedText{"tutorial window", alias, ContentNames::Font("Tasklist"), 1.0f, 420, 165, true, {}, {}, 0.9f};
}
inline constexpr FixedText kTutorials[] = {
    TutorialText(ContentNames::Alias("TUTORIAL_INVENTORY")),
    TutorialText(ContentNames::Alias("TUTORIAL_LIST_OF_CLUES")),
    TutorialText(ContentNames::Alias("TUTORIAL_VASE_IS_READY")),
    TutorialText("TUT_WELCOME"),
    TutorialText("TUT_SPOT_THE_CHANGE"),
    TutorialText("TUT_PIER"),
};
// The extra-cigar tip card.
inline constexpr FixedText kExtraCigar{"extra-cigar tip",
                                       ContentNames::Alias("TUTORIAL_EXTRA_CIGAR"),
                                       ContentNames::Font("Default14"),
                                       1.0f,
                                       230,
                                       200,
                                       true};
// Score screen: the title over the rows.
inline constexpr FixedText kScores{
    "score screen title", ContentNames::Alias("SCORES"), ContentNames::Font("Tasklist"), 1.0f, 300, 40, false, 0.0f};

inline constexpr auto kAll = std::to_array<FixedText>({
    kWelcome,      kWelcomeNew,   kLoading,      kPressAnyKey,       kEnterName,       kTypedName,
    kScoreRow,     kPlayerRow,    kPause,        kPauseContinue,     kNoScores,        kItems,
    kHintCaption,  kSkipCaption,  kUseInventory, kCluesLeftSingular, kCluesLeftPlural, kClickToContinue,
    kTip,          kTutorials[0], kTutorials[1], kTutorials[2],      kTutorials[3],    kTutorials[4],
    kTutorials[5], kExtraCigar,   kScores,
});

// Questions shown by dialogs, with the layout whose text box holds them.
struct DialogText {
    std::string_view alias;
    std::string_view layout;
};
inline constexpr auto kDialogTexts = std::to_array<DialogText>({
    {ContentNames::Alias("Q_QUIT"), "data/Screens/DialogYesNo.xml"},
    {ContentNames::Alias("Q_DELETE"), "data/Screens/DialogDelete.xml"},
    {ContentNames::Alias("Q_CONTINUE"), "data/Screens/DialogYesNoClose.xml"},
    {ContentNames::Alias("CANTCREATE"), "data/Screens/DialogOK.xml"},
    {ContentNames::Alias("Q_ALREADY_PASSED"), "data/Screens/DialogYesNo.xml"},
    {ContentNames::Alias("TUTORIAL_GLOBALMAP"), "data/Screens/DialogTutorial.xml"},
});

}  // namespace FixedTexts
