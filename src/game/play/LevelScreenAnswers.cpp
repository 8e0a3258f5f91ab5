// The level screen's answers: to the play field's messages, to the minigames' results and to the windows
// over the level; the scene-keyed rules; and the ways out of the level (the next scene, the main menu, the
// last scene's finale).
#include <algorithm>
#include <cstdlib>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/TextConversions.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/LevelScreen.h"
#include "game/play/LevelTasks.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"
#include "game/play/TaskList.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/NodeProgress.h"
#include "game/story/CMenuScreen.h"

using namespace KorbitFramework;

namespace {

// The last scene's letters gather into the word of the outro: scene-space x and y, from and to.
struct FinalLetter {
    // The name looked up in the play field when the finale starts; StartFinale skips a letter
    // whose object is not found.
    const char* object;
    // Field order is x-from, x-to, y-from, y-to, not two points: the W moves x 472 to 458 and y
    // 264 to 330.
    float x0, x1, y0, y1;
};
constexpr FinalLetter kFinalLetters[] = {
    {"W_13_Have_a_seat_1", 472, 458, 264, 330}, {"A_13_Have_a_seat_1", 510, 521, 349, 321},
    {"K_13_Have_a_seat_1", 559, 589, 257, 320}, {"E_13_Have_a_seat_1", 600, 650, 212, 322},
    {"U_13_Have_a_seat_1", 729, 748, 272, 337}, {"P_13_Have_a_seat_1", 811, 813, 375, 343},
};

// Answers that need nothing from the level screen.
constexpr const char* kNoEffect[] = {"ShowPanel", "AddMagicEye", "InventoryOpen", "InventoryClose", "AddCigars"};

}  // namespace

// Dispatches on the answer's name; what text means depends on the name. The player may be null,
// and only the score answers use it. A name that no branch takes and that is not in kNoEffect logs
// a warning and is otherwise ignored.
void LevelScreen::OnAnswer(const std::string& name, const std::string& text) {
    PlayerProfile* player = GameManager::Instance().currentPlayer();
    if (name == "ShowHelp") {
        // Only raises the flag; no help page opens in this branch.
        helpPending_ = true;
    } else if (name == "Resume") {
        panel_->Resume();
        if (minigame_) {
            minigame_->Resume();
        }
    } else if (name == "EnableExit" || name == "DisableExit") {
        // Both names share one branch, and the name alone decides the value.
        exitAllowed_ = name == "EnableExit";
    } else if (name == "HidePanel") {
        // The level's logic waits this many seconds; a negative value such as "-1" is clamped to
        // 0.
        panelHiddenTime_ = std::max(0.0f, ToFloat(text));
    } else if (name == "MiniGameFinished" || name == "MiniGameSkip" || name == "MiniGameSolveLater") {
        MinigameEnded(name, text);
    } else if (name == "MiniGame") {
        // The file is only recorded and the field paused; this branch does not open the minigame
        // itself.
        pendingMinigame_ = text;
        field_->Pause();
    } else if (name == "AddTime") {
        LogInfo("Level: the misclick penalty is not part of the game yet; the level goes on");
    } else if (name == "AddItemScore" || name == "AddSpeedScore" || name == "AddMinigameScore") {
        if (player) {
            // Binds to whichever counter the name picks, so one statement serves all three. For
            // example, AddSpeedScore with "250" adds 250 to ScoreSpeed, and non-numeric text adds
            // 0.
            std::int32_t& score = name == "AddItemScore"    ? player->ScoreItems
                                  : name == "AddSpeedScore" ? player->ScoreSpeed
                                                            : player->ScoreMiniGames;
            score += std::atoi(text.c_str());
        }
    } else if (name == "ShowComics") {
        LogInfo("Level: comic " + text + " is not part of the game yet; it does not open");
    } else if (name == "ShowHint") {
        QueueTutorial(text);
    } else if (name == "TutorialShown") {
        panel_->Resume();
    } else if (name == "TaskChanged") {
        TaskChanged(text);
    } else if (name == "Win") {
        LogInfo("Level won: " + sceneFile_);
        if (minigameScene_) {
            // Goes through the same branch as a minigame's own score, so it counts only when there
            // is a current player.
            OnAnswer("AddMinigameScore", "5000");
        }
        // The text is an index into the game's scene list. A negative or out-of-range index leaves
        // nextScene_ as it was, and non-numeric text reads as index 0.
        if (!text.empty()) {
            const std::vector<std::string>& scenes = GameManager::Instance().sceneFiles;
            const int index = std::atoi(text.c_str());
            if (index >= 0 && static_cast<std::size_t>(index) < scenes.size()) {
                nextScene_ = scenes[static_cast<std::size_t>(index)];
            }
        }
        // Called after nextScene_ is set, so ShowScoreScreen and LoadNextScene see the chosen
        // scene.
        LevelDone();
    } else if (name == "OnObjectClick") {
        // The hint's petals fade and the extra-cigar window goes with the hints.
    } else if (name == "AddToBag" || name == "ShowXBox") {
        LogInfo("Level: the evidence box is not part of the game yet (" + name + " " + text + ")");
    } else if (name == "ShowExtraCigarTutorial") {
        LogInfo("Level: tutorial windows are not part of the game yet (TUTORIAL_EXTRA_CIGAR)");
    } else if (name == "EXIT_TO_MENU") {
        ExitToMenu();
    } else if (name == "EXIT_TO_GLOBAL_MAP") {
        ExitToMap(text);
    } else if (name == "ACTION_LOAD_LEVEL") {
        // Loading a level reuses the map path with the scene as the text, so ExitToMap also
        // receives "Final" from here.
        OnAnswer("EXIT_TO_GLOBAL_MAP", text);
    } else if (std::none_of(std::begin(kNoEffect), std::end(kNoEffect), [&](const char* n) { return name == n; })) {
        LogWarning("Level screen: no answer to \"" + name + "\" (\"" + text + "\"); the level goes on");
    }
}

