#pragma once
// The tutorial window of a level: a tip in a small framed window with an OK button, and one or two white
// arrows from the window to the places the tip speaks of. The window stands away from those places.
//
// Ownership: the entity manager owns the screen and its children; the screen owns the two arrow sprites
// it cuts from the "TutorialArrow" texture.

#include <string>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {

class ButtonExEntity;
class CWindowEntity;
class TextEntity;

class CHintScreen : public CScreenEntity, public CButtonListener {
public:
    static constexpr float kLayer = 15.0f;  // on the level screen
    static constexpr float kHeadLength = 28.0f;
    static constexpr float kShaftLength = 36.0f;
    static constexpr float kOkY = 150.0f;                            // low in the window, to leave the tip its room
    static constexpr float kMessageX = -170.0f, kMessageY = -55.0f;  // the tip's box, in the window

    // Targets are screen points; (0, 0) draws no arrow. Pushes itself on the screen stack.
    CHintScreen(CQuestionListener* listener, float x1, float y1, float x2, float y2);
    ~CHintScreen() override;
    void Update(float dt) override;
    void Render() override {}
    void Activate() override {
        CScreenEntity::Activate();
        Resume();
    }
    void Deactivate() override {
        CScreenEntity::Deactivate();
        if (!closed_) {
            Pause();  // a closed window goes on fading out
        }
    }
    void OnCommand(const std::string& command) override;  // "OK" closes and answers "TutorialShown"

    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;
    void OnButtonLeave(const std::string&) override {}

    // The localised text of the alias.
    void SetText(const std::string& alias);

    // Where the window goes: of (450, 300) and (450, 200), the one farther from the targets (the first on a tie).
    static void ChooseWindowPlace(float x1, float y1, float x2, float y2, float& cx, float& cy);

    // How an arrow from the window centre (wx, wy) to the target (tx, ty) is drawn.
    struct Arrow {
        float startX, startY;  // the back of the shaft
        float rotation;
        float shaftScale;  // 0: no shaft
    };
    static Arrow PlanArrow(float wx, float wy, float tx, float ty);

    CWindowEntity* GetWindow() const { return window_; }
    ButtonExEntity* GetOkButton() const { return ok_; }
    TextEntity* GetMessage() const { return message_; }

private:
    void AddArrow(float tx, float ty);

    CQuestionListener* listener_;
    float x1_, y1_, x2_, y2_;
    CWindowEntity* window_ = nullptr;  // children, owned by the entity manager
    ButtonExEntity* ok_ = nullptr;
    TextEntity* message_ = nullptr;
    bool closed_ = false;
};

}  // namespace KorbitFramework
