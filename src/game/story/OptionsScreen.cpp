/*
 * Builds the options window as children of one CWindowEntity: a page with the full-screen box, two
 * volume sliders and a language row, and a page of player totals, switched by two tabs. Layout
 * buttons, language buttons and the exit dialog all end in OnCommand or OnAnswer. Sliders and the
 * box act at once on the audio manager and the ORB's window state. Both ways out store the
 * preferences, tell the owner and remove the screen from the manager's stack. The window pauses
 * and resumes with the screen's focus.
 */
#include "game/story/OptionsScreen.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/BitmapFont.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CSlCurEntity.h"
#include "framework/controls/CSliderEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/controls/TriggerEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"
#include "game/GameManager.h"
#include "game/story/Languages.h"

using namespace KorbitFramework;

namespace {

// Width and height of a resource sprite; 0 x 0 when there is none.
void SpriteSize(const CEngine* engine, const char* name, float& w, float& h) {
    // Both outputs are set in every case, so callers may pass uninitialised floats.
    const orbSprite* sprite = LookupSprite(engine, name);
    w = sprite ? sprite->GetWidth() : 0;
    h = sprite ? sprite->GetHeight() : 0;
}

// Without a manager the entity is made but never added.
void AddToManager(CEntityManager* manager, CEntity* entity) {
    if (manager) {
        manager->Add(entity);
    }
}

}  // namespace

OptionsScreen::OptionsScreen(const std::string& layoutFile, CQuestionListener* owner)
    : CScreenEntity(layoutFile), owner_(owner) {
    CEntityManager* manager = Manager();
    GameManager& game = GameManager::Instance();
    // dimmerShown is shared through GameManager, so a second options screen opened while one is up
    // adds no second dimmer. The destructor clears the flag only when dimmer_ is set.
    if (!game.dimmerShown) {
        dimmer_ = new CSpriteEntity;
        dimmer_->CreateSprite("");
        dimmer_->SetParent(this);
        dimmer_->SetDepth(-10);
        // An empty sprite stretched by scale to cover the view behind the window.
        dimmer_->SetScaleX(1000);
        dimmer_->SetScaleY(600);
        dimmer_->SetColour(0x99000000);
        dimmer_->SetX(-100);
        AddToManager(manager, dimmer_);
        game.dimmerShown = true;
    }
    playWindowSound_ = true;

    window_ = new CWindowEntity;
    window_->SetParent(this);
    window_->SetPosition(400, 280);
    window_->SetDepth(-5);
    window_->SetSize(0, 0);
    window_->SetSprite(ContentNames::Sprite("InGameMenuWindow"));
    AddToManager(manager, window_);

    // Parsed once and used for both Build calls below, the window's buttons and the options page's
    // controls.
    ScreenLayout layout(layoutFile);
    // The options page must exist before BuildOptionsPage, which parents everything to it; the
    // scores page must exist before BuildHighScores.
    optionsPage_ = new CEntity;
    optionsPage_->SetParent(window_);
    optionsPage_->SetDepth(1.0f);
    AddToManager(manager, optionsPage_);
    BuildOptionsPage();
    scoresPage_ = new CEntity;
    scoresPage_->SetParent(window_);
    scoresPage_->SetDepth(1.0f);
    AddToManager(manager, scoresPage_);

    using Kind = ScreenLayout::Kind;
    // All five elements are built as buttons, which is why each returned control is cast to
    // ButtonExEntity; a tab the layout does not return stays null.
    for (const auto& control : layout.Build(window_, this,
                                            {{"button_ok", Kind::Button},
                                             {"button_resume", Kind::Button},
                                             {"button_exit", Kind::Button},
                                             {"tab_options", Kind::Button},
                                             {"tab_highscores", Kind::Button}})) {
        auto* button = static_cast<ButtonExEntity*>(control.entity);
        // Whichever of the two OK buttons the layout has becomes ok_, and its key (Enter or
        // Escape) sends "OK".
        if (control.element == "button_ok") {
            ok_ = button;
            BindKey(ORBK_ENTER, "OK");
        } else if (control.element == "button_resume") {
            ok_ = button;
            BindKey(ORBK_ESCAPE, "OK");
        } else if (control.element == "button_exit") {
            exit_ = button;
        } else if (control.element == "tab_options") {
            tabOptions_ = button;
        } else {
            // The only name left in the list is tab_highscores.
            tabScores_ = button;
        }
    }
    // The volume buttons send commands nobody handles: they only click.
    layout.Build(optionsPage_, this,
                 {{"button_sound_decrease", Kind::Button},
                  {"button_sound_increase", Kind::Button},
                  {"button_music_decrease", Kind::Button},
                  {"button_music_increase", Kind::Button},
                  {"sound_volume_caption", Kind::Text},
                  {"music_volume_caption", Kind::Text},
                  {"fullscreen_caption", Kind::Text},
                  {"language_caption", Kind::Text}});
    // Scores are read from GameManager once here; the page does not change while the window is
    // open.
    BuildHighScores();

    if (manager) {
        manager->PushScreen(this);
    }
    if (tabOptions_) {
        tabOptions_->OnLeftButton(true);  // as if clicked: the options page shows
    } else {
        // Without an options tab the page is shown directly.
        ShowPage(true);
    }
    // Starts transparent so FadeIn brings the whole window up.
    SetAlpha(0);
    FadeIn();
}

