/*
 * Builds and runs the end-of-level score window. The constructor stacks a veil, the window, the OK
 * button and the rows, then pushes and fades in the screen. BuildRows reads the row texts from a
 * layout and schedules their reveal and count-up on timer_. Update lets a key reveal everything at
 * once, and later lets a key close the screen once the medal board is ready. OnCommand either
 * closes the screen or runs the ceremony, which shows the medal board and marks the new medal as
 * owned.
 */
#include "game/play/LevelCompleteScreen.h"

#include <algorithm>
#include <map>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/PSGeneratorEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/Medals.h"
#include "game/progress/PlayerProfile.h"

using namespace KorbitFramework;

namespace {

constexpr const char* kSalute = "data/ParticleSystem/Salute.psi";

}  // namespace

// The veil sits far behind the window (depth -10) and is stretched over the level to darken it.
LevelCompleteScreen::LevelCompleteScreen(const std::string& name, const Score& score) : CScreenEntity(name) {
    playWindowSound_ = true;
    auto* veil = new CSpriteEntity;
    veil->CreateSprite("");
    veil->SetParent(this);
    veil->SetX(-100);
    veil->SetDepth(-10.0f);
    veil->SetScaleX(1000);
    veil->SetScaleY(600);
    veil->SetColour(0x99000000);
    Add(veil);

    window_ = new CWindowEntity;
    window_->SetSprite(ContentNames::Sprite("InGameMenuWindow"));
    window_->SetParent(this);
    window_->SetPosition(440, 280);
    window_->SetDepth(0);
    Add(window_);

    // The button's command is "Exit", which OnCommand answers.
    ok_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                             ContentNames::Sprite("LargeDecoratedButtonOver"),
                             ContentNames::Sprite("LargeDecoratedButtonDown"), "Exit", this);
    ok_->SetParent(window_);
    ok_->SetPosition(-15, 145);
    ok_->SetDepth(1090.0f);
    ok_->SetShortcut(ORBK_ENTER);
    if (TextEntity* caption = ok_->GetCaption()) {
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetText(LookupText(engine_, ContentNames::Alias("OK")));
        caption->SetDepth(110.0f);
    }
    Add(ok_);

    BuildRows(score);

    // The screen is pushed before the fade starts, so it begins fully transparent and fades in
    // from there.
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    SetAlpha(0);
    FadeIn();

    auto* title = new TextEntity("", nullptr);
    title->SetParent(window_);
    title->SetFont(ContentNames::Font("Tasklist"));
    title->SetTracking(0);
    title->SetText(LookupText(engine_, ContentNames::Alias("SCORES")));
    // Above the first row (at -90) with room to spare, and in front of the window's panel.
    title->SetPosition(-10, kTitleY);
    title->SetDepth(100.0f);
    Add(title);
}

LevelCompleteScreen::~LevelCompleteScreen() = default;

// Without an entity manager nothing is registered.
void LevelCompleteScreen::Add(CEntity* entity) {
    if (CEntityManager* manager = Manager()) {
        manager->Add(entity);
    }
}

