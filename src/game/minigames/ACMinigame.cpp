/*
 * Runs a minigame screen whose pieces are owned in elements_ and read from a scene file by
 * LoadScene. Update drives every piece until none remain (or Skip sets finished_). It then
 * replaces the background with the end picture, hides the pieces and their visuals, and presents
 * the finish button. The OK, solve-later and skip commands close the screen through the flags
 * finished_, finishShown_, closing_ and skipped_, and report the outcome to the listener through
 * Answer. A scene that cannot be read makes the next Update close the screen as skipped.
 */
#include "game/minigames/ACMinigame.h"

#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ACMinigameElement.h"
#include "game/minigames/ElementSceneFile.h"
#include "game/minigames/MinigameContract.h"

using namespace KorbitFramework;

// The screen starts at alpha 0.2 and fades in. It pushes itself onto the screen stack only when an
// entity manager exists.
ACMinigame::ACMinigame(const std::string& name, CQuestionListener* listener)
    : CScreenEntity(name), listener_(listener) {
    finish_ = MakeLargeFinishButton(this, this);
    SetAlpha(0.2f);
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    FadeIn();
}

ACMinigame::~ACMinigame() = default;

// A help request goes out with an empty name. Every other answer carries this minigame's name.
void ACMinigame::Answer(const std::string& answer) {
    if (listener_) {
        listener_->OnAnswer(answer, answer == Minigames::kShowHelp ? std::string() : name_);
    }
}

void ACMinigame::Update(float dt) {
    // An unreadable scene is answered as skipped exactly once, with closing_ as the guard. The
    // early return keeps the base update and the pieces from running.
    if (unreadable_) {
        if (!closing_) {
            closing_ = true;
            Answer(Minigames::kSkipped);
            Pause();
            if (CEntityManager* manager = Manager()) {
                manager->RemoveScreen(this);
            }
        }
        return;
    }
    // fadingOut_ is read before the base update, which can change it. The screen pauses once a
    // fade-out has brought its alpha down to zero.
    const bool wasFadingOut = fadingOut_;
    CScreenEntity::Update(dt);
    if (wasFadingOut && GetAbsAlpha() <= 0) {
        Pause();
    }
    // Slots emptied by RemovePiece without erasing are dropped here, but only while the screen is
    // active.
    if (active_) {
        elements_.erase(std::remove(elements_.begin(), elements_.end(), nullptr), elements_.end());
    }
    if (!finished_) {
        // The game counts as finished once no piece is left. Pieces are only updated while it is
        // unfinished.
        if (elements_.empty()) {
            finished_ = true;
        } else {
            for (const auto& element : elements_) {
                if (element) {
                    element->Update(dt);
                }
            }
        }
    }
    // This runs once, guarded by finishShown_, and waits for IsFinishReady.
    if (finished_ && !finishShown_ && IsFinishReady()) {
        finishShown_ = true;
        if (!backEnd_.empty() && background_) {
            // The end picture sits 0.01 above the old background so that it covers it. From then
            // on background_ points to the end picture.
            auto* end = new SpriteExEntity;
            end->SetSprite(LookupSprite(engine_, backEnd_));
            end->SetParent(this);
            end->SetPosition(background_->GetX(), background_->GetY());
            end->SetDepth(background_->GetDepth() + 0.01f);
            if (CEntityManager* manager = Manager()) {
                manager->Add(end);
            }
            background_ = end;
        }
        for (const auto& element : elements_) {
            if (element) {
                element->Hide();
                if (element->visual) {
                    element->visual->Hide();
                }
            }
        }
        ShowFinishButton();
    }
}

void ACMinigame::Activate() {
    CScreenEntity::Activate();
    active_ = true;
}

void ACMinigame::Deactivate() {
    CScreenEntity::Deactivate();
    active_ = false;
}

// Every command plays the press sound first. OK acts only after the finish button is shown and
// before closing, so a second click cannot answer twice.
void ACMinigame::OnCommand(const std::string& command) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    if (command == Minigames::kOk) {
        if (finished_ && finishShown_ && !closing_) {
            Finish();
        }
    } else if (command == Minigames::kSolveLaterCommand) {
        if (!closing_) {
            SolveLater();
        }
    } else if (command == Minigames::kSkip) {
        Skip();
    }
}

void ACMinigame::OnShown() {
    Answer(Minigames::kShowHelp);
}

// The element is appended even when it is null, so it still takes a slot. The sprite is always put
// at depth 2, and the fourth argument is ignored.
void ACMinigame::AddElement(ACMinigameElement* element, float x, float y, float) {
    elements_.emplace_back(element);
    if (element && element->sprite) {
        element->sprite->SetPosition(x, y);
        element->sprite->SetDepth(2);
    }
}

void ACMinigame::SetElementVisible(const std::string& name, bool show) {
    if (ACMinigameElement* element = FindElement(name)) {
        show ? element->Show() : element->Hide();
    }
}

