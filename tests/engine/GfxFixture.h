/*
 * Each test gets a fresh GfxState that owns a HeadlessDevice, while `dev` keeps a plain pointer so
 * tests can still inspect the device's recorded batches. The error callback appends each message
 * to `errors`, so tests can compare the exact sequence of failures. `Quad` and `Triple` build
 * primitives for drawing tests.
 */
#pragma once
// GfxState on the headless device, with the posted errors collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GfxState.h"
#include "engine/backend/headless/HeadlessDevice.h"

class GfxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<orb::backend::HeadlessDevice>();
        // The pointer must be taken before the move below. After the move, `device` is empty and
        // GfxState owns the object, so `dev` is valid only while `gfx` lives.
        dev = device.get();
        gfx = std::make_unique<orb::GfxState>(std::move(device),
                                              [this](const char* message) { errors.emplace_back(message); });
        ASSERT_TRUE(gfx->Init({}));
    }

    const std::vector<orb::backend::HeadlessDevice::Batch>& Batches() const { return dev->Batches(); }

    static orbQuad Quad(HTEXTURE tex, int blend = BLEND_DEFAULT, HTEXTURE tex2 = 0, float x = 0) {
        orbQuad q;
        q.tex = tex;
        q.tex2 = tex2;
        q.blend = blend;
        const float xs[4] = {x, x + 10, x + 10, x}, ys[4] = {0, 0, 10, 10};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = xs[i];
            q.v[i].y = ys[i];
            q.v[i].col = 0xFFFFFFFF;
            // The vertices run clockwise from the top-left: (x,0), (x+10,0), (x+10,10), (x,10).
            // Both texture layers follow the same corners, so vertex 2 maps to (1,1).
            q.v[i].tx = q.v[i].tx2 = (i == 1 || i == 2) ? 1.0f : 0.0f;
            q.v[i].ty = q.v[i].ty2 = (i >= 2) ? 1.0f : 0.0f;
        }
        return q;
    }

    static orbTriple Triple(HTEXTURE tex, int blend = BLEND_DEFAULT) {
        orbTriple t;
        t.tex = tex;
        t.blend = blend;
        return t;
    }

    orb::backend::HeadlessDevice* dev = nullptr;
    std::unique_ptr<orb::GfxState> gfx;
    std::vector<std::string> errors;
};
