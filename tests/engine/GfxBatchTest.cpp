/*
 * Tests the graphics layer's batching against the headless device, which records every flushed
 * batch with its primitive, textures, blend, clip, view and vertices. Quads, triples and lines
 * gather in one buffer until a flush, and Batches() shows what reached the device. A flush is
 * caused by a change of texture, mask, blend or primitive, a full buffer, SetClipping,
 * SetTransform, Clear, a filter or clamp change, or EndScene. Other tests cover the scene rules,
 * render targets, the raw StartBatch/FinishBatch path and reading the frame back.
 */
#include <gtest/gtest.h>

#include "GfxFixture.h"

using Batch = orb::backend::HeadlessDevice::Batch;
using GfxBatch = GfxFixture;

TEST_F(GfxBatch, SameTextureAndBlendIsOneDrawCall) {
    HTEXTURE tex = gfx->TextureCreate(16, 16);
    ASSERT_TRUE(gfx->BeginScene(0));
    for (int i = 0; i < 50; ++i)
        gfx->RenderQuad(Quad(tex, BLEND_DEFAULT, 0, static_cast<float>(i)));
    EXPECT_TRUE(Batches().empty());  // nothing is drawn before a flush
    EXPECT_TRUE(gfx->EndScene());
    ASSERT_EQ(Batches().size(), 1u);
    const Batch& b = Batches()[0];
    EXPECT_EQ(b.primitive, ORBPRIM_QUADS);
    EXPECT_EQ(b.count, 50);
    // 50 quads of 4 corners each.
    ASSERT_EQ(b.vertices.size(), 200u);
    EXPECT_FLOAT_EQ(b.vertices[4 * 49].x, 49.0f);  // quads keep their order and corners
    EXPECT_FLOAT_EQ(b.vertices[4 * 49 + 1].x, 59.0f);
    // Ending a scene on the screen presents once.
    EXPECT_EQ(dev->Presents(), 1);
}

TEST_F(GfxBatch, EveryStateChangeFlushes) {
    HTEXTURE a = gfx->TextureCreate(8, 8), b = gfx->TextureCreate(8, 8), m = gfx->TextureCreate(8, 8);
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(a));
    gfx->RenderQuad(Quad(b));                                         // texture
    gfx->RenderQuad(Quad(b, BLEND_DEFAULT, m));                       // mask
    gfx->RenderQuad(Quad(b, BLEND_DEFAULT));                          // mask removed
    gfx->RenderQuad(Quad(b, BLEND_COLORADD | BLEND_ALPHABLEND));      // blend
    gfx->RenderTriple(Triple(b, BLEND_COLORADD | BLEND_ALPHABLEND));  // primitive
    // A line batch has no texture and the default blend, whatever the quads before it used.
    gfx->RenderLine(0, 0, 5, 5, 0xFFFF0000, 0.5f);                    // primitive, texture and blend reset
    gfx->EndScene();

    ASSERT_EQ(Batches().size(), 7u);
    const auto& r = Batches();
    // A texture handle is a pointer to its TextureRec; the device sees that record's id.
    auto texId = [&](HTEXTURE h) { return reinterpret_cast<orb::TextureRec*>(h)->id; };
    EXPECT_EQ(r[0].texture, texId(a));
    EXPECT_EQ(r[1].texture, texId(b));
    EXPECT_EQ(r[2].mask, texId(m));
    EXPECT_EQ(r[3].mask, 0u);  // a quad without tex2 after masked ones unbinds the mask
    EXPECT_EQ(r[4].blendMode, BLEND_COLORADD | BLEND_ALPHABLEND);
    EXPECT_TRUE(r[4].blend.colorAdd);
    EXPECT_EQ(r[5].primitive, ORBPRIM_TRIPLES);
    EXPECT_EQ(r[5].mask, 0u);
    EXPECT_EQ(r[6].primitive, ORBPRIM_LINES);
    EXPECT_EQ(r[6].texture, 0u);
    EXPECT_EQ(r[6].blendMode, BLEND_DEFAULT);
    EXPECT_EQ(r[6].vertices[1].col, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(r[6].vertices[1].x, 5.0f);
}

TEST_F(GfxBatch, FullBuffersFlushAtTheirLimits) {
    struct Case {
        int prim, limit;
    };
    // In vertices the limits are 4000 for quads, 3999 for triples (1333 times 3) and 4000 for
    // lines. One primitive past the limit starts a second batch of one.
    for (const Case c : {Case{ORBPRIM_QUADS, 1000}, Case{ORBPRIM_TRIPLES, 1333}, Case{ORBPRIM_LINES, 2000}}) {
        dev->ClearBatches();
        ASSERT_TRUE(gfx->BeginScene(0));
        for (int i = 0; i < c.limit + 1; ++i) {
            if (c.prim == ORBPRIM_QUADS)
                gfx->RenderQuad(Quad(0));
            if (c.prim == ORBPRIM_TRIPLES)
                gfx->RenderTriple(Triple(0));
            if (c.prim == ORBPRIM_LINES)
                gfx->RenderLine(0, 0, 1, 1, 0xFFFFFFFF, 0.5f);
        }
        gfx->EndScene();
        ASSERT_EQ(Batches().size(), 2u) << c.prim;
        EXPECT_EQ(Batches()[0].count, c.limit);
        EXPECT_EQ(Batches()[1].count, 1);
    }
}

