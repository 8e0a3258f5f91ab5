#pragma once
// The main menu: the background picture, the board of buttons that slides up from below the screen
// (Play, Options, Credits, Exit), the change-player button and the welcome line under the player's
// name. With no active player it first asks for a name. It loses the focus while options, players,
// credits or a question are open, slides the board out then and back in when it has the focus again.
//
// Keys: Escape is "Exit", P is "SelectPlayer".

#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class ButtonExEntity;
}  // namespace KorbitFramework

class SpriteExEntity;

class CMenuBGScreen;

class CMenuScreen : public KorbitFramework::CScreenEntity,
                    public KorbitFramework::IAutoplayAnswers,
                    public KorbitFramework::CButtonListener,
                    public KorbitFramework::CQuestionListener {
public:
    static constexpr float kPanelShownY = 510;
    static constexpr float kPanelHiddenY = 700;

    explicit CMenuScreen(const std::string& name);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CMenuScreen() override;
    void Update(float dt) override;  // asks for a name when there is no player
    void Render() override;          // the welcome line
    void Activate() override;        // buttons on, the board slides in a second later
    void Deactivate() override;      // buttons off, the board slides out half a second later

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;
    void OnShown() override {}

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;
    void OnButtonLeave(const std::string& name) override;

    // ---- CQuestionListener ------------------------------------------------------------------------
    void OnAnswer(const std::string& question, const std::string& answer) override;
    void OnMessage(const std::string& message, bool flag) override {}

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    CMenuBGScreen* GetBackground() const { return background_; }
    SpriteExEntity* GetPanel() const { return panel_; }
    // The button that sends this command ("Play", "Options", "Credits", "Exit", "SelectPlayer"), or null.
    KorbitFramework::ButtonExEntity* GetButton(const std::string& command) const;
    bool IsActive() const { return active_; }

protected:
    // The one place where "Play" hands the player over to the game, after a new game has reset the
    // player's progress: the intro for a new game, the world map (which passes a scene to resume straight
    // on to its screen) for a game continued.
    // Returns the screen to show (added by the caller), or null when there is none: the menu then stays.
    virtual KorbitFramework::CScreenEntity* CreateGameScreen(bool continueGame);

private:
    void SlidePanel(float targetY);

    CMenuBGScreen* background_ = nullptr;  // children, owned by the entity manager
    SpriteExEntity* panel_ = nullptr;
    KorbitFramework::ButtonExEntity* play_ = nullptr;
    KorbitFramework::ButtonExEntity* options_ = nullptr;
    KorbitFramework::ButtonExEntity* exit_ = nullptr;
    KorbitFramework::ButtonExEntity* credits_ = nullptr;
    KorbitFramework::ButtonExEntity* select_ = nullptr;
    bool active_ = false;
};
