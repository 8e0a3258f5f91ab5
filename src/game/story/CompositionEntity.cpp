/*
 * Builds the pieces that a composition is made of: pictures copied from the shared table, inner
 * compositions, captions and effectors. Each piece is parented to this entity or to one of its
 * children and is handed to the entity manager. Later show, hide, pause and resume changes are
 * scheduled on the composition's own timer, which only Update advances. Fade produces opacity keys
 * in the form that AddEffector takes.
 */
#include "game/story/CompositionEntity.h"

#include <string>

#include "content/ContentNames.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

CompositionEntity::CompositionEntity(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : pictures_(pictures), pivotX_(pivotX), pivotY_(pivotY) {}

CompositionEntity::~CompositionEntity() = default;

void CompositionEntity::Update(float dt) {
    timer_.Update(dt);
}

void CompositionEntity::SetPivot(float x, float y) {
    pivotX_ = x;
    pivotY_ = y;
}

float CompositionEntity::GetPivotX() {
    return pivotX_;
}

float CompositionEntity::GetPivotY() {
    return pivotY_;
}

SpriteExEntity* CompositionEntity::AddPicture(int number, int key, float x, float y, float depth, float alpha,
                                              float scale) {
    auto* picture = new SpriteExEntity;
    picture->SetParent(this);
    picture->SetName("pSprite" + std::to_string(number));
    picture->SetPosition(x, y);
    picture->SetAlpha(alpha);
    picture->SetScaleX(scale);
    picture->SetScaleY(scale);
    picture->OnScaleChanged();
    const orbSprite* source = nullptr;
    if (pictures_) {
        if (auto found = pictures_->find(key); found != pictures_->end()) {
            source = found->second.get();
        }
    }
    if (source) {
        picture->CopySprite(source);
    } else {
        // Without a table entry, the size comes from the listed pictures. The loop does not stop
        // at the first match, so the last entry with that key wins. A key listed nowhere leaves w
        // and h at 0.
        float w = 0, h = 0;
        for (const ContentNames::IntroPicture& listed : ContentNames::kIntroPictures) {
            if (listed.key == key) {
                w = static_cast<float>(listed.width);
                h = static_cast<float>(listed.height);
            }
        }
        picture->CreateSprite("", 0, 0, w, h);
    }
    picture->SetDepth(depth);
    if (CEntityManager* manager = Manager()) {
        manager->Add(picture);
    }
    // The hot spot is set after the sprite exists, so (x, y) is the picture's centre. For example,
    // a 200 x 100 picture gets its hot spot at (100, 50).
    if (orbSprite* sprite = picture->GetSprite()) {
        sprite->SetHotSpot(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
    }
    return picture;
}

CompositionEntity* CompositionEntity::AddComposition(int number, CompositionEntity* composition, float x, float y,
                                                     float depth, float scale) {
    composition->SetParent(this);
    composition->SetName("pComposition" + std::to_string(number));
    composition->SetPosition(x, y);
    composition->SetDepth(depth);
    composition->SetScaleX(scale);
    composition->SetScaleY(scale);
    composition->OnScaleChanged();
    if (CEntityManager* manager = Manager()) {
        manager->Add(composition);
    }
    return composition;
}

TextEntity* CompositionEntity::AddCaption(CEntity* parent, const char* alias, const char* font, float x, float y,
                                          float textScale, float depth) {
    auto* caption = new TextEntity("", nullptr);
    caption->SetTextAlias(alias);
    caption->SetFont(font);
    caption->SetTextScale(textScale);
    caption->SetDepth(depth);
    caption->SetPosition(x, y);
    caption->SetParent(parent);
    if (CEntityManager* manager = Manager()) {
        manager->Add(caption);
    }
    return caption;
}

SpriteExEntity* CompositionEntity::AddLabel(int number, int key, float x, float y, float scale, float depth,
                                            const char* alias, float dy, float w, float h) {
    // A label starts at alpha 0 so that an effector can fade it in. Its caption sits at (0, dy) in
    // the label's frame, at text scale 0.55 and depth 1.
    SpriteExEntity* label = AddPicture(number, key, x, y, depth, 0, scale);
    if (alias) {
        TextEntity* caption = AddCaption(label, alias, ContentNames::Font("Intro"), 0, dy, 0.55f, 1);
        caption->SetColour(kInk);
        caption->SetFitRoom(w, h);
    }
    return label;
}

AnimationEffectorEx* CompositionEntity::AddEffector(CEntity* target, const std::vector<Key>& keys) {
    auto* effector = new AnimationEffectorEx;
    const std::string& name = target->GetName();
    // A target name beginning with "pComposition" keeps its suffix after "pEffector". Any other
    // name is treated as "pSprite" and gets "pEffectorSprite" before its suffix. For example,
    // "pComposition2" becomes "pEffector2" and "pSprite3" becomes "pEffectorSprite3".
    const std::string prefix = name.rfind("pComposition", 0) == 0 ? "pComposition" : "pSprite";
    effector->SetName((prefix == "pSprite" ? "pEffectorSprite" : "pEffector") + name.substr(prefix.size()));
    effector->SetParent(target);
    for (const Key& key : keys) {
        effector->AddKey(key.track, key.time, key.value);
    }
    if (CEntityManager* manager = Manager()) {
        manager->Add(effector);
    }
    effector->Start();
    return effector;
}

void CompositionEntity::Window(CEntity* element, float start, float end) {
    // The element is hidden and paused now. The timer later shows and resumes it at start, then
    // hides and pauses it again at end, both counted on this composition's timer.
    element->Hide();
    element->Pause();
    timer_.Schedule(start, [element] {
        element->Show();
        element->Resume();
    });
    timer_.Schedule(end, [element] {
        element->Hide();
        element->Pause();
    });
}

// Track 4 is opacity. For example, Fade(6.5, 7.25, 10.125, 10.75) gives 0 at 0, 0 at 6.5, 1 at
// 7.25, 1 at 10.125 and 0 at 10.75.
std::vector<CompositionEntity::Key> CompositionEntity::Fade(float inStart, float inEnd, float outStart, float outEnd) {
    std::vector<Key> keys;
    // A negative inEnd gives a single key: opaque from time 0.
    if (inEnd < 0) {
        keys.push_back({4, 0, 1});
    } else {
        keys.push_back({4, 0, 0});
        // An inStart of 0 would repeat the key at time 0, so the hold key is only added for a
        // later start. For example, Fade(0, 1.5, 10.5, 12.25) has just four keys.
        if (inStart > 0) {
            keys.push_back({4, inStart, 0});
        }
        keys.push_back({4, inEnd, 1});
    }
    // A negative outStart adds no out keys, so the last opacity key holds at 1.
    if (outStart >= 0) {
        keys.push_back({4, outStart, 1});
        keys.push_back({4, outEnd, 0});
    }
    return keys;
}