OptionsScreen::~OptionsScreen() {
    if (dimmer_) {
        GameManager::Instance().dimmerShown = false;
    }
}

void OptionsScreen::BuildOptionsPage() {
    CEntityManager* manager = Manager();

    // The screen itself listens, so checking the box arrives in OnTriggerChanged.
    screenBox_ = new TriggerEntity("SCREEN", this, this);
    screenBox_->SetParent(optionsPage_);
    float w = 0, h = 0;
    SpriteSize(engine_, ContentNames::Sprite("InGameTrigger"), w, h);
    // Only the top third is used per state, e.g. a 90-pixel-high sheet gives 30-pixel states.
    screenBox_->SetSprites("InGameTrigger", 0, 0, w, h / 3);  // three states stacked
    screenBox_->SetPosition(130, 90);
    screenBox_->SetSize(30, 40);
    screenBox_->SetDepth(1.0f);
    AddToManager(manager, screenBox_);
    // The box shows the mode the game is in. (The active player's preference is normally the same; when
    // the command line chose the mode for this run it is not, and opening the options must not switch.)
    screenBox_->SetChecked(IsFullscreen());

    auto* frame = new CSpriteEntity;
    SpriteSize(engine_, ContentNames::Sprite("InGameRect"), w, h);
    frame->CreateSprite(ContentNames::Texture("InGameRect"), 0, 0, w, h);
    frame->SetParent(optionsPage_);
    frame->SetPosition(130, 90);
    AddToManager(manager, frame);

    float trackW = 0, trackH = 0, knobW = 0, knobH = 0;
    SpriteSize(engine_, ContentNames::Sprite("InGameSliderBackground"), trackW, trackH);
    SpriteSize(engine_, ContentNames::Sprite("InGameSlider"), knobW, knobH);
    CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr;
    music_ = new CSliderEntity("Music", this);
    sound_ = new CSliderEntity("Sound", this);
    music_->SetParent(optionsPage_);
    sound_->SetParent(optionsPage_);
    const float s = music_->GetMaxAbsScale();  // both sliders are sized by the music slider's scale
    struct Row {
        CSliderEntity* slider;
        float y;
        float value;
    };
    // The music slider sits at y 30 and the sound slider at -50. Their starting values come from
    // the audio manager, or 0 without one.
    const Row rows[] = {{music_, 30, audio ? audio->GetMusicVolume() : 0},
                        {sound_, -50, audio ? audio->GetSoundVolume() : 0}};
    for (const Row& row : rows) {
        row.slider->SetPosition(0, row.y);
        row.slider->SetBackground(ContentNames::Sprite("InGameSliderBackground"));
        row.slider->GetCursor()->SetSprite(ContentNames::Sprite("InGameSlider"));
        // The 20 is taken off after scaling, e.g. s = 2 and a 150-wide track give 280.
        row.slider->SetSize(s * trackW - 20, s * trackH);
        row.slider->GetCursor()->SetSize(s * knobW, s * knobH);
        row.slider->SetValue(row.value);
        AddToManager(manager, row.slider);
    }
    BuildLanguages();
}

