#pragma once
// The evidence box the level opens over its scene: a window that can be dragged about, showing the picture
// of every piece of evidence the active player has found (data/XBox.xml says where each shows). Evidence
// found since the box was last closed pulses and then gets a ring; closing the box ("OK", Enter or Escape)
// counts everything as seen. Not a minigame: it answers nothing but its help request, and only while the
// player has found nothing at all.
//
// Ownership: the entity manager owns the screen, the window and every picture; the opener kills the screen
// the next time it opens a box.

#include <string>
#include <vector>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

class SpriteExEntity;
namespace KorbitFramework {
class ButtonExEntity;
class CWindowEntity;
}  // namespace KorbitFramework

class XBoxScreen : public KorbitFramework::CScreenEntity, public KorbitFramework::CButtonListener {
public:
    static constexpr float kWindowX = 477, kWindowY = 300;
    static constexpr float kItemLayer = 15000;

    XBoxScreen(const std::string& name, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~XBoxScreen() override;
    void Activate() override;    // takes its keys and resumes
    void Deactivate() override;  // pauses

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Exit"
    void OnShown() override;                              // help, while nothing has been found

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;  // "MouseOver"

    KorbitFramework::CWindowEntity* GetWindow() const { return window_; }
    KorbitFramework::ButtonExEntity* GetExitButton() const { return exit_; }
    // The pictures shown, in file order, and which of them are marked as new.
    const std::vector<SpriteExEntity*>& GetItems() const { return items_; }
    const std::vector<SpriteExEntity*>& GetNewItems() const { return newItems_; }

private:
    KorbitFramework::CQuestionListener* listener_;
    KorbitFramework::CWindowEntity* window_ = nullptr;  // child
    KorbitFramework::ButtonExEntity* exit_ = nullptr;   // child of the window
    std::vector<SpriteExEntity*> items_;                // children of the window
    std::vector<SpriteExEntity*> newItems_;
};