void LevelCompleteScreen::BuildRows(const Score& score) {
    using Kind = ScreenLayout::Kind;
    // Score elements map to their values; caption elements get a text control each but no value.
    const std::map<std::string, std::uint32_t> scores = {
        {"score_items", score.items}, {"score_speed", score.speed},     {"score_minigame", score.minigame},
        {"score_level", score.level}, {"score_gametotal", score.total},
    };
    static constexpr const char* kCaptions[] = {"caption_items", "caption_speed", "caption_minigame", "caption_level",
                                                "caption_gametotal"};
    std::map<std::string, Kind> elements;
    for (const auto& [element, value] : scores) {
        elements.emplace(element, Kind::Text);
    }
    for (const char* caption : kCaptions) {
        elements.emplace(caption, Kind::Text);
    }
    ScreenLayout layout{std::string(kLayout)};
    // An unreadable layout gives no controls, so the loop adds no rows and OK resumes at
    // kFirstRow.
    if (!layout.IsLoaded()) {
        LogWarning("The score screen's layout " + std::string(kLayout) + " cannot be read; it shows no rows.");
    }
    layout.Build(window_, this, elements);
    // Rows start at y = -90 and step 40 down, while the reveal time steps kRowInterval.
    float t = kFirstRow, y = -90.0f;
    TextEntity* caption = nullptr;
    for (const ScreenLayout::Control& control : layout.GetControls()) {
        auto* text = dynamic_cast<TextEntity*>(control.entity);
        if (!text) {
            continue;
        }
        // Killed rows do not advance t or y, so the rows after them take their place.
        if (score.minigame == 0 && (control.element == "caption_minigame" || control.element == "score_minigame")) {
            text->Kill();  // no minigame in this level: the rows below move up
            continue;
        }
        text->Hide();
        // A caption and its score share the same reveal time, because t advances only after a
        // score.
        timer_.Schedule(t, [text] { text->Show(); });
        text->SetY(y);
        // A caption is held until the next score control and paired with it; a score with no
        // caption before it gets a null caption.
        if (control.element.rfind("caption_", 0) == 0) {
            caption = text;
            continue;
        }
        const std::uint32_t value = scores.at(control.element);
        // The count-up runs 99 steps 0.01 s apart. For value 1234 it shows 12, 24, … 1188, and the
        // exact 1234 follows at t + kCountTime. Values under 100 show 0 until the final step.
        for (int k = 1; k <= 99; ++k) {
            const std::string shown = std::to_string(value / 100 * static_cast<std::uint32_t>(k));
            timer_.Schedule(t + static_cast<float>(k - 1) * 0.01f, [text, shown] { text->SetText(shown); });
        }
        const std::string final = std::to_string(value);
        timer_.Schedule(t + kCountTime, [text, final] { text->SetText(final); });
        timer_.Schedule(t, [this] {
            if (engine_) {
                engine_->PlaySound(ContentNames::Sound("OnScoreCount"));
            }
        });
        rows_.push_back({caption, text, final});
        caption = nullptr;
        t += kRowInterval;
        y += 40.0f;
    }
    // y has already moved past the last row, so this puts the salute at the last row's height.
    saluteY_ = y - 40.0f;
    ok_->Pause();
    // With five rows revealed at 0.5 through 2.5 s, t ends at 3.0, and OK becomes usable then.
    timer_.Schedule(t, [this] { ok_->Resume(); });
}

void LevelCompleteScreen::ShowAll() {
    // Clearing the timer drops the pending count-up and the OK resume, so OK is resumed here and
    // each row is set to its final text.
    skippable_ = false;
    ok_->Resume();
    timer_.Clear();
    for (const Row& row : rows_) {
        if (row.caption) {
            row.caption->Show();
        }
        row.score->Show();
        row.score->SetText(row.final);
    }
}

void LevelCompleteScreen::Update(float dt) {
    if (closed_) {
        return;
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // Any key held counts, whether or not the frame also has a click.
    const bool key = orb && orb->Input_GetKey() != 0;
    if (key && skippable_) {
        ShowAll();
    }
    // Once the board is ready, a key closes the screen before the base update runs.
    if (boardReady_ && key) {
        Close();
        return;
    }
    CScreenEntity::Update(dt);
}

void LevelCompleteScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void LevelCompleteScreen::OnCommand(const std::string& command) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    // The click sound plays even when the command is ignored.
    if (command != "Exit" || closed_ || ceremony_) {
        return;
    }
    ok_->Pause();
    // Clearing the timer stops any count-up still running.
    timer_.Clear();
    const PlayerProfile* player = GameManager::Instance().currentPlayer();
    // The ceremony runs only for a nonzero medal that a current player does not own yet; with no
    // player the screen just closes.
    if (medal_ != 0 && player && !player->medals.count(medal_)) {
        RunCeremony();
    } else {
        Close();
    }
}