// With duplicate names, only the first match in slot order is returned.
ACMinigameElement* ACMinigame::FindElement(const std::string& name) {
    for (const auto& element : elements_) {
        if (element && element->name == name) {
            return element.get();
        }
    }
    return nullptr;
}

void ACMinigame::SetElementAngle(const std::string& name, float angle) {
    ACMinigameElement* element = FindElement(name);
    if (element && element->sprite) {
        element->sprite->SetAngle(angle);
    }
}

float ACMinigame::GetElementAngle(const std::string& name) {
    ACMinigameElement* element = FindElement(name);
    // Returns 0 when no element has the name or the element has no sprite.
    return element && element->sprite ? element->sprite->GetAngle() : 0.0f;
}

// The two start positions are exchanged and both pieces are sent back to their new starts. For
// example, with a starting at (10,20) and b at (50,60), a moves to (50,60) and b to (10,20).
void ACMinigame::SwapElements(ACMinigameElement* a, ACMinigameElement* b) {
    if (!a || !b) {
        return;
    }
    float ax = 0, ay = 0, bx = 0, by = 0;
    a->GetStart(ax, ay);
    b->GetStart(bx, by);
    a->SetStart(bx, by);
    b->SetStart(ax, ay);
    a->MoveToStart();
    b->MoveToStart();
}

// Indices out of range and empty slots are ignored.
void ACMinigame::SwapElementsAt(int i, int j) {
    const int count = static_cast<int>(elements_.size());
    if (i < 0 || j < 0 || i >= count || j >= count || !elements_[i] || !elements_[j]) {
        return;
    }
    SwapElements(elements_[i].get(), elements_[j].get());
}

void ACMinigame::SetMoveTimeAll(float t) {
    for (const auto& element : elements_) {
        if (element) {
            element->SetMoveTime(t);
        }
    }
}

void ACMinigame::SetRotateTimeAll(float t) {
    for (const auto& element : elements_) {
        if (element) {
            element->SetRotateTime(t);
        }
    }
}

void ACMinigame::SetAngleAll(float a) {
    for (const auto& element : elements_) {
        if (element) {
            element->SetAngle(a);
        }
    }
}

// Returns the first element in slot order that is being dragged.
ACMinigameElement* ACMinigame::FindDragged() {
    for (const auto& element : elements_) {
        if (element && element->dragging) {
            return element.get();
        }
    }
    return nullptr;
}

void ACMinigame::ShowFinishButton() {
    finish_.Present({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}, true);
}

// Records each sprite's current position as its start, so a later MoveToStart returns it there.
void ACMinigame::ResetStartPositions() {
    for (const auto& element : elements_) {
        if (element && element->sprite) {
            element->SetStart(element->sprite->GetX(), element->sprite->GetY());
        }
    }
}

