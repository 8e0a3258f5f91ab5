// The world map: building it for the active profile, the road on to a level or story, and the answers
// of its questions. The frame's steps are in GlobalMapScreenFrame.cpp, the planting of a flag in
// GlobalMapFlag.cpp.
#include "game/progress/GlobalMapScreen.h"

#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/OKScreen.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"
#include "game/GameManager.h"
#include "game/progress/LevelNode.h"
#include "game/progress/NodeProgress.h"
#include "game/story/CMenuScreen.h"

using namespace KorbitFramework;

namespace {
constexpr const char* kMapTutorial = ContentNames::Alias("TUTORIAL_GLOBALMAP");
}

GlobalMapScreen::GlobalMapScreen(const std::string& mapFile) : CScreenEntity(mapFile), mapFile_(mapFile) {
    GameManager& game = GameManager::Instance();
    game.globalMap = this;
    CEntityManager* manager = Manager();

    // The picture's hot spot is its point (400, 300): at (-800, -600) from the map's position the whole
    // 1600 x 1200 picture lies around the map's centre, at every zoom.
    background_ = new SpriteExEntity;
    background_->SetSprite(LookupSprite(engine_, ContentNames::Sprite("GlobalMap_TopLeft")));
    background_->SetPosition(-800, -600);
    background_->SetParent(this);
    scrollCursor_ = new CSpriteEntity;
    scrollCursor_->SetDepth(kScrollCursorDepth);
    scrollCursor_->SetParent(this);
    scrollCursor_->Hide();
    if (manager) {
        manager->Add(background_);
        manager->Add(scrollCursor_);
    }

    LoadMap();

    PlayerProfile* player = game.currentPlayer();
    LevelNode* newest = nodes_.empty() ? nullptr : nodes_.back();
    LevelNode* solved = nullptr;
    if (newest && player && player->nodeScores[newest->GetNodeName()] == 0 && !player->LastSolvedNode.empty()) {
        solved = findNode(player->LastSolvedNode);
    }
    SetDepth(0);
    if (manager) {
        manager->PushScreen(this);
    }
    BindKey(ORBK_ESCAPE, "Exit");

    // A scene to resume passes the map over: its screen takes over at once, and nothing more is built.
    if (player && !player->resumeScene.empty()) {
        const std::string scene = player->resumeScene;
        if (NodeProgress::IsStoryScene(scene) ? startStory(scene) : startLevel(scene, player->ScoreNode)) {
            HandOver();
            player->LastSolvedNode.clear();
            return;
        }
    }
    const bool firstVisit = player && newest && !player->tutorialsSeen.contains(kMapTutorial);

    if (newest) {
        centreOn(newest->GetNodeName());
    }
    if (solved) {
        solved->SetFlagShown(false);  // until it is planted
    }
    if (firstVisit) {
        overviewSolved_ = solved;
        ShowOverview();
    } else if (solved) {
        centreOn(solved->GetNodeName());
        PlantFlagAndGlide(solved, {});
    } else if (nodes_.size() >= 2 && player && player->nodeScores[newest->GetNodeName()] == 0) {
        newest->ShowHighlightRing();
    }
    if (player) {
        player->LastSolvedNode.clear();
    }
    PlaceParts();
}

GlobalMapScreen::~GlobalMapScreen() {
    GameManager& game = GameManager::Instance();
    if (game.globalMap == this) {
        game.globalMap = nullptr;
    }
    if (PlayerProfile* player = game.currentPlayer()) {
        player->Save = true;
    }
    HideEngineCursor(false);  // the edge cursor never outlives the map
    // A screen made for the road on but never handed over goes with the map, through the entity
    // manager like every screen.
    if (pending_ && !handedOver_) {
        if (CEntityManager* manager = Manager()) {
            if (!pendingAdded_) {
                manager->Add(pending_);
            }
            pending_->Kill();
        }
    }
    LogInfo("Global map destructor finished");
}

