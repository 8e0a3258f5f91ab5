#pragma once
// The prompt for a new player's name: the menu background swings in, the player types letters of the
// game's code page (accented ones too) and digits (upper-cased, at most nine), Backspace takes the last
// one back. The zoom lands on the hotel's guest book, which holds the request, the name and OK together.
// Enter (or OK) with a name typed answers the listener once with OnAnswer(question, name); Escape, or
// Enter without a name, closes without an answer. The prompt swings out for a second and then leaves the
// screen stack.
//
//   auto* prompt = new CPNameScreen("NP", this);
//   prompt->SetLayer(15);
//   engine->GetEntityManager()->Add(prompt);
//
// The construction pushes the screen on the screen stack.

#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class ButtonExEntity;
class CSpriteEntity;
}  // namespace KorbitFramework

class SpriteExEntity;

class CPNameScreen : public KorbitFramework::CScreenEntity,
                     public KorbitFramework::CButtonListener,
                     public KorbitFramework::IAutoplayAnswers {
public:
    static constexpr std::size_t kMaxLength = 9;

    CPNameScreen(const std::string& question, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CPNameScreen() override;
    void Update(float dt) override;  // the typing, after the one-second swing-in
    void Render() override;          // the "ENTERNAME" request and the name with its caret, on the book

    // ---- CScreenEntity ----------------------------------------------------------------------------
    // Plays "OnButtonPress"; "YES" with a name answers the listener, "NO" (Escape) does not. Every
    // first message closes the prompt; later ones are ignored.
    void OnCommand(const std::string& command) override;

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override;  // the button's name is the message

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    const std::string& GetTypedName() const { return name_; }
    KorbitFramework::ButtonExEntity* GetOkButton() const { return okButton_; }
    SpriteExEntity* GetBackground() const { return background_; }

private:
    std::string question_;
    KorbitFramework::CQuestionListener* listener_;
    std::string name_;
    float openTime_ = 0;                                   // seconds since the prompt opened; negative once it closes
    SpriteExEntity* background_ = nullptr;                 // child
    SpriteExEntity* book_ = nullptr;                       // child: the guest book written on
    KorbitFramework::CSpriteEntity* shade_ = nullptr;      // child: dims the background around the book
    KorbitFramework::CEntity* swingIn_ = nullptr;          // the background's opening animation
    KorbitFramework::ButtonExEntity* okButton_ = nullptr;  // child, message "YES"
    bool closing_ = false;
};
