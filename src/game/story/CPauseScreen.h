#pragma once
// "Paused" over a darkened level, opened by the level screen's "Pause" command. It takes the focus and
// blocks the mouse for everything below; any key closes it and tells the listener ("SetPaused", false).
// The creator sets layer 50000, adds it and fades it in.

#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class CEngine;
}

class CPauseScreen : public KorbitFramework::CScreenEntity {
public:
    explicit CPauseScreen(KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CPauseScreen() override;
    void Update(float dt) override;  // a key closes it
    void Render() override;          // "PAUSE" in red
    void Activate() override;
    void Deactivate() override;  // losing the focus closes it as well

    bool IsActive() const { return active_; }

    // The look of every pause, also drawn by the application while the window has lost the focus: the
    // dialog card with "PAUSE" in red and, when a line alias is given, how to go on. alpha 0..1.
    static void DrawCard(const KorbitFramework::CEngine* engine, float alpha, const char* lineAlias);

private:
    KorbitFramework::CQuestionListener* listener_;
    bool active_ = false;
};
