/*
 * Runs one minigame over a plain grey screen for testing. The constructor registers the screen and
 * builds a paused skip button and a countdown text. The first Update opens the minigame and logs
 * its pieces, and the countdown then enables the skip button. The minigame reports through
 * OnAnswer, which opens help or, on a final answer, prints it and asks the engine to quit. Report
 * sends each line to both the engine's system log and LogInfo.
 */
#include "app/MinigameTestScreen.h"

#include <cmath>
#include <cstdio>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/minigames/CBrickEntity.h"
#include "game/minigames/MemoryScreen.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/MinigameFactory.h"
#include "game/minigames/Puzzle2tScreen.h"
#include "game/minigames/PuzzlePiece.h"
#include "game/minigames/PuzzleScreen.h"
#include "game/story/HelpScreen.h"

using namespace KorbitFramework;

namespace {
constexpr std::uint32_t kBackground = 0xFF606060;  // plain mid grey, as under a scene
constexpr float kHelpLayer = 15000;

// lround rounds halves away from zero: 12.5 gives "13" and -0.5 gives "-1".
std::string Whole(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}
}  // namespace

MinigameTestScreen::MinigameTestScreen(const std::string& minigameFile)
    : CScreenEntity("MinigameTest"), file_(minigameFile), skipIn_(Minigames::kSkipDelay) {
    CEntityManager* manager = Manager();
    if (manager) {
        manager->Add(this);
        manager->PushScreen(this);
    }
    BindKey(ORBK_ESCAPE, "Quit");

    skip_ = new ButtonExEntity(ContentNames::Sprite("ButtonSkipUp"), ContentNames::Sprite("ButtonSkipOver"),
                               ContentNames::Sprite("ButtonSkipDown"), Minigames::kSkip, this);
    skip_->SetParent(this);
    skip_->SetPosition(64, 560);
    skip_->SetDepth(10);
    skip_->SetAlpha(0.4f);
    // The button stays paused and dimmed to 0.4 until Update's countdown reaches zero.
    skip_->Pause();
    countdown_ = new TextEntity("SkipCountdown", nullptr);
    countdown_->SetFont(ContentNames::Font("Tasklist"));
    countdown_->SetParent(this);
    countdown_->SetPosition(64, 522);
    countdown_->SetDepth(10);
    if (manager) {
        manager->Add(skip_);
        manager->Add(countdown_);
    }
}

void MinigameTestScreen::Open() {
    LogInfo("Minigame " + file_ + ": " + Minigames::ClassName(Minigames::ChooseClass(file_)) + ", help text " +
            Minigames::HelpAlias(file_));
    // OpenMinigame returns both the minigame screen and the listener that takes its Skip presses,
    // which OnButtonPressed forwards to.
    const OpenedMinigame opened = OpenMinigame(file_, this);
    minigame_ = opened.screen;
    minigameButtons_ = opened.buttons;
    minigame_->SetLayer(Minigames::kLayer);
    if (CEntityManager* manager = Manager()) {
        manager->Add(minigame_);
    }
    minigame_->SetParent(this);
    // Runs after the minigame is added, because the pieces and slots it logs belong to the opened
    // minigame.
    ReportPieces();
}

MinigameTestScreen::~MinigameTestScreen() = default;

void MinigameTestScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (!minigame_) {
        Open();  // in the first frame, once the engine has seeded its random numbers
    }
    if (skipIn_ <= 0) {
        return;
    }
    // skipIn_ stops changing once it reaches zero or less, so the button is resumed only once. A
    // remaining 2.3 seconds shows "3" and 0.4 shows "1".
    skipIn_ -= dt;
    if (skipIn_ <= 0) {
        skip_->SetAlpha(1);
        skip_->Resume();
        countdown_->SetText("");
    } else {
        countdown_->SetText(std::to_string(static_cast<int>(std::ceil(skipIn_))));
    }
}

void MinigameTestScreen::Render() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    orbQuad quad;
    // Corners clockwise from the top left, covering 0..800 by 0..600 at depth 0.5.
    const float xs[4] = {0, 800, 800, 0};
    const float ys[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = kBackground;
    }
    quad.blend = BLEND_COLORADD | BLEND_ALPHABLEND;
    orb->Gfx_RenderQuad(&quad);
}

void MinigameTestScreen::OnCommand(const std::string& command) {
    if (command == "Quit" && engine_) {
        engine_->quitRequested = true;
    }
}

