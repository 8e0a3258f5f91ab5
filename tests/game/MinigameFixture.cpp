/*
 * Builds the files and engine state that the minigame tests run on. The constructor writes small
 * PNG images and a resource script declaring textures, sprites, one animation and the UI sprites.
 * It loads these with a string table and hands both to the engine, and the destructor takes them
 * apart in reverse order. The helpers write game and scene XML under data/, open a puzzle or slot
 * screen and record it in game so FadeIn and Close act on it, and drive the mouse through whole
 * frames. AnswerRecorder keeps the name and text pairs a screen reports, and Logged searches the
 * captured log rows.
 */
#include "MinigameFixture.h"

#include <stb_image_write.h>

#include <algorithm>

#include "content/CStringManager.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/ResDesc.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CScreenEntity.h"
#include "game/minigames/Puzzle2tScreen.h"
#include "game/minigames/PuzzleScreen.h"

using namespace KorbitFramework;

namespace {

// Writes a w by h RGBA image row by row from the top, in one fixed colour with alpha 255 where the
// predicate holds and 0 elsewhere. The folders are created first, and each row is w * 4 bytes.
void WritePng(const std::string& path, int w, int h, bool (*opaque)(int x, int y)) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(), {180, 140, 90, static_cast<unsigned char>(opaque(x, y) ? 255 : 0)});
        }
    }
    files::CreateFolders(path);
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

// Declares a texture and a sprite of the same name in the given resource group. The sprite
// rectangle is 0,0,w,h with the hotspot at its centre by integer division, so 20 by 20 gives 10,10
// and 8 by 8 gives 4,4.
std::string Declare(const std::string& name, const std::string& file, int w, int h, int group) {
    const std::string g = std::to_string(group);
    return "Texture \"" + name + "\" { filename = \"" + file + "\" resgroup = " + g + " }\n" + "Sprite \"" + name +
           "\" { texture = \"" + name + "\" rect = 0,0," + std::to_string(w) + "," + std::to_string(h) +
           " hotspot = " + std::to_string(w / 2) + "," + std::to_string(h / 2) + " resgroup = " + g + " }\n";
}

}  // namespace

// Counts recorded answers with this name, whatever their text.
int AnswerRecorder::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(answers.begin(), answers.end(), [&](const auto& a) { return a.first == name; }));
}

// True only when a recorded answer matches both name and text exactly.
bool AnswerRecorder::Has(const std::string& name, const std::string& text) const {
    return std::find(answers.begin(), answers.end(), std::pair{name, text}) != answers.end();
}

