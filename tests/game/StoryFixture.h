#pragma once
// The headless test bed for the story and menu screens: a temporary content folder made the content
// root, holding the shipped layout files (copied from assets/) and small stand-ins for the art and
// texts they name. Every sprite is cut from one opaque texture at its real size, so that the shipped
// layouts place and hit-test their buttons as in the game. One bitmap font (6 x 12 glyphs) is
// registered under every font name the screens use.
//
// The texts defined: LOADING, PRESS_ANY_KEY, WELCOME ("Hello %s!"), WELCOME_NEW ("Hi %s!"), PAUSE, OK, YES, NO, Q_QUIT,
// Q_CONTINUE, HELP_TEXT, the credits headings and CREDITS_THANKS, and the world map's CLICK_TO_CONTINUE,
// TUTORIAL_GLOBALMAP, Q_ALREADY_PASSED, NODE_A and NODE_B. The world map's fixed sprites are there too.

#include <memory>
#include <string>

#include "FrameworkFixture.h"
#include "game/progress/PlayerProfile.h"
#include "support/TempFolder.h"

class orbResourceManager;
namespace KorbitFramework {
class CAudioManager;
class CStringManager;
}  // namespace KorbitFramework

class StoryFixture : public FrameworkFixture {
protected:
    StoryFixture();
    ~StoryFixture() override;

    // The resource script of the test bed's pictures (every sprite at its real size over one opaque texture).
    std::string StoryScript() const;

    // A file of the content folder (name relative to it), created or replaced.
    void WriteFile(const std::string& name, const std::string& text) const;
    std::string Path(const std::string& name) const { return folder_.Path(name); }

    // A new player profile in GameManager, made the active one when asked.
    PlayerProfile& AddPlayer(const std::string& name, bool active = true);

    // Gives the engine an audio manager (no device: it keeps the volumes but plays nothing).
    KorbitFramework::CAudioManager& UseAudio();

    // Runs frames until the entity manager holds no pending entity and the active screen is fully faded
    // in (at most two seconds of frames).
    void Settle();

    // Presses a key for one frame and lets it go in the next.
    void Key(int vk);

private:
    TempFolder folder_;
    std::string oldRoot_;
    std::unique_ptr<orbResourceManager> resources_;
    std::unique_ptr<KorbitFramework::CStringManager> strings_;
};
