#include "game/story/OutroScreen.h"

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "game/story/CMenuScreen.h"
#include "game/story/IntroCompositions.h"

using namespace KorbitFramework;

OutroScreen::OutroScreen(const IntroPictureTable* pictures) : PictureShowScreen(pictures, kLength) {
    AddRoot(new CompositionOutro(pictures, 0, 0));
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    if (engine_ && engine_->GetAudioManager()) {
        engine_->GetAudioManager()->PlayMusic(ContentNames::Sound("OnFinal"), true);
    }
    // A page turning as the diary opens.
    showTimer_.Schedule(20.5f, [this] {
        if (engine_) {
            engine_->PlaySound(ContentNames::Sound("OnComicsStart"));
        }
    });
    LogDebug("Outro started");
}

OutroScreen::~OutroScreen() = default;

CScreenEntity* OutroScreen::CreateNextScreen() {
    // The menu's own music again, as after the loading screen.
    if (engine_ && engine_->GetAudioManager()) {
        engine_->GetAudioManager()->PlayMusic(ContentNames::Sound("music2"), true);
    }
    return new CMenuScreen("MenuScreen");
}
