/*
 * Builds, places and draws one world-map node as a sprite entity. The constructor copies the map
 * data, gives the node its own copy of its sprite and creates the caption child. The parent adds
 * the node, then AddParts hands the caption to the entity manager, and PlaceForZoom repositions
 * both whenever the zoom changes. Render draws the sprite and then the shared staff and banner
 * sprites, and ShowHighlightRing builds an animated star ring as a child tree.
 */
#include "game/progress/LevelNode.h"

#include <cmath>

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CircleEffectEntity.h"
#include "framework/visuals/DrawColour.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"

namespace KorbitFramework {

namespace {

constexpr int kStars = 8;
constexpr float kStarScale = 1.3f;
constexpr float kRingDepth = 2;

// A key-frame effector on target, added to the manager and started.
CAnimationEffector* Animate(CEntityManager& manager, CEntity* target, int mode,
                            std::initializer_list<std::initializer_list<float>> keys) {
    // Each inner list needs at least three numbers: the first, truncated to int, and the next two
    // go to AddKey in that order.
    auto* effector = new CAnimationEffector;
    effector->mode = mode;
    for (const auto& key : keys) {
        const float* k = key.begin();
        effector->AddKey(static_cast<int>(k[0]), k[1], k[2]);
    }
    effector->SetParent(target);
    manager.Add(effector);
    effector->Start();
    return effector;
}

}  // namespace

LevelNode::LevelNode(const MapNode& node)
    : level_(node.level),
      description_(node.description),
      mapX_(node.x),
      mapY_(node.y),
      flagColour_(node.flagColour),
      flagSet_(node.flag) {
    SetName(node.name);
    SetDepth(node.z);
    if (orbSprite* sprite = LookupSprite(engine_, node.sprite)) {
        CopySprite(sprite);  // its own copy: hovering changes its blend mode
    }
    // The flag sprites are shared, not copied, so DrawFlagPart restores the colour it sets on
    // them.
    staff_ = LookupSprite(engine_, flagSet_.staffStaying);
    banner_ = LookupSprite(engine_, flagSet_.bannerStaying);

    // The caption is parented now but joins the entity manager only in AddParts, after the parent
    // has added the node.
    caption_ = new TextEntity("", nullptr);
    const FixedText& text = FixedTexts::kMapCaption;
    caption_->SetFont(std::string(text.font));
    caption_->SetTracking(*text.tracking);
    caption_->SetTextScale(text.scale);
    caption_->SetColour(kCaptionColour);
    caption_->SetFitRoom(text.w, text.h);
    caption_->SetPosition(0, kCaptionY);
    caption_->SetDepth(10);
    if (!node.caption.empty()) {
        caption_->SetTextAlias(node.caption);
    }
    caption_->SetParent(this);
}

LevelNode::~LevelNode() = default;

void LevelNode::AddParts() {
    if (CEntityManager* manager = Manager()) {
        manager->Add(caption_);
    }
}

void LevelNode::PlaceForZoom(float zoom) {
    // Example: map X 1500 and Y 600 at zoom 0.5 give offsets 300 and -300, so the node sits at
    // (150, -150) and its caption 30 below it.
    SetPosition(zoom * GetOffsetX(), zoom * GetOffsetY());
    caption_->SetPosition(0, zoom * kCaptionY);
}

void LevelNode::Render() {
    if (sprite_) {
        sprite_->SetColor(ColourWithOpacity(colour_, GetAbsAlpha()));
        sprite_->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    }
    if (showFlag_) {
        DrawFlagPart(staff_, 0xFFFFFFFF);
        DrawFlagPart(banner_, 0xFF000000 | flagColour_);
    }
}

void LevelNode::DrawFlagPart(orbSprite* sprite, std::uint32_t colour) const {
    if (!sprite) {
        return;
    }
    // Offsets scale with the node, so stayingDx 20 at scale 0.5 draws 10 pixels to the right; the
    // angle is always 0, which keeps the flag upright.
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    const std::uint32_t previous = sprite->GetColor();
    sprite->SetColor(ColourWithOpacity(colour, GetAbsAlpha()));
    sprite->RenderEx(GetAbsX() + flagSet_.stayingDx * sx, GetAbsY() + flagSet_.stayingDy * sy, 0, sx, sy);
    sprite->SetColor(previous);
}

void LevelNode::ShowHighlightRing() {
    CEntityManager* manager = Manager();
    // ring_ marks the ring as built. Without a manager nothing is built, and a later call can try
    // again.
    if (ring_ || !manager) {
        return;
    }
    // The tree runs node, ring_ container, circle_, then the stars; each piece is added to the
    // manager, which owns it.
    ring_ = new CEntity;
    ring_->SetParent(this);
    manager->Add(ring_);

    circle_ = new CircleEffectEntity(kRingRadius);
    circle_->SetDepth(kRingDepth);
    circle_->SetParent(ring_);
    manager->Add(circle_);
    orbSprite* star = LookupSprite(engine_, ContentNames::Sprite("SheriffsStar"));
    for (int i = 0; i < kStars; ++i) {
        auto* item = new CSpriteEntity;
        item->SetSprite(star);
        item->SetScale(kStarScale);
        item->SetParent(circle_);
        manager->Add(item);
        circle_->AddItem(item);
        // Two turns every two seconds while the star shrinks to half and grows back.
        Animate(*manager, item, CAnimationEffector::kReverse | CAnimationEffector::kLoop,
                {{3, 0, 0}, {3, 2, 12.566f}, {5, 0, 0.5f}, {5, 1, 0.25f}, {5, 2, 0.5f}});
    }
    // The ring closes in from four times its size within a second, and turns once every seven seconds.
    Animate(*manager, circle_, 2, {{5, 0, 4.0f}, {5, 1, 1.0f}});
    Animate(*manager, circle_, CAnimationEffector::kReverse | CAnimationEffector::kLoop,
            {{3, 0, 0}, {3, 7, 6.2831855f}});
}

bool LevelNode::Contains(float x, float y) const {
    if (!sprite_ || !IsVisible()) {
        return false;
    }
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    // A zero scale would divide by zero below, so it counts as a miss.
    if (sx == 0 || sy == 0) {
        return false;
    }
    float hx = 0, hy = 0, tx = 0, ty = 0, w = 0, h = 0;
    sprite_->GetHotSpot(&hx, &hy);
    sprite_->GetTextureRect(&tx, &ty, &w, &h);
    // The screen point becomes sprite pixels: subtract the absolute position, undo the scale, add
    // the hot spot. A node at (400, 300) with scale 2, hot spot (32, 32) and the mouse at (420,
    // 310) gives (42, 37).
    const float lx = (x - GetAbsX()) / sx + hx;
    const float ly = (y - GetAbsY()) / sy + hy;
    // The range test comes before the int cast, so a point at -0.5, which would truncate to texel
    // 0, still misses.
    if (!(lx >= 0 && lx < w && ly >= 0 && ly < h)) {
        return false;
    }
    const HTEXTURE tex = sprite_->GetTexture();
    if (!tex) {
        return true;  // an untextured quad is solid wherever it is drawn
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return false;
    }
    const int texelX = static_cast<int>(tx + lx), texelY = static_cast<int>(ty + ly);
    if (texelX >= orb->Texture_GetWidth(tex) || texelY >= orb->Texture_GetHeight(tex)) {
        return false;
    }
    const std::uint32_t* texel = orb->Texture_Lock(tex, true, texelX, texelY, 1, 1);
    if (!texel) {
        return false;
    }
    // Any alpha above zero is a hit; only fully transparent pixels let the mouse through.
    const bool opaque = GETA(*texel) > 0;
    orb->Texture_Unlock(tex);
    return opaque;
}

void LevelNode::SetHovered(bool hovered) {
    // Without this guard a second hover would save the hover colour and blend mode over the
    // originals.
    if (hovered == hovered_) {
        return;
    }
    hovered_ = hovered;
    if (hovered) {
        savedColour_ = colour_;
        savedBlend_ = sprite_ ? sprite_->GetBlendMode() : 0;
        colour_ = kHoverColour;
        if (sprite_) {
            sprite_->SetBlendMode(savedBlend_ | BLEND_COLORADD);
        }
    } else {
        colour_ = savedColour_;
        if (sprite_) {
            sprite_->SetBlendMode(savedBlend_);
        }
    }
}

}  // namespace KorbitFramework
