#pragma once
// A question put to the player: a screen built from a dialog layout file under "data/Screens/" (a
// window with a yes and a cancel button), showing the localised question text in the window. It
// reports the answer to its listener under its own name, the question id: "true" for "YES" (Enter),
// "false" for "NO" and "close" for "CLOSE" (Escape gives "close" when the layout's root has
// CloseOnEscape="true", otherwise "false"). The first command closes it, answer or not.
//
//   auto* ask = new Dialog("Q_EXIT", "data/Screens/DialogYesNo.xml", this);
//   ask->SetText("Q_QUIT");
//   ask->SetLayer(102400);
//   ask->SetDepth(500000);
//   engine->GetEntityManager()->Add(ask);
//
// The construction pushes the dialog on the screen stack and fades it in. While another screen is on
// top of it, its window and buttons are paused. The first dialog on screen darkens everything below
// it with a dimmer; dialogs opened over it add none of their own.
//
// Layout: root attributes "text_offset_x", "text_offset_y", "text_width", "text_height" (the text box
// relative to the window's position), "text_scale", "scale" (the dialog's scale) and
// "CloseOnEscape"; root children "window" ("x", "y", "z", "texture": the window's sprite),
// "button_ok" and "button_cancel" (button elements whose "message" is "YES", "NO" or "CLOSE"). The
// buttons hang from the window, so the window comes first in the file.

#include <string>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {

class ButtonExEntity;
class CSpriteEntity;
class CWindowEntity;

class Dialog : public CScreenEntity, public CButtonListener {
public:
    Dialog(const std::string& name, const std::string& layoutFile, CQuestionListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~Dialog() override;          // the dimmer it put up is no longer shown
    void Render() override;      // the question text; window, buttons and dimmer draw themselves
    void Activate() override;    // resumes the window and its buttons
    void Deactivate() override;  // pauses them

    // ---- CScreenEntity ----------------------------------------------------------------------------
    // Plays "OnButtonPress", answers "YES", "NO" and "CLOSE", then closes the dialog whatever the
    // command was. Later commands are ignored: a dialog answers once.
    void OnCommand(const std::string& command) override;

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override;  // the button's name is the command
    void OnButtonOver(const std::string& name) override;     // plays "MouseOver"

    // The localised text id of the question.
    void SetText(const std::string& textId) { textId_ = textId; }
    const std::string& GetText() const { return textId_; }
    // A value shown in place of the first "%s" of the localised text, put in as it is (never read as
    // a format): a folder, a name.
    void SetTextArgument(const std::string& value) { textArgument_ = value; }
    // The text box of the layout, in the font's own pixels (before the text scale).
    float GetTextBoxWidth() const { return textScale_ > 0 ? textWidth_ / textScale_ : textWidth_; }

    CWindowEntity* GetWindow() const { return window_; }
    ButtonExEntity* GetOkButton() const { return okButton_; }
    ButtonExEntity* GetCancelButton() const { return cancelButton_; }
    CSpriteEntity* GetDimmer() const { return dimmer_; }  // null unless this dialog put it up

protected:
    // Closes the dialog: it fades out, is killed, and leaves the screen stack at once.
    void Close();
    // The first command answers the dialog (with the button sound); false for any later one, which the
    // dialog ignores while it fades out.
    bool TakeAnswer();

    CQuestionListener* listener_;
    CWindowEntity* window_ = nullptr;     // child of the dialog; owned by the entity manager
    CSpriteEntity* dimmer_ = nullptr;     // child of the dialog; owned by the entity manager
    ButtonExEntity* okButton_ = nullptr;  // children of the window
    ButtonExEntity* cancelButton_ = nullptr;
    std::string textId_;
    std::string textArgument_;
    float textOffsetX_ = 0, textOffsetY_ = 0, textWidth_ = 0, textHeight_ = 0;
    float textScale_ = 1;
    bool answered_ = false;
};

}  // namespace KorbitFramework