void GlobalMapScreen::LoadMap() {
    std::string error;
    if (!LoadMapFile(mapFile_, map_, &error)) {
        LogWarning("Global map: " + mapFile_ + " " + error + "; the map has no places.");
        return;
    }
    const PlayerProfile* player = GameManager::Instance().currentPlayer();
    CEntityManager* manager = Manager();
    for (const MapNode* node : NodeProgress::UsableNodes(map_, mapFile_, engine_)) {
        if (!player || !player->nodeScores.contains(node->name)) {
            locked_.push_back(node->name);
            continue;
        }
        auto* place = new LevelNode(*node);
        place->SetParent(this);
        place->SetFlagShown(player->nodeScores.at(node->name) > 0);
        if (manager) {
            manager->Add(place);
            place->AddParts();
        }
        nodes_.push_back(place);
    }
}

// ---- Places ------------------------------------------------------------------------------------------

LevelNode* GlobalMapScreen::findNode(const std::string& name) const {
    for (LevelNode* node : nodes_) {
        if (node->GetNodeName() == name) {
            return node;
        }
    }
    return nullptr;
}

void GlobalMapScreen::centreOn(const std::string& name) {
    if (const LevelNode* node = findNode(name)) {
        SetPosition(CentreX(node->GetOffsetX()), CentreY(node->GetOffsetY()));
    }
}

std::string GlobalMapScreen::nextLockedNode() {
    if (locked_.empty()) {
        return {};
    }
    std::string name = locked_.front();
    locked_.erase(locked_.begin());
    return name;
}

// ---- The first look --------------------------------------------------------------------------------

void GlobalMapScreen::ShowOverview() {
    // The whole town at half size: the picture's centre (its hot spot) in the middle of the screen.
    SetScale(kOverviewScale);
    SetPosition(600, 450);
    prompt_ = new TextEntity("", nullptr);
    const FixedText& text = FixedTexts::kClickToContinue;
    prompt_->SetFont(std::string(text.font));
    prompt_->SetTextAlias(std::string(text.alias));
    prompt_->SetFitRoom(text.w, text.h);
    // It stands at a fixed place on the screen: its offset undoes the map's position, its scale the zoom.
    prompt_->SetPosition(kPromptX - GetX(), kPromptY - GetY());
    prompt_->SetScale(1 / kOverviewScale);
    prompt_->SetDepth(150);
    prompt_->SetLayer(100);
    prompt_->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(prompt_);
    }
}

void GlobalMapScreen::RemovePrompt() {
    if (prompt_) {
        prompt_->SetText("");
        prompt_->Hide();
        prompt_->Kill();
        prompt_ = nullptr;
    }
}

void GlobalMapScreen::OpenTutorial() {
    CEntityManager* manager = Manager();
    PlayerProfile* player = GameManager::Instance().currentPlayer();
    if (!manager || !player) {
        return;
    }
    player->tutorialsSeen.insert(kMapTutorial);
    auto* tutorial = new OKScreen("FirstTutorial", ContentNames::File("data/Screens/DialogTutorial.xml"), this);
    tutorial->SetText(kMapTutorial);
    tutorial->SetLayer(15);
    manager->Add(tutorial);
}

// ---- The road on -------------------------------------------------------------------------------------

bool GlobalMapScreen::startLevel(const std::string& scene, int score) {
    // The scene's node is known however the level starts: from a click, a resumed game or a story.
    if (PlayerProfile* player = GameManager::Instance().currentPlayer()) {
        const std::string node = NodeProgress::NodeOfScene(NodeProgress::UsableNodes(map_, mapFile_, nullptr), scene);
        if (!node.empty()) {
            player->currentNode = node;
        }
    }
    if (!MakePending(scene, false, score)) {
        return false;
    }
    if (!flyNode_ && !nodes_.empty()) {
        flyNode_ = nodes_.back();  // the map is on its way out: no return to zoom 1
    }
    return true;
}

bool GlobalMapScreen::startStory(const std::string& scene) {
    return MakePending(scene, true, 0);
}

bool GlobalMapScreen::startFirstStory() {
    return startStory(std::string(ContentNames::kFirstStory));
}