void LevelCompleteScreen::RunCeremony() {
    ceremony_ = true;
    skippable_ = false;
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnRewarding"));
    }
    ShowMedalBoard();
    auto* salute = new ParticleSystemEntity;
    salute->Load(kSalute, LookupSprite(engine_, ContentNames::Sprite("CigarAppearingParticle")));
    salute->SetParent(window_);
    salute->SetPosition(120, saluteY_);
    salute->SetDepth(10.0f);
    Add(salute);
    // The star bursts start 3.5 s in, shortly before the board can be dismissed at kBoardReady.
    timer_.Schedule(3.5f, [this] {
        auto* stars = new PSGeneratorEntity({{96.0f, 82.0f}, {729.0f, 81.0f}, {733.0f, 448.0f}}, kSalute,
                                            LookupSprite(engine_, ContentNames::Sprite("SmallStarParticle")), 1.0f,
                                            ContentNames::Sound("OnSalute"));
        stars->SetParent(this);
        Add(stars);
        stars->Start();
    });
    timer_.Schedule(kBoardReady, [this] { boardReady_ = true; });
}

void LevelCompleteScreen::ShowMedalBoard() {
    std::vector<Medal> medals;
    // When the file cannot be read, medals stays empty and only the sheriff is shown.
    if (!Medals::Load(Medals::kFile, medals)) {
        LogWarning(std::string("The medal file ") + Medals::kFile + " cannot be read; the board shows no medals.");
    }
    auto* sheriff = new CEntity;
    sheriff->SetParent(this);
    sheriff->SetPosition(200, 400);
    sheriff->SetDepth(0);
    Add(sheriff);
    for (const auto& [sprite, depth] :
         {std::pair{ContentNames::Sprite("Sheriff"), 5.0f}, std::pair{ContentNames::Sprite("Head_Happy"), 3.0f}}) {
        auto* picture = new SpriteExEntity;
        picture->SetSprite(LookupSprite(engine_, sprite));
        picture->SetParent(sheriff);
        picture->SetDepth(depth);
        Add(picture);
    }
    auto* fade = new CAnimationEffector;
    // Channel 4 holds 0 until 0.5 s and reaches 1 at kBoardReady, the same moment a key starts to
    // close the screen.
    fade->AddKey(4, 0.0f, 0.0f);
    fade->AddKey(4, 0.5f, 0.0f);
    fade->AddKey(4, kBoardReady, 1.0f);
    fade->SetParent(sheriff);
    Add(fade);
    fade->Start();

    PlayerProfile* player = GameManager::Instance().currentPlayer();
    for (const Medal& medal : medals) {
        const bool awarded = medal.id == medal_;
        // Only the awarded medal and those the player already owns appear.
        if (!awarded && !(player && player->medals.count(medal.id))) {
            continue;
        }
        auto* picture = new SpriteExEntity;
        picture->SetSprite(LookupSprite(engine_, medal.sprite));
        picture->SetParent(this);
        picture->SetDepth(medal.z + 6.0f);
        auto* motion = new CAnimationEffector;
        if (awarded) {
            if (player) {
                // The medal is recorded as soon as the board is built, so leaving this screen
                // again would not repeat the ceremony.
                player->medals.insert(medal.id);
            }
            picture->SetPosition(700, 300);
            for (const auto& [time, x, y] :
                 {std::tuple{0.0f, 700.0f, 300.0f}, {3.33f, 700.0f, 300.0f}, {kBoardReady, medal.x, medal.y}}) {
                motion->AddKey(1, time, x);
                motion->AddKey(2, time, y);
            }
            for (const auto& [time, scale] :
                 {std::pair{0.0f, 0.5f}, {0.16f, 1.0f}, {3.16f, 1.0f}, {3.33f, 0.5f}, {kBoardReady, 0.2f}}) {
                motion->AddKey(5, time, scale);
            }
        } else {
            picture->SetPosition(medal.x, medal.y);
            picture->SetScale(0.2f);
            motion->AddKey(4, 0.0f, 0.0f);
            motion->AddKey(4, 0.5f, 0.0f);
            motion->AddKey(4, 1.1f, 1.0f);
        }
        motion->SetParent(picture);
        Add(picture);
        Add(motion);
        motion->Start();
    }
}

void LevelCompleteScreen::Close() {
    closed_ = true;
    // Clearing the timer stops scheduled callbacks that use this screen from running after it is
    // killed.
    timer_.Clear();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    Kill();
}
