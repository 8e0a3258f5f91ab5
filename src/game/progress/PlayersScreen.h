#pragma once
// The player list over the main menu: a window with the profiles' names, "OK" (make the selected one
// active and close), "NP" (a new profile through CPNameScreen, while fewer than six are listed) and
// "DL" (delete the selected one after the "Q_DELETE" question). A name that is already listed gets
// the "CANTCREATE" notice. Controls come from "data/Screens/PlayersScreen.xml".
//
//   auto* players = new PlayersScreen("PlayersScreen");
//   players->SetLayer(10);
//   engine->GetEntityManager()->Add(players);
//
// The construction pushes the screen on the screen stack. Profiles change in GameManager's memory only;
// whoever closes the game saves them.

#include <string>
#include <vector>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CListboxListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class ButtonExEntity;
class CListboxEntity;
class CSpriteEntity;
class CWindowEntity;
}  // namespace KorbitFramework

class PlayersScreen : public KorbitFramework::CScreenEntity,
                      public KorbitFramework::CButtonListener,
                      public KorbitFramework::CListboxListener,
                      public KorbitFramework::CQuestionListener {
public:
    static constexpr int kMaxListed = 6;  // "NP" does nothing with this many names listed

    explicit PlayersScreen(const std::string& name);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~PlayersScreen() override;   // takes down the dimmer if it put it up
    void Activate() override;    // resumes the window and its controls
    void Deactivate() override;  // pauses them while a question or the name prompt is on top

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "OK", "NP", "DL"

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override;  // plays "OnButtonPress", then the command
    void OnButtonOver(const std::string& name) override;     // plays "MouseOver"

    // ---- CQuestionListener ------------------------------------------------------------------------
    // ("NP", name) from the name prompt; ("DL", "true") from the delete question.
    void OnAnswer(const std::string& question, const std::string& answer) override;

    KorbitFramework::CListboxEntity* GetList() const { return list_; }
    KorbitFramework::CWindowEntity* GetWindow() const { return window_; }

private:
    void Close();

    KorbitFramework::CSpriteEntity* dimmer_ = nullptr;       // child; null unless this screen put it up
    KorbitFramework::CWindowEntity* window_ = nullptr;       // child; parent of the list and the buttons
    KorbitFramework::CListboxEntity* list_ = nullptr;        // "PL", one row per profile
    std::vector<KorbitFramework::ButtonExEntity*> buttons_;  // children of the window
    bool closed_ = false;
};
