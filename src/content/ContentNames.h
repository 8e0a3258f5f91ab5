#pragma once
// Every content name the game's code looks up by itself: sprites, animations and textures of the
// resource scripts, registered fonts with their files, sounds and music with their files, particle
// files, layout files with the elements the screens read, text aliases, and the files opened by fixed
// name. This is the one table of them: the code takes its names from here, the content build
// (tools/) generates the data for it, and `wanderlorn --check-data` reports whatever the shipped data
// lacks. A name added to the code belongs here first. A few rules of the shipped data that the program
// does not fix (the settings the demo ships, the letters its fonts draw) are kept here as well, so the
// one checker holds the data to them.
//
// Names are spelled exactly as the code uses them ("\" and "/" both occur in paths; the engine accepts
// either and matches file names without regard to case, but the checker insists on the exact case).
// The header needs nothing but the standard library, so the content tools can use it as it is.
//
// The consteval lookups below (Sprite("Cursor"), Alias("PAUSE"), File(...)) give the name back
// unchanged, and fail to compile when it is not in the table: code that spells its names through them
// cannot drift from what the checker checks.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ContentNames {

// The part of the game that reads a name. The data of a part ships together with its code; until then
// the checker lists the part's names as expected later instead of failing on them.
enum class Feature {
    Core,       // start-up, menus, dialogs, options, profiles, pause, help, credits
    Scenes,     // the play field: cursors, magnifying glass, compass, pick and miss bursts
    Levels,     // tasks, inventory, level screen
    Hints,      // hint vase, tutorials, penalties
    Scoring,    // level completion, score screen, medals
    Map,        // world map
    Minigames,  // the minigames and the evidence box
    Comics,     // comic pages
    Intro,      // intro and outro
    Stories,    // story scenes between levels
};

constexpr std::string_view FeatureName(Feature feature) {
    switch (feature) {
        case Feature::Core:
            return "start-up and menus";
        case Feature::Scenes:
            return "scenes";
        case Feature::Levels:
            return "levels";
        case Feature::Hints:
            return "hints and penalties";
        case Feature::Scoring:
            return "scoring and medals";
        case Feature::Map:
            return "world map";
        case Feature::Minigames:
            return "minigames";
        case Feature::Comics:
            return "comics";
        case Feature::Intro:
            return "intro and outro";
        case Feature::Stories:
            return "story scenes";
    }
    return "?";
}

// The parts whose data the shipped folder must already hold. A part joins when its code and data land.
inline constexpr auto kDueFeatures =
    std::to_array<Feature>({Feature::Core, Feature::Scenes, Feature::Levels, Feature::Intro, Feature::Comics,
                            Feature::Map, Feature::Stories, Feature::Minigames, Feature::Hints, Feature::Scoring});

// ---- Files opened by fixed name ---------------------------------------------------------------------

inline constexpr std::string_view kAppIni = "app.ini";  // beside data/, copied to the storage folder
inline constexpr std::string_view kMainScript = "data\\Resource\\main.res";
inline constexpr std::string_view kDefaultLanguage = "data\\Text\\English.txt";
inline constexpr std::string_view kFirstScene = "data/Scenes/01_Reception_No_way_out.xml";
inline constexpr std::string_view kFirstStory = "data/Scenes/00_MapStone.xml";
inline constexpr std::string_view kGhostCursor = "data/Texture/Cursors/Ghost_Cursor.png";

struct DataFile {
    std::string_view path;
    Feature feature;
};

