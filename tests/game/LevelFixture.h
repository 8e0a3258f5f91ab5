#pragma once
// The headless test bed for the level screen, on the scenes' one: the story test bed's window and button
// pictures again, the panel ("InGamePanel" 166 x 600, hot spot 0,0), its "Marker" and buttons, the shipped
// layout "data/Screens/LevelScreen.xml", the font under every name the level draws with, an active player,
// and a string table with the level's texts:
//   clue texts ROSE_S "rose" / ROSE_P "roses", BOOK_S "book" / BOOK_P "books", LONG_S / LONG_P (two and
//   three lines wide in a row), the help texts (HELP_MINIGAME_15_2 "Photograph" among them), HINT, SKIP, OK, ITEMS,
//   CLUES_TO_FIND_*, USE_INVENTORY.
// A level opens on a scene file written by the test (SceneFixture::WriteScene) and runs until its title
// is gone; a test minigame screen answers the level like a minigame.

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CScreenEntity.h"

class LevelScreen;
class orbResourceManager;
namespace KorbitFramework {
class CStringManager;
}

// A minigame that answers when the test says: pushes itself on the screen stack when built (as minigames
// do) and, on Answer, tells its listener the result under its name and leaves the stack.
class TestMinigame : public KorbitFramework::CScreenEntity, public KorbitFramework::CButtonListener {
public:
    TestMinigame(const std::string& path, KorbitFramework::CQuestionListener* listener);
    void Answer(const std::string& result);
    void OnButtonPressed(const std::string& name) override { pressed.push_back(name); }

    KorbitFramework::CQuestionListener* listener;
    std::vector<std::string> pressed;
};

class LevelFixture : public SceneFixture {
protected:
    LevelFixture();
    ~LevelFixture() override;

    // The level screen on the scene, added and run until its scene has started (title gone); the minigames
    // it opens are TestMinigames, noted in `opened`.
    LevelScreen& OpenLevel(const std::string& sceneFile);
    // The level screen on top of the stack now (a level opened by a level, for one).
    LevelScreen* TopLevel() const;
    // Lines of the game log that contain the text.
    int Logged(const std::string& part) const;

    LevelScreen* level = nullptr;
    std::vector<TestMinigame*> opened;
    std::vector<std::string> openedPaths;

private:
    std::unique_ptr<orbResourceManager> resources_;
    std::unique_ptr<KorbitFramework::CStringManager> strings_;
};