MinigameFixture::MinigameFixture() {
    // piece.png is opaque except for a 6 by 6 transparent hole in its middle, at x and y 7 to 12.
    WritePng(Path("pic/piece.png"), 20, 20, [](int x, int y) { return x < 7 || x > 12 || y < 7 || y > 12; });
    WritePng(Path("pic/solid.png"), 20, 20, [](int, int) { return true; });
    WritePng(Path("pic/board.png"), 100, 60, [](int, int) { return true; });
    WritePng(Path("pic/tile.png"), 108, 108, [](int, int) { return true; });
    WritePng(Path("pic/anim.png"), 40, 20, [](int, int) { return true; });
    WritePng(Path("pic/ui.png"), 200, 200, [](int, int) { return true; });

    // Every test sprite shares kGroup; CardA and CardB are the memory pictures, and Board is the
    // background the memory files name.
    std::string script;
    for (const char* name : {"Piece", "Piece2", "Piece3"}) {
        script += Declare(name, "pic/piece.png", 20, 20, kGroup);
    }
    for (const char* name : {"CardA", "CardB"}) {
        script += Declare(name, "pic/solid.png", 20, 20, kGroup);
    }
    script += Declare("Board", "pic/board.png", 100, 60, kGroup);
    script += Declare("Tile", "pic/tile.png", 108, 108, kGroup);
    for (const char* name : {"furazhko_t", "dubinko_t", "kitel_t"}) {
        script += Declare(name, "pic/piece.png", 20, 20, kGroup);
    }
    for (const char* name : {"slut_left", "slut_right", "Cleaner_t"}) {
        script += Declare(name, "pic/solid.png", 20, 20, kGroup);
    }
    script += Declare("ramko_t", "pic/board.png", 100, 60, kGroup);
    script += Declare("Mark", "pic/solid.png", 8, 8, kGroup);
    // Two 20 by 20 frames taken from the 40 by 20 image at 4 frames per second, played once.
    script +=
        "Texture \"AnimTex\" { filename = \"pic/anim.png\" resgroup = 9 }\n"
        "Animation \"Anim\" { texture = \"AnimTex\" rect = 0,0,20,20 hotspot = 10,10 frames = 2 fps = 4 "
        "mode = FORWARD, NOLOOP resgroup = 9 }\n";
    // The UI sprites sit in group 1, the group precached when the fixture is built, and they
    // declare no hotspot.
    script += "Texture \"UI\" { filename = \"pic/ui.png\" resgroup = 1 }\n";
    const std::pair<const char*, const char*> kUi[] = {{"Cursor", "0,0,32,32"},
                                                       {"LargeDecoratedButtonUp", "0,0,184,60"},
                                                       {"LargeDecoratedButtonOver", "0,0,184,60"},
                                                       {"LargeDecoratedButtonDown", "0,0,184,60"},
                                                       {"SmallButtonUp", "0,0,156,46"},
                                                       {"SmallButtonOver", "0,0,156,46"},
                                                       {"SmallButtonDown", "0,0,156,46"},
                                                       {"ButtonBack", "0,0,180,40"},
                                                       {"ButtonSkipUp", "0,0,96,48"},
                                                       {"ButtonSkipOver", "0,0,96,48"},
                                                       {"ButtonSkipDown", "0,0,96,48"},
                                                       {"InGameMenuWindow", "0,0,180,160"}};
    for (const auto& [name, rect] : kUi) {
        script += std::string("Sprite \"") + name + "\" { texture = \"UI\" rect = " + rect + " resgroup = 1 }\n";
    }
    script +=
        "Texture \"InGameButton\" { filename = \"pic/ui.png\" resgroup = 1 }\n"
        "Sprite \"InGameButton\" { texture = \"InGameButton\" rect = 0,0,156,46 hotspot = 78,23 resgroup = 1 }\n";
    // The script and a string table with OK and SOLVE_LATER are written, then loaded and handed to
    // the engine.
    WriteFile("minigames.res", script);
    WriteFile("minigames.txt", "[ORBSTRINGTABLE]\nOK = \"Ok\"\nSOLVE_LATER = \"Later\"\n");

    // The engine receives raw pointers while the fixture owns the managers, which is why the
    // destructor detaches them before freeing them.
    resources_ = std::make_unique<orbResourceManager>(Path("minigames.res").c_str());
    resources_->Precache(1);
    strings_ = std::make_unique<CStringManager>();
    strings_->Load(Path("minigames.txt"));
    engine->UseResourceManager(resources_.get());
    engine->UseStringManager(strings_.get());
    AddFont("Default14", Path("test.fnt").c_str());
}

// Entities go first, then the engine drops both managers, and only then are the managers freed.
MinigameFixture::~MinigameFixture() {
    engine->DestroyEntityManager();
    engine->UseResourceManager(nullptr);
    engine->UseStringManager(nullptr);
    resources_.reset();
    strings_.reset();
}

std::string MinigameFixture::WriteScene(const std::string& body, const std::string& rootAttributes) {
    // A running counter gives each scene a new file name, Test1.xml, Test2.xml and so on, within
    // one fixture.
    const std::string name = "data/scenes/minigame/Test" + std::to_string(++scenes_) + ".xml";
    WriteFile(name, "<MiniGameScene" + rootAttributes + ">\n" + body + "</MiniGameScene>\n");
    return name;
}

std::string MinigameFixture::Unit(int id, const std::string& sprite, bool animation) {
    const char* kind = animation ? "animation" : "sprite";
    // A unit element with either a sprite or an animation child, chosen by the flag, and its
    // numeric id.
    return "<unit><" + std::string(kind) + ">" + sprite + "</" + kind + "><id>" + std::to_string(id) + "</id></unit>\n";
}

std::string MinigameFixture::Object(int unit, const std::string& label, float x, float y, float z) {
    // std::to_string prints floats with six decimals, so 12.5 is written as 12.500000.
    auto number = [](float v) { return std::to_string(v); };
    return "<object><id>" + std::to_string(unit) + "</id><name>" + label + "</name><x>" + number(x) + "</x><y>" +
           number(y) + "</y><z>" + number(z) + "</z></object>\n";
}