void LevelScreen::OnMessage(const std::string& name, bool value) {
    // Every other message is ignored.
    if (name != "SetPaused") {
        return;
    }
    // Both the minigame and the panel are resumed whatever the value; value is only recorded in
    // paused_.
    if (minigame_) {
        minigame_->Resume();
    }
    panel_->Resume();
    paused_ = value;
}

// ---- Minigame results --------------------------------------------------------------------------------------

void LevelScreen::MinigameEnded(const std::string& name, const std::string& text) {
    LogInfo("Level: " + name + " " + text);
    // Only the pointer is dropped here; ExitToMenu keeps its own copy so it can remove and kill
    // the entity afterwards.
    minigame_ = nullptr;
    minigameFile_.clear();
    taskList_->Refresh();
    panel_->Resume();
    if (exit_) {
        exit_->Resume();
    }
    SetHintMode();
    LiftButtons(false);
    // Keeps the level's logic idle for a fifth of a second after the minigame.
    panelHiddenTime_ = kAfterMinigame;
    if (name == "MiniGameSolveLater") {
        // Solve-later clears the pending minigame and resumes the field here. The other results
        // pass the text and whether it was a skip to LevelTasks.
        pendingMinigame_.clear();
        field_->Resume();
        LevelTasks::MinigameSolveLater(*field_);
    } else {
        LevelTasks::MinigameFinished(*field_, text, name == "MiniGameSkip");
    }
}

// ---- The task list and the rules keyed on it -----------------------------------------------------------------