bool GlobalMapScreen::MakePending(const std::string& scene, bool story, int score) {
    GameManager& game = GameManager::Instance();
    CScreenEntity* screen = nullptr;
    if (story ? !game.makeStoryScreen : !game.makeLevelScreen) {
        LogWarning(std::string("Global map: the game has no ") + (story ? "story" : "level") + " screen to play " +
                   scene + "; the map stays.");
        return false;
    }
    screen = story ? game.makeStoryScreen(scene, mapFile_) : game.makeLevelScreen(scene, mapFile_, score);
    if (!screen) {
        LogWarning("Global map: no screen could be made for " + scene + "; the map stays.");
        return false;
    }
    if (pending_ && !handedOver_ && Manager()) {
        if (!pendingAdded_) {
            Manager()->Add(pending_);
        }
        pending_->Kill();
    }
    pending_ = screen;
    pendingAdded_ = false;
    CEntityManager* manager = Manager();
    // A map that has faded already, or a screen that took the focus as it was made, hands over now.
    if (GetAbsAlpha() <= kHandOverAlpha || (manager && manager->GetActiveScreen() == screen)) {
        HandOver();
    }
    return true;
}

void GlobalMapScreen::HandOver() {
    if (!pending_ || handedOver_) {
        return;
    }
    handedOver_ = true;
    pending_->SetLayer(2);
    pending_->SetAlpha(kHandOverAlpha);
    pending_->FadeIn();
    if (CEntityManager* manager = Manager()) {
        if (!pendingAdded_) {
            manager->Add(pending_);
            pendingAdded_ = true;
        }
        const auto& screens = manager->GetScreens();
        if (std::find(screens.begin(), screens.end(), pending_) == screens.end()) {
            manager->PushScreen(pending_);
        }
    }
    Kill();
}

GlobalMapScreen* GlobalMapScreen::OpenAfterLevel(const std::string& mapFile, const std::string& nextScene) {
    GameManager& game = GameManager::Instance();
    PlayerProfile* player = game.currentPlayer();
    CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr;
    if (player) {
        player->resumeScene.clear();  // the map itself decides where to go
    }
    auto* map = new GlobalMapScreen(mapFile);
    if (manager) {
        manager->Add(map);
    }
    map->SetAlpha(0);
    if (nextScene.empty()) {
        map->FadeIn();
    } else {
        if (NodeProgress::IsStoryAfterLevel(nextScene)) {
            map->startStory(nextScene);
        } else {
            map->startLevel(nextScene, player ? player->ScoreNode : 0);
        }
        if (player) {
            player->resumeScene = nextScene;
        }
    }
    game.savePlayers();
    return map;
}

// ---- Focus, commands and answers -----------------------------------------------------------------------

void GlobalMapScreen::HideEngineCursor(bool hide) {
    // Only what the map itself switched off is switched on again: the next screen keeps its own choice.
    if (engine_ && hide != engineCursorHidden_) {
        engine_->cursorVisible = !hide;
        engineCursorHidden_ = hide;
    }
}

void GlobalMapScreen::Activate() {
    CScreenEntity::Activate();
    focusLost_ = false;
    Resume();
    for (LevelNode* node : nodes_) {
        node->Resume();
    }
}

void GlobalMapScreen::Deactivate() {
    CScreenEntity::Deactivate();
    focusLost_ = true;
    scrolling_ = false;
    scrollCursor_->Hide();
    HideEngineCursor(false);
    LogInfo("Global map lost focus");
    Pause();
}

void GlobalMapScreen::OnCommand(const std::string& command) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    CEntityManager* manager = Manager();
    if (command == "Exit" && manager) {
        auto* ask = new Dialog("EXIT_TO_MENU", ContentNames::File("data/Screens/DialogYesNo.xml"), this);
        ask->SetText(ContentNames::Alias("Q_QUIT"));
        ask->SetLayer(102400);
        ask->SetDepth(90000);
        manager->Add(ask);
    }
}

void GlobalMapScreen::OnAnswer(const std::string& question, const std::string& answer) {
    if (answer != "true") {
        return;
    }
    if (question == "START_LEVEL" && confirm_) {
        hovered_ = confirm_;
        confirm_ = nullptr;
        FlyIn();
    } else if (question == "EXIT_TO_MENU") {
        RemovePrompt();
        GameManager::Instance().GetTimer().Clear();
        timer_.Clear();
        if (CEntityManager* manager = Manager()) {
            manager->Add(new CMenuScreen("MenuScreen"));
        }
        FadeOutAndDestroy();
        Resume();
    }
}
