/*
 * Builds a question dialog in its constructor: loads the layout, creates the shared dimmer if none
 * is shown, reads the text box settings from the root, then creates the window and buttons as
 * children, hands each to the entity manager, pushes itself on the screen stack and fades in.
 * Render prints the localised question inside the window's box, restoring the shared font's scale
 * and colour afterwards. Commands from keys or buttons go through OnCommand, where TakeAnswer lets
 * only the first reach the listener before Close fades the dialog out and removes it from the
 * stack. Activate and Deactivate pause the window's subtree while another screen covers the
 * dialog.
 */
#include "framework/layout/Dialog.h"

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/SharedState.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/CSpriteEntity.h"

namespace KorbitFramework {

Dialog::Dialog(const std::string& name, const std::string& layoutFile, CQuestionListener* listener)
    : CScreenEntity(name), listener_(listener) {
    playWindowSound_ = true;
    const ScreenLayout layout(layoutFile);
    // Without a manager nothing is created, bound to buttons or pushed, but the text settings are
    // still read and the fade still starts.
    CEntityManager* manager = Manager();

    SharedState& game = SharedState::Instance();
    // Only the first dialog creates a dimmer; its destructor clears the shared flag so a later
    // dialog can create one again.
    if (!game.dimmerShown && manager) {
        dimmer_ = new CSpriteEntity;
        dimmer_->CreateSprite("");
        dimmer_->SetColour(0x99000000);
        dimmer_->SetParent(this);
        // As a child, its absolute depth is the dialog's minus 10 and it takes the dialog's layer
        // while its own is 0, so it sorts just below the dialog.
        dimmer_->SetDepth(-10);
        dimmer_->SetScaleX(1000);
        dimmer_->SetScaleY(600);
        dimmer_->SetX(-100);
        manager->Add(dimmer_);
        game.dimmerShown = true;
    }

    const XMLElement& root = layout.GetRoot();
    // A missing attribute leaves the field's default, e.g. text_scale stays 1.
    auto number = [&](const char* attribute, float& field) {
        if (root.HasAttribute(attribute)) {
            field = root.GetAttribute<float>(attribute);
        }
    };
    number("text_offset_x", textOffsetX_);
    number("text_offset_y", textOffsetY_);
    number("text_width", textWidth_);
    number("text_height", textHeight_);
    number("text_scale", textScale_);
    if (root.HasAttribute("scale")) {
        SetScale(root.GetAttribute<float>("scale"));
    }
    // This only matters when a cancel button exists: Escape then sends "CLOSE" instead of "NO".
    const bool closeOnEscape = root.HasAttribute("CloseOnEscape") && root.GetAttribute<bool>("CloseOnEscape");

    for (const auto& child : root.GetChildren()) {
        if (!manager) {
            break;
        }
        const std::string& element = child->GetName();
        if (element == "button_ok" || element == "button_cancel") {
            auto* button = new ButtonExEntity(*child, this);
            // A button read before the window hangs from the dialog itself, so that it still goes
            // with the dialog (and never calls it once the dialog is gone).
            button->SetParent(window_ ? static_cast<CEntity*>(window_) : this);
            manager->Add(button);
            if (element == "button_ok") {
                okButton_ = button;
                BindKey(ORBK_ENTER, "YES");
            } else {
                cancelButton_ = button;
                BindKey(ORBK_ESCAPE, closeOnEscape ? "CLOSE" : "NO");
            }
        } else if (element == "window") {
            window_ = new CWindowEntity;
            window_->SetParent(this);
            // Position and depth are relative to the dialog, so the window and its buttons move
            // and sort with it.
            window_->SetPosition(child->GetAttribute<float>("x"), child->GetAttribute<float>("y"));
            window_->SetDepth(child->GetAttribute<float>("z"));
            window_->SetSprite(child->GetAttribute<std::string>("texture"));
            manager->Add(window_);
        }
    }
    // A dialog without buttons (its layout is missing or broken) could never be answered and would
    // hold the screen stack for good: Escape closes it.
    if (!okButton_ && !cancelButton_) {
        BindKey(ORBK_ESCAPE, "CLOSE");
    }

    if (manager) {
        manager->PushScreen(this);
    }
    // With alpha 0, GetAbsAlpha is 0 for the dialog and every child, so the text starts out fully
    // transparent.
    SetAlpha(0);
    FadeIn();
}

Dialog::~Dialog() {
    if (dimmer_) {
        // Only the dialog that put up the dimmer clears the flag; the dimmer entity itself is
        // deleted by the manager.
        SharedState::Instance().dimmerShown = false;
    }
}

void Dialog::Render() {
    CTextFont* font = FindFont(ContentNames::Font("Dialog"));
    // Without the font, a window to place the box or a text id, nothing is printed.
    if (!font || !window_ || textId_.empty()) {
        return;
    }
    std::string text = LookupText(engine_, textId_);
    if (text.empty()) {
        return;
    }
    // For example "Delete %s?" with argument "Saves" gives "Delete Saves?"; any later "%s" stays
    // as text.
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, textArgument_);
    }
    // The font is shared, so its colour and scale are saved and put back after printing.
    const std::uint32_t colour = font->GetColor();
    const float scale = font->GetScale();
    font->SetScale(textScale_);
    // Absolute alpha 0.5 gives 127 after truncation, with white text.
    font->SetColor(ARGB(static_cast<std::uint32_t>(255.0f * GetAbsAlpha()), 255, 255, 255));
    // The box corner is the window's absolute position minus the offsets: a window at (400, 300)
    // with offsets (150, 80) puts it at (250, 220).
    font->PrintBoxFitted(window_->GetAbsX() - textOffsetX_, window_->GetAbsY() - textOffsetY_, textWidth_, textHeight_,
                         ORBTEXT_CENTER | ORBTEXT_TOP, text.c_str());
    font->SetColor(colour);
    font->SetScale(scale);
}

void Dialog::Activate() {
    CScreenEntity::Activate();
    if (window_) {
        // Resuming the window resumes its buttons too, since IsPausedInTree checks every ancestor.
        window_->Resume();
    }
}

void Dialog::Deactivate() {
    CScreenEntity::Deactivate();
    if (window_) {
        window_->Pause();
    }
}

bool Dialog::TakeAnswer() {
    // answered_ is set before the listener runs, so a second press during the fade-out, or one
    // made from inside the listener, is ignored.
    if (answered_) {
        return false;
    }
    answered_ = true;
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    return true;
}

void Dialog::OnCommand(const std::string& command) {
    if (!TakeAnswer()) {
        return;
    }
    if (listener_) {
        if (command == "YES") {
            listener_->OnAnswer(name_, "true");
        } else if (command == "NO") {
            listener_->OnAnswer(name_, "false");
        } else if (command == "CLOSE") {
            listener_->OnAnswer(name_, "close");
        }
    }
    // Unknown commands reach no listener but still close the dialog.
    Close();
}

void Dialog::Close() {
    // RemoveScreen deactivates the dialog at once and, if it was on top, activates the screen
    // below while the fade continues.
    FadeOutAndDestroy();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

void Dialog::OnButtonPressed(const std::string& name) {
    OnCommand(name);
}

void Dialog::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

}  // namespace KorbitFramework
