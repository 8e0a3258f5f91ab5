#pragma once
// One story scene between levels: a scene file whose root names a comic page ("Comics") and the scene
// that follows it ("NextScene"). The screen lies under its comic as a plain night-blue page; when the
// comic has closed it rebuilds the world map and sends the player on: to the next level, to another
// story, or (with no next scene) onto the map itself.
//
// The comic opens when the story screen first has the focus, so a story made for a map that never
// hands over to it shows nothing. Whoever shows the story adds it and pushes it on the screen stack
// (the world map's hand-over, or the intro for the first story). The very first story's comic
// ("00_MapStone") shows at once; every other comic fades in.
//
// A scene file that cannot be read, names no comic, or whose comic cannot be shown still hands over
// (one log line each), so a story is never a dead end.
//
// Ownership: the comic is a screen of its own, added to the entity manager; the map the story builds is
// the entity manager's too.

#include <string>

#include "framework/screens/CScreenEntity.h"

class ComicScreen;

class StoryScreen : public KorbitFramework::CScreenEntity {
public:
    static constexpr float kComicLayer = 15;
    static constexpr float kLayer = 1;  // below the level or map that follows it

    // Reads the scene file (the screen's name). mapFile: the world map to rebuild afterwards.
    StoryScreen(const std::string& sceneFile, const std::string& mapFile);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~StoryScreen() override;
    void Render() override;  // the plain page under the comic
    // The first time: the comic opens over the story. When the story is the top screen again (its
    // comic has closed): the hand-over to the map and on.
    void Activate() override;

    // ---- State, for the game's tests ----------------------------------------------------------------
    const std::string& GetComics() const { return comics_; }
    const std::string& GetNextScene() const { return next_; }
    const std::string& GetMapFile() const { return mapFile_; }
    ComicScreen* GetComic() const { return comic_; }
    bool IsHandedOver() const { return state_ == State::Done; }

private:
    enum class State { Waiting, Comic, Done };

    void OpenComic();
    void HandOver();

    std::string mapFile_;
    std::string comics_;
    std::string next_;
    ComicScreen* comic_ = nullptr;  // owned by the entity manager; null until it opens
    State state_ = State::Waiting;
};
