#pragma once
// A push button whose three states (up, over, down) are cut from one texture, stacked vertically.
// It reports over, leave, press and release to its listener with its name; the press arrives when
// the mouse button goes down. A shortcut key presses it too.

#include <memory>
#include <string>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CButtonListener.h"

class orbSprite;

namespace KorbitFramework {

class CButtonEntity : public CGUIEntity {
public:
    CButtonEntity(const std::string& name, CButtonListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CButtonEntity() override;
    void Update(float dt) override;  // the input routine, then the shortcut key
    void Render() override;
    void Resume() override;  // clears the pressed state without telling the listener

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnMouseOver(bool over) override;   // SetOver
    void OnLeftButton(bool down) override;  // SetPressed

    // ---- Its own ----------------------------------------------------------------------------------
    virtual void SetOver(bool over);        // the listener hears over or leave
    virtual void SetPressed(bool pressed);  // the listener hears pressed or released

    // Three w x h sprites of the named texture at (x, y), (x, y + h) and (x, y + 2h), hot spots at
    // their centres.
    void SetSprites(const std::string& textureName, float x, float y, float w, float h);
    void SetCaption(const std::string& textId) { caption_ = textId; }  // empty for none
    void SetShortcut(int key) { shortcut_ = key; }                     // 0 for none

    bool IsOver() const { return over_; }
    bool IsPressed() const { return pressed_; }
    const orbSprite* GetSpriteUp() const { return up_.get(); }
    const orbSprite* GetSpriteOver() const { return overSprite_.get(); }
    const orbSprite* GetSpriteDown() const { return down_.get(); }

protected:
    CButtonListener* listener_;
    std::string caption_;
    std::unique_ptr<orbSprite> up_, overSprite_, down_;
    bool over_ = false;
    bool pressed_ = false;
    int shortcut_ = 0;
};

}  // namespace KorbitFramework
