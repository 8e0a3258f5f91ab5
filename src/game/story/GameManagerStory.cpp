// The parts of GameManager that lead through the story: the end of the game.
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/story/OutroScreen.h"

using namespace KorbitFramework;

CScreenEntity* GameManager::startFinal() {
    CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr;
    if (!manager) {
        return nullptr;
    }
    LogInfo("The last scene is done: the outro begins.");
    auto* outro = new OutroScreen(&introPictures);
    outro->SetLayer(OutroScreen::kLayer);
    manager->Add(outro);
    outro->SetAlpha(0);
    outro->FadeIn();
    return outro;
}