void OptionsScreen::BuildLanguages() {
    CEntityManager* manager = Manager();
    const std::vector<Language> languages = ListLanguages(engine_);
    const int current = CurrentLanguage(engine_);
    constexpr float kRowY = -140, kSpacing = 164;
    // Centres the row on 0: three languages sit at -164, 0 and 164, and one sits at 0.
    float x = -kSpacing * static_cast<float>(languages.size() - 1) / 2;
    for (const Language& language : languages) {
        // The language shown is lit and cannot be chosen again, as the tab of the page shown.
        const bool chosen = language.number == current;
        const char* up = chosen ? ContentNames::Sprite("SmallButtonOver") : ContentNames::Sprite("SmallButtonUp");
        auto* button =
            new ButtonExEntity(up, ContentNames::Sprite("SmallButtonOver"), ContentNames::Sprite("SmallButtonDown"),
                               std::string(kLanguageCommand) + std::to_string(language.number), this);
        button->SetParent(optionsPage_);
        button->SetPosition(x, kRowY);
        button->SetDepth(1.0f);
        if (TextEntity* caption = button->GetCaption()) {
            caption->SetText(language.name);
            caption->SetFont(ContentNames::Font("Tasklist"));
            caption->SetTextScale(0.6f);
            caption->SetColour(chosen ? 0xFFFFD98A : 0xFFF4EAD2);
        }
        AddToManager(manager, button);
        if (chosen) {
            button->Pause();
        }
        // Kept so ChooseLanguage can kill the row and build it again.
        languageButtons_.push_back(button);
        x += kSpacing;
    }
}

void OptionsScreen::BuildHighScores() {
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& player : GameManager::Instance().players) {
        if (player->nodeScores.empty()) {
            continue;  // never played: not listed
        }
        // Sum of every node score of this player.
        int total = 0;
        for (const auto& [node, score] : player->nodeScores) {
            total += score;
        }
        rows.emplace_back(player->Name, total);
    }
    // Highest total first; equal totals by name, the later name first.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // Example: ("Ann", 50), ("Bob", 50), ("Cy", 70) sort to Cy, Bob, Ann.
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    CEntityManager* manager = Manager();
    if (rows.empty()) {
        // Nobody to list yet: say so rather than show an empty panel.
        const FixedText& line = FixedTexts::kNoScores;
        auto* none = new TextEntity("no_scores", nullptr);
        none->SetTextAlias(std::string(line.alias));
        none->SetFont(std::string(line.font));
        none->SetTextScale(line.scale);
        none->SetColour(0xFFF4EAD2);
        none->SetAlignment(ORBTEXT_CENTER | ORBTEXT_MIDDLE);
        none->SetBox(line.w, line.h);
        none->SetParent(scoresPage_);
        // Centred on the page's x origin, at the height where the first row would be.
        none->SetPosition(-line.w / 2, -100);
        AddToManager(manager, none);
        return;
    }
    int rank = 0;
    for (const auto& [name, total] : rows) {
        ++rank;
        // Rows step down 30 from -100: rank 1 at -100, rank 3 at -40.
        const float y = -100.0f + 30.0f * static_cast<float>(rank - 1);
        // Rank and name share the left cell with no space, e.g. "1.Cy"; the total sits at x 50.
        const std::pair<float, std::string> cells[] = {{-150.0f, std::to_string(rank) + "." + name},
                                                       {50.0f, std::to_string(total)}};
        for (const auto& [x, text] : cells) {
            auto* cell = new TextEntity("score" + std::to_string(rank), nullptr);
            cell->SetText(text);
            cell->SetFont(ContentNames::Font("Tasklist"));
            cell->SetTextScale(FixedTexts::kScoreRow.scale);
            cell->SetAlignment(0);
            cell->SetFitRoom(FixedTexts::kScoreRow.w, FixedTexts::kScoreRow.h);
            cell->SetParent(scoresPage_);
            cell->SetPosition(x, y);
            AddToManager(manager, cell);
        }
    }
}

// ---- Focus and frames ----------------------------------------------------------------------------

void OptionsScreen::Activate() {
    // The window and its controls follow the screen's focus, resuming here and pausing in
    // Deactivate.
    CScreenEntity::Activate();
    window_->Resume();
}

void OptionsScreen::Deactivate() {
    CScreenEntity::Deactivate();
    window_->Pause();
}

bool OptionsScreen::IsFullscreen() const {
    // Reports windowed when there is no ORB.
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    return orb && !orb->System_GetStateBool(ORB_WINDOWED);
}

void OptionsScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Alt+Enter switches the mode without asking this screen: the box shows what is.
    screenBox_->SetChecked(IsFullscreen());
}

// ---- Commands and listeners ----------------------------------------------------------------------