int LevelScreen::CluesLeft(const std::string& task) const {
    // An unknown task counts 0. Outside a find-the-differences scene the clue's own count is
    // returned.
    const TaskEngine& tasks = field_->GetTasks();
    const TaskEngine::ClueEntry* clue = tasks.FindClue(task);
    if (!clue) {
        return 0;
    }
    if (sceneType_ != 1) {
        return clue->objectsLeft;
    }
    // Both objects of a difference are on the task; the player finds it once.
    int pairs = 0;
    // Every task entry with this name adds its pairs.
    for (const SceneTask& entry : tasks.GetTasks()) {
        if (entry.name != task) {
            continue;
        }
        for (const std::string& object : entry.objects) {
            const std::string partner = tasks.PartnerOf(object);
            // A pair counts only when both objects are on the same task, and object < partner
            // counts it once. With A/A2 and B/B2 and objectsLeft 4, pairs is 2 and the result is
            // 2.
            pairs += !partner.empty() && object < partner &&
                             std::find(entry.objects.begin(), entry.objects.end(), partner) != entry.objects.end()
                         ? 1
                         : 0;
        }
    }
    // Clamped, so more pairs than objects left gives 0, not a negative count.
    return std::max(0, clue->objectsLeft - pairs);
}

void LevelScreen::TaskChanged(const std::string& task) {
    // The pair-adjusted count goes to the task list, while the vase tutorial below tests the raw
    // count.
    const int shown = CluesLeft(task);
    LogInfo("Level: task " + task + " changed, " + std::to_string(shown) + " left");
    taskList_->Change(task, shown);
    if (OriginalScene() == ContentNames::kFirstScene && task == "Key") {
        QueueTutorial(std::string(ContentNames::Alias("TUTORIAL_INVENTORY")) + "/0x02190064");
    }
    const TaskEngine::ClueEntry* clue = field_->GetTasks().FindClue(task);
    const int left = clue ? clue->objectsLeft : 0;
    // The scene is matched by a substring of resFile_, and vaseTutorialShown_ limits the tutorial
    // to once per screen.
    if (resFile_.find("01_Reception_No_way_out") != std::string::npos && task == "Hints" && left == 0 &&
        !vaseTutorialShown_) {
        vaseTutorialShown_ = true;
        QueueTutorial(std::string(ContentNames::Alias("TUTORIAL_VASE_IS_READY")) + "/25493629/37027865");
        // The same 25 seconds as kHintRecharge.
        StartRecharge(25.0f);
    }
    UpdateCluesLeft();
    // The scene rules run after the counters are updated.
    RunSceneRules(task);
}

void LevelScreen::RunSceneRules(const std::string& task) {
    const TaskEngine::ClueEntry* clue = field_->GetTasks().FindClue(task);
    // Rules fire only when the task has nothing left; a task with no clue also passes.
    if (clue && clue->objectsLeft != 0) {
        return;
    }
    const auto scene = [&](const char* part) { return resFile_.find(part) != std::string::npos; };
    if ((scene("02_Reception_Take_your_room_key") && task == "Keys") || (scene("09_Make_fire") && task == "Lumber") ||
        (scene("18_Work_hard") && task == "Keys")) {
        // The inventory is opened through LevelTasks; the InventoryOpen answer that follows has no
        // effect here.
        LevelTasks::OpenInventory(*field_);
        OnAnswer("InventoryOpen", "");
    }
    if (scene("24_Ruins") && task == "Pieces of column") {
        // The object is removed from the field as soon as its one-second fade starts; a missing
        // object is skipped.
        const auto fade = [this](const char* name) {
            if (SceneObject* object = field_->FindObject(name)) {
                object->FadeOut(1.0f);
                field_->RemoveObject(object);
            }
        };
        fade("sp_koll_24_Ruins_1");
        // The second object starts fading as the first one's fade ends. The lambda carries fade,
        // and fade carries this.
        timer_.Schedule(1.0f, [fade] { fade("zaslonka_24_Ruins_1"); });
    }
}

