#pragma once
// The help window of a level: a text in a framed window over a darkened screen, closed with its OK
// button (or Enter). The level screen opens it, makes it its own child and gives it the level's help
// text; closing only fades it out (the level keeps it until the level goes) and tells the listener
// ("SetPaused", false).

#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class ButtonExEntity;
class CWindowEntity;
class TextEntity;
}  // namespace KorbitFramework

class HelpScreen : public KorbitFramework::CScreenEntity,
                   public KorbitFramework::CButtonListener,
                   public KorbitFramework::IAutoplayAnswers {
public:
    HelpScreen(const std::string& name, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~HelpScreen() override;
    void Render() override {}

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Exit" closes

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;

    // The localised text of this id.
    void SetText(const std::string& textId);

    KorbitFramework::TextEntity* GetText() const { return text_; }
    KorbitFramework::ButtonExEntity* GetOkButton() const { return ok_; }

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

private:
    KorbitFramework::CQuestionListener* listener_;
    // Children, owned by the entity manager.
    KorbitFramework::CWindowEntity* window_ = nullptr;
    KorbitFramework::ButtonExEntity* ok_ = nullptr;
    KorbitFramework::TextEntity* text_ = nullptr;
};
