#pragma once
// The options window, opened from the main menu or during a level (two layout files): the music and
// sound sliders change the volumes as they move, the check box switches between full screen and a
// window (and follows Alt+Enter), and a second tab lists the players' high scores. "OK" (Enter, and
// Escape in the level's variant) stores the preferences in the active player and closes the window;
// the owner then hears "Resume". The level's variant also offers "EXIT" back to the main menu, asked
// first; the owner then hears "EXIT_TO_MENU". A row of buttons offers the languages of app.ini and
// switches at once.

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentNames.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"
#include "framework/screens/CSliderListener.h"
#include "framework/screens/TriggerListener.h"

namespace KorbitFramework {
class ButtonExEntity;
class CSliderEntity;
class CSpriteEntity;
class CWindowEntity;
class TriggerEntity;
}  // namespace KorbitFramework

class OptionsScreen : public KorbitFramework::CScreenEntity,
                      public KorbitFramework::CButtonListener,
                      public TriggerListener,
                      public KorbitFramework::CQuestionListener,
                      public KorbitFramework::CSliderListener {
public:
    static constexpr const char* kMainMenuLayout = ContentNames::File("data/screens/OptionsScreenMain.xml");
    static constexpr const char* kInGameLayout = ContentNames::File("data/screens/OptionsScreenInGame.xml");

    // The screen is named after the layout file. owner hears "Resume" and "EXIT_TO_MENU" (may be null).
    OptionsScreen(const std::string& layoutFile, KorbitFramework::CQuestionListener* owner);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~OptionsScreen() override;       // the shared dimmer is down again if this screen put it up
    void Update(float dt) override;  // the check box follows the window mode
    void Render() override {}
    void Activate() override;
    void Deactivate() override;

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;

    // ---- Listeners --------------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;
    void OnTriggerChanged(const std::string& name, bool checked) override;
    void OnAnswer(const std::string& question, const std::string& answer) override;
    void OnMessage(const std::string& message, bool flag) override {}
    void OnSliderChanged(const std::string& name, float value) override;

    KorbitFramework::CSliderEntity* GetMusicSlider() const { return music_; }
    KorbitFramework::CSliderEntity* GetSoundSlider() const { return sound_; }
    KorbitFramework::TriggerEntity* GetScreenBox() const { return screenBox_; }
    KorbitFramework::CEntity* GetOptionsPage() const { return optionsPage_; }
    KorbitFramework::CEntity* GetScoresPage() const { return scoresPage_; }
    KorbitFramework::CSpriteEntity* GetDimmer() const { return dimmer_; }  // null unless this screen put it up

private:
    void BuildOptionsPage();
    void BuildHighScores();
    void BuildLanguages();
    void ChooseLanguage(int number);
    void ShowPage(bool options);
    // The volumes and the window mode into the active player's preferences, written to its save file.
    void StorePreferences();
    bool IsFullscreen() const;

    KorbitFramework::CQuestionListener* owner_;
    // Children, owned by the entity manager.
    KorbitFramework::CWindowEntity* window_ = nullptr;
    KorbitFramework::CSpriteEntity* dimmer_ = nullptr;
    KorbitFramework::CEntity* optionsPage_ = nullptr;
    KorbitFramework::CEntity* scoresPage_ = nullptr;
    KorbitFramework::ButtonExEntity* tabOptions_ = nullptr;
    KorbitFramework::ButtonExEntity* tabScores_ = nullptr;
    KorbitFramework::ButtonExEntity* ok_ = nullptr;
    KorbitFramework::ButtonExEntity* exit_ = nullptr;
    KorbitFramework::TriggerEntity* screenBox_ = nullptr;
    KorbitFramework::CSliderEntity* music_ = nullptr;
    KorbitFramework::CSliderEntity* sound_ = nullptr;
    std::vector<KorbitFramework::ButtonExEntity*> languageButtons_;
    // A language button sends this followed by the language's number.
    static constexpr std::string_view kLanguageCommand = "LANGUAGE_";
};
