#include "game/story/OutroScreen.h"

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "game/story/CMenuScreen.h"
#include "game/story/CreditsScreen.h"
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
    auto* menu = new CMenuScreen("MenuScreen");
    if (CEntityManager* manager = Manager()) {
        // As the menu's own "Credits" opens them; made after the menu, so they are above it on the stack.
        auto* credits = new CreditsScreen("Credits", ContentNames::File("data/Screens/Credits.xml"));
        credits->SetLayer(CreditsScreen::kLayer);
        credits->SetDepth(CreditsScreen::kDepth);
        manager->Add(credits);
    }
    return menu;
}
