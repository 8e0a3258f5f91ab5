// The data checker on a small game folder made here, with a small table of fixed names: clean as made,
// then with one fault of each kind, each reported at its file and line.
#include "app/ContentChecker.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/OggFixture.h"
#include "engine/helpers/orbParticleSystemInfo.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace ContentNames;

namespace {

// ---- The table: one or two names of each kind, some of them for a part that is not due yet ----

constexpr Feature kDue[] = {Feature::Core};
// Paths keep the spelling the game uses, backslashes or slashes, and the cases below expect
// problems under that same spelling. Script and text paths named here or in an Include come back
// with backslashes, and files the checker finds by itself come back with slashes. Only Core is in
// kDue, so the map screen file never has to exist: it is listed in report.later instead.
constexpr DataFile kFiles[] = {
    {"app.ini", Feature::Core},
    {"data\\Resource\\main.res", Feature::Core},
    {"data\\Text\\English.txt", Feature::Core},
    {"data/GlobalMapScreen.xml", Feature::Map},
};
// Both layouts share this list. The cases expect three problems from it: a missing <window>, a
// <button_ok> placed before <window>, and a button message outside YES|NO.
constexpr LayoutElement kDialog[] = {
    {"window", Element::Window, true},
    {"button_ok", Element::Button, true, "YES|NO"},
};
// LevelScreen.xml belongs to Levels, which is not due. The folder never writes it, and the clean
// test expects it among the later names.
constexpr LayoutFile kLayouts[] = {
    {"data/Screens/Dialog.xml", Feature::Core, kDialog},
    {"data/Screens/LevelScreen.xml", Feature::Levels, kDialog},
};
// The first three match declarations in kMainScript by name, kind and group 1. The fixed-name
// cases rename "Bar" and move "Button" to group 7 to show that each part is looked up. InGamePanel
// is declared nowhere and is listed as later.
constexpr ResourceName kResources[] = {
    {"Ui", kTexture, Feature::Core},
    {"Button", kSprite, Feature::Core},
    {"Bar", kAnimation, Feature::Core},
    {"InGamePanel", kSprite, Feature::Levels},
};
// GameFolder writes this file from default settings, and the particle cases rewrite it with one
// setting changed.
constexpr ParticleName kParticles[] = {{"data/ParticleSystem/Spark.psi", "Spark", Feature::Core}};
// The layout caption and the comic bubble both ask for Main. Changing those names to Fancy makes
// the layout case report an unregistered font.
constexpr FontName kFonts[] = {{"Main", "data\\Font\\main.fnt"}};
// Theme is the 61-second loop. The cases expect music to last 60 to 120 s and to loop without a
// click.
constexpr AudioName kMusic[] = {{"Theme", "data\\Music\\Theme.ogg"}};
// The cases expect an effect to last 0.05 to 0.65 s, to be audible and not to clip.
constexpr AudioName kSounds[] = {{"Click", "data\\Sound\\Click.ogg"}};
// HELLO carries the conversions the game fills in. Both text tables give it exactly "%s", and the
// format case adds a "%d" in German. INTRO_1 is in neither table and is listed as later.
constexpr AliasName kAliases[] = {{"OK", Feature::Core}, {"INTRO_1", Feature::Intro}, {"HELLO", Feature::Core, "%s"}};
// The 4 and 4 are the size the game draws the picture at, as the wrong-size case shows with an 8x4
// file. The folder does not write this picture, and the clean test lists it as later.
constexpr IntroPicture kPictures[] = {{0, "data/Texture/Intro/sky.png", 4, 4}};
// This must match the Windowed=1 line GameFolder writes to app.ini. The settings case flips that
// line to 0.
constexpr Setting kSettings[] = {{"SYSTEM", "Windowed", "1"}};
// The font must have a glyph for each byte in this range. The font's line "Char = 41, ..."
// supplies it, and the case that changes 41 to 42 expects byte 41 to be reported missing.
constexpr ByteRange kGlyphs[] = {{0x41, 0x41}};
// TITLE is in both text tables, so it is checked even though Levels is not due. MAP_TITLE is in
// neither table and is listed as later.
constexpr AliasName kContentAliases[] = {{"TITLE", Feature::Levels}, {"MAP_TITLE", Feature::Map}};

// The three single paths name the main script, the text table the others are compared with, and
// the settings file. The other language table is reached through the [LANGUAGES] list in app.ini:
// the case that deletes German.txt expects its problem at app.ini.
constexpr NameTable kTable{kDue,
                           kFiles,
                           kLayouts,
                           kResources,
                           kParticles,
                           kFonts,
                           kMusic,
                           kSounds,
                           kAliases,
                           {},
                           kPictures,
                           "data\\Resource\\main.res",
                           "data\\Text\\English.txt",
                           "app.ini",
                           kSettings,
                           kGlyphs,
                           kContentAliases};

// ---- The game folder ----

const char* const kMainScript =
    "Texture \"Ui\" { filename = \"data/Texture/ui.png\" resgroup = 1 }\n"             // 1
    "Sprite \"Button\" { texture = \"Ui\" rect = 0,0,8,8 resgroup = 1 }\n"             // 2
    "Sprite \"Window\" { texture = \"Ui\" rect = 8,0,8,8 resgroup = 1 }\n"             // 3
    "Animation \"Bar\" { texture = \"Ui\" rect = 0,8,4,4 frames = 4 resgroup = 1 }\n"  // 4
    "Sprite \"Spark\" { texture = \"Ui\" rect = 0,12,4,4 resgroup = 1 }\n"             // 5
    "Include \"data\\Scenes\\level.res\"\n"                                            // 6
    "Include \"data\\MiniGames\\mini.res\"\n";                                         // 7
const char* const kLevelScript =
    "Texture \"Room\" { filename = \"data/Texture/room.png\" resgroup = 101 }\n"
    "Sprite \"Lamp\" { texture = \"Room\" rect = 0,0,4,4 resgroup = 101 }\n";
// The line numbers of this text are the ones the layout cases expect: 2 for <window>, 3 for
// <button_ok>, 4 for <caption> and 5 for the closing tag. The <fit> gives the caption a room of
// 40x10, which "OK" fits in both languages.
const char* const kDialogLayout =
    "<Dialog>\n"
    "    <window x=\"400\" y=\"300\" texture=\"Window\"/>\n"
    "    <button_ok message=\"YES\" sprite_up=\"Button\">\n"
    "        <caption font=\"Main\" text_alias=\"OK\"><fit w=\"40\" h=\"10\"/></caption>\n"
    "    </button_ok>\n"
    "</Dialog>\n";
const char* const kScene =
    "<Scene res_group=\"101\" SceneName=\"ROOM\">\n  <unit><sprite>Lamp</sprite></unit>\n</Scene>\n";
// The page has a group of its own, 201. It brings on character A, shows a bubble in font Main with
// the alias ROOM, and takes A off again. Each comic case breaks one of these at the numbered
// lines.
const char* const kComic =
    "<Page res_group=\"201\">\n"                                                                // 1
    "  <appear character=\"A\" from_x=\"0\" to_x=\"100\"><sprite name=\"Button\"/></appear>\n"  // 2
    "  <replic Z=\"5\" font=\"Main\" string=\"ROOM\"/>\n"                                       // 3
    "  <disappear character=\"A\" offset_x=\"-100\"/>\n"                                        // 4
    "</Page>\n";
// A puzzle minigame: a tray in place from the start and one piece that belongs at (117, 117) (file pixels
// times 0.78125), inside the rectangle.
const char* const kMinigameScript =
    "Texture \"Pieces\" { filename = \"data/Texture/pieces.png\" resgroup = 301 }\n"
    "Sprite \"Tray\" { texture = \"Pieces\" rect = 0,0,16,8 resgroup = 301 }\n"
    "Sprite \"Piece\" { texture = \"Pieces\" rect = 0,8,4,4 resgroup = 301 }\n";
// The rectangle runs from 100 to 300 on both axes, and a piece docks within 5 pixels of its place.
// The game acts on the button message SolveLater. Scene and StartPosScene name the two files
// written below.
const char* const kMinigame =
    "<MiniGame Scene=\"data/scenes/minigame/mini.xml\" StartPosScene=\"data/scenes/minigame/start.xml\"\n"
    "    IsRotatable=\"false\" MinDistToTargetToDock=\"5\" MinDAngleToDock=\"0.1\" RectX1=\"100\" RectY1=\"100\"\n"
    "    RectX2=\"300\" RectY2=\"300\">\n"
    "  <button message=\"SolveLater\" sprite_up=\"Button\"><caption font=\"Main\" text_alias=\"OK\"/></button>\n"
    "</MiniGame>\n";
// Unit 1 is the tray, placed at (200, 200). Unit 2 is the piece named p, whose place is (150,
// 150); the comment above scales that to (117, 117).
const char* const kMinigameScene =
    "<MiniGameScene res_group=\"301\">\n"
    "  <unit><sprite>Tray</sprite><id>1</id></unit>\n"
    "  <unit><sprite>Piece</sprite><id>2</id></unit>\n"
    "  <object><id>1</id><x>200</x><y>200</y></object>\n"
    "  <object><id>2</id><name>p</name><x>150</x><y>150</y><z>1</z></object>\n"
    "</MiniGameScene>\n";
const char* const kMinigameStart = "<Starts>\n  <object><id>2</id><x>250</x><y>250</y></object>\n</Starts>\n";
const char* const kEnglish =
    "[ORBSTRINGTABLE]\nOK = \"OK\"\nROOM = \"The room\"\nHELLO = \"Hello, %s!\"\nTITLE = \"Title\"\n";
// It holds the same aliases on the same lines as English, so neither table lacks an alias. Most
// one-language cases break this table and keep English as the clean side.
const char* const kGerman =
    "[ORBSTRINGTABLE]\nOK = \"OK\"\nROOM = \"Das Zimmer\"\nHELLO = \"Hallo, %s!\"\nTITLE = \"Titel\"\n";
const char* const kFont =
    "[ORBFONT]\nBitmap = glyphs.png\nChar = \"?\", 0, 0, 4, 4, 0, 0\nChar = 41, 4, 0, 4, 4, 0, 1\n";

// It returns seconds times rate samples, truncated, of a sine with the given frequency and peak.
// For example, Sine(1.0, 8000, 440, 0.5) gives 8000 samples between -0.5 and 0.5. Nothing limits
// the peak, so the clipping case's 1.5 reaches MakeOgg as it is.
std::vector<float> Sine(double seconds, int rate, double hz, double amplitude) {
    std::vector<float> frames(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return frames;
}

// Music of 61 s at 4 kHz: 100 Hz fits the loop exactly, so its end runs into its start.
constexpr int kMusicRate = 4000;
// 61 s at 4000 Hz is 244000 samples, and one period of 100 Hz is 40 samples. The clip therefore
// holds 6100 whole periods, and the sample after the last would be 0 again, like the first.
std::vector<float> MusicLoop() {
    return Sine(61.0, kMusicRate, 100, 0.5);
}

// A game folder that passes the check as it is made.
class GameFolder {
public:
    // It writes the files that the due names and the scripts lead to, each consistent with the
    // others, so CheckContent reports nothing. Each picture must cover the rectangles cut from it:
    // ui.png at 16x16, pieces.png at 16x12 and glyphs.png at 8x4.
    GameFolder() {
        // app.ini lists both language tables under [LANGUAGES]. That is how German.txt is checked
        // even though the table names only English.
        Write("app.ini", "[SYSTEM]\nWindowed=1\n[LANGUAGES]\n0=data\\Text\\English.txt\n1=data\\Text\\German.txt\n");
        Write("data/Resource/main.res", kMainScript);
        Write("data/Scenes/level.res", kLevelScript);
        Png("data/Texture/ui.png", 16, 16);
        Png("data/Texture/room.png", 4, 4);
        Write("data/Screens/Dialog.xml", kDialogLayout);
        Write("data/Scenes/level.xml", kScene);
        Write("data/MiniGames/mini.res", kMinigameScript);
        // 16x12 covers Tray at (0,0,16,8) and Piece at (0,8,4,4) exactly.
        Png("data/Texture/pieces.png", 16, 12);
        Write("data/MiniGames/Mini.xml", kMinigame);
        Write("data/scenes/minigame/mini.xml", kMinigameScene);
        Write("data/scenes/minigame/start.xml", kMinigameStart);
        Write("data/Comics/page.xml", kComic);
        Write("data/Text/English.txt", kEnglish);
        Write("data/Text/German.txt", kGerman);
        Write("data/Font/main.fnt", kFont);
        Png("data/Font/glyphs.png", 8, 4);
        // The empty change keeps the defaults Particle sets, which pass the check.
        Particle("data/ParticleSystem/Spark.psi", [](orbParticleSystemInfo&) {});
        const std::vector<std::uint8_t> ogg = MakeOggTone(0.1f);
        Write("data/Sound/Click.ogg", std::string(ogg.begin(), ogg.end()));
        // As a static local, the 61-second clip is encoded only once, however many folders the
        // cases build. Each folder still writes its own copy.
        static const std::vector<std::uint8_t> music = MakeOgg(MusicLoop(), 1, kMusicRate);  // made once
        Write("data/Music/Theme.ogg", std::string(music.begin(), music.end()));
    }

    // Names are relative to the temporary folder and use slashes, even for files the game names
    // with backslashes.
    void Write(const std::string& name, const std::string& text) { WriteText(game.Path(name), text); }
    // It replaces a file with a mono Ogg of the given samples. The sound and music cases use it
    // when they need a particular length, level or loop.
    void Ogg(const std::string& name, const std::vector<float>& frames, int rate) {
        const std::vector<std::uint8_t> ogg = MakeOgg(frames, 1, rate);
        Write(name, std::string(ogg.begin(), ogg.end()));
    }
    // It writes an opaque white RGBA picture of w by h pixels in rows of w*4 bytes. The directory
    // is made first because stbi_write_png does not create it.
    void Png(const std::string& name, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(game.Path(name)).parent_path());
        const std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
        stbi_write_png(game.Path(name).c_str(), w, h, 4, rgba.data(), w * 4);
    }
    // A particle file of ten particles a second that live a second, as changed by change.
    void Particle(const std::string& name, const std::function<void(orbParticleSystemInfo&)>& change) {
        // Emission and life start at values that pass. change runs afterwards, so a case can undo
        // any of them.
        orbParticleSystemInfo info;
        info.emission = 10;
        info.particleLifeMin = info.particleLifeMax = 1;
        change(info);
        // WriteParticleInfo fills kParticleInfoFileSize bytes, which are written as they are. The
        // size cases show that the checker compares a file's length with the size it expects.
        std::uint8_t bytes[kParticleInfoFileSize];
        WriteParticleInfo(info, bytes);
        Write(name, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    }
    // Only the first match of from changes. If from is absent, ASSERT_NE fails the test and
    // returns from this helper alone, so the file stays as it was and the case goes on with an
    // unbroken folder.
    void Replace(const std::string& name, const std::string& from, const std::string& to) {
        std::string s = ReadText(game.Path(name));
        const std::size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << name << ": " << from;
        Write(name, s.replace(at, from.size(), to));
    }

    // It passes no texts drawn by code. The text-fit test calls CheckContent itself to supply
    // them.
    ContentReport Check() { return CheckContent(game.Path(), kTable); }

    TempFolder game;
};

// It writes one line per problem in the form file:line: message, with "warning: " before a
// warning's message. A failing expectation therefore shows the whole report.
std::string Describe(const ContentReport& report) {
    std::string text;
    for (const ContentProblem& p : report.problems) {
        text += p.file + ":" + std::to_string(p.line) + ": " + (p.warning ? "warning: " : "") + p.message + "\n";
    }
    return text;
}

// Besides being clean, the report must list exactly these six names of parts that are not due, in
// this order. The order runs resources, files, pictures, layouts, code aliases, then content
// aliases.
TEST(ContentChecker, CleanFolderHasNoProblemsAndListsWhatComesLater) {
    const ContentReport report = GameFolder().Check();
    EXPECT_TRUE(report.Clean()) << Describe(report);
    std::vector<std::string> later;
    for (const LaterName& name : report.later) {
        later.push_back(std::string(FeatureName(name.feature)) + ": " + name.name);
    }
    EXPECT_EQ(later, (std::vector<std::string>{
                         "levels: sprite \"InGamePanel\"", "world map: file \"data/GlobalMapScreen.xml\"",
                         "intro and outro: picture \"data/Texture/Intro/sky.png\"",
                         "levels: layout \"data/Screens/LevelScreen.xml\"", "intro and outro: alias \"INTRO_1\"",
                         "world map: alias \"MAP_TITLE\""}));
}

TEST(ContentChecker, EachFaultIsReportedAtItsPlace) {
    struct Case {
        const char* fault;
        std::function<void(GameFolder&)> make;
        const char* file;
        int line;
        const char* message;  // a part of it
        bool warning = false;
    };
    // Each case breaks a fresh clean folder in one way and names the file, line and words of the
    // problem that must follow.
    const Case cases[] = {
        {"malformed XML", [](auto& t) { t.Replace("data/Screens/Dialog.xml", "</button_ok>", "</button>"); },
         "data/Screens/Dialog.xml", 5, "malformed XML"},
        {"malformed script", [](auto& t) { t.Replace("data/Scenes/level.res", "Sprite \"Lamp\"", "Sprit \"Lamp\""); },
         "data\\Scenes\\level.res", 2, "Unrecognized resource specificator 'Sprit'"},
        {"missing file", [](auto& t) { std::filesystem::remove(t.game.Path("data/Texture/room.png")); },
         "data\\Scenes\\level.res", 1, "texture \"Room\" file \"data/Texture/room.png\" is missing"},
        {"missing included script", [](auto& t) { std::filesystem::remove(t.game.Path("data/Scenes/level.res")); },
         "data\\Resource\\main.res", 6, "Script 'data\\Scenes\\level.res' not found."},
        {"file in another case",
         [](auto& t) {
             std::filesystem::rename(t.game.Path("data/Texture/ui.png"), t.game.Path("data/Texture/UI.png"));
         },
         "data\\Resource\\main.res", 1, "is \"data/Texture/UI.png\" on disk: the case differs", true},
        {"picture that is no image", [](auto& t) { t.Write("data/Texture/room.png", "not a picture"); },
         "data\\Scenes\\level.res", 1, "cannot be read as an image"},
        {"rectangle outside the picture",
         [](auto& t) { t.Replace("data/Resource/main.res", "rect = 8,0,8,8", "rect = 12,0,8,8"); },
         "data\\Resource\\main.res", 3, "sprite \"Window\" rectangle (12,0,8,8) lies outside its texture (16x16)"},
        {"animation frames outside the picture",
         [](auto& t) { t.Replace("data/Resource/main.res", "frames = 4", "frames = 9"); }, "data\\Resource\\main.res",
         4, "frame 9 of 9"},
        {"undeclared sprite in a layout",
         [](auto& t) { t.Replace("data/Screens/Dialog.xml", "sprite_up=\"Button\"", "sprite_up=\"Buton\""); },
         "data/Screens/Dialog.xml", 3, "<button_ok> sprite_up \"Buton\" is not a declared sprite"},
        {"undeclared sprite in a scene", [](auto& t) { t.Replace("data/Scenes/level.xml", ">Lamp<", ">Lump<"); },
         "data/Scenes/level.xml", 2, "<sprite> \"Lump\" is not a declared sprite"},
        {"fixed name not declared",
         [](auto& t) { t.Replace("data/Resource/main.res", "Animation \"Bar\"", "Animation \"Bars\""); },
         "data\\Resource\\main.res", 0, "animation \"Bar\" (looked up by the game's code) is not declared"},
        {"fixed name in the wrong group",
         [](auto& t) {
             t.Replace("data/Resource/main.res", "rect = 0,0,8,8 resgroup = 1", "rect = 0,0,8,8 resgroup = 7");
         },
         "data\\Resource\\main.res", 2, "sprite \"Button\" is in group 7; the game needs it in group 1"},
        {"code alias missing in one language", [](auto& t) { t.Replace("data/Text/German.txt", "OK = \"OK\"\n", ""); },
         "data\\Text\\German.txt", 0, "alias \"OK\" (looked up by the game's code) is missing"},
        {"content alias missing", [](auto& t) { t.Replace("data/Scenes/level.xml", "ROOM", "ROMO"); },
         "data\\Text\\English.txt", 0, "alias \"ROMO\" (used by data/Scenes/level.xml:1) is missing"},
        {"malformed string table", [](auto& t) { t.Replace("data/Text/English.txt", "ROOM = ", "ROOM "); },
         "data\\Text\\English.txt", 3, "malformed entry, the game reads no further: ROOM \"The room\""},
        {"font not registered", [](auto& t) { t.Replace("data/Screens/Dialog.xml", "\"Main\"", "\"Fancy\""); },
         "data/Screens/Dialog.xml", 4, "font \"Fancy\" is not registered"},
        {"malformed font line", [](auto& t) { t.Replace("data/Font/main.fnt", "Char = 41, 4,", "Char = 41; 4,"); },
         "data\\Font\\main.fnt", 4, "malformed character line"},
        {"sound that cannot play", [](auto& t) { t.Write("data/Sound/Click.ogg", "OggS but not really"); },
         "data\\Sound\\Click.ogg", 0, "sound file \"Click\" cannot be played"},
        {"effect too long", [](auto& t) { t.Ogg("data/Sound/Click.ogg", Sine(1.0, 8000, 440, 0.5), 8000); },
         "data\\Sound\\Click.ogg", 0, "sound file \"Click\" lasts 1.00 s; an effect lasts 0.05 to 0.65 s"},
        {"effect nearly silent", [](auto& t) { t.Ogg("data/Sound/Click.ogg", Sine(0.3, 8000, 440, 0.01), 8000); },
         "data\\Sound\\Click.ogg", 0, "sound file \"Click\" is nearly silent"},
        {"effect that clips", [](auto& t) { t.Ogg("data/Sound/Click.ogg", Sine(0.3, 8000, 440, 1.5), 8000); },
         "data\\Sound\\Click.ogg", 0, "sound file \"Click\" clips"},
        {"music too short",
         [](auto& t) { t.Ogg("data/Music/Theme.ogg", Sine(30.0, kMusicRate, 100, 0.5), kMusicRate); },
         "data\\Music\\Theme.ogg", 0, "music file \"Theme\" lasts 30.00 s; music lasts 60.00 to 120.00 s"},
        {"music that clicks at its loop point",
         [](auto& t) {
             // This starts from the clean loop, which ends where it begins.
             std::vector<float> loop = MusicLoop();
             // The last 20 samples become 0.45, so on wrapping the loop jumps from 0.45 to its
             // first sample, 0.
             std::fill(loop.end() - 20, loop.end(), 0.45f);
             t.Ogg("data/Music/Theme.ogg", loop, kMusicRate);
         },
         "data\\Music\\Theme.ogg", 0, "music file \"Theme\" clicks at its loop point"},
        {"particle file of the wrong size", [](auto& t) { t.Write("data/ParticleSystem/Spark.psi", "short"); },
         "data/ParticleSystem/Spark.psi", 0, "holds 5 bytes, not 128"},
        {"zero group", [](auto& t) { t.Replace("data/Scenes/level.res", "resgroup = 101 }\nSprite", "}\nSprite"); },
         "data\\Scenes\\level.res", 1, "texture \"Room\" has no group (0)"},
        {"texture shared between groups",
         [](auto& t) { t.Replace("data/Scenes/level.res", "texture = \"Room\"", "texture = \"Ui\""); },
         "data\\Scenes\\level.res", 2, "is cut from texture \"Ui\" of group 1: a texture must not be shared"},
        {"scene in group 0",
         [](auto& t) { t.Replace("data/Scenes/level.xml", "res_group=\"101\"", "res_group=\"0\""); },
         "data/Scenes/level.xml", 1, "res_group 0"},
        {"comic sharing the scene's group",
         [](auto& t) { t.Replace("data/Comics/page.xml", "res_group=\"201\"", "res_group=\"101\""); },
         "data/Scenes/level.xml", 1, "res_group 101 is also the group of comic page data/Comics/page.xml"},
        {"comic page that would close as it opens",
         [](auto& t) { t.Replace("data/Comics/page.xml", "<disappear character=\"A\" offset_x=\"-100\"/>", ""); },
         "data/Comics/page.xml", 1, "3 steps are queued when the page opens, fewer than the 4 it runs"},
        {"comic page without a group", [](auto& t) { t.Replace("data/Comics/page.xml", " res_group=\"201\"", ""); },
         "data/Comics/page.xml", 1, "no res_group: the page needs a group of its own"},
        {"comic departure of nobody",
         [](auto& t) { t.Replace("data/Comics/page.xml", "<disappear character=\"A\"", "<disappear character=\"B\""); },
         "data/Comics/page.xml", 4, "<disappear> of \"B\", who is not on the page"},
        {"comic pair without its second half", [](auto& t) { t.Replace("data/Comics/page.xml", " to_x=\"100\"", ""); },
         "data/Comics/page.xml", 2, "has \"from_x\" without \"to_x\""},
        {"comic character without a declared sprite",
         [](auto& t) { t.Replace("data/Comics/page.xml", "name=\"Button\"", "name=\"Buton\""); },
         "data/Comics/page.xml", 2, "<sprite> name \"Buton\" is not a declared sprite"},
        {"comic bubble without a font", [](auto& t) { t.Replace("data/Comics/page.xml", " font=\"Main\"", ""); },
         "data/Comics/page.xml", 3, "names no font, and the default \"Comics\" is not registered"},
        {"comic bubble picture that does not exist",
         [](auto& t) { t.Replace("data/Comics/page.xml", "<replic Z", "<replic texture_name=\"Nowhere\" Z"); },
         "data/Comics/page.xml", 3, "texture_name"},
        {"comic text outside its bubble",
         [](auto& t) { t.Replace("data/Comics/page.xml", "<replic Z", "<replic texture_name=\"Room\" Z"); },
         "data/Comics/page.xml", 3, "the text box (0,0 210x100) leaves its bubble \"Room\" of 4x4"},
        {"comic text too long for its box",
         [](auto& t) {
             // A box height of 2 is below the 4 pixels of every glyph of font Main, so no text can
             // fit.
             t.Replace("data/Comics/page.xml", "string=\"ROOM\"", "string=\"ROOM\" text_width=\"8\" text_height=\"2\"");
         },
         "data/Comics/page.xml", 3, "<replic> text \"ROOM\" does not fit its box 8x2"},
        {"button that sends what the screen ignores",
         [](auto& t) { t.Replace("data/Screens/Dialog.xml", "message=\"YES\"", "message=\"MAYBE\""); },
         "data/Screens/Dialog.xml", 3, "<button_ok> sends \"MAYBE\", but the game acts on YES|NO"},
        {"button before the window",
         [](auto& t) {
             t.Replace("data/Screens/Dialog.xml", "    <window x=\"400\" y=\"300\" texture=\"Window\"/>\n", "");
             // Then a window is put back after the button, so the layout still has one and only
             // the order is wrong.
             t.Replace("data/Screens/Dialog.xml", "</Dialog>", "<window texture=\"Window\"/></Dialog>");
         },
         "data/Screens/Dialog.xml", 2, "<button_ok> comes before <window>"},
        {"required layout element missing",
         [](auto& t) { t.Replace("data/Screens/Dialog.xml", "<window x=\"400\" y=\"300\" texture=\"Window\"/>", ""); },
         "data/Screens/Dialog.xml", 1, "<window> is missing: the screen needs it"},
        {"picture of the wrong size", [](auto& t) { t.Png("data/Texture/Intro/sky.png", 8, 4); },
         "data/Texture/Intro/sky.png", 0, "is 8x4, the game draws it as 4x4"},
        {"a puzzle piece the rectangle keeps from its place",
         [](auto& t) { t.Replace("data/MiniGames/Mini.xml", "RectX1=\"100\"", "RectX1=\"130\""); },
         "data/scenes/minigame/mini.xml", 5, "keeps a dropped piece 13 pixels away (it docks within 5)"},
        {"a puzzle file without its whole rectangle",
         [](auto& t) { t.Replace("data/MiniGames/Mini.xml", "RectY2=\"300\"", ""); }, "data/MiniGames/Mini.xml", 1,
         "has no RectY2; the minigame is skipped"},
        {"a start position of a unit the puzzle's scene lacks",
         [](auto& t) { t.Replace("data/scenes/minigame/start.xml", "<id>2</id>", "<id>9</id>"); },
         "data/scenes/minigame/start.xml", 2, "names unit 9, which data/scenes/minigame/mini.xml does not define"},
        {"a puzzle's button that sends what the game ignores",
         [](auto& t) { t.Replace("data/MiniGames/Mini.xml", "message=\"SolveLater\"", "message=\"Later\""); },
         "data/MiniGames/Mini.xml", 4, "<button> sends \"Later\", but the game acts on SolveLater|Ok|Skip"},
        {"an element scene with fewer pieces than its game",
         [](auto& t) {
             // A scene file with one SceneObject; the expected message counts 6 pieces as needed
             // for this name.
             t.Write("data/scenes/minigame/Shell.xml", "<Scene>\n<SceneObject name=\"a\" sprite=\"Piece\"/>\n</Scene>");
         },
         "data/scenes/minigame/Shell.xml", 0, "1 pieces, but CShell needs 6; the minigame is skipped"},
        {"an element piece whose drop point misses its home area",
         [](auto& t) {
             std::string scene = "<Scene>\n";
             for (int i = 0; i < 7; ++i) {
                 scene += "<SceneObject name=\"s\" sprite=\"Piece\" x=\"1\" y=\"1\" z=\"1\"/>\n";
             }
             t.Write("data/scenes/minigame/Kolonna.xml", scene + "</Scene>");
         },
         "data/scenes/minigame/Kolonna.xml", 2, "piece 0 (\"Piece\") cannot be placed"},
        {"a sequence file without its finish picture",
         [](auto& t) { t.Write("data/MiniGames/chemodan.xml", "<MiniGame Background=\"Tray\" res_group=\"5\"/>"); },
         "data/MiniGames/chemodan.xml", 1, "no <ShowOnFinish> picture"},
        {"a bottle file with a label on one bottle only",
         [](auto& t) {
             // One unit and one brick; the expected message asks for two bricks per unit.
             t.Write("data/MiniGames/6.2.xml",
                     "<MiniGame Background=\"Tray\" res_group=\"5\">\n"
                     "<unit id=\"a\" Texture=\"Pieces\"/><brick x=\"1\" y=\"1\" z=\"1\"/>\n"
                     "</MiniGame>");
         },
         "data/MiniGames/6.2.xml", 1, "1 bricks for 1 units; each unit needs exactly two"},
        {"language file missing", [](auto& t) { std::filesystem::remove(t.game.Path("data/Text/German.txt")); },
         "app.ini", 0, "string table \"data\\Text\\German.txt\" is missing"},
        {"shipped setting changed", [](auto& t) { t.Replace("app.ini", "Windowed=1", "Windowed=0"); }, "app.ini", 0,
         "[SYSTEM] Windowed is \"0\"; the shipped settings hold \"1\""},
        {"font without a required letter", [](auto& t) { t.Replace("data/Font/main.fnt", "Char = 41,", "Char = 42,"); },
         "data\\Font\\main.fnt", 0, "no character for byte(s) 41"},
        {"unnamed font beside the named ones", [](auto& t) { t.Write("data/Font/old.fnt", "[FONT]\n"); },
         "data/Font/old.fnt", 0, "the first line is not [ORBFONT]"},
        {"unnamed sound beside the named ones", [](auto& t) { t.Write("data/Sound/Old.ogg", "junk"); },
         "data/Sound/Old.ogg", 0, "audio file \"Old\" cannot be played"},
        {"unnamed particle file beside the named ones", [](auto& t) { t.Write("data/ParticleSystem/Old.psi", "x"); },
         "data/ParticleSystem/Old.psi", 0, "holds 1 bytes, not 128"},
        {"particle file that emits nothing",
         [](auto& t) { t.Particle("data/ParticleSystem/Spark.psi", [](auto& p) { p.emission = 0; }); },
         "data/ParticleSystem/Spark.psi", 0, "emits no particles"},
        {"particle file with a parameter that is not a number",
         [](auto& t) { t.Particle("data/ParticleSystem/Spark.psi", [](auto& p) { p.spinEnd = std::nanf(""); }); },
         "data/ParticleSystem/Spark.psi", 0, "holds a parameter that is not a number"},
        {"particles without life",
         [](auto& t) { t.Particle("data/ParticleSystem/Spark.psi", [](auto& p) { p.particleLifeMax = 0.5f; }); },
         "data/ParticleSystem/Spark.psi", 0, "gives its particles no life"},
        {"format alias with another conversion",
         [](auto& t) { t.Replace("data/Text/German.txt", "Hallo, %s!", "Hallo, %s, %d!"); }, "data\\Text\\German.txt",
         0, "alias \"HELLO\" holds the conversions \"%s%d\"; the game fills in exactly \"%s\""},
        {"content alias of a later part missing in one language",
         [](auto& t) { t.Replace("data/Text/German.txt", "TITLE = \"Titel\"\n", ""); }, "data\\Text\\German.txt", 0,
         "alias \"TITLE\" (for the demo's content) is missing"},
        {"alias only one language has",
         [](auto& t) { t.Replace("data/Text/English.txt", "OK = ", "EXTRA = \"x\"\nOK = "); }, "data\\Text\\German.txt",
         0, "alias \"EXTRA\" of data\\Text\\English.txt is missing"},
        {"byte outside the code page", [](auto& t) { t.Replace("data/Text/German.txt", "Zimmer", "Zimmer\x81"); },
         "data\\Text\\German.txt", 3, "byte 0x81 is not Windows-1252 text"},
        {"text without its closing quote", [](auto& t) { t.Replace("data/Text/German.txt", "Titel\"", "Titel"); },
         "data\\Text\\German.txt", 5, "a text without its closing quote: the game reads it to the end of the file"},
        {"alias over the length the game reads",
         [](auto& t) { t.Replace("data/Text/English.txt", "TITLE =", std::string(65, 'T') + " ="); },
         "data\\Text\\English.txt", 5, "an alias over 64 characters: the game cuts it"},
    };
    // A fresh GameFolder for each case keeps faults from adding up. SCOPED_TRACE names the case on
    // any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFolder folder;
        c.make(folder);
        const ContentReport report = folder.Check();
        // File, line, warning flag and part of the message must all match one problem. Other
        // problems in the same report do not matter.
        const auto found = std::find_if(report.problems.begin(), report.problems.end(), [&](const ContentProblem& p) {
            return p.file == c.file && p.line == c.line && p.warning == c.warning &&
                   p.message.find(c.message) != std::string::npos;
        });
        EXPECT_NE(found, report.problems.end()) << Describe(report);
    }
}

TEST(ContentChecker, TextsThatDoNotFitTheirRoomAreReportedByLanguage) {
    // Glyphs of the test font: "?" (drawn for letters it lacks) 4 wide, so "OK" is 8 wide in a room of 40.
    struct Case {
        const char* fault;
        std::function<void(GameFolder&)> make;
        // These are texts drawn by the game's code, passed to CheckContent as its third argument;
        // only the third case gives one.
        std::vector<FixedText> fixed;
        const char* file;
        int line;
        // Each must be found in some problem at file and line. The warning flag is not compared
        // here.
        std::vector<const char*> messages;  // each a part of one problem
    };
    const Case cases[] = {
        {"a translation too long for the caption's room",
         [](auto& t) { t.Replace("data/Text/German.txt", "OK = \"OK\"", "OK = \"OOOOOOOOOOOOOOOO\""); },
         {},
         "data/Screens/Dialog.xml",
         4,
         {"<button_ok> caption \"OK\" does not fit its room 40x10 in data\\Text\\German.txt"}},
        {"a caption without a room of its own is measured on its button's picture (8 x 8)",
         [](auto& t) { t.Replace("data/Screens/Dialog.xml", "<fit w=\"40\" h=\"10\"/>", ""); },
         {},
         "data/Screens/Dialog.xml",
         4,
         {"in data\\Text\\English.txt", "in data\\Text\\German.txt"}},
        {"a text drawn by the code in too small a room",
         [](auto&) {},
         {{"test sign", "OK", "Main", 1.0f, 4, 0}},
         "the game's test sign",
         0,
         {"the text \"OK\" does not fit its room 4x0 in data\\Text\\English.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        GameFolder folder;
        c.make(folder);
        // Unlike Check(), this call passes the case's fixed texts.
        const ContentReport report = CheckContent(folder.game.Path(), kTable, c.fixed);
        for (const char* message : c.messages) {
            const auto found = std::find_if(report.problems.begin(), report.problems.end(), [&](const auto& p) {
                return p.file == c.file && p.line == c.line && p.message.find(message) != std::string::npos;
            });
            // The message is printed first so that a failure shows which part was not found.
            EXPECT_NE(found, report.problems.end()) << message << "\n" << Describe(report);
        }
    }
    // Text that fits in one language and not in the other names only that one.
    GameFolder folder;
    // German's OK becomes 64 pixels wide, over the 40 of its room, while English keeps 8.
    folder.Replace("data/Text/German.txt", "OK = \"OK\"", "OK = \"OOOOOOOOOOOOOOOO\"");
    // No problem in this report may name the English table, not only the fit problems.
    for (const ContentProblem& p : folder.Check().problems) {
        EXPECT_EQ(p.message.find("English"), std::string::npos) << p.message;
    }
}

// FindContentRoot accepts the game folder or its data folder, with or without a trailing slash,
// and gives back the game folder. A deeper folder, or one that does not exist, gives an empty
// string.
TEST(ContentRoot, IsTheFolderHoldingDataOrTheParentOfData) {
    TempFolder game;
    std::filesystem::create_directories(game.Path("data/Screens"));
    // The expected string is the game folder in lexically normal form.
    const std::string root = std::filesystem::path(game.Path()).lexically_normal().string();
    EXPECT_EQ(FindContentRoot(game.Path()), root);
    EXPECT_EQ(FindContentRoot(game.Path("data")), root);
    EXPECT_EQ(FindContentRoot(game.Path("data/")), root);
    // data/Screens holds no data folder of its own, so it is not a root.
    EXPECT_EQ(FindContentRoot(game.Path("data/Screens")), "");
    EXPECT_EQ(FindContentRoot(game.Path("nowhere")), "");
}

}  // namespace
