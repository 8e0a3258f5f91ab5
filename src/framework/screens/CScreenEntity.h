#pragma once
// One page of the game (menu, options, level, map, dialog). A screen fades in and out at two alpha
// units per second, turns bound keys into commands while it has focus, receives its buttons'
// commands in OnCommand and takes turns being the active screen through the entity manager's
// screen stack.
//
// Showing one: build the controls as children, add them and the screen to the entity manager, set
// the screen's alpha to 0, PushScreen, FadeIn. Closing one: FadeOutAndDestroy and RemoveScreen.

#include <map>
#include <string>

#include "framework/effects/DelayedCalls.h"
#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class CScreenEntity : public CEntity {
public:
    explicit CScreenEntity(const std::string& name);

    // ---- CEntity ------------------------------------------------------------------------------
    ~CScreenEntity() override;
    void Update(float dt) override;  // its timer, then the fades, then the key bindings
    void Activate() override;        // has focus
    void Deactivate() override;      // loses focus

    // ---- Its own, after those of CEntity ----------------------------------------------------------
    virtual void OnCommand(const std::string& command);  // nothing; derived screens act here
    virtual bool HasFocus();
    virtual void OnShown();  // once, when a fade-in reaches full opacity

    // Fades from the current alpha (set 0 first to fade in from nothing) and shows the screen.
    void FadeIn();
    void FadeOut();
    // Fades out, then writes "<name>Screen entity destroy" to the game log and kills the screen.
    void FadeOutAndDestroy();

    // A key already bound keeps its first command. Keys are the engine's virtual-key codes.
    void BindKey(int key, const std::string& command);
    const std::map<int, std::string>& GetKeyBindings() const { return keyBindings_; }

    DelayedCalls& GetTimer() { return timer_; }

    bool IsFadingIn() const { return fadingIn_; }
    bool IsFadingOut() const { return fadingOut_; }

protected:
    bool fadingOut_ = false;
    bool fadingIn_ = false;
    bool destroyWhenFadedOut_ = false;
    bool playWindowSound_ = false;  // "OnWindow" once per fade-in, as the screen becomes opaque
    bool windowSoundPlayed_ = false;
    std::map<int, std::string> keyBindings_;  // looked at in ascending key code
    bool hasFocus_ = false;
    DelayedCalls timer_;  // updated by this screen's Update, not by the entity manager
};

}  // namespace KorbitFramework
