#include "game/story/IntroScreen.h"

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/story/IntroCompositions.h"
#include "game/story/StoryScreen.h"

using namespace KorbitFramework;

namespace {

// The screen's sounds, in seconds from the start: a sheet of paper as each caption tag of the carousel
// comes up, the aeroplane passing, a page turning to the diary.
struct Cue {
    float time;
    const char* sound;
};
const Cue kCues[] = {
    {1.0f, ContentNames::Sound("OnWindow")},       {4.1f, ContentNames::Sound("OnWindow")},
    {15.1f, ContentNames::Sound("OnWindow")},      {18.3f, ContentNames::Sound("OnWindow")},
    {23.5f, ContentNames::Sound("OnWindow")},      {26.7f, ContentNames::Sound("OnWindow")},
    {29.4f, ContentNames::Sound("OnWindow")},      {35.1f, ContentNames::Sound("OnWindow")},
    {39.0f, ContentNames::Sound("OnFlyingIn")},    {51.6f, ContentNames::Sound("OnWindow")},
    {85.4f, ContentNames::Sound("OnComicsStart")},
};

}  // namespace

IntroScreen::IntroScreen(const IntroPictureTable* pictures) : PictureShowScreen(pictures, kLength) {
    AddRoot(new Composition0(pictures, 400, 300));
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    auto* caption = new TextEntity("", nullptr);
    caption->SetTextAlias(ContentNames::Alias("INTRO_18"));
    caption->SetPosition(125, 230);
    caption->SetDepth(10000);
    caption->SetFont(ContentNames::Font("Intro"));
    caption->SetParent(this);
    caption->SetTextScale(1);
    if (CEntityManager* manager = Manager()) {
        manager->Add(caption);
    }
    caption->Hide();
    caption->Pause();
    showTimer_.Schedule(kCaptionShown, [caption] {
        caption->Show();
        caption->Resume();
    });
    showTimer_.Schedule(kCaptionHidden, [caption] {
        caption->Hide();
        caption->Pause();
    });

    if (engine_ && engine_->GetAudioManager()) {
        engine_->GetAudioManager()->PlayMusic(ContentNames::Sound("music1"), true);
    }
    for (const Cue& cue : kCues) {
        showTimer_.Schedule(cue.time, [this, sound = cue.sound] {
            if (engine_) {
                engine_->PlaySound(sound);
            }
        });
    }
    LogDebug("Intro started");
}

IntroScreen::~IntroScreen() = default;

CScreenEntity* IntroScreen::CreateNextScreen() {
    // The story's page fades in over the show as the show fades out; its comic is there at once.
    auto* story = new StoryScreen(std::string(ContentNames::kFirstStory), GlobalMapScreen::kMapFile);
    story->SetAlpha(0);
    story->FadeIn();
    return story;
}