// Reports skipped when skipped_ is set and finished otherwise, then fades out and leaves the
// screen stack.
void ACMinigame::Finish() {
    closing_ = true;
    Answer(skipped_ ? Minigames::kSkipped : Minigames::kFinished);
    FadeOut();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

void ACMinigame::Skip() {
    finished_ = true;
    // Skip only marks the game finished. Update then runs the finish sequence, and AutoSolve is
    // called unless the game is already skipped.
    if (!skipped_) {
        AutoSolve();
    }
}

// All three flags are set so that neither Update's finish sequence nor the OK command runs after
// the player chooses to solve later.
void ACMinigame::SolveLater() {
    finished_ = true;
    finishShown_ = true;
    closing_ = true;
    Answer(Minigames::kSolveLater);
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    FadeOut();
}

bool ACMinigame::LoadScene(const std::string& path) {
    const ElementSceneFile scene = ReadElementSceneFile(path);
    // Only the first problem is logged, with its line when that is above zero, for example
    // "path:12: message; the minigame X is skipped". unreadable_ lets the next Update close the
    // screen.
    if (!scene.usable()) {
        const ElementSceneProblem& problem = scene.problems.front();
        LogError(path + (problem.line > 0 ? ":" + std::to_string(problem.line) : "") + ": " + problem.message +
                 "; the minigame " + name_ + " is skipped");
        unreadable_ = true;
        return false;
    }
    CEntityManager* manager = Manager();
    std::size_t visuals = 0;
    for (const ElementSceneItem& item : scene.items) {
        switch (item.kind) {
            case ElementSceneItem::Kind::Piece:
                CreateElement(item.name, item.sprite, item.x, item.y, item.z);
                break;
            case ElementSceneItem::Kind::Background:
                // Only the first background item is used. It gets an animation effector as its
                // child, which is started whether or not a manager exists.
                if (!background_) {
                    background_ = new SpriteExEntity;
                    background_->SetSprite(LookupSprite(engine_, item.sprite));
                    background_->SetParent(this);
                    background_->SetPosition(item.x, item.y);
                    background_->SetDepth(item.z);
                    auto* keys = new CAnimationEffector;
                    keys->SetParent(background_);
                    if (manager) {
                        manager->Add(background_);
                        manager->Add(keys);
                    }
                    keys->Start();
                }
                break;
            case ElementSceneItem::Kind::BackEnd:
                backEnd_ = item.sprite;
                break;
            case ElementSceneItem::Kind::Visual: {
                // Visuals are counted in file order, and the nth visual goes to the nth slot. A
                // visual with no piece in its slot is dropped, but it still uses up its index.
                const std::size_t index = visuals++;
                if (index >= elements_.size() || !elements_[index]) {
                    break;  // visuals and pieces are matched by order only
                }
                auto* visual = new SpriteExEntity;
                visual->SetSprite(LookupSprite(engine_, item.sprite));
                visual->SetParent(this);
                visual->SetPosition(item.x, item.y);
                visual->SetDepth(item.z);
                if (manager) {
                    manager->Add(visual);
                }
                // Visuals start hidden, and Update hides them again when the game finishes.
                visual->Hide();
                elements_[index]->visual = visual;
                break;
            }
        }
    }
    return true;
}

void ACMinigame::RemovePiece(ACMinigameElement* element, bool eraseSlot) {
    const auto it = std::find_if(elements_.begin(), elements_.end(),
                                 [element](const auto& owned) { return owned.get() == element; });
    if (!element || it == elements_.end()) {
        return;
    }
    // Links from other pieces to this one are cleared before it is freed, so no prerequisite is
    // left pointing at a deleted element.
    for (const auto& other : elements_) {
        if (other && other->prerequisite == element) {
            other->prerequisite = nullptr;
        }
    }
    element->done = true;
    element->LookPlaced();
    // The element is destroyed here, so the caller's pointer is invalid afterwards. Without
    // eraseSlot a null slot stays and the other indices keep their meaning until Update compacts
    // the list.
    it->reset();
    placedFlag_ = true;
    if (eraseSlot) {
        elements_.erase(it);
    }
}

ACMinigameElement* ACMinigame::PieceAt(float x, float y) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    ACMinigameElement* best = nullptr;
    for (const auto& element : elements_) {
        const orbSprite* picture = element && element->sprite ? element->sprite->GetSprite() : nullptr;
        if (!picture || !orb) {
            continue;
        }
        // The point is rotated into the sprite's own frame by the negative absolute angle and
        // shifted by the hot spot. For example, at angle 0 with the sprite at (100,100), hot spot
        // (20,10) and point (110,105), this gives u=30 and v=15.
        const float a = -element->sprite->GetAbsAngle();
        const float dx = x - element->sprite->GetAbsX(), dy = y - element->sprite->GetAbsY();
        float hotX = 0, hotY = 0, tx = 0, ty = 0, w = 0, h = 0;
        picture->GetHotSpot(&hotX, &hotY);
        picture->GetTextureRect(&tx, &ty, &w, &h);
        const float u = dx * std::cos(a) - dy * std::sin(a) + hotX;
        const float v = dx * std::sin(a) + dy * std::cos(a) + hotY;
        if (!(u >= 0 && u <= w && v >= 0 && v <= h) || !picture->GetTexture()) {
            continue;
        }
        const HTEXTURE tex = picture->GetTexture();
        // A single texel at the texture rect origin plus (u,v) is locked to test transparency. The
        // lock is released before the result is used.
        const std::uint32_t* texel =
            orb->Texture_Lock(tex, true, static_cast<int>(tx + u), static_cast<int>(ty + v), 1, 1);
        if (!texel) {
            continue;
        }
        const bool opaque = GETA(*texel) > 0x3C;
        orb->Texture_Unlock(tex);
        // Among the opaque hits, the deepest element wins. The result is null without an engine or
        // when nothing is hit.
        if (opaque && (!best || element->GetDepth() > best->GetDepth())) {
            best = element.get();
        }
    }
    return best;
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> ACMinigame::AutoplayNext() {
    // Autoplay clicks OK whenever the finish button can be used. Otherwise it does nothing once
    // the game is finished, closing or inactive, and asks AutoplayMove for the next step in every
    // other case.
    auto* ok = dynamic_cast<KorbitFramework::CGUIEntity*>(finish_.button);
    if (KorbitFramework::AutoplayUsable(ok)) {
        return {KorbitFramework::AutoplayClickOn(ok, "Ok")};
    }
    if (finished_ || closing_ || !active_) {
        return {};
    }
    return AutoplayMove();
}

std::string ACMinigame::AutoplayTask() {
    // Reports the name, 1 or 0 for finished_, and the game's own progress text.
    return GetName() + " " + std::to_string(finished_ ? 1 : 0) + " " + AutoplayProgress();
}
