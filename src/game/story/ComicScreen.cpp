/*
 * Builds and plays a comic page screen. The constructor reads the page into ComicPage data, then
 * turns each element into hidden entities plus step closures queued in steps_; appearances,
 * speeches and departures add their own steps, and four steps run at once on opening. The OK
 * press, by button, Enter or Escape, runs two more steps and then closes the page, and running out
 * of steps kills it. Textures loaded by file name go into group_, which the destructor purges.
 */
#include "game/story/ComicScreen.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "content/orbResourceManager.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

namespace {

// Track numbers given to the animation effectors for the x, y, alpha and scale channels.
constexpr int kTrackX = 1, kTrackY = 2, kTrackAlpha = 4, kTrackScale = 5;

// Hands out rising group numbers from kOwnGroupBase, one per page without a usable res_group; the
// static counter is shared by every ComicScreen in the run.
int NextOwnGroup() {
    static int next = ComicScreen::kOwnGroupBase;
    return next++;
}

}  // namespace

ComicScreen::ComicScreen(const std::string& pageFile) : CScreenEntity(pageFile) {
    XMLDocument document;
    ComicPage page;
    if (document.Load(pageFile)) {
        page = ReadComicPage(*document.GetRoot());
    } else {
        LogWarning("Comic page is NOT loaded: " + pageFile + " (" + document.GetError() + ")");
    }
    for (const ComicFault& fault : page.faults) {
        Fault(fault.line, fault.message);
    }
    // Purging group 0 frees every group and group 1 holds what every screen draws with.
    if (page.resGroup && *page.resGroup > 1) {
        group_ = *page.resGroup;
    } else {
        // A missing res_group, or one of 1 or below, gets a fresh number; res_group 1, for
        // example, gets the next own group and a fault naming it.
        group_ = NextOwnGroup();
        if (page.resGroup) {
            Fault(0, "res_group " + std::to_string(*page.resGroup) + " is not a group of its own: the page uses " +
                         std::to_string(group_));
        }
    }
    const ComicSteps plan = page.Steps();
    // A page with one appear and one replic queues 3 steps, fewer than 4, so this fault is logged;
    // a page with no steps gets none.
    if (plan.total > 0 && !plan.StaysOpen()) {
        Fault(0, std::to_string(plan.queuedAtOpen) +
                     " steps queued are fewer than it needs to stay open: it waits for OK");
    }

    // Elements are built in document order because each builder appends to steps_ and departures
    // look up the characters_ that earlier appearances filled.
    for (const ComicElement& element : page.elements) {
        switch (element.kind) {
            case ComicElement::Kind::Appear:
                BuildAppearance(element.appear);
                break;
            case ComicElement::Kind::Replic:
                BuildSpeech(element.replic, element.line);
                break;
            case ComicElement::Kind::Disappear:
                BuildDeparture(element.disappear);
                break;
        }
    }

    PlaySoundNamed(ContentNames::Sound("OnComicsStart"));
    CEntityManager* manager = Manager();
    if (manager) {
        manager->PushScreen(this);
    }

    button_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                                 ContentNames::Sprite("LargeDecoratedButtonOver"),
                                 ContentNames::Sprite("LargeDecoratedButtonDown"), "OK", this);
    button_->SetParent(this);
    // Subtracting the screen's absolute position puts the button at kButtonX, kButtonY on screen,
    // whatever the page's own offset.
    button_->SetPosition(kButtonX - GetAbsX(), kButtonY - GetAbsY());
    button_->SetLayer(kButtonLayer);
    // Both keys send an empty command; OnCommand ignores the name, so either one acts as OK.
    BindKey(ORBK_ENTER, "");
    BindKey(ORBK_ESCAPE, "");
    if (manager) {
        manager->Add(button_);
    }
    if (TextEntity* caption = button_->GetCaption()) {
        caption->SetTextAlias(ContentNames::Alias("OK"));
        caption->SetDepth(kCaptionDepth);
        caption->SetFont(std::string(ContentNames::Font("Tasklist")));
    }

    // A page that was read stays open until OK even when it runs out of steps; one that could not be
    // read has nothing to show and closes at once.
    opening_ = plan.total > 0;
    // Each call runs one step. When the queue runs dry, opening_ makes RunNextStep return, unless
    // the page had no steps at all; then Kill and RemoveScreen run during construction.
    for (int i = 0; i < ComicSteps::kRunAtOpen; ++i) {
        RunNextStep();
    }
    opening_ = false;
}

ComicScreen::~ComicScreen() {
    // Purging frees the textures that BuildSpeech loaded into group_ by file name.
    if (engine_ && engine_->GetResourceManager()) {
        engine_->GetResourceManager()->Purge(group_);
    }
}

void ComicScreen::PlaySoundNamed(const std::string& name) {
    if (engine_) {
        engine_->PlaySound(name);
    }
}

