#pragma once
// A push button built from named resource sprites, usually read from a layout element. It reports
// over, leave, press and release to its listener and to four optional callbacks. Without a relative
// hit rectangle it is hit only on the opaque pixels of the picture it shows, so the transparent
// corners of a round button do not catch the mouse.
//
// The layout reader builds one from a button element: "sprite_up", "sprite_over", "sprite_down",
// "message" (the name, which is the command it sends), "x", "y", "z" in file order, then the
// children "caption" (a text element, becoming a child TextEntity) and "rect" (relative hit
// rectangle).

#include <functional>
#include <string>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CButtonListener.h"

class orbSprite;
class XMLElement;

namespace KorbitFramework {

class TextEntity;

class ButtonExEntity : public CGUIEntity {
public:
    using Callback = std::function<void()>;

    ButtonExEntity(const XMLElement& element, CButtonListener* listener);
    // Position (0, 0), depth 1, an empty caption child; empty sprite names are skipped.
    ButtonExEntity(const std::string& spriteUp, const std::string& spriteOver, const std::string& spriteDown,
                   const std::string& name, CButtonListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~ButtonExEntity() override;
    void Update(float dt) override;  // hit rectangle, input routine, shortcut key
    void Render() override;
    void Pause() override;       // the mouse leaves first
    void Resume() override;      // over again if the mouse is still on it; never pressed
    void Deactivate() override;  // shows the cursor again if it was shown when the button was built

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnMouseOver(bool over) override;   // ignored while paused
    void OnLeftButton(bool down) override;  // ignored while paused
    bool HitTest(float x, float y) override;

    // ---- Its own ----------------------------------------------------------------------------------
    void SetSpriteUp(const std::string& name);
    void SetSpriteOver(const std::string& name);
    void SetSpriteDown(const std::string& name);
    void SetShortcut(int key) { shortcut_ = key; }  // 0 for none
    // Relative hit rectangle from (x, y) to (x + w, y + h) about the absolute position; all zero
    // means none (the picture's pixels decide).
    void SetHitRect(float x, float y, float w, float h);
    void SetOnPress(Callback call) { onPress_ = std::move(call); }
    void SetOnRelease(Callback call) { onRelease_ = std::move(call); }
    void SetOnOver(Callback call) { onOver_ = std::move(call); }
    void SetOnLeave(Callback call) { onLeave_ = std::move(call); }

    TextEntity* GetCaption() const { return caption_; }
    // The room a caption has on a button picture of w x h: clear of the ends' decorations, which grow
    // with the picture's height. A caption without a room or box of its own keeps inside it.
    static void CaptionRoom(float pictureW, float pictureH, float& w, float& h);
    bool IsOver() const { return over_; }
    bool IsPressed() const { return pressed_; }
    // The sprite the last Render chose (null before the first one, or when that state has none).
    orbSprite* GetCurrentSprite() const { return current_; }

protected:
    orbSprite* ChooseSprite() const;
    void FitCaption();  // the caption takes the up picture's room unless it has its own

    Callback onPress_, onRelease_, onOver_, onLeave_;
    CButtonListener* listener_;
    TextEntity* caption_ = nullptr;  // a child, owned by the entity manager
    orbSprite* up_ = nullptr;        // the resource manager's
    orbSprite* overSprite_ = nullptr;
    orbSprite* down_ = nullptr;
    orbSprite* current_ = nullptr;
    bool over_ = false;
    bool pressed_ = false;
    int shortcut_ = 0;
    float relX1_ = 0, relY1_ = 0, relX2_ = 0, relY2_ = 0;
    bool cursorWasShown_ = false;
    bool captionRoomIsOurs_ = false;  // the caption's room came from the picture, not from its element
};

}  // namespace KorbitFramework