TEST_F(GfxBatch, ClipTransformAndClearFlushAndApplyToLaterBatches) {
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(0));
    // The rectangle is cut to the 800x600 screen: its left 10 pixels fall off, giving {0, 0, 90,
    // 50}.
    gfx->SetClipping(-10, 0, 100, 50);
    EXPECT_EQ(Batches().size(), 1u);
    gfx->RenderQuad(Quad(0));
    gfx->SetTransform(0, 0, 10, 20, 0, 1, 1);
    EXPECT_EQ(Batches().size(), 2u);
    gfx->RenderQuad(Quad(0));
    gfx->Clear(0xFF102030);
    EXPECT_EQ(Batches().size(), 3u);
    // All-zero arguments restore the full-screen clip and the identity view, as the last batch
    // shows.
    gfx->SetClipping(0, 0, 0, 0);
    gfx->SetTransform(0, 0, 0, 0, 0, 0, 0);
    gfx->RenderQuad(Quad(0));
    gfx->EndScene();

    ASSERT_EQ(Batches().size(), 4u);
    const auto& r = Batches();
    EXPECT_EQ(r[0].clip, (orb::backend::ClipRect{0, 0, 800, 600}));
    EXPECT_EQ(r[1].clip, (orb::backend::ClipRect{0, 0, 90, 50}));
    EXPECT_EQ(r[1].view, orb::backend::Affine2D{});
    EXPECT_FLOAT_EQ(r[2].view.tx, 10.0f);
    EXPECT_FLOAT_EQ(r[2].view.ty, 20.0f);
    EXPECT_EQ(r[3].clip, (orb::backend::ClipRect{0, 0, 800, 600}));
    EXPECT_EQ(r[3].view, orb::backend::Affine2D{});

    // The clear filled only the clipped rectangle.
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->ReadFrame(px, w, h));
    // The clear reached x below 90 and y below 50 only. Pixel (89, 49) is filled, while (90, 49)
    // and (10, 50) stay black.
    EXPECT_EQ(px[49 * 800 + 89], 0xFF102030u);
    EXPECT_EQ(px[49 * 800 + 90], 0xFF000000u);
    EXPECT_EQ(px[50 * 800 + 10], 0xFF000000u);
}

TEST_F(GfxBatch, LastMaskedQuadsTransformAppliesToItsBatch) {
    HTEXTURE tex = gfx->TextureCreate(64, 64), mask = gfx->TextureCreate(32, 32);
    ASSERT_TRUE(gfx->BeginScene(0));
    orbQuad q1 = Quad(tex, BLEND_DEFAULT, mask);
    q1.tex2_ox = 0.25f;
    // The copy shares the texture and mask and differs only in the mask offsets.
    orbQuad q2 = q1;
    q2.tex2_ox = 0.5f;
    q2.tex2_oy = 0.125f;
    gfx->RenderQuad(q1);
    gfx->RenderQuad(q2);
    gfx->EndScene();
    ASSERT_EQ(Batches().size(), 1u);  // different offsets do not split the batch
    const Batch& b = Batches()[0];
    EXPECT_EQ(b.count, 2);
    EXPECT_FLOAT_EQ(b.maskTransform.ox, 0.5f);
    EXPECT_FLOAT_EQ(b.maskTransform.oy, 0.125f);
    // The scale comes from the texture sizes: 64 texels of the main texture over 32 of the mask
    // give 2.
    EXPECT_FLOAT_EQ(b.maskTransform.sx, 2.0f);  // 64 main texels over 32 mask texels
}

TEST_F(GfxBatch, StartBatchHandsOutTheBufferAndFinishBatchSetsTheCount) {
    int max = 0;
    // Without an open scene there is no buffer to hand out.
    EXPECT_EQ(gfx->StartBatch(ORBPRIM_QUADS, 0, 0, BLEND_DEFAULT, &max), nullptr);  // no scene
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(0));
    orbVertex* v = gfx->StartBatch(ORBPRIM_TRIPLES, 0, 0, BLEND_ALPHAADD, &max);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Batches().size(), 1u);  // the pending quad went first
    // max is given in primitives of the requested kind: 1333 triples.
    EXPECT_EQ(max, 1333);
    // Two triples fill six vertices, which FinishBatch(2) then submits.
    for (int i = 0; i < 6; ++i)
        v[i].x = static_cast<float>(i);
    gfx->FinishBatch(2);
    gfx->EndScene();
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].primitive, ORBPRIM_TRIPLES);
    EXPECT_EQ(Batches()[1].count, 2);
    EXPECT_EQ(Batches()[1].blendMode, BLEND_ALPHAADD);
    EXPECT_FLOAT_EQ(Batches()[1].vertices[5].x, 5.0f);
}

