/*
 * Builds the evidence box as a screen: a window holding a scaled background, an OK button and one
 * picture for each entry of data/XBox.xml that the current player has found. A picture whose name
 * is also in a last-found set gets two keyed effectors: a blinking one on the picture and a
 * delayed one on a ring sprite hung under it. The screen pushes itself on the manager's stack and
 * fades in. OnShown asks the listener for help only while the player has no evidence at all.
 * Closing clears the last-found sets, so the next box marks nothing as new until more is found.
 */
#include "game/minigames/XBoxScreen.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/minigames/EvidenceBoxFile.h"
#include "game/minigames/MinigameContract.h"
#include "game/progress/PlayerProfile.h"

using namespace KorbitFramework;

namespace {
constexpr float kBackgroundScale = 0.78125f;
constexpr const char* kExit = "Exit";
// The "OK" button's place on the screen; it hangs from the window, so that it moves with it.
constexpr float kExitX = 470, kExitY = 560;

// Makes a keyed effector that drives the target, with mode 0 so no loop or ping-pong flag is set,
// and hands it to the manager when there is one; the caller adds the keys and starts it.
CAnimationEffector* Keys(CEntity* target, CEntityManager* manager) {
    auto* keys = new CAnimationEffector;
    keys->SetParent(target);
    keys->mode = 0;
    if (manager) {
        manager->Add(keys);
    }
    return keys;
}
}  // namespace

XBoxScreen::XBoxScreen(const std::string& name, CQuestionListener* listener)
    : CScreenEntity(name), listener_(listener) {
    // Each entity joins the manager only if a manager exists; without one the tree under this
    // screen is still built.
    CEntityManager* manager = Manager();
    auto admit = [manager](CEntity* entity) {
        if (manager) {
            manager->Add(entity);
        }
    };
    window_ = new CWindowEntity;
    window_->SetParent(this);
    window_->SetPosition(kWindowX, kWindowY);
    window_->SetDepth(0);
    admit(window_);
    auto* back = new SpriteExEntity;
    back->SetSprite(LookupSprite(engine_, ContentNames::Sprite("XBoxBG")));
    back->SetScale(kBackgroundScale);
    back->SetParent(window_);
    admit(back);
    // The window takes the background's scaled size, e.g. a 1024-pixel-wide picture gives 800
    // (1024 × 0.78125); with no sprite found the window keeps its default size.
    if (const orbSprite* picture = back->GetSprite()) {
        window_->SetSize(picture->GetWidth() * kBackgroundScale, picture->GetHeight() * kBackgroundScale);
    }

    exit_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                               ContentNames::Sprite("LargeDecoratedButtonOver"),
                               ContentNames::Sprite("LargeDecoratedButtonDown"), kExit, this);
    exit_->SetParent(window_);
    // Children are placed relative to the window, so screen positions subtract its origin: the
    // button lands at (470 − 477, 560 − 300) = (−7, 260).
    exit_->SetPosition(kExitX - kWindowX, kExitY - kWindowY);
    exit_->SetDepth(190);
    if (TextEntity* caption = exit_->GetCaption()) {
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetText(LookupText(engine_, ContentNames::Alias("OK")));
        caption->SetDepth(110);
    }
    admit(exit_);
    // Enter and Escape send the same command as the button, so all three reach OnCommand's exit
    // path.
    BindKey(ORBK_ENTER, kExit);
    BindKey(ORBK_ESCAPE, kExit);

    const PlayerProfile* player = GameManager::Instance().currentPlayer();
    // Problems found while reading the file are only logged; the entries that did read are still
    // shown.
    const EvidenceBoxFile box = ReadEvidenceBoxFile(ContentNames::File("data/XBox.xml"));
    for (const std::string& line : box.problems) {
        LogWarning(line);
    }
    for (const EvidenceBoxEntry& entry : box.entries) {
        // An entry shows only if its name is in the player's found or temporarily found evidence;
        // with no current player nothing is shown, and the !player test also guards the player
        // lookups below.
        if (!player || (!player->evidences.count(entry.name) && !player->tempEvidences.count(entry.name))) {
            continue;
        }
        auto* item = new SpriteExEntity;
        item->SetName(entry.sprite);
        item->SetSprite(LookupSprite(engine_, entry.sprite));
        item->SetLayer(kItemLayer);
        item->SetParent(window_);
        item->SetPosition(entry.x - kWindowX, entry.y - kWindowY);
        admit(item);
        items_.push_back(item);
        // A shown picture is marked as new only when its name is also in a last-found set; the
        // others stay plain.
        if (!player->lastEvidences.count(entry.name) && !player->tempLastEvidences.count(entry.name)) {
            continue;
        }
        newItems_.push_back(item);
        CAnimationEffector* pulse = Keys(item, manager);
        // Seven keys 0.6 s apart alternate 1 and 0 on channel 5: 1 at 0 s, 0 at 0.6 s, and so on
        // to 1 again at 3.6 s, so the blinking ends on 1.
        for (int i = 0; i <= 6; ++i) {
            pulse->AddKey(5, 0.6f * static_cast<float>(i), i % 2 == 0 ? 1.0f : 0.0f);
        }
        pulse->Start();
        auto* circle = new SpriteExEntity;
        circle->SetSprite(LookupSprite(engine_, ContentNames::Sprite("XBoxCircle")));
        circle->SetParent(item);
        admit(circle);
        CAnimationEffector* ring = Keys(circle, manager);
        // The ring's channel 4 holds 0 until 4.2 s, just after the blinking ends at 3.6 s, then
        // rises to 1 by 5.2 s.
        ring->AddKey(4, 0.0f, 0.0f);
        ring->AddKey(4, 4.2f, 0.0f);
        ring->AddKey(4, 5.2f, 1.0f);
        ring->Start();
    }
    if (manager) {
        manager->PushScreen(this);
    }
    SetAlpha(0.2f);  // a fade-in must start below full alpha to end (and to ask for help)
    FadeIn();
}

XBoxScreen::~XBoxScreen() = default;

// Resumes after the base activation; Deactivate mirrors this with Pause.
void XBoxScreen::Activate() {
    CScreenEntity::Activate();
    Resume();
}

void XBoxScreen::Deactivate() {
    CScreenEntity::Deactivate();
    Pause();
}

void XBoxScreen::OnShown() {
    const PlayerProfile* player = GameManager::Instance().currentPlayer();
    // Help is requested only when there is no player or all four evidence sets are empty; a single
    // found item, even a temporary one, suppresses it.
    const bool nothing = !player || (player->evidences.empty() && player->lastEvidences.empty() &&
                                     player->tempEvidences.empty() && player->tempLastEvidences.empty());
    if (nothing && listener_) {
        listener_->OnAnswer(Minigames::kShowHelp, "");
    }
}

void XBoxScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void XBoxScreen::OnCommand(const std::string& command) {
    // The press sound plays for any command; only "Exit" goes on to close.
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    if (command != kExit) {
        return;
    }
    // Clearing both last-found sets means the next box built marks no picture as new.
    if (PlayerProfile* player = GameManager::Instance().currentPlayer()) {
        player->lastEvidences.clear();
        player->tempLastEvidences.clear();
    }
    // Hidden first, then taken off the stack; the screen object itself stays with the manager.
    Hide();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}
