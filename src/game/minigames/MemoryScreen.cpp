/*
 * Builds the bottle game from its file and runs its end. The constructor reads the file, refuses
 * on problems, builds the file's items, creates the bricks field with this screen as its listener,
 * registers the units, deals their ids onto the bricks and adds a hidden finish button before
 * fading in. OnFieldSolved and OnCommand only change state_. Update turns kWon or kSkipping into
 * showing the finish button.
 */
#include "game/minigames/MemoryScreen.h"

#include "content/ContentNames.h"
#include "framework/entities/CEntityManager.h"
#include "game/minigames/CBricksField.h"
#include "game/minigames/MemoryDeal.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/ScreenGameFile.h"

using namespace KorbitFramework;

MemoryScreen::MemoryScreen(const std::string& path, CQuestionListener* listener) : ScreenMinigame(path, listener) {
    const ScreenGameFile file = ReadScreenGameFile(path, ScreenGameFile::Kind::Memory);
    // A refused screen returns before the field and the button exist, so finish_.button stays null
    // and ShowFinishButton does nothing.
    if (!file.usable()) {
        Refuse(file.ProblemText());
        return;
    }
    resourceGroup_ = file.resGroup;
    BuildFileItems(file.items, true);

    auto* field = new CBricksField("BricksField", this);
    field->SetParent(this);
    field->SetLayer(kFieldLayer);
    Admit(field);
    std::vector<char> unitIds;
    for (const MemoryUnit& unit : file.units) {
        field->AddUnit(unit.id, unit.texture);
        unitIds.push_back(unit.id);
    }
    const std::vector<char> ids = MemoryDeal::Deal(unitIds, file.bricks);
    // Bricks past the end of a short deal are not placed, so the field only holds bricks that got
    // an id.
    for (std::size_t i = 0; i < file.bricks.size() && i < ids.size(); ++i) {
        const MemoryBrick& brick = file.bricks[i];
        field->AddBrick(brick.x, brick.y, brick.z, ids[i]);
    }

    // The screen is both owner and listener, so a press on "Ok" arrives in OnCommand as kOk.
    finish_ = MakeInGameFinishButton(this, this);
    SetAlpha(0.2f);
    FadeIn();
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
}

MemoryScreen::~MemoryScreen() = default;

void MemoryScreen::OnFieldSolved() {
    state_ = kWon;
    EnableFileButtons(false);
    PlaySound(ContentNames::Sound("OnWinMiniGame"));
}

void MemoryScreen::Update(float dt) {
    ScreenMinigame::Update(dt);
    // kSkipping turns into kSkipped on the first frame after the skip, which tells a skip apart
    // from a win once the button shows.
    if (state_ == kWon || state_ == kSkipping) {
        if (state_ == kSkipping) {
            state_ = kSkipped;
        }
        ShowFinishButton();
    }
}

void MemoryScreen::OnCommand(const std::string& command) {
    PlaySound(ContentNames::Sound("OnButtonPress"));
    if (command == Minigames::kSolveLaterCommand) {
        PlaySound(ContentNames::Sound("OnMiniGameSolveLater"));
        FadeOut();
        state_ = kSolveLater;
        EnableFileButtons(false);
    } else if (command == Minigames::kOk) {
        // Only fades out; state_ keeps the kWon or kSkipped set earlier.
        FadeOut();
    } else if (command == Minigames::kSkip) {
        state_ = kSkipping;
        EnableFileButtons(false);
        PlaySound(ContentNames::Sound("OnMiniGameSkip"));
    }
}

void MemoryScreen::ShowFinishButton() {
    // Update calls this every frame while won or skipped; returning once the button is visible
    // keeps the entrance from restarting.
    if (!finish_.button || !finish_.button->IsHidden()) {
        return;
    }
    finish_.Present({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}, true);
}
