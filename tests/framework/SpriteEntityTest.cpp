/*
 * Checks the quads that sprite entities send to the graphics device in one frame each: placement
 * through a parent chain, how opacity reaches the colour, the different offset rules of
 * SpriteExEntity, clipping, sprites created from names or rectangles, shared versus copied
 * sprites, and entities that have no picture. The fixture owns one 16 x 8 sprite with its hot spot
 * at the centre, and Add hands that same sprite to every entity it makes, so a change to the
 * sprite shows in all of them. Each test builds entities, reads back one frame through FrameQuads,
 * and checks the centre, turn, size, colour and clip it finds.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "VisualFixture.h"
#include "engine/helpers/orbSprite.h"
#include "framework/visuals/AnimExEntity.h"
#include "framework/visuals/CAnimEntity.h"
#include "framework/visuals/CParticleEntity.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/SpriteExEntity.h"

using namespace KorbitFramework;

namespace {

// A float pi, so expected angles are computed in the same precision as the drawn quad angles.
constexpr float kPi = std::numbers::pi_v<float>;

class SpriteEntityTest : public VisualFixture {
protected:
    // The sprite covers the whole 16 x 8 texture; the hot spot (8, 4) is its centre, so a quad's
    // cx and cy equal the point where the entity is drawn.
    SpriteEntityTest() : sprite(orb->Texture_Create(16, 8), 0, 0, 16, 8) { sprite.SetHotSpot(8, 4); }

    // An entity added to the manager, showing the shared test sprite, optionally under a parent.
    template <class T>
    T* Add(CEntity* parent, float x, float y) {
        // The helper only works for entity types that take the shared sprite through SetSprite.
        auto* e = new T;
        e->SetSprite(&sprite);
        // The parent is set before the position, and the test expectations treat (x, y) as an
        // offset within the parent.
        if (parent) {
            e->SetParent(parent);
        }
        e->SetPosition(x, y);
        Manager().Add(e);
        return e;
    }
    CEntity* AddParent(float x, float y, float angle, float scale) {
        auto* p = new CEntity;
        p->SetPosition(x, y);
        p->SetAngle(angle);
        p->SetScale(scale);
        Manager().Add(p);
        return p;
    }

    // Every entity made by Add points at this one object, so SetColor or SetHotSpot on it changes
    // what all of them draw.
    orbSprite sprite;
};

}  // namespace

// The parent is at (100, 50), turned by pi/2, scaled 2 and half opaque; the child is offset (10,
// 0), turned 0.25 and stretched 1.5 wide.
TEST_F(SpriteEntityTest, DrawsAtTheAbsolutePlacementOfTheParentChain) {
    CEntity* parent = AddParent(100, 50, kPi / 2, 2);
    parent->SetAlpha(0.5f);
    auto* e = Add<CSpriteEntity>(parent, 10, 0);
    e->SetAngle(0.25f);
    e->SetScaleX(1.5f);
    e->SetColour(0xFF804020);

    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    const DrawnQuad& q = quads[0];
    // The parent's turn carries the offset (10, 0) to (0, 10); its scale does not stretch it.
    EXPECT_NEAR(q.cx, 100, 1e-4);
    EXPECT_NEAR(q.cy, 60, 1e-4);
    // The turns add up: the parent's pi/2 plus the child's own 0.25.
    EXPECT_NEAR(q.angle, kPi / 2 + 0.25f, 1e-5);
    // The absolute scale multiplies: 16 texels times the parent's 2 times the child's 1.5 is 48
    // wide, and 8 times 2 is 16 high.
    EXPECT_NEAR(q.w, 16 * 2 * 1.5f, 1e-4);
    EXPECT_NEAR(q.h, 8 * 2, 1e-4);
    // The alpha byte 0xFF times the parent's 0.5 is 127.5 and comes out as 0x7F; the RGB bytes
    // pass through untouched.
    EXPECT_EQ(q.colour, 0x7F804020u);
}

// In each case the drawn alpha byte is the colour's alpha times parent alpha times own alpha, e.g.
// 0x80 times 0.5 times 0.5 is 0x20; the RGB bytes never change.
TEST_F(SpriteEntityTest, OpacityScalesOnlyTheAlphaByte) {
    struct Case {
        float parentAlpha, alpha;
        std::uint32_t colour, drawn;
    } const cases[] = {
        {1, 0.5f, 0xFFFFFFFF, 0x7FFFFFFF}, {0.5f, 1, 0xFF123456, 0x7F123456}, {0.5f, 0.5f, 0x80A0B0C0, 0x20A0B0C0},
        {1, 1, 0x40102030, 0x40102030},    {1, 0, 0xFFFFFFFF, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        CEntity* parent = AddParent(0, 0, 0, 1);
        parent->SetAlpha(c.parentAlpha);
        auto* e = Add<CSpriteEntity>(parent, 10, 10);
        e->SetAlpha(c.alpha);
        e->SetColour(c.colour);
        const auto quads = FrameQuads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].colour, c.drawn) << std::hex << c.colour << " at " << c.parentAlpha * c.alpha;
        EXPECT_EQ(sprite.GetColor(), c.drawn);  // the plain sprite entity leaves its colour on the sprite
        // The next case expects exactly one quad, so killing the parent must also take its child
        // out of the drawing.
        parent->Kill();
    }
}

// The cases show that SpriteExEntity adds its offset times the parent's scale and ignores the
// parent's turn, while the plain entity turns the offset but does not scale it.
TEST_F(SpriteEntityTest, SpriteExPlacesByScaledOffsetsAndIgnoresAncestorTurns) {
    struct Case {
        const char* what;
        float parentX, parentAngle, parentScale;
        bool hasParent;
        float spriteEx[2], sprite[2];  // where each kind of entity puts its centre
    } const cases[] = {
        {"no parent", 0, 0, 1, false, {10, 20}, {10, 20}},
        {"scaled parent", 100, 0, 2, true, {120, 20 * 2}, {110, 20}},
        {"turned parent", 100, kPi / 2, 1, true, {110, 20}, {80, 10}},
    };
    for (const Case& c : cases) {
        // With no parent the pointer stays null, and Add then skips SetParent.
        CEntity* parent = c.hasParent ? AddParent(c.parentX, 0, c.parentAngle, c.parentScale) : nullptr;
        auto* ex = Add<SpriteExEntity>(parent, 10, 20);
        auto* plain = Add<CSpriteEntity>(parent, 10, 20);
        plain->SetDepth(1);  // drawn second
        const auto quads = FrameQuads();
        ASSERT_EQ(quads.size(), 2u) << c.what;
        // Turned parent: the plain entity turns (10, 20) by pi/2 to (-20, 10) and adds the
        // parent's (100, 0), giving (80, 10); the SpriteExEntity simply adds, giving (110, 20).
        EXPECT_NEAR(quads[0].cx, c.spriteEx[0], 1e-4) << c.what;
        EXPECT_NEAR(quads[0].cy, c.spriteEx[1], 1e-4) << c.what;
        EXPECT_NEAR(quads[1].cx, c.sprite[0], 1e-4) << c.what;
        EXPECT_NEAR(quads[1].cy, c.sprite[1], 1e-4) << c.what;
        // All three are killed so that the next case draws only its own two quads.
        ex->Kill();
        plain->Kill();
        if (parent) {
            parent->Kill();
        }
    }
}

// Each offset is scaled by the product of the scales above it: the middle's (50, 10) by 2 and the
// sprite's (10, 1) by 2 x 3 = 6, so the centre is (5 + 100 + 60, 20 + 6) = (165, 26).
TEST_F(SpriteEntityTest, SpriteExSumsScaledOffsetsOverEveryAncestor) {
    CEntity* root = AddParent(5, 0, 0, 2);
    // The middle entity is built by hand because it has no sprite to show.
    auto* middle = new CEntity;
    middle->SetParent(root);
    middle->SetPosition(50, 10);
    middle->SetScale(3);
    Manager().Add(middle);
    Add<SpriteExEntity>(middle, 10, 1);
    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].cx, 5 + 50 * 2 + 10 * 6);
    EXPECT_FLOAT_EQ(quads[0].cy, 0 + 10 * 2 + 1 * 6);
    // The size also uses the product of the scales: 16 times 6 is 96.
    EXPECT_FLOAT_EQ(quads[0].w, 16 * 6);
}

TEST_F(SpriteEntityTest, SpriteExClipsItsOwnDrawingOnlyAndKeepsTheSpriteColour) {
    sprite.SetColor(0xFF00FF00);
    CEntity* parent = AddParent(100, 200, 0, 1);
    auto* clipped = Add<SpriteExEntity>(parent, 0, 0);
    // The rectangle is taken relative to the parent at (100, 200): 100 + 5.9 = 105.9 ends up as
    // 105 and 30.7 by 40.2 as 30 by 40, so the fractions are dropped.
    clipped->SetClip(5.9f, 6, 30.7f, 40.2f);
    clipped->SetColour(0x80FF0000);
    // The entity's own colour 0x80FF0000 is drawn with its alpha halved, 0x80 x 0.5 = 0x40, and
    // the shared sprite's green colour does not take part.
    clipped->SetAlpha(0.5f);
    parent->SetPosition(300, 300);  // the rectangle was taken when it was set
    // A second entity at depth 1 is drawn after the clipped one, so its quad shows whether the
    // clip was set back to the full 800 x 600 screen.
    auto* after = new CSpriteEntity;
    after->CreateSprite("");
    after->SetDepth(1);
    Manager().Add(after);

    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].clip, (orb::backend::ClipRect{105, 206, 30, 40}));
    EXPECT_EQ(quads[0].colour, 0x40FF0000u);
    EXPECT_EQ(quads[1].clip, (orb::backend::ClipRect{0, 0, 800, 600}));
    EXPECT_EQ(sprite.GetColor(), 0xFF00FF00u);

    // After ClearClip the SpriteExEntity's own quad uses the full screen again.
    clipped->ClearClip();
    const auto unclipped = FrameQuads();
    ASSERT_EQ(unclipped.size(), 2u);
    EXPECT_EQ(unclipped[0].clip, (orb::backend::ClipRect{0, 0, 800, 600}));
}

// An empty texture name gives an untextured 1 x 1 quad, so the scales 1000 and 600 become its size
// in pixels.
TEST_F(SpriteEntityTest, EmptyTextureNameMakesAOneByOneQuadToScaleUp) {
    auto* dimmer = new CSpriteEntity;
    dimmer->CreateSprite("");
    dimmer->SetColour(0x99000000);
    dimmer->SetPosition(-100, 0);
    dimmer->SetScaleX(1000);
    dimmer->SetScaleY(600);
    Manager().Add(dimmer);
    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    // Texture handle 0 means that no texture is bound.
    EXPECT_EQ(Drawn()[0].texture, 0u);
    EXPECT_FLOAT_EQ(quads[0].x0, -100);  // hot spot at the top-left corner
    EXPECT_FLOAT_EQ(quads[0].y0, 0);
    EXPECT_FLOAT_EQ(quads[0].w, 1000);
    EXPECT_FLOAT_EQ(quads[0].h, 600);
    EXPECT_EQ(quads[0].colour, 0x99000000u);
}

// An entity given a shared sprite takes the sprite's colour as its own; CopySprite gives the
// entity a separate copy that later changes to the shared sprite do not reach.
TEST_F(SpriteEntityTest, SharedSpritesGiveTheirColourAndCopiesArePrivate) {
    sprite.SetColor(0x80102030);
    auto* shared = Add<CSpriteEntity>(nullptr, 10, 10);
    EXPECT_EQ(shared->GetColour(), 0x80102030u);
    EXPECT_EQ(shared->GetSprite(), &sprite);

    auto* copy = new CSpriteEntity;
    copy->CopySprite(&sprite);
    copy->SetPosition(50, 50);
    copy->SetDepth(1);
    Manager().Add(copy);
    ASSERT_NE(copy->GetSprite(), &sprite);
    // With the hot spot at (0, 0) the shared sprite's top-left corner lands on the entity's (10,
    // 10), while the copy keeps its centred hot spot and stays centred on (50, 50).
    sprite.SetHotSpot(0, 0);  // moves the shared picture only

    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].x0, 10);
    EXPECT_FLOAT_EQ(quads[1].cx, 50);
    // The copy also kept the colour the sprite had when it was copied.
    EXPECT_EQ(quads[1].colour, 0x80102030u);

    copy->CopySprite(&sprite);  // the first copy is deleted (the sanitizer build checks)
    // Without a sprite the copy draws nothing, so only the shared entity's quad remains.
    copy->SetSprite(nullptr);
    EXPECT_EQ(FrameQuads().size(), 1u);
}

// A 20 x 10 image, reachable both through the declared name "Pic" and through its path, is used to
// test CreateSprite with a whole texture and with the rectangle (4, 2, 8, 6).
TEST_F(SpriteEntityTest, CreatedSpritesCoverTheNamedTextureOrARectangleOfIt) {
    WritePng("pic.png", 20, 10);
    UseResources("Texture \"Pic\" { filename = \"%/pic.png\" }\n");
    struct Case {
        const char* what;
        std::string texture;
        bool rectangle;  // CreateSprite(name, 4, 2, 8, 6)
        float w, h;
        bool textured;
        float u0, v0;
    } const cases[] = {
        {"declared", "Pic", false, 20, 10, true, 0, 0},
        {"image file", folder.Path("pic.png"), false, 20, 10, true, 0, 0},
        {"missing file", folder.Path("none.png"), false, 0, 0, false, 0, 0},
        {"rectangle", "Pic", true, 8, 6, true, 4.0f / 20, 2.0f / 10},
        {"rectangle of nothing", "", true, 8, 6, false, 0, 0},
        {"rectangle of a missing file", folder.Path("none.png"), true, 8, 6, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto* e = new CSpriteEntity;
        // The colour set before CreateSprite is replaced, since every case expects opaque white.
        e->SetColour(0x12345678);
        if (c.rectangle) {
            e->CreateSprite(c.texture, 4, 2, 8, 6);
        } else {
            e->CreateSprite(c.texture);
        }
        e->SetPosition(100, 100);
        Manager().Add(e);
        const auto quads = FrameQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(Drawn()[0].texture != 0, c.textured) << c.what;
        EXPECT_FLOAT_EQ(quads[0].w, c.w) << c.what;
        EXPECT_FLOAT_EQ(quads[0].h, c.h) << c.what;
        EXPECT_FLOAT_EQ(quads[0].cx, 100) << c.what;  // hot spot at the centre
        EXPECT_FLOAT_EQ(quads[0].cy, 100) << c.what;
        if (c.textured) {
            EXPECT_FLOAT_EQ(quads[0].u0, c.u0) << c.what;
            EXPECT_FLOAT_EQ(quads[0].v0, c.v0) << c.what;
        }
        EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu) << c.what;
        // Killed so that the next case's frame holds a single quad.
        e->Kill();
    }
}

// Each kind of entity is left without its sprite, animation or particle data, even after Play or
// Fire.
TEST_F(SpriteEntityTest, EntitiesWithoutTheirPictureDrawNothing) {
    auto* clipped = new SpriteExEntity;
    clipped->SetClip(0, 0, 10, 10);
    auto* anim = new CAnimEntity;
    anim->Play();
    auto* particles = new CParticleEntity;
    particles->Fire(0, true);
    CEntity* entities[] = {new CSpriteEntity, clipped, anim, new AnimExEntity, particles, new ParticleSystemEntity};
    for (CEntity* e : entities) {
        e->SetPosition(10, 10);
        Manager().Add(e);
    }
    // Two frames let each entity update; moving the particle entity afterwards checks that a
    // change of position does not make it draw either.
    Frames(2);
    particles->SetPosition(20, 20);
    EXPECT_TRUE(FrameQuads().empty());
}