CEntity* ComicScreen::GetCharacter(const std::string& name) const {
    // The OK button is excluded by pointer, so only other children such as character groups can
    // match the name.
    for (CEntity* child : GetChildren()) {
        if (child != button_ && child->GetName() == name) {
            return child;
        }
    }
    return nullptr;
}

void ComicScreen::Fault(int line, const std::string& message) const {
    // A line number is added only when above 0; 0 is used for faults of the whole page.
    LogWarning("Comic page " + GetName() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message);
}

void ComicScreen::BuildAppearance(const ComicAppear& appear) {
    CEntityManager* manager = Manager();
    auto* group = new CEntity;
    group->SetName(appear.character);
    group->SetParent(this);
    for (const ComicSprite& s : appear.sprites) {
        auto* sprite = new SpriteExEntity;
        // A sprite that is not declared still gets its entity, with a null picture, and the fault
        // is logged.
        orbSprite* picture = LookupSprite(engine_, s.name);
        if (!picture) {
            Fault(s.line,
                  "sprite \"" + s.name + "\" of \"" + appear.character + "\" is not declared: it shows nothing");
        }
        sprite->SetSprite(picture);
        sprite->SetParent(group);
        // Depth 1 is kept when the page gives no Z.
        sprite->SetDepth(1);
        if (s.z) {
            sprite->SetDepth(*s.z);
        }
        if (s.scale) {
            sprite->SetScale(*s.scale);
        }
        sprite->SetName(s.name);
        if (manager) {
            manager->Add(sprite);
        }
    }
    // The group starts hidden and its effector paused; both wait for the step queued below.
    group->Hide();
    characters_.emplace(appear.character, group);

    auto* effector = new CAnimationEffector;
    effector->SetParent(group);
    // Keys at 0 and kMoveTime run from the from values to the to values; an appear without to_y
    // keeps Y at 600 on both keys, so only x or opacity changes.
    effector->AddKey(kTrackX, 0, appear.fromX);
    effector->AddKey(kTrackX, kMoveTime, appear.toX);
    effector->AddKey(kTrackY, 0, appear.fromY);
    effector->AddKey(kTrackY, kMoveTime, appear.toY);
    effector->AddKey(kTrackAlpha, 0, appear.fromOpacity);
    effector->AddKey(kTrackAlpha, kMoveTime, appear.toOpacity);
    effector->Pause();
    if (manager) {
        manager->Add(group);
        manager->Add(effector);
    }

    // The lambda captures appear by value, so the step keeps its values after the page data is
    // gone.
    steps_.push_back([this, group, effector, appear] {
        group->Show();
        effector->Start();
        // The sounds depend on what changes: opacity plays OnCharAppear, position plays
        // OnCharCame, and both can play along with the character's own sound.
        if (appear.fromOpacity != appear.toOpacity) {
            PlaySoundNamed(ContentNames::Sound("OnCharAppear"));
        }
        if (appear.fromX != appear.toX || appear.fromY != appear.toY) {
            PlaySoundNamed(ContentNames::Sound("OnCharCame"));
        }
        if (!appear.sound.empty()) {
            PlaySoundNamed(appear.sound);
        }
    });
    // Once two steps are queued the oldest runs at once, the rule ComicSteps counts; with two
    // opening appearances, the second one shows the first character during construction.
    if (steps_.size() == 2) {
        RunNextStep();
    }
}