std::string MinigameFixture::WriteGame(const std::string& name, const std::string& attributes,
                                       const std::string& children) {
    // Game files always go under data/MiniGames/, and the returned path is that relative one.
    const std::string path = "data/MiniGames/" + name;
    WriteFile(path, "<MiniGame" + attributes + ">\n" + children + "</MiniGame>\n");
    return path;
}

std::string MinigameFixture::WritePuzzle(const std::string& scene, const std::string& extra,
                                         const std::string& children, const std::string& name) {
    // The extra attributes win over the required ones of the same name.
    std::string attributes;
    for (const auto& [key, value] :
         {std::pair{"IsRotatable", "false"}, std::pair{"MinDistToTargetToDock", "10"},
          std::pair{"MinDAngleToDock", "0.1"}, std::pair{"RectX1", "100"}, std::pair{"RectY1", "100"},
          std::pair{"RectX2", "700"}, std::pair{"RectY2", "500"}}) {
        // An override is recognised only as " key=" with a leading space. So an extra of "
        // IsRotatable=\"true\"" drops the default false while the other six defaults stay.
        if (extra.find(std::string(" ") + key + "=") == std::string::npos) {
            attributes += std::string(" ") + key + "=\"" + value + "\"";
        }
    }
    return WriteGame(name, attributes + " Scene=\"" + scene + "\"" + extra, children);
}

// Both openers register the screen as game, run one frame and, if asked, wait out the fade. The
// returned reference is the screen just added.
PuzzleScreen& MinigameFixture::OpenPuzzle(const std::string& path, bool fadeIn) {
    auto* puzzle = new PuzzleScreen(path, &listener);
    game = puzzle;
    Manager().Add(puzzle);
    Frame();
    if (fadeIn) {
        FadeIn();
    }
    return *puzzle;
}

Puzzle2tScreen& MinigameFixture::OpenSlots(const std::string& path, bool fadeIn) {
    auto* slots = new Puzzle2tScreen(path, &listener);
    game = slots;
    Manager().Add(slots);
    Frame();
    if (fadeIn) {
        FadeIn();
    }
    return *slots;
}

// Runs at most 128 frames, stopping as soon as the fade ends or no game is open.
void MinigameFixture::FadeIn() {
    for (int i = 0; i < 128 && game && game->IsFadingIn(); ++i) {
        Frame();
    }
}

// Does nothing when no game is open. Otherwise the screen is removed, killed, given one frame and
// forgotten, so a later Open starts clean.
void MinigameFixture::Close() {
    if (game) {
        Manager().RemoveScreen(game);
        game->Kill();
        Frame();
        game = nullptr;
    }
}

// The pointer hovers for a frame and is pressed for a frame, then moves in four equal steps with a
// frame each, the last landing exactly on the target. From 0,0 to 100,40 the steps are 25,10,
// 50,20, 75,30 and 100,40.
void MinigameFixture::Drag(float fromX, float fromY, float toX, float toY) {
    MoveMouse(fromX, fromY);
    Frame();
    MouseDown();
    Frame();
    for (int i = 1; i <= 4; ++i) {
        MoveMouse(fromX + (toX - fromX) * i / 4, fromY + (toY - fromY) * i / 4);
        Frame();
    }
    MouseUp();
    Frame();
}

// Unlike Drag, there is no hover frame before the press; press and release each get their own
// frame.
void MinigameFixture::RightClick(float x, float y) {
    MoveMouse(x, y);
    MouseDown(ORBK_RBUTTON);
    Frame();
    MouseUp(ORBK_RBUTTON);
    Frame();
}

// Matches any captured log row that contains the text anywhere.
bool MinigameFixture::Logged(const std::string& part) const {
    return std::any_of(logRows.begin(), logRows.end(),
                       [&](const LogRow& row) { return row.text.find(part) != std::string::npos; });
}

// False both when the resource is not declared and when it is declared but not yet created.
bool MinigameFixture::Created(int type, const char* name) {
    const ResDesc* desc = resources_->FindDesc(type, name);
    return desc && desc->IsCreated();
}
