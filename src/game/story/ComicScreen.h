#pragma once
// One comic page: characters slide or fade in, speech bubbles pop up with their localised text, and
// the OK button, Enter or Escape closes the page. The screen draws nothing itself; its children do.
//
// The page is a queue of steps read from the file (ComicPage.h): an appearance queues one step (and
// runs the oldest at once when that makes two), a speech two (bubble up, then nothing), a departure two
// (move out, then gone). Opening the page runs four steps; the first command runs two more, takes the
// texts away at once and fades the page out.
//
// The creator sets the layer (and the alpha, or FadeIn) and adds the screen to the entity manager; the
// constructor has pushed it on the screen stack already. A screen that opened a comic learns that it
// closed from its own Activate, when it is the top screen again.
//
// Ownership: every entity of the page (character groups, their sprites, bubbles, texts, effectors, the
// button) is added to the entity manager and hangs below the screen, so killing the screen frees them.
// The page's resource group is purged when the screen is destroyed; a page without one of its own
// (none, 0 or 1 in the file) gets a run-time group no script declares.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/story/ComicPage.h"

namespace KorbitFramework {
class ButtonExEntity;
class TextEntity;
}  // namespace KorbitFramework

class ComicScreen : public KorbitFramework::CScreenEntity,
                    public KorbitFramework::CButtonListener,
                    public KorbitFramework::IAutoplayAnswers {
public:
    static constexpr float kMoveTime = 0.4f;    // characters enter and leave in this long
    static constexpr float kBubbleTime = 0.2f;  // a bubble's pop
    static constexpr float kLineSpacing = 0.9f;
    static constexpr float kButtonX = 400, kButtonY = 560;
    static constexpr float kButtonLayer = 10000;
    static constexpr float kCaptionDepth = 110;
    // Bubble texts are dark ink on the parchment of the bubbles.
    static constexpr std::uint32_t kTextColour = 0xFF2B1E16;
    // Run-time groups of pages that name none of their own start here (far above any declared group).
    static constexpr int kOwnGroupBase = 1 << 24;

    explicit ComicScreen(const std::string& pageFile);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~ComicScreen() override;  // purges the page's resource group
    void Render() override {}

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // any command closes the page; the first counts

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    // ---- Its own ----------------------------------------------------------------------------------
    // Runs the oldest step; with none left the page ends at once (killed and off the screen stack).
    void RunNextStep();

    int GetResourceGroup() const { return group_; }
    std::size_t GetQueuedSteps() const { return steps_.size(); }
    bool IsClosing() const { return closing_; }
    KorbitFramework::ButtonExEntity* GetButton() const { return button_; }
    const std::vector<KorbitFramework::TextEntity*>& GetTexts() const { return texts_; }
    // The group entity of a character that appeared on the page (the first of that name), or null.
    KorbitFramework::CEntity* GetCharacter(const std::string& name) const;

private:
    using Step = std::function<void()>;

    void BuildAppearance(const ComicAppear& appear);
    void BuildSpeech(const ComicReplic& replic, int line);
    void BuildDeparture(const ComicDisappear& disappear);
    void Fault(int line, const std::string& message) const;  // one game-log line naming the page
    void PlaySoundNamed(const std::string& name);

    std::deque<Step> steps_;
    std::map<std::string, KorbitFramework::CEntity*> characters_;  // children, owned by the entity manager
    std::vector<KorbitFramework::TextEntity*> texts_;              // children of the bubbles, the manager's
    KorbitFramework::ButtonExEntity* button_ = nullptr;            // a child, the manager's
    int group_ = 0;
    bool opening_ = false;  // the steps of the opening are running
    bool closing_ = false;
};