void OptionsScreen::ShowPage(bool options) {
    // Both pages are hidden and paused first, so only the chosen one is shown and reacts. No null
    // check is needed because the constructor creates both pages before its first call.
    for (CEntity* page : {optionsPage_, scoresPage_}) {
        page->Hide();
        page->Pause();
    }
    // The chosen tab cannot be pressed again and lies over the other one.
    ButtonExEntity* chosen = options ? tabOptions_ : tabScores_;
    ButtonExEntity* other = options ? tabScores_ : tabOptions_;
    if (chosen) {
        chosen->Pause();
        chosen->SetDepth(3.0f);
    }
    if (other) {
        other->Resume();
        other->SetDepth(2.0f);
    }
    CEntity* page = options ? optionsPage_ : scoresPage_;
    page->Show();
    page->Resume();
}

void OptionsScreen::OnCommand(const std::string& command) {
    // Every command clicks, including the volume buttons' commands that no branch handles.
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    CEntityManager* manager = Manager();
    // Preferences are stored before the fade. The owner is told, then the screen leaves the
    // manager's stack.
    if (command == "OK") {
        StorePreferences();
        FadeOutAndDestroy();
        if (owner_) {
            owner_->OnAnswer("Resume", "");
        }
        if (manager) {
            manager->RemoveScreen(this);
        }
    } else if (command == "EXIT") {
        if (manager) {
            // The screen listens to its own dialog; a yes answer returns as
            // OnAnswer("EXIT_TO_MENU", "true"). Layer and depth put it above the window.
            auto* ask = new Dialog("EXIT_TO_MENU", ContentNames::File("data/Screens/DialogYesNo.xml"), this);
            ask->SetLayer(102400);
            ask->SetX(70);
            ask->SetDepth(90000);
            ask->SetText(ContentNames::Alias("Q_QUIT"));
            manager->Add(ask);
        }
    } else if (command == "OPTIONS") {
        ShowPage(true);
    } else if (command == "HIGHSCORES") {
        ShowPage(false);
    } else if (command.starts_with(kLanguageCommand)) {
        // Reads the digits after the prefix, e.g. "LANGUAGE_3" gives 3; text with no leading
        // digits gives 0.
        ChooseLanguage(std::atoi(command.c_str() + kLanguageCommand.size()));
    }
}

void OptionsScreen::ChooseLanguage(int number) {
    // Pressing the current language, or a switch that fails, leaves the row as it is.
    if (number == CurrentLanguage(engine_) || !SwitchLanguage(engine_, number)) {
        return;
    }
    // The buttons show the new choice; every text of the screens below has already changed.
    for (ButtonExEntity* button : languageButtons_) {
        // After SwitchLanguage, CurrentLanguage returns the new number, so the rebuilt row lights
        // and pauses the new choice.
        button->Kill();
    }
    languageButtons_.clear();
    BuildLanguages();
}

void OptionsScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void OptionsScreen::OnSliderChanged(const std::string& name, float value) {
    CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr;
    if (!audio) {
        return;
    }
    // The comparison skips calls that carry the volume already set.
    if (name == "Music" && value != audio->GetMusicVolume()) {
        audio->SetMusicVolume(value, false);
    } else if (name == "Sound" && value != audio->GetSoundVolume()) {
        audio->SetSoundVolume(value);
    }
}

void OptionsScreen::OnTriggerChanged(const std::string&, bool checked) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // A change that matches the current mode does nothing, so the box's own syncing cannot switch
    // the display.
    if (orb && checked != IsFullscreen()) {
        orb->System_SetState(ORB_WINDOWED, !checked);  // the engine switches the display mode
    }
}

void OptionsScreen::OnAnswer(const std::string& question, const std::string& answer) {
    // Any other question, or a no, leaves the window open.
    if (question != "EXIT_TO_MENU" || answer != "true") {
        return;
    }
    StorePreferences();
    // Unlike OK, the window is removed at once without fading.
    Kill();
    if (owner_) {
        owner_->OnAnswer("EXIT_TO_MENU", "");
    }
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

void OptionsScreen::StorePreferences() {
    GameManager& game = GameManager::Instance();
    PlayerProfile* player = game.currentPlayer();
    CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr;
    // Without an active player or an audio manager nothing is stored or saved.
    if (!player || !audio) {
        return;
    }
    player->preferences.MusicVolume = audio->GetMusicVolume();
    player->preferences.SoundVolume = audio->GetSoundVolume();
    // A window mode that the command line chose for this run is not the player's preference.
    const std::optional<bool>& fixed = engine_->GetWindowedOverride();
    // With an override of true and the game in full screen (IsFullscreen true), the values match
    // and full screen is stored. With the game still windowed they differ, and the stored
    // preference stays as it was.
    if (!fixed || *fixed == IsFullscreen()) {
        player->preferences.Fullscreen = IsFullscreen();
    }
    // Written once all three fields are set.
    game.savePreferences(*player);
}
