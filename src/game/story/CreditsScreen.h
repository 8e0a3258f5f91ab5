#pragma once
// The credits, opened from the main menu: the list of the game's makers scrolls up without end through
// a band of the window until the player presses one of its buttons, Enter or Escape, which closes it
// at once. Built on a question dialog with nobody to answer.

#include <string>

#include "framework/layout/Dialog.h"

class CreditsScreen : public KorbitFramework::Dialog {
public:
    static constexpr float kStartPosition = 370;
    static constexpr float kSpeed = 30;         // pixels per second, upward
    static constexpr float kWrapBelow = -1600;  // past this the list starts again from kWrapTo
    static constexpr float kWrapTo = 520;
    static constexpr float kLayer = 15;  // where its openers put it: over the menu
    static constexpr float kDepth = 70000;

    CreditsScreen(const std::string& name, const std::string& layoutFile);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CreditsScreen() override;
    void Update(float dt) override;  // scrolls
    void Render() override;          // the list, clipped to the band

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // any command closes

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonOver(const std::string& name) override;

    // Screen y of the top of the list.
    float GetScrollPosition() const { return scroll_; }
    void SetScrollPosition(float y) { scroll_ = y; }

private:
    float scroll_ = kStartPosition;
};