void MinigameTestScreen::OnButtonPressed(const std::string& name) {
    // Ignored once a final answer is in; pausing the button afterwards keeps a second press from
    // reaching the minigame.
    if (name == Minigames::kSkip && minigameButtons_ && answer_.empty()) {
        if (engine_) {
            engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
        }
        minigameButtons_->OnButtonPressed(Minigames::kSkip);
        skip_->Pause();
    }
}

void MinigameTestScreen::OnAnswer(const std::string& name, const std::string& text) {
    Report("Minigame message: " + name + " \"" + text + "\"");
    if (name == Minigames::kShowHelp) {
        // A second help request kills the earlier page before opening a new one, so at most one
        // help page is tracked.
        if (help_) {
            help_->Kill();
        }
        help_ = new HelpScreen("MinigameHelp", this);
        help_->SetLayer(kHelpLayer);
        help_->SetX(70);
        help_->SetText(Minigames::HelpAlias(file_));
        if (CEntityManager* manager = Manager()) {
            manager->Add(help_);
        }
    } else if (name == Minigames::kFinished || name == Minigames::kSkipped || name == Minigames::kSolveLater) {
        answer_ = name;
        std::printf("%s %s\n", name.c_str(), text.c_str());
        // Flushed at once so a script reading standard output sees the answer before the program
        // quits.
        std::fflush(stdout);
        if (engine_) {
            engine_->quitRequested = true;
        }
    }
}

void MinigameTestScreen::Report(const std::string& line) {
    if (ORB* orb = engine_ ? engine_->GetOrb() : nullptr) {
        orb->System_Log("%s", line.c_str());
    }
    LogInfo(line);
}

void MinigameTestScreen::ReportPieces() {
    const auto* puzzle = dynamic_cast<const PuzzleScreen*>(minigame_);
    const auto* slots = dynamic_cast<const Puzzle2tScreen*>(minigame_);
    // Where a press picks the piece: its position when that is on its picture, else the nearest such point.
    auto grab = [&](const PuzzlePiece* p, float& gx, float& gy) {
        for (int r = 0; r <= 60; r += 2) {
            for (int a = 0; a < 360; a += r == 0 ? 360 : 15) {
                gx = p->GetX() + r * std::cos(a * 3.1415927f / 180);
                gy = p->GetY() + r * std::sin(a * 3.1415927f / 180);
                // grab runs only from the puzzle and slots branches below, so one of the two
                // pointers is set here.
                if ((puzzle ? puzzle->PieceAt(gx, gy) : slots->PieceAt(gx, gy)) == p) {
                    return true;
                }
            }
        }
        return false;
    };
    auto piece = [&](const PuzzlePiece* p) {
        // Radians to whole degrees, then % 360: an angle of 366° reports 6, and a negative angle
        // keeps its sign, so -π/2 reports -90.
        const int degrees = static_cast<int>(std::lround(p->GetAngle() * 180.0f / 3.1415927f)) % 360;
        float gx = 0, gy = 0;
        const std::string where = grab(p, gx, gy) ? " grab " + Whole(gx) + " " + Whole(gy) : " (no point picks it)";
        Report("Piece " + p->GetName() + ": at " + Whole(p->GetX()) + " " + Whole(p->GetY()) + " turned " +
               std::to_string(degrees) + " home " + Whole(p->GetTargetX()) + " " + Whole(p->GetTargetY()) + where);
    };
    if (dynamic_cast<const MemoryScreen*>(minigame_)) {
        for (const CBrickEntity* bottle : CBrickEntity::Bottles()) {
            // The label is the bottle's id written as a single character.
            Report("Bottle at " + Whole(bottle->GetX()) + " " + Whole(bottle->GetY()) + " depth " +
                   Whole(bottle->GetDepth()) + ": label " + std::string(1, bottle->GetId()));
        }
    }
    if (puzzle) {
        for (const PuzzlePiece* p : puzzle->GetLoosePieces()) {
            piece(p);
        }
    } else if (slots) {
        for (const PuzzlePiece* p : slots->GetLoosePieces()) {
            piece(p);
        }
        // Free slots of the left side first, then of the right.
        for (bool right : {false, true}) {
            for (const auto& [x, y] : slots->GetFreeSlots(right)) {
                Report(std::string("Slot ") + (right ? "right" : "left") + ": " + Whole(x) + " " + Whole(y));
            }
        }
    }
}
