/*
 * Builds and tears down a headless content setup for the story and menu tests. The constructor
 * points the content root at a temporary folder, copies the shipped screen layouts into it, and
 * writes an opaque PNG, a glyph PNG, a resource script, a string table and a bitmap font. It then
 * hands resource and string managers built from those files to the engine, registers the fonts and
 * resets the GameManager singleton. The destructor undoes this in dependency order and restores
 * the previous content root. Settle and Key drive the frame loop that tests run screens through.
 */
#include "StoryFixture.h"

#include <stb_image_write.h>

#include <filesystem>
#include <vector>

#include "content/CAudioManager.h"
#include "content/CStringManager.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/EngineControl.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/screens/CScreenEntity.h"
#include "game/GameManager.h"
#include "support/FileText.h"

using namespace KorbitFramework;

namespace {

// Sprites of the shipped resource script, at their real sizes: name, x, y, w, h (hot spot centred).
struct SpriteRect {
    // Rows of the resource script; x and y are the offset inside the shared texture, so the three
    // button states of one sprite sit stacked by their height.
    const char* name;
    int x, y, w, h;
};
// Each row becomes one Sprite line in StoryScript, cut from the "Solid" texture with its hot spot
// at half its width and height.
const SpriteRect kSprites[] = {
    {"InGameMenuWindow", 0, 0, 512, 472},
    {"DialogWindow", 0, 0, 452, 252},
    {"CreditsWindow", 0, 0, 692, 342},
    {"LargeDecoratedButtonUp", 0, 0, 184, 60},
    {"LargeDecoratedButtonOver", 0, 60, 184, 60},
    {"LargeDecoratedButtonDown", 0, 120, 184, 60},
    {"SmallButtonUp", 0, 0, 156, 46},
    {"SmallButtonOver", 0, 46, 156, 46},
    {"SmallButtonDown", 0, 92, 156, 46},
    {"TabUp", 0, 0, 164, 44},
    {"TabOver", 0, 44, 164, 44},
    {"TabDown", 0, 88, 164, 44},
    {"CloseButtonUp", 0, 0, 44, 44},
    {"CloseButtonOver", 0, 44, 44, 44},
    {"CloseButtonDown", 0, 88, 44, 44},
    {"InGameTrigger", 0, 0, 40, 120},
    {"InGameRect", 0, 0, 60, 60},
    {"InGameSliderBackground", 0, 0, 264, 32},
    {"InGameSlider", 0, 0, 28, 40},
    {"OstrelLogo", 0, 0, 400, 300},
    {"QuillonLogo", 0, 0, 400, 300},
    {"MarqueeLogo", 0, 0, 800, 600},
    {"MarqueeLogoSmall", 0, 0, 900, 300},
    {"EmptyBar", 0, 0, 400, 40},
    {"MenuBackground", 0, 0, 1024, 768},
    {"GlobalMap_TopLeft", 0, 0, 512, 512},
    {"SheriffsStar", 0, 0, 96, 96},
    {"CurRight", 0, 0, 48, 48},
    {"CurDown", 0, 0, 48, 48},
    {"CurLeft", 0, 0, 48, 48},
    {"CurUp", 0, 0, 48, 48},
};
// Textures used by name (whole-texture sprites and three-state cuts).
const char* const kTextures[] = {"MenuBackground", "MenuPanel", "InGameTrigger", "InGameRect"};

// Copies every entry of one folder into another, overwriting files of the same name. Every error
// lands in ec and is dropped, so a source folder that does not exist copies nothing instead of
// throwing.
void CopyLayouts(const std::string& from, const std::string& to) {
    std::error_code ec;
    // The target must exist before copy_file can write into it.
    std::filesystem::create_directories(to, ec);
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        std::filesystem::copy_file(entry.path(), to + "/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

}  // namespace

// oldRoot_ is read in the initializer, before the body replaces the root, so the destructor can
// put the previous root back.
StoryFixture::StoryFixture() : oldRoot_(files::ContentRoot()) {
    files::SetContentRoot(folder_.Path());
    EngineControl::SetContentFolder(folder_.Path());
    // Both spellings of the layout folder are copied; one that is absent under the assets copies
    // nothing.
    CopyLayouts(std::string(WANDERLORN_ASSETS) + "/data/Screens", folder_.Path("data/Screens"));
    CopyLayouts(std::string(WANDERLORN_ASSETS) + "/data/screens", folder_.Path("data/screens"));

    // 512 x 512 RGBA pixels, every byte 255: fully opaque white. The stride is 512 * 4 = 2048
    // bytes per row.
    const std::vector<unsigned char> opaque(512 * 512 * 4, 255);
    stbi_write_png(Path("solid.png").c_str(), 512, 512, 4, opaque.data(), 512 * 4);
    // An 8 x 16 glyph bitmap, also all opaque, that every character of the font cuts from.
    const std::vector<unsigned char> glyphs(8 * 16 * 4, 255);
    stbi_write_png(Path("glyphs.png").c_str(), 8, 16, 4, glyphs.data(), 8 * 4);

    // The resource script has to be on disk before the resource manager is built from its path
    // below.
    WriteFile("main.res", StoryScript());

    // The string table names the keys the screens look up; WELCOME and WELCOME_NEW keep a %s for
    // the player name.
    WriteFile(
        "text.txt",
        "[ORBSTRINGTABLE]\n"
        "LOADING = \"Loading\"\nPRESS_ANY_KEY = \"Press any key\"\nWELCOME = \"Hello %s!\"\nWELCOME_NEW = \"Hi %s!\"\n"
        "PAUSE = \"Paused\"\nOK = \"Ok\"\nYES = \"Yes\"\nNO = \"No\"\nQ_QUIT = \"Quit?\"\n"
        "Q_CONTINUE = \"Continue?\"\nHELP_TEXT = \"Find the clues\"\nPRODUCERS = \"Producers\"\n"
        "CREATIVE_DIRECTOR = \"Director\"\nPROJECT_MANAGER = \"Manager\"\nGAME_DESIGN = \"Design\"\n"
        "PROGRAMMING = \"Code\"\nARTISTS = \"Art\"\nMUSIC_AND_SOUND = \"Music\"\nCREDITS_THANKS = \"Thanks\"\n"
        "CLICK_TO_CONTINUE = \"Click\"\nTUTORIAL_GLOBALMAP = \"The map\"\nQ_ALREADY_PASSED = \"Again?\"\n"
        "NODE_A = \"Sheriff\"\nNODE_B = \"Square\"\n");

    // The font is written as text: a header naming glyphs.png, then one Char line per character.
    std::string font = "[ORBFONT]\nBitmap = glyphs.png\n";
    // Iterating the std::string skips the literal's terminating null, so each of the 66 listed
    // characters gets exactly one line.
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ?!.")) {
        // Every character uses the same cell at 0,0 of size 6 x 12, so every glyph measures alike
        // and text width is simply 6 pixels per character.
        font += std::string("Char = \"") + c + "\", 0, 0, 6, 12, 0, 0\n";
    }
    WriteFile("test.fnt", font);

    // The managers are owned here and lent to the engine as raw pointers, which is why the
    // destructor detaches them before resetting.
    resources_ = std::make_unique<orbResourceManager>(Path("main.res").c_str());
    strings_ = std::make_unique<CStringManager>();
    strings_->Load(Path("text.txt"));
    engine->UseResourceManager(resources_.get());
    engine->UseStringManager(strings_.get());
    // One font file is registered under each name the screens ask for, so no screen fails on a
    // missing font.
    for (const char* name : {"Main", "Dialog", "Tasklist", "Loading", "Menu", "Default", "Diary", "Default14"}) {
        AddFont(name, Path("test.fnt").c_str());
    }
    // GameManager is a singleton that outlives each test, so its player list, dimmer flag and
    // storage path are reset here and again in the destructor.
    GameManager& game = GameManager::Instance();
    game.dimmerShown = false;
    game.players.clear();
    // Saved player files go into the temporary folder, where tests can remove or check usersPath.
    game.storagePath = folder_.Path();
    game.SetUsersFile(GameManager::kUsersFile);
    // Creates data/Map/ under the temporary folder up front, before any test runs.
    files::CreateFolders(Path("data/Map/"));
}

// Declares "Solid" plus each named texture from the same PNG, then one sprite per kSprites row.
// For example LargeDecoratedButtonOver becomes rect 0,60,184,60 with hotspot 92,30.
std::string StoryFixture::StoryScript() const {
    std::string script = "Texture \"Solid\" { filename = \"" + Path("solid.png") + "\" }\n";
    for (const char* texture : kTextures) {
        script += std::string("Texture \"") + texture + "\" { filename = \"" + Path("solid.png") + "\" }\n";
    }
    for (const SpriteRect& s : kSprites) {
        script += std::string("Sprite \"") + s.name + "\" { texture = \"Solid\" rect = " + std::to_string(s.x) + "," +
                  std::to_string(s.y) + "," + std::to_string(s.w) + "," + std::to_string(s.h) +
                  " hotspot = " + std::to_string(s.w / 2) + "," + std::to_string(s.h / 2) + " }\n";
    }
    // The progress bar animation uses 16 frames of a 40 x 4 cut, centred at 20,2.
    return script + "Animation \"ProgressBar\" { texture = \"Solid\" rect = 0,0,40,4 hotspot = 20,2 frames = 16 }\n";
}

StoryFixture::~StoryFixture() {
    // The entities go before the resources they share, the resources before the engine.
    engine->DestroyEntityManager();
    GameManager::Instance().ClearIntroPictures(orb);
    GameManager::Instance().dimmerShown = false;
    GameManager::Instance().players.clear();
    engine->UseResourceManager(nullptr);
    engine->UseStringManager(nullptr);
    DestroyFonts();
    resources_.reset();
    strings_.reset();
    // startupPhase is set back to true so the next fixture starts from the same state.
    startupPhase = true;
    // Restoring the root comes last, after everything that might still resolve paths against it is
    // gone.
    files::SetContentRoot(oldRoot_);
}

// A failing createPlayer is recorded with the name and the test goes on; the reference then comes
// from findPlayer.
PlayerProfile& StoryFixture::AddPlayer(const std::string& name, bool active) {
    GameManager& game = GameManager::Instance();
    EXPECT_TRUE(game.createPlayer(name)) << name;
    if (active) {
        game.setActivePlayer(name);
    }
    return *game.findPlayer(name);
}

void StoryFixture::WriteFile(const std::string& name, const std::string& text) const {
    WriteText(Path(name), text);
}

CAudioManager& StoryFixture::UseAudio() {
    // Each call replaces the engine's audio manager with a fresh one the engine owns; the returned
    // reference is valid while the engine keeps it.
    engine->UseAudioManager(std::make_unique<CAudioManager>());
    return *engine->GetAudioManager();
}

// Runs at least one frame and stops at the first frame after which nothing is pending and the top
// screen, if any, is no longer fading in. After 128 frames it gives up silently.
void StoryFixture::Settle() {
    for (int i = 0; i < 128; ++i) {
        Frame();
        CScreenEntity* top = Manager().GetActiveScreen();
        if (Manager().GetPendingCount() == 0 && (!top || !top->IsFadingIn())) {
            return;
        }
    }
}

// The key is held through one frame and released in the next, so a screen sees both the press and
// the release as separate frames.
void StoryFixture::Key(int vk) {
    PressKey(vk);
    Frame();
    ReleaseKey(vk);
    Frame();
}