// What the shipped "app.ini" holds, which the first start copies: the demo opens in a window and offers
// its languages.
struct Setting {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

inline constexpr auto kShippedSettings = std::to_array<Setting>({
    {"SYSTEM", "Windowed", "1"},
    {"LANGUAGES", "0", kDefaultLanguage},
    {"LANGUAGES", "1", "data\\Text\\German.txt"},
});

inline constexpr auto kDataFiles = std::to_array<DataFile>({
    {kAppIni, Feature::Core},
    {kMainScript, Feature::Core},
    {kDefaultLanguage, Feature::Core},
    {kFirstScene, Feature::Levels},
    {"data/Database/Actions.xml", Feature::Levels},
    {kGhostCursor, Feature::Scenes},
    // opened by the play field on its own in one scene; the jigsaw's data, shipped with the minigames
    {"data/MiniGames/15.2.xml", Feature::Minigames},
    {"data/Medals.xml", Feature::Scoring},
    {"data/GlobalMapScreen.xml", Feature::Map},
    {"data/XBox.xml", Feature::Minigames},
    {"data/scenes/minigame/BabyBoom.xml", Feature::Minigames},
    {"data/scenes/minigame/Kolonna.xml", Feature::Minigames},
    {"data/scenes/minigame/Shell.xml", Feature::Minigames},
    {"data/scenes/minigame/Mask.xml", Feature::Minigames},
    {kFirstStory, Feature::Stories},
    // the comic pages the story scenes and the first level's actions open
    {"data/Comics/00_MapStone.xml", Feature::Comics},
    {"data/Comics/01_MapStone.xml", Feature::Comics},
    {"data/Comics/Reception_end.xml", Feature::Comics},
});

// ---- Screen layouts --------------------------------------------------------------------------------

enum class Element {
    Button,  // button element: sprite_up/over/down, message, caption child (a text element), rect
    Text,    // text element: font, text_alias, ...
    Window,  // a dialog's window: texture = the window's sprite; must come before the buttons
};

// A root child a screen reads from its layout. `messages`: the commands the code understands from it,
// separated by "|"; empty when any name will do.
struct LayoutElement {
    std::string_view name;
    Element kind;
    bool required = false;  // the screen cannot be used without it
    std::string_view messages = {};
    bool needsCaption = false;  // the code changes the caption's text or scale
};

struct LayoutFile {
    std::string_view path;
    Feature feature;
    std::span<const LayoutElement> elements;
};

inline constexpr std::string_view kDialogYesNo = "data/Screens/DialogYesNo.xml";
inline constexpr std::string_view kDialogYesNoClose = "data/Screens/DialogYesNoClose.xml";
inline constexpr std::string_view kDialogOK = "data/Screens/DialogOK.xml";
inline constexpr std::string_view kDialogNotice = "data/Screens/DialogNotice.xml";  // longer texts, one button
inline constexpr std::string_view kDialogDelete = "data/Screens/DialogDelete.xml";
inline constexpr std::string_view kDialogTutorial = "data/Screens/DialogTutorial.xml";
inline constexpr std::string_view kCreditsLayout = "data/Screens/Credits.xml";
inline constexpr std::string_view kMenuLayout = "data/Screens/MenuScreen.xml";
inline constexpr std::string_view kOptionsMainLayout = "data/screens/OptionsScreenMain.xml";
inline constexpr std::string_view kOptionsInGameLayout = "data/screens/OptionsScreenInGame.xml";
inline constexpr std::string_view kPlayersLayout = "data/Screens/PlayersScreen.xml";
inline constexpr std::string_view kLevelLayout = "data/Screens/LevelScreen.xml";
inline constexpr std::string_view kLevelCompleteLayout = "data/Screens/LevelCompleteScreen.xml";

inline constexpr auto kDialogElements = std::to_array<LayoutElement>({
    {"window", Element::Window, true},
    {"button_ok", Element::Button, true, "YES|NO|CLOSE"},
    {"button_cancel", Element::Button, false, "YES|NO|CLOSE"},
});
inline constexpr auto kOneButtonDialogElements = std::to_array<LayoutElement>({
    {"window", Element::Window, true},
    {"button_ok", Element::Button, true, "YES|NO|CLOSE"},
});
inline constexpr auto kMenuElements = std::to_array<LayoutElement>({
    {"button_play", Element::Button, true, "Play"},
    {"button_credits", Element::Button, true, "Credits"},
    {"button_options", Element::Button, true, "Options"},
    {"button_exit", Element::Button, true, "Exit"},
    {"button_select", Element::Button, true, "SelectPlayer", true},
});
inline constexpr auto kOptionsMainElements = std::to_array<LayoutElement>({
    {"tab_options", Element::Button, true, "OPTIONS"},
    {"tab_highscores", Element::Button, true, "HIGHSCORES"},
    {"button_ok", Element::Button, true, "OK"},
    {"button_resume", Element::Button, false, "OK"},
    {"button_exit", Element::Button, false, "EXIT"},
    {"button_sound_decrease", Element::Button},
    {"button_sound_increase", Element::Button},
    {"button_music_decrease", Element::Button},
    {"button_music_increase", Element::Button},
    {"sound_volume_caption", Element::Text},
    {"music_volume_caption", Element::Text},
    {"fullscreen_caption", Element::Text},
    {"language_caption", Element::Text},
});
inline constexpr auto kOptionsInGameElements = std::to_array<LayoutElement>({
    {"tab_options", Element::Button, true, "OPTIONS"},
    {"tab_highscores", Element::Button, true, "HIGHSCORES"},
    {"button_ok", Element::Button, false, "OK"},
    {"button_resume", Element::Button, true, "OK"},
    {"button_exit", Element::Button, true, "EXIT"},
    {"button_sound_decrease", Element::Button},
    {"button_sound_increase", Element::Button},
    {"button_music_decrease", Element::Button},
    {"button_music_increase", Element::Button},
    {"sound_volume_caption", Element::Text},
    {"music_volume_caption", Element::Text},
    {"fullscreen_caption", Element::Text},
    {"language_caption", Element::Text},
});
inline constexpr auto kPlayersElements = std::to_array<LayoutElement>({
    {"button_ok", Element::Button, true, "OK"},
    {"button_new", Element::Button, true, "NP"},
    {"button_delete", Element::Button, true, "DL"},
    {"window_caption", Element::Text},
});
inline constexpr auto kLevelElements = std::to_array<LayoutElement>({
    {"button_exit", Element::Button, true, "Exit"},
    {"button_hint", Element::Button, true, "Hint", true},
    {"button_help", Element::Button, true, "Help"},
    {"button_bag", Element::Button},
    {"text_clues_left", Element::Text, true},
});
inline constexpr auto kLevelCompleteElements = std::to_array<LayoutElement>({
    {"caption_items", Element::Text, true},
    {"score_items", Element::Text, true},
    {"caption_speed", Element::Text, true},
    {"score_speed", Element::Text, true},
    {"caption_minigame", Element::Text, true},
    {"score_minigame", Element::Text, true},
    {"caption_level", Element::Text, true},
    {"score_level", Element::Text, true},
    {"caption_gametotal", Element::Text, true},
    {"score_gametotal", Element::Text, true},
});

inline constexpr auto kLayouts = std::to_array<LayoutFile>({
    {kDialogYesNo, Feature::Core, kDialogElements},
    {kDialogYesNoClose, Feature::Core, kDialogElements},
    {kDialogOK, Feature::Core, kOneButtonDialogElements},
    {kDialogNotice, Feature::Core, kOneButtonDialogElements},
    {kDialogDelete, Feature::Core, kDialogElements},
    {kDialogTutorial, Feature::Core, kOneButtonDialogElements},
    {kCreditsLayout, Feature::Core, kDialogElements},
    {kMenuLayout, Feature::Core, kMenuElements},
    {kOptionsMainLayout, Feature::Core, kOptionsMainElements},
    {kOptionsInGameLayout, Feature::Core, kOptionsInGameElements},
    {kPlayersLayout, Feature::Core, kPlayersElements},
    {kLevelLayout, Feature::Levels, kLevelElements},
    {kLevelCompleteLayout, Feature::Scoring, kLevelCompleteElements},
});

// ---- Resources of the scripts ------------------------------------------------------------------------

// What the code asks the resource manager for under a name: a declared sprite, animation or texture
// (or several of them under the same name).
enum Needs : unsigned {
    kSprite = 1,
    kAnimation = 2,
    kTexture = 4,
};

inline constexpr int kAnyGroup = 0;  // the name lives in whatever group the screen that uses it names

struct ResourceName {
    std::string_view name;
    unsigned needs;
    Feature feature;
    int group = 1;  // 1: precached at start and never purged
};

inline constexpr int kPayCashGroup = 1027;  // loaded and purged by the cash register
inline constexpr int kMapGroup = 2;         // the world map's pictures: loaded when the map first shows, kept

inline constexpr auto kResources = std::to_array<ResourceName>({
    // start-up, logos, loading, menus, options, dialogs, credits
    {"Cursor", kSprite, Feature::Core},
    {"OstrelLogo", kSprite, Feature::Core},
    {"QuillonLogo", kSprite, Feature::Core},
    {"EmptyBar", kSprite, Feature::Core},
    {"ProgressBar", kAnimation, Feature::Core},
    {"MarqueeLogo", kSprite, Feature::Core},
    {"MenuBackground", kTexture | kSprite, Feature::Core},
    {"MenuPanel", kTexture, Feature::Core},
    {"InGameTrigger", kTexture | kSprite, Feature::Core},
    {"InGameRect", kTexture | kSprite, Feature::Core},
    {"InGameSliderBackground", kSprite, Feature::Core},
    {"InGameSlider", kSprite, Feature::Core},
    {"InGameMenuWindow", kSprite, Feature::Core},
    {"DialogWindow", kSprite, Feature::Core},  // the card of every pause
    {"GuestBook", kSprite, Feature::Core},     // the name prompt's book
    {"LargeDecoratedButtonUp", kSprite, Feature::Core},
    {"LargeDecoratedButtonOver", kSprite, Feature::Core},
    {"LargeDecoratedButtonDown", kSprite, Feature::Core},
    {"SmallButtonUp", kSprite, Feature::Core},  // the options' language buttons
    {"SmallButtonOver", kSprite, Feature::Core},
    {"SmallButtonDown", kSprite, Feature::Core},
    {"ButtonBack", kSprite, Feature::Core},
    {"MarqueeLogoSmall", kSprite, Feature::Core},
    // intro and outro skip button
    {"ButtonSkipUp", kSprite, Feature::Intro},
    {"ButtonSkipOver", kSprite, Feature::Intro},
    {"ButtonSkipDown", kSprite, Feature::Intro},
    // level panel, cursors, magnifying glass
    {"InGamePanel", kSprite, Feature::Levels},
    {"Marker", kSprite, Feature::Levels},
    {"WaterBlickParticle", kSprite, Feature::Levels},
    {"PanelPlate", kSprite, Feature::Levels},
    {"PlayCursor", kAnimation, Feature::Scenes},
    {"DiffCursor", kAnimation, Feature::Scenes},
    {"YCursor", kSprite, Feature::Levels},
    {"FlashlightCursor", kSprite, Feature::Scenes},
    {"MagnifyingGlassMask", kTexture, Feature::Scenes},
    {"MagnifyingGlassTool", kSprite, Feature::Scenes},
    {"Highlight", kSprite, Feature::Scenes},
    {"compass_Crime_place_measure", kSprite, Feature::Scenes, kAnyGroup},
    {"compursor_Crime_place_measure", kSprite, Feature::Scenes, kAnyGroup},
    {"line_Crime_place_measure", kSprite, Feature::Scenes, kAnyGroup},
    // hints, tutorials, penalties
    {"Vase", kSprite, Feature::Hints},
    {"Water", kSprite, Feature::Hints},
    {"Rose", kSprite, Feature::Hints},
    {"Window04", kSprite, Feature::Hints},
    {"TutorialArrow", kTexture, Feature::Hints},
    {"Petal1", kAnimation, Feature::Hints},
    {"Petal2", kAnimation, Feature::Hints},
    {"Petal3", kAnimation, Feature::Hints},
    {"Petal4", kAnimation, Feature::Hints},
    {"Petal5", kAnimation, Feature::Hints},
    {"PenaltyClock", kSprite, Feature::Hints},
    {"PenaltyArrow", kSprite, Feature::Hints},
    {"PenaltyOverMechanism", kSprite, Feature::Hints},
    {"PenaltyMechanism", kAnimation, Feature::Hints},
    // score screen
    {"Sheriff", kSprite, Feature::Scoring},
    {"Head_Happy", kSprite, Feature::Scoring},
    // world map
    {"GlobalMap_TopLeft", kSprite, Feature::Map, kMapGroup},  // the whole picture, hot spot (400, 300)
    {"SheriffsStar", kSprite, Feature::Map, kMapGroup},
    {"CurRight", kSprite, Feature::Map, kMapGroup},
    {"CurDown", kSprite, Feature::Map, kMapGroup},
    {"CurLeft", kSprite, Feature::Map, kMapGroup},
    {"CurUp", kSprite, Feature::Map, kMapGroup},
    // minigames: buttons, the sequence game's symbols (in the group of its files), the bottle game
    {"InGameButton", kTexture | kSprite, Feature::Minigames},
    {"moln__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"smajl__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"omega__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"dollar__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"solnce__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"nota__chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"Question_chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"Yes_chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"No_chemodan", kSprite, Feature::Minigames, kAnyGroup},
    {"Puzzle6.2Bottle", kSprite, Feature::Minigames},
    {"XBoxBG", kSprite, Feature::Minigames},
    {"XBoxCircle", kSprite, Feature::Minigames},
    // the cash register
    {"background_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"keyboard_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b0_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b1_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b2_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b3_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b4_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b5_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b6_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b7_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b8_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"b9_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"benter_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"Kassa_Open_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"Kassa_Sprite_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"Yes_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"No_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"chili_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"strawberry_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"bakery_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"can_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"plum_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"oranges_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"vegetables_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"bread_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
    {"milk_Pay_cash", kSprite, Feature::Minigames, kPayCashGroup},
});

// Particle files the code loads by name, with the declared sprite it draws them with.
struct ParticleName {
    std::string_view file;
    std::string_view sprite;
    Feature feature;
};

inline constexpr auto kParticles = std::to_array<ParticleName>({
    {"data/ParticleSystem/ObjectMiss.psi", "ObjectMissParticle", Feature::Scenes},
    {"data/ParticleSystem/ObjectPick.psi", "ObjectPickParticle", Feature::Scenes},
    {"data/ParticleSystem/ObjectMoveTail.psi", "ObjectPickParticle", Feature::Levels},
    {"data/ParticleSystem/SolveLaterObject.psi", "SolveLaterObjectParticle", Feature::Minigames},
    {"data\\ParticleSystem\\PayCash.psi", "PayCashParticle", Feature::Minigames},
    {"data/ParticleSystem/Salute.psi", "CigarAppearingParticle", Feature::Scoring},
    {"data/ParticleSystem/Salute.psi", "SmallStarParticle", Feature::Scoring},
    {"data\\ParticleSystem\\Cigar.psi", "CigarAppearingParticle", Feature::Minigames},
    {"data/ParticleSystem/KeyBlick.psi", "SmallStarParticle", Feature::Levels},
});

// ---- Fonts -------------------------------------------------------------------------------------------

// A registration of the start-up, in order: the file is loaded under the name (a later registration of a
// name replaces the earlier one), then the given properties are set; an empty one keeps the file's.
struct FontName {
    std::string_view name;
    std::string_view file;
    std::optional<std::uint32_t> colour = {};
    std::optional<float> tracking = {};
    std::optional<float> scale = {};
    std::optional<float> lineSpacing = {};
};

// Bytes every font file must draw: printable ASCII, the Latin-1 half of Windows-1252 and the letters of
// 0x80-0x9F (Š Œ Ž š œ ž Ÿ), since players' names may hold any letter of the code page. The punctuation of
// 0x80-0x9F may be missing; the game draws "?" in its place.
struct ByteRange {
    int first;
    int last;
};

inline constexpr auto kRequiredGlyphs = std::to_array<ByteRange>(
    {{0x20, 0x7E}, {0x8A, 0x8A}, {0x8C, 0x8C}, {0x8E, 0x8E}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0x9E, 0x9F}, {0xA0, 0xFF}});

constexpr bool RequiredGlyph(int byte) {
    for (const ByteRange& range : kRequiredGlyphs) {
        if (byte >= range.first && byte <= range.last) {
            return true;
        }
    }
    return false;
}

inline constexpr auto kFonts = std::to_array<FontName>({
    {"Default", "data\\Font\\default.fnt", 0xFFFFFFFF, 0.0f},
    {"Default1", "data\\Font\\default.fnt", 0xFFFFFFFF, 0.0f},
    {"Tasklist", "data\\Font\\tasklist.fnt", 0xFFFFFFFF, 0.0f, {}, 0.5f},
    {"Intro", "data\\Font\\intro.fnt", 0xFFFFFFFF},
    {"Menu", "data\\Font\\menu.fnt", 0xFFFFFFFF, {}, 0.7f},
    {"Diary", "data\\Font\\diary.fnt", 0xFFFFFFFF, 0.0f, 0.95f},
    {"Default14", "data\\Font\\default14.fnt", 0xFFFFFFFF, -8.0f},
    {"Tasklist", "data\\Font\\Tasklist.fnt", 0xFFFFFFFF, 0.0f, 0.5f},
    {"TasklistBlue", "data\\Font\\Tasklist_blue.fnt", 0xFFFFFFFF, 0.0f, 0.5f},
    {"Loading", "data\\Font\\loading.fnt", 0xFFFFFFFF, -8.0f, 0.5f},
    // "Main" is drawn at its registered tracking by button captions, list rows and layout texts that set
    // none of their own: -8 gives the letters their natural spacing (the font file is made for it, as for
    // the map captions that set -8 themselves).
    {"Main", "data\\Font\\main.fnt", {}, -8.0f},
    {"Dialog", "data\\Font\\Dialog.fnt", 0xFFFFFFFF, 0.0f, 1.0f},
});

// ---- Sounds and music ----------------------------------------------------------------------------------

struct AudioName {
    std::string_view name;
    std::string_view file;
};

// Streamed music ("OnFinal" is music although it lives among the sounds).
inline constexpr auto kMusic = std::to_array<AudioName>({
    {"music1", "data\\Music\\music1.ogg"},
    {"music2", "data\\Music\\music2.ogg"},
    {"music3", "data\\Music\\music3.ogg"},
    {"OnFinal", "data\\Sound\\OnFinal.ogg"},
});

// Sound effects in registration order.
inline constexpr auto kSounds = std::to_array<AudioName>({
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
    {"OnPieceDocked", "data\\Sound\\OnPieceDocked.ogg"},  // a puzzle piece snaps into its place
    // the bottle game's bottles as they open and vanish; the story screens' buttons
    {"BrickOpn", "data\\Sound\\BrickOpn.ogg"},
    {"BrickDes", "data\\Sound\\BrickDes.ogg"},
    {"BtnPress", "data\\Sound\\BtnPress.ogg"},
    {"BtnOver", "data\\Sound\\BtnOver.ogg"},
});

// ---- Text aliases ----------------------------------------------------------------------------------------

struct AliasName {
    std::string_view name;
    Feature feature;
    std::string_view format = {};  // the "%" conversions the text must hold, in order: the code fills them in
};

inline constexpr auto kAliases = std::to_array<AliasName>({
    {"CANTCREATE", Feature::Core},
    {"CANT_SAVE", Feature::Core, "%s"},  // the storage folder
    {"ENTERNAME", Feature::Core},
    {"LANGUAGE", Feature::Core},       // the options' label of the language choice
    {"LANGUAGE_NAME", Feature::Core},  // each table's own name for its language ("Deutsch")
    {"LOADING", Feature::Core},
    {"NO_SCORES", Feature::Core},  // the high-score page while no case is closed
    {"OK", Feature::Core},
    {"PAUSE", Feature::Core},
    {"PAUSE_CONTINUE", Feature::Core},  // how to go on from a pause
    {"PRESS_ANY_KEY", Feature::Core},
    {"Q_CONTINUE", Feature::Core},
    {"Q_DELETE", Feature::Core},
    {"Q_QUIT", Feature::Core},
    {"WELCOME", Feature::Core, "%s"},      // the player's name
    {"WELCOME_NEW", Feature::Core, "%s"},  // for a player just created: the player's name
    {"YES", Feature::Core},
    // credits headings and closing notice
    {"ARTISTS", Feature::Core},
    {"CREATIVE_DIRECTOR", Feature::Core},
    {"CREDITS_THANKS", Feature::Core},
    {"GAME_DESIGN", Feature::Core},
    {"MUSIC_AND_SOUND", Feature::Core},
    {"PRODUCERS", Feature::Core},
    {"PROGRAMMING", Feature::Core},
    {"PROJECT_MANAGER", Feature::Core},
    // levels
    {"CLUES_TO_FIND_PLURAL", Feature::Levels},
    {"CLUES_TO_FIND_SINGULAR", Feature::Levels},
    {"EXIT_TO_GLOBAL_MAP", Feature::Levels},
    {"EXIT_TO_MENU", Feature::Levels},
    {"HELP_FIND_ALL", Feature::Levels},
    {"HELP_FIND_DIFFERENCES", Feature::Levels},
    {"HELP_MEASURE", Feature::Levels},
    {"HELP_USE_INVENTORY_ITEMS", Feature::Levels},
    {"HINT", Feature::Levels},
    {"ITEMS", Feature::Levels},  // the heading of the clue list
    {"SKIP", Feature::Levels},
    {"USE_INVENTORY", Feature::Levels},
    {"TUTORIAL_INVENTORY", Feature::Levels},
    {"TUTORIAL_LIST_OF_CLUES", Feature::Levels},
    {"HELP_MINIGAME_01_MINIGAME", Feature::Levels},  // the demo's whole-screen minigame scene
    // hints and tutorials
    {"TIP", Feature::Hints},
    {"TUTORIAL_EXTRA_CIGAR", Feature::Hints},
    {"TUTORIAL_VASE_IS_READY", Feature::Hints},
    // score screen
    {"SCORES", Feature::Scoring},
    {"SPEED_BONUS", Feature::Scoring},
    // world map
    {"CLICK_TO_CONTINUE", Feature::Map},
    {"TUTORIAL_GLOBALMAP", Feature::Map},
    {"Q_ALREADY_PASSED", Feature::Map},
    // the first comic page
    {"COMICS_00_MAP_STONE_1_1", Feature::Comics},
    {"COMICS_00_MAP_STONE_1_2", Feature::Comics},
    // intro and outro captions
    {"INTRO_1", Feature::Intro},
    {"INTRO_2", Feature::Intro},
    {"INTRO_3", Feature::Intro},
    {"INTRO_4", Feature::Intro},
    {"INTRO_5", Feature::Intro},
    {"INTRO_6", Feature::Intro},
    {"INTRO_7", Feature::Intro},
    {"INTRO_8", Feature::Intro},
    {"INTRO_9", Feature::Intro},
    {"INTRO_10", Feature::Intro},
    {"INTRO_11", Feature::Intro},
    {"INTRO_12", Feature::Intro},
    {"INTRO_13", Feature::Intro},
    {"INTRO_14", Feature::Intro},
    {"INTRO_15", Feature::Intro},
    {"INTRO_16", Feature::Intro},
    {"INTRO_17", Feature::Intro},
    {"INTRO_18", Feature::Intro},
    {"OUTRO_1", Feature::Intro},
    {"OUTRO_2", Feature::Intro},
});

// Aliases the demo's own content uses (layouts, scenes, the map, comic pages). The checker finds the uses
// in the content it reads; these stand for the content of the parts still to come, so the tables hold
// them from the start.
inline constexpr auto kContentAliases = std::to_array<AliasName>({
    // menus, options, players and dialogs
    {"MENU_PLAY", Feature::Core},
    {"MENU_CREDITS", Feature::Core},
    {"MENU_OPTIONS", Feature::Core},
    {"MENU_EXIT", Feature::Core},
    {"MENU_CHANGE_PLAYER", Feature::Core},
    {"MAIN_MENU", Feature::Core},
    {"HIGHSCORES", Feature::Core},
    {"SOUND_VOLUME", Feature::Core},
    {"MUSIC_VOLUME", Feature::Core},
    {"FULLSCREEN", Feature::Core},
    {"RESUME", Feature::Core},
    {"PLAYERS", Feature::Core},
    {"NEW_PLAYER", Feature::Core},
    {"DELETE_PLAYER", Feature::Core},
    {"NO", Feature::Core},
    {"CANCEL", Feature::Core},
    {"CLOSE", Feature::Core},
    {"BACK", Feature::Core},
    {"HELP", Feature::Core},
    {"CREDITS_THANKS", Feature::Core},
    // level screen, scene titles and task rows (singular and plural)
    {"CLUES_LEFT", Feature::Levels},
    {"SCENE_01_RECEPTION", Feature::Levels},
    {"SCENE_02_SPOT_THE_CHANGE", Feature::Levels},
    {"SCENE_03_CRIME_PLACE", Feature::Levels},
    {"SCENE_04_BOTTLE_CELLAR", Feature::Levels},
    {"SCENE_05_WAREHOUSE", Feature::Levels},
    {"SCENE_06_PIER", Feature::Levels},
    {"TASK_HINTS_S", Feature::Levels},
    {"TASK_HINTS_P", Feature::Levels},
    {"TASK_BOOKS_S", Feature::Levels},
    {"TASK_BOOKS_P", Feature::Levels},
    {"TASK_MAGNIFIER_S", Feature::Levels},
    {"TASK_MAGNIFIER_P", Feature::Levels},
    {"TASK_KEY_S", Feature::Levels},
    {"TASK_KEY_P", Feature::Levels},
    {"TASK_DOOR_S", Feature::Levels},
    {"TASK_DOOR_P", Feature::Levels},
    {"TASK_SUITCASE_S", Feature::Levels},
    {"TASK_SUITCASE_P", Feature::Levels},
    {"TASK_CIGAR_S", Feature::Levels},
    {"TASK_CIGAR_P", Feature::Levels},
    {"TASK_DIFFERENCES_S", Feature::Levels},
    {"TASK_DIFFERENCES_P", Feature::Levels},
    {"TASK_PAINTING_S", Feature::Levels},
    {"TASK_PAINTING_P", Feature::Levels},
    {"TASK_PHOTO_S", Feature::Levels},
    {"TASK_PHOTO_P", Feature::Levels},
    {"TASK_COLUMN_S", Feature::Levels},
    {"TASK_COLUMN_P", Feature::Levels},
    {"TASK_BOTTLES_S", Feature::Levels},
    {"TASK_BOTTLES_P", Feature::Levels},
    {"TASK_LUMBER_S", Feature::Levels},
    {"TASK_LUMBER_P", Feature::Levels},
    {"TASK_CRATE_S", Feature::Levels},
    {"TASK_CRATE_P", Feature::Levels},
    {"TASK_COIN_S", Feature::Levels},
    {"TASK_COIN_P", Feature::Levels},
    {"TASK_REGISTER_S", Feature::Levels},
    {"TASK_REGISTER_P", Feature::Levels},
    {"TASK_UNIFORMS_S", Feature::Levels},
    {"TASK_UNIFORMS_P", Feature::Levels},
    {"TASK_CHEST_S", Feature::Levels},
    {"TASK_CHEST_P", Feature::Levels},
    {"TASK_RECEIPT_S", Feature::Levels},
    {"TASK_RECEIPT_P", Feature::Levels},
    {"TASK_DRAWER_S", Feature::Levels},
    {"TASK_DRAWER_P", Feature::Levels},
    {"TASK_LOCKBOX_S", Feature::Levels},
    {"TASK_LOCKBOX_P", Feature::Levels},
    {"TASK_CARDS_S", Feature::Levels},
    {"TASK_CARDS_P", Feature::Levels},
    {"TASK_DIALS_S", Feature::Levels},
    {"TASK_DIALS_P", Feature::Levels},
    {"TASK_DUMMY_S", Feature::Levels},
    {"TASK_DUMMY_P", Feature::Levels},
    // score screen
    {"CAPTION_ITEMS", Feature::Scoring},
    {"CAPTION_SPEED", Feature::Scoring},
    {"CAPTION_MINIGAME", Feature::Scoring},
    {"CAPTION_LEVEL", Feature::Scoring},
    {"CAPTION_GAMETOTAL", Feature::Scoring},
    // tutorials
    {"TUTORIAL", Feature::Hints},
    {"TUT_WELCOME", Feature::Hints},
    {"TUT_SPOT_THE_CHANGE", Feature::Hints},
    {"TUT_PIER", Feature::Hints},
    // world map nodes
    {"NODE_SHERIFFS_HOUSE", Feature::Map},
    {"NODE_HARBOUR", Feature::Map},
    {"NODE_FINAL", Feature::Map},
    // comic pages
    {"COMICS_01_MAP_STONE_1_1", Feature::Comics},
    {"COMICS_01_MAP_STONE_1_2", Feature::Comics},
    {"COMICS_RECEPTION_END_1_1", Feature::Comics},
    {"COMICS_RECEPTION_END_1_2", Feature::Comics},
    // minigames
    {"SOLVE_LATER", Feature::Minigames},  // the button that puts a puzzle off
});

// Minigame file names the code tells apart (and the demo's own); each minigame shows the help text
// HelpAlias(file).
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

// The help alias of a minigame file: "HELP_MINIGAME_" + the name without its 4-character extension,
// upper-cased, "." replaced by "_".
inline std::string HelpAlias(std::string_view file) {
    std::string out = "HELP_MINIGAME_";
    const std::string_view stem = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
    for (char c : stem) {
        out += c == '.' ? '_' : (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

// ---- Intro and outro pictures ---------------------------------------------------------------------------

// Loaded by file name at start-up into the intro picture table; each is drawn over (0, 0, w, h), so a
// picture must have exactly that size.
struct IntroPicture {
    int key;
    std::string_view file;
    int width, height;
};

#define WL_INTRO "data/Texture/Intro/"
inline constexpr auto kIntroPictures = std::to_array<IntroPicture>({
    {0, WL_INTRO "00_sc_frame_full_FIN+ Layers/DECORTOP.jpg", 800, 165},
    {1, WL_INTRO "00_sc_frame_full_FIN+ Layers/DECORBOTTOM.jpg", 800, 199},
    {2, WL_INTRO "mask.png", 640, 480},
    {3, WL_INTRO "Samolet01.dds", 640, 480},
    {4, WL_INTRO "Samolet02.dds", 640, 480},
    {5, WL_INTRO "Samolet03.png", 640, 285},
    {6, WL_INTRO "Samolet04.png", 640, 332},
    {7, WL_INTRO "Samolet05.png", 208, 42},
    {8, WL_INTRO "Back.jpg", 640, 480},
    {9, WL_INTRO "16.jpg", 640, 465},
    {10, WL_INTRO "e.jpg", 640, 480},
    {11, WL_INTRO "d.jpg", 640, 480},
    {12, WL_INTRO "c.jpg", 640, 480},
    {13, WL_INTRO "b.jpg", 640, 480},
    {14, WL_INTRO "a.jpg", 640, 480},
    {15, WL_INTRO "h.jpg", 640, 480},
    {16, WL_INTRO "g.jpg", 640, 480},
    {17, WL_INTRO "f.jpg", 640, 480},
    {18, WL_INTRO "e_1.jpg", 640, 480},
    {19, WL_INTRO "d1.jpg", 640, 480},
    {20, WL_INTRO "d_1.jpg", 640, 480},
    {21, WL_INTRO "c_1.jpg", 640, 480},
    {22, WL_INTRO "b_1.jpg", 640, 480},
    {23, WL_INTRO "a_1.jpg", 640, 480},
    {24, WL_INTRO "Untitled-4.png", 341, 427},
    {25, WL_INTRO "Untitled-3.png", 207, 75},
    {26, WL_INTRO "Hotel_1.png", 257, 129},
    {27, WL_INTRO "Untitled-2.png", 261, 94},
    {28, WL_INTRO "Untitled-1.png", 272, 126},
    {29, WL_INTRO "15_3.png", 194, 695},
    {30, WL_INTRO "Hotel_1_1.jpg", 640, 480},
    {31, WL_INTRO "15_bubles Layers/15_bubles copy.png", 401, 132},
    {32, WL_INTRO "15_1.dds", 366, 1328},
    {33, WL_INTRO "15_bubles Layers/14 copy.jpg", 640, 480},
    {34, WL_INTRO "01 Layers/19.jpg", 640, 480},
    {35, WL_INTRO "02a Layers/02a copy.png", 156, 121},
    {36, WL_INTRO "01 Layers/20.jpg", 640, 480},
    {37, WL_INTRO "01 Layers/21.jpg", 640, 480},
    {38, "data/Texture/Comics/Diary.jpg", 640, 480},
    {39, WL_INTRO "16a_buble Layers/16a_buble copy.png", 600, 225},
    {40, WL_INTRO "16a_buble Layers/16a_buble copy.jpg", 640, 480},
    {41, WL_INTRO "17_horisont Layers/17_horisont copy.jpg", 1024, 768},
    {42, WL_INTRO "10_bubles Layers/10_bubles copy.png", 170, 94},
    {43, WL_INTRO "10_bubles Layers/10_bubles copy.jpg", 640, 480},
    {44, WL_INTRO "09 Layers/09 copy.jpg", 640, 480},
    {45, WL_INTRO "08 Layers/08 copy.png", 200, 115},
    {46, WL_INTRO "08 Layers/08 copy.jpg", 640, 480},
    {47, WL_INTRO "07_toMediter Layers/07_toMediter copy.png", 170, 112},
    {48, WL_INTRO "07_toMediter Layers/07_toMediter copy.jpg", 640, 480},
    {49, WL_INTRO "06 Layers/06 copy.jpg", 640, 480},
    {50, WL_INTRO "05 Layers/05 copy.jpg", 640, 480},
    {51, WL_INTRO "04 Layers/04 copy.jpg", 640, 480},
    {52, WL_INTRO "03 Layers/03 copy.jpg", 640, 480},
    {53, WL_INTRO "02d Layers/02d copy.jpg", 640, 480},
    {54, WL_INTRO "02c Layers/02c copy.jpg", 640, 480},
    {55, WL_INTRO "02b Layers/02b copy.jpg", 640, 480},
    {56, WL_INTRO "02a Layers/02a copy.jpg", 640, 480},
    {57, WL_INTRO "01 Layers/01 copy.jpg", 640, 480},
    {58, WL_INTRO "01 Layers/01 copy.png", 172, 61},
    {59, WL_INTRO "02b Layers/02b copy.png", 170, 135},
    {60, WL_INTRO "02c Layers/02c copy.png", 144, 141},
    {61, WL_INTRO "03 Layers/03 copy.png", 170, 134},
    {62, WL_INTRO "06 Layers/06 copy.png", 170, 87},
    {63, WL_INTRO "OutroLayers/1.jpg", 640, 480},
    {64, WL_INTRO "OutroLayers/2.jpg", 640, 480},
    {65, WL_INTRO "OutroLayers/svet.png", 167, 260},
    {66, WL_INTRO "OutroLayers/3.jpg", 640, 480},
});
#undef WL_INTRO

// ---- The whole table -----------------------------------------------------------------------------------

// A view of every list above. The checker takes one, so that its tests can hand it a small table of
// their own; Table() is the game's.
struct NameTable {
    std::span<const Feature> due;
    std::span<const DataFile> files;
    std::span<const LayoutFile> layouts;
    std::span<const ResourceName> resources;
    std::span<const ParticleName> particles;
    std::span<const FontName> fonts;
    std::span<const AudioName> music;
    std::span<const AudioName> sounds;
    std::span<const AliasName> aliases;
    std::span<const std::string_view> minigameFiles;
    std::span<const IntroPicture> introPictures;
    std::string_view mainScript;
    std::string_view defaultLanguage;
    std::string_view appIni;
    std::span<const Setting> settings = {};
    std::span<const ByteRange> glyphs = {};
    std::span<const AliasName> contentAliases = {};

    constexpr bool IsDue(Feature feature) const {
        for (Feature f : due) {
            if (f == feature) {
                return true;
            }
        }
        return false;
    }
};

constexpr NameTable Table() {
    return {kDueFeatures,     kDataFiles, kLayouts,         kResources,      kParticles,     kFonts,
            kMusic,           kSounds,    kAliases,         kMinigameFiles,  kIntroPictures, kMainScript,
            kDefaultLanguage, kAppIni,    kShippedSettings, kRequiredGlyphs, kContentAliases};
}

// ---- Checked spellings ------------------------------------------------------------------------------------
// Each gives the name back (as a C string) and is evaluated by the compiler: a name that is not in the
// table stops the build.

namespace detail {
// Reached only while a lookup fails, which makes the call not a constant expression.
inline void NotInTheTable() {}

consteval const char* Found(bool found, std::string_view name) {
    if (!found) {
        NotInTheTable();
    }
    return name.data();
}
}  // namespace detail

consteval const char* Sprite(std::string_view name) {
    bool found = false;
    for (const ResourceName& r : kResources) {
        found = found || (r.name == name && (r.needs & kSprite));
    }
    for (const ParticleName& p : kParticles) {
        found = found || p.sprite == name;
    }
    return detail::Found(found, name);
}

consteval const char* Animation(std::string_view name) {
    bool found = false;
    for (const ResourceName& r : kResources) {
        found = found || (r.name == name && (r.needs & kAnimation));
    }
    return detail::Found(found, name);
}

consteval const char* Texture(std::string_view name) {
    bool found = false;
    for (const ResourceName& r : kResources) {
        found = found || (r.name == name && (r.needs & kTexture));
    }
    return detail::Found(found, name);
}

consteval const char* Font(std::string_view name) {
    bool found = false;
    for (const FontName& f : kFonts) {
        found = found || f.name == name;
    }
    return detail::Found(found, name);
}

consteval const char* Sound(std::string_view name) {
    bool found = false;
    for (const AudioName& a : kSounds) {
        found = found || a.name == name;
    }
    for (const AudioName& a : kMusic) {
        found = found || a.name == name;
    }
    return detail::Found(found, name);
}

consteval const char* Alias(std::string_view name) {
    bool found = false;
    for (const AliasName& a : kAliases) {
        found = found || a.name == name;
    }
    return detail::Found(found, name);
}

// Files opened by fixed name: data files, layouts, particle files and intro pictures.
consteval const char* File(std::string_view path) {
    bool found = false;
    for (const DataFile& f : kDataFiles) {
        found = found || f.path == path;
    }
    for (const LayoutFile& f : kLayouts) {
        found = found || f.path == path;
    }
    for (const ParticleName& p : kParticles) {
        found = found || p.file == path;
    }
    for (const IntroPicture& p : kIntroPictures) {
        found = found || p.file == path;
    }
    return detail::Found(found, path);
}

}  // namespace ContentNames