void LevelScreen::UpdateCluesLeft() {
    // A panel layout without the counter text leaves nothing to update.
    if (!cluesLeft_) {
        return;
    }
    // Differences scenes total every clue and hide the text at 0. One left reads "1" plus the
    // singular text, three reads "3" plus the plural.
    if (sceneType_ == 1) {
        int left = 0;
        for (const auto& entry : field_->GetTasks().GetClues()) {
            left += CluesLeft(entry.first);
        }
        if (left <= 0) {
            cluesLeft_->Hide();
            return;
        }
        cluesLeft_->Show();
        const char* alias =
            left < 2 ? ContentNames::Alias("CLUES_TO_FIND_SINGULAR") : ContentNames::Alias("CLUES_TO_FIND_PLURAL");
        cluesLeft_->SetText(std::to_string(left) + " " + LookupText(engine_, alias));
    } else if (extraType_ == 2 || extraType_ == 3) {
        cluesLeft_->SetTextAlias(ContentNames::Alias("USE_INVENTORY"));
    }
}

// ---- Tutorials --------------------------------------------------------------------------------------------

LevelScreen::Tutorial LevelScreen::ParseTutorial(const std::string& request) {
    // "A/25493629/37027865" gives alias "A" with both numbers. "A" alone gives both numbers as 0.
    Tutorial tutorial;
    const std::size_t slash = request.find('/');
    tutorial.alias = request.substr(0, slash);
    if (slash != std::string::npos) {
        const std::size_t next = request.find('/', slash + 1);
        // When there is no second slash, npos as the length takes the rest of the string.
        tutorial.first = ToInt(request.substr(slash + 1, next == std::string::npos ? next : next - slash - 1));
        if (next != std::string::npos) {
            tutorial.second = ToInt(request.substr(next + 1));
        }
    }
    return tutorial;
}

void LevelScreen::QueueTutorial(const std::string& request) {
    const Tutorial tutorial = ParseTutorial(request);
    // A request such as "/5" or an empty one is dropped.
    if (tutorial.alias.empty()) {
        LogWarning("Level screen: a tutorial request without a text (\"" + request + "\")");
        return;
    }
    tutorials_.push_back(tutorial);
}

void LevelScreen::ShowNextTutorial() {
    // Callers must make sure the queue is not empty, since front() has no check.
    const Tutorial tutorial = tutorials_.front();
    tutorials_.erase(tutorials_.begin());
    LogInfo("Level: tutorial windows are not part of the game yet (" + tutorial.alias + ")");
}

// ---- Leaving the level ---------------------------------------------------------------------------------------

void LevelScreen::RegisterWithGame() {
    // The map passes the running total on (0 for a place flown to afresh): it survives the level's reset of
    // the scores, so the scenes of one place add up.
    GameManager::Instance().makeLevelScreen = [](const std::string& scene, const std::string& mapFile, int score) {
        // ScoreNode is written after the constructor returns, so the total passed in stands.
        auto* level = new LevelScreen(scene, mapFile);
        if (PlayerProfile* player = GameManager::Instance().currentPlayer()) {
            player->ScoreNode = score;
        }
        return level;
    };
}

void LevelScreen::ShowScoreScreen() {
    // Cleared first, so the request is handled once even on the early return.
    scoreScreenPending_ = false;
    GameManager& game = GameManager::Instance();
    if (PlayerProfile* player = game.currentPlayer()) {
        const std::string next = !nextScene_.empty() ? nextScene_ : field_->GetNextScene();
        player->completedScene = next;
        player->resumeScene.clear();
        // Folds the level's counters into the running total: 1000 plus items 300, speed 200 and
        // minigames 5000 gives 6500.
        player->ScoreNode += player->ScoreItems + player->ScoreSpeed + player->ScoreMiniGames;
        // Also passes whether a next scene exists.
        NodeProgress::RecordNodeScore(*player, mapArgument_, !next.empty(), engine_);
    }
    if (!scoreScreenAllowed_) {
        // With the score screen not allowed, the game's timer is cleared and the log line is
        // skipped.
        game.GetTimer().Clear();
        return;
    }
    LogInfo("Level complete: the score screen is not part of the game yet; the level goes straight on");
}

