#include "game/story/StoryScreen.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/NodeProgress.h"
#include "game/story/ComicScreen.h"
#include "game/story/ComicStage.h"

using namespace KorbitFramework;

StoryScreen::StoryScreen(const std::string& sceneFile, const std::string& mapFile)
    : CScreenEntity(sceneFile), mapFile_(mapFile) {
    SetLayer(kLayer);
    XMLDocument document;
    if (!document.Load(sceneFile)) {
        LogWarning("Story scene " + sceneFile + " cannot be read (" + document.GetError() +
                   "): no comic, and the player goes on to the world map.");
        return;
    }
    const Ref<XMLElement> root = document.GetRoot();
    const bool hasComics = root->HasAttribute("Comics");
    const bool hasNext = root->HasAttribute("NextScene");
    if (hasComics) {
        comics_ = root->GetAttribute<std::string>("Comics");
    }
    if (hasNext) {
        next_ = root->GetAttribute<std::string>("NextScene");
    }
    if (!hasComics || !hasNext) {
        LogWarning("Story scene " + sceneFile + ":" + std::to_string(root->GetLine()) + ": the root lacks " +
                   (!hasComics && !hasNext ? std::string("\"Comics\" and \"NextScene\"")
                    : !hasComics           ? std::string("\"Comics\": no comic is shown")
                                           : std::string("\"NextScene\": the player goes on to the world map")));
    }
}

StoryScreen::~StoryScreen() = default;

void StoryScreen::Render() {
    ComicStage::DrawPage(engine_, GetAbsAlpha());
}

void StoryScreen::Activate() {
    CScreenEntity::Activate();
    switch (state_) {
        case State::Waiting:
            state_ = State::Comic;
            OpenComic();
            break;
        case State::Comic:
            HandOver();
            break;
        case State::Done:
            break;
    }
}

void StoryScreen::OpenComic() {
    CEntityManager* manager = Manager();
    if (comics_.empty() || !manager) {
        HandOver();
        return;
    }
    // A page that cannot be shown closes as it is made, which makes the story the top screen again and
    // hands over before the page is even added.
    auto* comic = new ComicScreen(comics_);
    comic->SetLayer(kComicLayer);
    if (comics_.find("00_MapStone") != std::string::npos) {
        comic->SetAlpha(1);  // the very first story appears at once
    } else {
        comic->SetAlpha(0);
        comic->FadeIn();
    }
    manager->Add(comic);
    if (state_ == State::Comic) {
        comic_ = comic;
    }
}

void StoryScreen::HandOver() {
    state_ = State::Done;
    comic_ = nullptr;
    GameManager& game = GameManager::Instance();
    PlayerProfile* player = game.currentPlayer();
    CEntityManager* manager = Manager();

    // The map is built for the player as they stand between scenes; the scene to go to becomes the one
    // to resume only afterwards, so the map does not pass itself over.
    if (player) {
        player->resumeScene.clear();
    }
    auto* map = new GlobalMapScreen(mapFile_);
    if (manager) {
        manager->Add(map);
    }
    if (player) {
        player->resumeScene = next_;
    }
    map->SetAlpha(0);
    map->FadeIn();
    if (manager) {
        manager->RemoveScreen(this);
    }
    FadeOutAndDestroy();
    if (next_.empty()) {
        LogInfo("Story " + GetName() + " is over; the player is on the world map.");
        return;
    }
    const bool started = NodeProgress::IsStoryScene(next_) ? map->startStory(next_)
                                                           : map->startLevel(next_, player ? player->ScoreNode : 0);
    if (!started) {
        return;  // the map said why; it stays, so the player is not left on an empty screen
    }
    // The map stays out of sight and hands over to the started screen at its next frame.
    map->SetAlpha(0);
    map->FadeOut();
    map->Hide();
    LogInfo("Story " + GetName() + " is over; " + next_ + " follows.");
    game.savePlayers();
}