TEST_F(GfxBatch, SceneRules) {
    // Drawn outside a scene, this quad never appears in any batch.
    gfx->RenderQuad(Quad(0));  // outside a scene: ignored
    ASSERT_TRUE(gfx->BeginScene(0));
    EXPECT_FALSE(gfx->BeginScene(0));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Gfx_BeginScene: Scene is already being rendered");
    gfx->RenderQuad(Quad(0));  // drawing continues into the open scene
    EXPECT_TRUE(gfx->EndScene());
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].count, 1);

    // A handle that is not a render target makes BeginScene fail with an error message.
    EXPECT_FALSE(gfx->BeginScene(12345));  // not a target
    EXPECT_EQ(errors.back(), "Gfx_BeginScene: Can't set render target");
}

TEST_F(GfxBatch, TargetsGetTheirOwnSizeAndResetClipAndView) {
    HTARGET t = gfx->TargetCreate(128, 64, true);
    ASSERT_NE(t, 0u);
    HTEXTURE tt = gfx->TargetGetTexture(t);
    EXPECT_EQ(gfx->TextureGetWidth(tt, false), 128);
    EXPECT_EQ(gfx->TargetGetTexture(0), 0u);

    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->SetClipping(10, 10, 20, 20);
    gfx->SetTransform(0, 0, 5, 5, 0, 1, 1);
    gfx->EndScene();

    ASSERT_TRUE(gfx->BeginScene(t));
    // Clipped to the 128x64 target: a width of 100 from x 100 leaves 28, and the height is cut to
    // 64.
    gfx->SetClipping(100, 0, 100, 100);  // cut to the target, not the screen
    gfx->RenderQuad(Quad(0));
    // EndScene returns false for a target and presents nothing, so the screen scenes alone make
    // the two presents counted below.
    EXPECT_FALSE(gfx->EndScene());  // a target is not presented
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].clip, (orb::backend::ClipRect{100, 0, 28, 64}));
    EXPECT_EQ(Batches()[0].view, orb::backend::Affine2D{});
    EXPECT_NE(Batches()[0].target, 0u);

    // Back on the screen, clip and view start over too.
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(0));
    gfx->EndScene();
    EXPECT_EQ(Batches()[1].clip, (orb::backend::ClipRect{0, 0, 800, 600}));
    EXPECT_EQ(Batches()[1].target, 0u);
    EXPECT_EQ(dev->Presents(), 2);

    gfx->TargetFree(t);
    EXPECT_EQ(gfx->TargetGetTexture(t), 0u);
    // After TargetFree the handle yields no texture and cannot be used to begin a scene.
    EXPECT_FALSE(gfx->BeginScene(t));
}

TEST_F(GfxBatch, FilterAndClampReachTheDeviceAfterAFlush) {
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(0));
    // The pending quad is flushed first, so the clamp applies only to later batches.
    gfx->SetClamp(true);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_TRUE(dev->Clamp());
    gfx->SetFilter(false);
    EXPECT_FALSE(dev->Filter());
    gfx->EndScene();
}

TEST_F(GfxBatch, WholeScreenClearsAreSeenByReadsAndLaterPartialClears) {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->BeginScene(0));
    // A whole-screen clear is visible to ReadFrame while the scene is still open.
    gfx->Clear(0xFF0000FF);
    ASSERT_TRUE(gfx->ReadFrame(px, w, h));
    EXPECT_EQ(px.front(), 0xFF0000FFu);
    EXPECT_EQ(px.back(), 0xFF0000FFu);

    // A second full clear supersedes the first one.
    gfx->Clear(0xFF00FF00);  // replaces the first before it was ever filled in
    gfx->SetClipping(10, 20, 30, 40);
    // The clipped clear covers x 10 to 39 and y 20 to 59, as the corner pixels checked below show.
    gfx->Clear(0xFFFF0000);
    gfx->EndScene();
    ASSERT_TRUE(gfx->ReadFrame(px, w, h));
    EXPECT_EQ(px[20 * 800 + 10], 0xFFFF0000u);
    EXPECT_EQ(px[59 * 800 + 39], 0xFFFF0000u);
    EXPECT_EQ(px[20 * 800 + 9], 0xFF00FF00u);
    EXPECT_EQ(px[599 * 800 + 799], 0xFF00FF00u);
}