void LevelScreen::LoadNextScene() {
    // Same choice as ShowScoreScreen; with no next scene the map opens with empty text.
    const std::string next = !nextScene_.empty() ? nextScene_ : field_->GetNextScene();
    if (!next.empty()) {
        OnAnswer("ACTION_LOAD_LEVEL", next);
    } else {
        OnAnswer("EXIT_TO_GLOBAL_MAP", "");
    }
}

void LevelScreen::WriteSnapshot() {
    LevelTasks::WriteSnapshot();
}

void LevelScreen::ExitToMenu() {
    if (minigame_) {
        // Kept because MinigameEnded clears minigame_.
        CScreenEntity* game = minigame_;
        MinigameEnded("MiniGameSolveLater", minigameFile_);
        if (CEntityManager* manager = Manager()) {
            manager->RemoveScreen(game);
        }
        game->Kill();
    }
    // The snapshot is written before the menu is added and this screen closes.
    WriteSnapshot();
    OpenMenu();
    if (field_) {
        field_->Deactivate();
    }
    Close(true);
}

void LevelScreen::ExitToMap(const std::string& text) {
    // The last scene's finale replaces the map.
    if (text == "Final") {
        StartFinale();
        return;
    }
    if (text.empty()) {
        LogInfo("Level: the evidence box is not part of the game yet; nothing found here is committed");
    }
    // The map is added first, and then this screen goes at once without a fade.
    GlobalMapScreen::OpenAfterLevel(mapArgument_, text);
    Close(false);
}

void LevelScreen::StartFinale() {
    WriteSnapshot();
    GameManager& game = GameManager::Instance();
    if (PlayerProfile* player = game.currentPlayer()) {
        // Turns the save off and sets the first scene as where play resumes.
        player->Save = false;
        player->resumeScene = ContentNames::kFirstScene;
    }
    CEntityManager* manager = Manager();
    for (const FinalLetter& letter : kFinalLetters) {
        SceneObject* object = field_->FindObject(letter.object);
        if (!object) {
            continue;
        }
        // Channels 1 and 2 carry the letter's x and y from and to, and channel 5 goes from 1 to 2
        // over the same four seconds.
        auto* gather = new CAnimationEffector;
        gather->mode = 0;
        gather->AddKey(1, 0.0f, letter.x0);
        gather->AddKey(1, kFinalLettersTime, letter.x1);
        gather->AddKey(2, 0.0f, letter.y0);
        gather->AddKey(2, kFinalLettersTime, letter.y1);
        gather->AddKey(5, 0.0f, 1.0f);
        gather->AddKey(5, kFinalLettersTime, 2.0f);
        // Attached to the letter and given to the manager when there is one; started either way.
        gather->SetParent(object);
        if (manager) {
            manager->Add(gather);
        }
        gather->Start();
    }
    field_->Resume();
    // Set now, so no level logic runs while the letters gather.
    leaving_ = true;
    // The outro is made when the letters are in place: it starts its show and music as it is built, and
    // leads on to the credits and the menu.
    timer_.Schedule(kFinalLettersTime, [this] {
        Close(true);
        GameManager::Instance().startFinal();
    });
}

void LevelScreen::OpenMenu() {
    if (CEntityManager* manager = Manager()) {
        // Added before Close, so the menu is in place when this screen leaves the stack.
        manager->Add(new CMenuScreen("MenuScreen"));
    }
}

void LevelScreen::Close(bool fade) {
    // Set first, so no level logic runs on the way out. The screen is then taken off the stack
    // before it fades or is killed.
    leaving_ = true;
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    if (fade) {
        FadeOutAndDestroy();
    } else {
        Kill();
    }
}
