/*
 * Sets up and tears down the headless test bed for the level screen. The constructor writes a
 * resource script and a string table into the test folder, loads them into managers the engine
 * borrows, adds a font and a player, and registers the level screen with the game. The destructor
 * drops the entities before those managers. OpenLevel builds a LevelScreen whose minigame opener
 * makes TestMinigames and records them, then runs frames until the play field takes input.
 * TestMinigame pushes itself on the screen stack when it is built and, on Answer, reports to its
 * listener and leaves the stack.
 */
#include "LevelFixture.h"

#include <fstream>
#include <sstream>

#include "content/CStringManager.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayField.h"

using namespace KorbitFramework;

TestMinigame::TestMinigame(const std::string& path, CQuestionListener* listener)
    : CScreenEntity(path), listener(listener) {
    // The screen is pushed only when a manager is reachable; without one it is built but stays off
    // the stack.
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
}

void TestMinigame::Answer(const std::string& result) {
    // The listener hears the result before the screen leaves the stack; with a null listener,
    // Answer only removes the screen.
    if (listener) {
        listener->OnAnswer(result, name_);
    }
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

LevelFixture::LevelFixture() {
    std::ifstream sceneScript(Path("main.res"));
    std::ostringstream script;
    // The level's resource script is the scenes' main.res, then the story script, then the panel,
    // marker and button sprites, all cut from the "Solid" texture.
    script << sceneScript.rdbuf() << StoryScript()
           << "Sprite \"InGamePanel\" { texture = \"Solid\" rect = 0,0,166,600 hotspot = 0,0 }\n"
              "Sprite \"Marker\" { texture = \"Solid\" rect = 0,0,14,14 hotspot = 6,6 }\n"
              "Sprite \"PanelButtonUp\" { texture = \"Solid\" rect = 0,0,138,38 hotspot = 67,17 }\n"
              "Sprite \"PanelButtonOver\" { texture = \"Solid\" rect = 0,0,138,38 hotspot = 67,17 }\n"
              "Sprite \"PanelButtonDown\" { texture = \"Solid\" rect = 0,0,138,38 hotspot = 67,17 }\n"
              "Sprite \"ButtonBack\" { texture = \"Solid\" rect = 0,0,212,52 hotspot = 106,26 }\n";
    WriteFile("level.res", script.str());
    WriteFile("level.txt",
              "[ORBSTRINGTABLE]\nSCENE_TITLE = \"Hall\"\nROSE_S = \"rose\"\nROSE_P = \"roses\"\n"
              "BOOK_S = \"book\"\nBOOK_P = \"books\"\n"
              "LONG_S = \"a clue whose name is much too long for one row\"\n"
              "LONG_P = \"clues whose names are far far too long to be written on one row at all\"\n"
              "HELP_FIND_ALL = \"Find all\"\nHELP_FIND_DIFFERENCES = \"Find changes\"\nHELP_MEASURE = \"Measure\"\n"
              "HELP_USE_INVENTORY_ITEMS = \"Use items\"\nHELP_MINIGAME_01_MINIGAME = \"Cellar\"\n"
              "HELP_MINIGAME_CHEMODAN = \"Suitcase\"\nHELP_MINIGAME_15_2 = \"Photograph\"\nHINT = \"Hint\"\nSKIP = "
              "\"Skip\"\nOK = \"Ok\"\n"
              "ITEMS = \"To find\"\nLEVEL_MENU = \"Menu\"\nHELP = \"Help\"\n"
              "CLUES_TO_FIND_SINGULAR = \"difference left\"\nCLUES_TO_FIND_PLURAL = \"differences left\"\n"
              "USE_INVENTORY = \"Use the bag\"\n");
    resources_ = std::make_unique<orbResourceManager>(Path("level.res").c_str());
    resources_->Precache(1);
    strings_ = std::make_unique<CStringManager>();
    strings_->Load(Path("level.txt"));
    // The engine only borrows these managers, so the destructor hands it nullptr before it
    // releases them.
    engine->UseResourceManager(resources_.get());
    engine->UseStringManager(strings_.get());
    AddFont("TasklistBlue", Path("test.fnt").c_str());
    AddPlayer("Tess");
    LevelScreen::RegisterWithGame();
}

LevelFixture::~LevelFixture() {
    // The entities go before the resources they share.
    engine->DestroyEntityManager();
    // GameManager is one instance shared by every test, so the level hook and the map pointer are
    // cleared here rather than left pointing at this fixture's screens.
    GameManager::Instance().makeLevelScreen = nullptr;
    GameManager::Instance().globalMap = nullptr;
    engine->UseResourceManager(nullptr);
    engine->UseStringManager(nullptr);
    resources_.reset();
    strings_.reset();
}

LevelScreen& LevelFixture::OpenLevel(const std::string& sceneFile) {
    level = new LevelScreen(sceneFile, "data/GlobalMapScreen.xml");
    level->SetMinigameOpener([this](const std::string& path, CQuestionListener* listener) {
        auto* game = new TestMinigame(path, listener);
        opened.push_back(game);
        openedPaths.push_back(path);
        return game;
    });
    Manager().Add(level);
    Frame();
    // Gives up after 600 more frames, and stops at once when there is no play field; the level is
    // returned either way, even if its input never came on.
    for (int i = 0; i < 600 && level->GetPlayField() && !level->GetPlayField()->IsInputEnabled(); ++i) {
        Frame();
    }
    return *level;
}

LevelScreen* LevelFixture::TopLevel() const {
    // nullptr when the top screen is something else, such as the map or the menu.
    return dynamic_cast<LevelScreen*>(engine->GetEntityManager()->GetActiveScreen());
}

int LevelFixture::Logged(const std::string& part) const {
    int count = 0;
    for (const LogRow& row : logRows) {
        // Counts rows, not occurrences: a row holding the text twice adds one.
        count += row.text.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}