void ComicScreen::BuildSpeech(const ComicReplic& replic, int line) {
    CEntityManager* manager = Manager();
    auto* bubble = new SpriteExEntity;
    if (!replic.texture.empty()) {
        // A picture loaded by file name belongs to the page's group and goes when the page does.
        orbResourceManager* resources = engine_ ? engine_->GetResourceManager() : nullptr;
        // GetTexture is given group_ so the texture is loaded into the page's group; a failure is
        // logged.
        if (!resources || !resources->GetTexture(replic.texture.c_str(), group_)) {
            Fault(line, "bubble texture \"" + replic.texture + "\" does not exist: only the text shows");
        }
    }
    bubble->CreateSprite(replic.texture);
    bubble->SetParent(this);
    bubble->SetDepth(5);
    // Scale starts at 0, so the bubble is invisible until its effector, whose scale track is 1 at
    // both keys, sets it to full size as its step starts.
    bubble->SetScaleX(0);
    bubble->SetScaleY(0);
    bubble->OnScaleChanged();
    // Colour 0 hides a bubble without a texture, so only its text shows.
    if (replic.texture.empty() || !bubble->GetSprite() || !bubble->GetSprite()->GetTexture()) {
        bubble->SetColour(0);
    }
    // The page's Z replaces the depth 5 set above.
    bubble->SetDepth(replic.z);
    bubble->Hide();  // nothing of it shows before its step

    auto* text = new TextEntity(std::string(), nullptr);
    text->SetFont(replic.font);
    if (!text->GetFont()) {
        Fault(line, "font \"" + replic.font + "\" is not registered: the bubble shows no text");
    }
    text->SetLineSpacing(kLineSpacing);
    text->SetAlignment(0);
    text->SetColour(kTextColour);
    text->SetDepth(10);
    text->SetParent(bubble);
    // The texts are kept in texts_ so OnCommand can kill each one when the page closes.
    texts_.push_back(text);
    if (!replic.alias.empty()) {
        text->SetTextAlias(replic.alias);
    }
    text->SetPosition(replic.textX, replic.textY);
    text->OnPositionChanged();
    bubble->SetPosition(replic.bubbleX, replic.bubbleY);
    bubble->OnPositionChanged();
    if (replic.flip && bubble->GetSprite()) {
        bubble->GetSprite()->SetFlip(true, false, false);
    }
    text->SetBox(replic.textWidth, replic.textHeight);

    auto* effector = new CAnimationEffector;
    effector->SetParent(bubble);
    effector->AddKey(kTrackScale, 0, 1);
    effector->AddKey(kTrackScale, kBubbleTime, 1);
    effector->Pause();
    if (manager) {
        manager->Add(bubble);
        manager->Add(text);
        manager->Add(effector);
    }

    steps_.push_back([bubble, effector] {
        bubble->Show();
        effector->Start();
    });
    // An empty second step makes each speech take two steps, as ComicSteps counts them; running it
    // changes nothing.
    steps_.push_back([] {});
}

void ComicScreen::BuildDeparture(const ComicDisappear& disappear) {
    // An unknown departure skips the lookup; a known one is removed from characters_, so a later
    // disappear of the same name finds nothing.
    const auto it = disappear.known ? characters_.find(disappear.character) : characters_.end();
    if (it == characters_.end()) {
        // Noted by the reader; the steps keep their places so the rest of the page runs as written.
        steps_.push_back([] {});
        steps_.push_back([] {});
        return;
    }
    CEntity* group = it->second;
    characters_.erase(it);
    auto* effector = new CAnimationEffector;
    effector->SetParent(this);  // dies with the page until it moves the character
    effector->Pause();
    if (CEntityManager* manager = Manager()) {
        manager->Add(effector);
    }
    // Keys are added only when the step runs, from the group's x, y and alpha at that moment;
    // alpha 1 with offset_opacity -1 fades to 0 over kMoveTime.
    steps_.push_back([group, effector, disappear] {
        effector->SetParent(group);
        const float x = group->GetX(), y = group->GetY(), alpha = group->GetAlpha();
        effector->AddKey(kTrackX, 0, x);
        effector->AddKey(kTrackX, kMoveTime, x + disappear.offsetX);
        effector->AddKey(kTrackY, 0, y);
        effector->AddKey(kTrackY, kMoveTime, y + disappear.offsetY);
        effector->AddKey(kTrackAlpha, 0, alpha);
        effector->AddKey(kTrackAlpha, kMoveTime, alpha + disappear.offsetOpacity);
        effector->Start();
    });
    // The second step kills the character group, which by then is also the parent of this
    // effector.
    steps_.push_back([group] { group->Kill(); });
}

void ComicScreen::RunNextStep() {
    // An empty queue outside the opening kills the page and takes it off the screen stack.
    if (steps_.empty()) {
        if (opening_) {
            return;  // a short page waits for OK (noted when it was read)
        }
        Kill();
        if (CEntityManager* manager = Manager()) {
            manager->RemoveScreen(this);
        }
        return;
    }
    // The step is moved out and popped before it is called, so the queue is already shortened
    // while it runs.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

void ComicScreen::OnCommand(const std::string&) {
    // closing_ makes the first OK the only one; later presses and keys do nothing.
    if (closing_ || IsDead()) {
        return;
    }
    closing_ = true;
    // Clearing the bindings stops Enter and Escape from reaching this again while the page fades.
    keyBindings_.clear();
    if (button_) {
        button_->Pause();
        button_->Kill();
        button_ = nullptr;  // the manager frees it
    }
    // OK runs two more steps; if they empty the queue, RunNextStep kills the page itself and the
    // IsDead check below skips the fade.
    RunNextStep();
    RunNextStep();
    // The texts are killed at once rather than fading out with the page.
    for (TextEntity* text : texts_) {
        text->Kill();
    }
    texts_.clear();
    if (!IsDead()) {
        FadeOutAndDestroy();
    }
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> ComicScreen::AutoplayNext() {
    // There is nothing to click once the page is closing or while the button can't be used.
    if (closing_ || !KorbitFramework::AutoplayUsable(button_)) {
        return {};
    }
    return {KorbitFramework::AutoplayClickOn(button_, "OK under the comic")};
}

std::string ComicScreen::AutoplayTask() {
    return closing_ ? "closing" : "reading";
}
