/*
 * Tests orbParticleSystem with a fixture that owns a 16 x 16 sprite whose hot spot is at its
 * centre. Still and Lively build emitter settings, and Draw captures the batches that Render
 * sends. Centres turns each four-vertex quad back into a particle centre, and Run fires an emitter
 * from a fixed seed and steps it 60 frames. The tests cover repeatability by seed, fractional
 * emission, lifetime and stopping, moving, colour packing, the particle cap and loading from
 * files.
 */
#include "engine/helpers/orbParticleSystem.h"

#include <algorithm>
#include <memory>

#include "HelperFixture.h"
#include "engine/helpers/orbSprite.h"

namespace {

class ParticleTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        sprite = std::make_unique<orbSprite>(orb->Texture_Create(16, 16), 0, 0, 16, 16);
        sprite->SetHotSpot(8, 8);
    }
    void TearDown() override {
        sprite.reset();  // gives its engine reference back before the fixture checks for leftovers
        HelperFixture::TearDown();
    }

    // Particles that stand still where they are born, unscaled and unturned, for a long life.
    orbParticleSystemInfo Still(int emission) const {
        orbParticleSystemInfo info;
        info.sprite = sprite.get();
        info.emission = emission;
        // A lifetime of -1 keeps the emitter running until it is stopped.
        info.lifetime = -1;
        info.particleLifeMin = info.particleLifeMax = 10;
        info.sizeStart = info.sizeEnd = 1;
        info.colorStart = info.colorEnd = {1, 1, 1, 1};
        return info;
    }

    // A lively set of parameters where every random draw matters.
    orbParticleSystemInfo Lively() const {
        orbParticleSystemInfo info = Still(200);
        info.particleLifeMin = 0.5f;
        info.particleLifeMax = 1.5f;
        info.spread = 1.0f;
        info.speedMin = 20;
        info.speedMax = 80;
        info.gravityMin = -10;
        info.gravityMax = 30;
        info.radialAccelMin = -5;
        info.radialAccelMax = 5;
        info.tangentialAccelMin = -3;
        info.tangentialAccelMax = 3;
        info.sizeEnd = 3;
        info.sizeVar = 0.5f;
        info.spinStart = 1;
        info.spinEnd = -2;
        info.spinVar = 0.5f;
        info.colorStart = {1, 0.5f, 0.25f, 1};
        info.colorEnd = {0, 0, 1, 0};
        info.colorVar = 0.5f;
        info.alphaVar = 0.5f;
        return info;
    }

    // Centres of the drawn particles (size 1, no spin).
    std::vector<std::pair<float, float>> Centres(orbParticleSystem& ps) {
        std::vector<std::pair<float, float>> out;
        for (const Batch& b : Draw([&] { ps.Render(); })) {
            for (std::size_t i = 0; i < b.vertices.size(); i += 4) {
                // The hot spot at (8, 8) puts the first vertex of an unscaled, unturned quad 8
                // pixels up and to the left of its centre.
                out.emplace_back(b.vertices[i].x + 8, b.vertices[i].y + 8);
            }
        }
        return out;
    }

    std::vector<orbVertex> Run(int seed, orbParticleSystem& ps) {
        orb->Random_Seed(seed);
        ps.FireAt(400, 300);
        for (int i = 0; i < 60; ++i) {
            ps.Update(1 / 60.0f);
            // The moves alternate between carrying the live particles and not, so both kinds of
            // move feed the compared vertices.
            ps.MoveTo(400 + i, 300, i % 2 == 0);
        }
        const auto& batches = Draw([&] { ps.Render(); });
        EXPECT_EQ(batches.size(), 1u);  // all particles in one batch
        return batches.empty() ? std::vector<orbVertex>() : batches[0].vertices;
    }

    std::unique_ptr<orbSprite> sprite;
};

bool SameVertices(const std::vector<orbVertex>& a, const std::vector<orbVertex>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const orbVertex& p, const orbVertex& q) {
               // Only position, colour and texture x are compared, and with exact float equality,
               // so a run from the same seed must repeat exactly.
               return p.x == q.x && p.y == q.y && p.col == q.col && p.tx == q.tx;
           });
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    orbParticleSystem a(Lively()), b(Lively()), c(Lively());
    const auto first = Run(42, a);
    const auto again = Run(42, b);
    const auto other = Run(43, c);
    ASSERT_GT(first.size(), 100u);
    EXPECT_TRUE(SameVertices(first, again));
    EXPECT_FALSE(SameVertices(first, other));
    // A copy holds the same live particles and draws the same vertices as the original.
    orbParticleSystem copy(a);
    EXPECT_EQ(copy.GetParticlesAlive(), a.GetParticlesAlive());
    EXPECT_TRUE(SameVertices(Draw([&] { copy.Render(); })[0].vertices, first));
}

TEST_F(ParticleTest, FractionalEmissionCarriesTheResidue) {
    // 30 per second at 1/300 of a second per frame is 0.1 particle per frame. The fraction carries
    // between updates, so every ten frames give one birth.
    orbParticleSystem ps(Still(30));
    ps.Fire();
    std::vector<int> births;
    int alive = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        ps.Update(1 / 300.0f);
        if (ps.GetParticlesAlive() != alive) {
            EXPECT_EQ(ps.GetParticlesAlive(), alive + 1);
            alive = ps.GetParticlesAlive();
            births.push_back(frame);
        }
    }
    // 0.1 particle per frame: one birth every tenth frame (the first gap may take a frame more, where the
    // float sum of ten 0.1 steps lands just under the rounding point).
    ASSERT_EQ(births.size(), 10u);
    EXPECT_LE(births[1] - births[0], 11);
    for (std::size_t i = 2; i < births.size(); ++i) {
        EXPECT_EQ(births[i] - births[i - 1], 10);
    }
}

TEST_F(ParticleTest, EmitterLifetimeAndStop) {
    orbParticleSystemInfo info = Still(100);
    info.particleLifeMin = info.particleLifeMax = 1;
    orbParticleSystem endless(info);
    // Before Fire the age reads -2; while an endless emitter runs it reads -1.
    EXPECT_EQ(endless.GetAge(), -2.0f);
    endless.Fire();
    // 600 updates of 0.1 seconds, at 100 particles per second with one-second lives, settle at 100
    // alive.
    for (int i = 0; i < 600; ++i) {
        endless.Update(0.1f);
    }
    EXPECT_EQ(endless.GetAge(), -1.0f);
    EXPECT_EQ(endless.GetParticlesAlive(), 100);
    endless.Stop();  // no new ones; the live ones finish their lives
    endless.Update(0.05f);
    EXPECT_EQ(endless.GetParticlesAlive(), 100);
    // After 0.05 + 1.0 seconds every particle has passed its one-second life.
    endless.Update(1.0f);
    EXPECT_EQ(endless.GetParticlesAlive(), 0);

    info.lifetime = 0.5f;
    orbParticleSystem timed(info);
    timed.Fire();
    timed.Update(0.3f);
    EXPECT_FLOAT_EQ(timed.GetAge(), 0.3f);
    const int alive = timed.GetParticlesAlive();
    // 0.3 + 0.3 = 0.6 passes the 0.5-second lifetime, so the emitter stops and its age reads -2
    // again.
    timed.Update(0.3f);
    EXPECT_EQ(timed.GetAge(), -2.0f);
    EXPECT_EQ(timed.GetParticlesAlive(), alive);  // no emission in the frame that ended the lifetime
    // Stop(true) kills the live particles at once instead of letting them finish their lives.
    timed.Stop(true);
    EXPECT_EQ(timed.GetParticlesAlive(), 0);
}

TEST_F(ParticleTest, MovingTheEmitter) {
    // 6000 per second at 1/60 of a second gives 100 particles a frame.
    orbParticleSystem ps(Still(6000));
    ps.FireAt(0, 0);
    ps.Update(1 / 60.0f);
    ASSERT_EQ(ps.GetParticlesAlive(), 100);

    // A running emitter's jump spreads the next particles along the path.
    ps.MoveTo(1000, 0);
    ps.Update(1 / 60.0f);
    auto centres = Centres(ps);
    ASSERT_EQ(centres.size(), 200u);
    float minX = 1e9f, maxX = -1e9f;
    // Indexes from 100 on are the particles born after the jump, and they must spread from near 0
    // to near 1000.
    for (std::size_t i = 100; i < centres.size(); ++i) {
        minX = std::min(minX, centres[i].first);
        maxX = std::max(maxX, centres[i].first);
    }
    EXPECT_LT(minX, 200.0f);
    EXPECT_GT(maxX, 800.0f);

    // FireAt stops first, so the new position does not spray.
    ps.Stop(true);
    ps.FireAt(3000, 50);
    ps.Update(1 / 60.0f);
    for (const auto& [x, y] : Centres(ps)) {
        EXPECT_NEAR(x, 3000, 2.0f);
        EXPECT_NEAR(y, 50, 2.0f);
    }

    // Moving with the particles carries the live ones along.
    const auto before = Centres(ps);
    // Moving with true shifts every live particle by the move: (3010 - 3000, 40 - 50) = (10, -10).
    ps.MoveTo(3010, 40, true);
    const auto after = Centres(ps);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].first - before[i].first, 10, 1e-3);
        EXPECT_NEAR(after[i].second - before[i].second, -10, 1e-3);
    }
    float x, y;
    ps.GetPosition(&x, &y);
    EXPECT_EQ(x, 3010.0f);
}

TEST_F(ParticleTest, ColoursPackedFromTheParticleOrKeptFromTheSprite) {
    sprite->SetColor(0xFF336699);
    struct Case {
        orbColorRGB colour;
        std::uint32_t expected;
    } cases[] = {
        {{1, 0.5f, 0, 1}, 0xFFFF8000},
        {{-1, 0, 0, 0.5f}, 0x80336699},  // r < 0: the sprite's colour, the particle's alpha
    };
    // Colours pack into alpha, red, green and blue bytes, with 0.5 giving 0x80, so (1, 0.5, 0, 1)
    // becomes 0xFFFF8000. A negative red keeps the sprite's red, green and blue and takes only the
    // alpha from the particle.
    for (const Case& c : cases) {
        orbParticleSystemInfo info = Still(60);
        info.colorStart = info.colorEnd = c.colour;
        orbParticleSystem ps(info);
        ps.Fire();
        ps.Update(1 / 60.0f);
        const auto& batches = Draw([&] { ps.Render(); });
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].vertices[0].col, c.expected);
        EXPECT_EQ(sprite->GetColor(), 0xFF336699u);  // restored after drawing
    }
}

TEST_F(ParticleTest, NeverMoreThan500) {
    // A million per second for two seconds far exceeds the cap, so the count stops at
    // MAX_PARTICLES and all of them are drawn in one batch.
    orbParticleSystem ps(Still(1000000));
    ps.Fire();
    ps.Update(1.0f);
    ps.Update(1.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
    const auto& batches = Draw([&] { ps.Render(); });
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].count, MAX_PARTICLES);
}

TEST_F(ParticleTest, DrawOffsetScaleAndBoundingBox) {
    orbParticleSystem ps(Still(60));
    ps.TrackBoundingBox(true);
    ps.FireAt(100, 50);
    ps.Update(1 / 60.0f);
    ps.Transpose(10, 20);
    ps.SetScale(2);
    const auto& batches = Draw([&] { ps.Render(); });
    ASSERT_EQ(batches.size(), 1u);
    const orbVertex* v = batches[0].vertices.data();
    // Size 1 at scale 2: a 32-pixel quad about (x * 2 + 10, y * 2 + 20).
    EXPECT_NEAR(v[2].x - v[0].x, 32, 1e-3);
    // Worked centre: 100 * 2 + 10 = 210 and 50 * 2 + 20 = 120.
    EXPECT_NEAR(v[0].x + 16, 210, 4.0f);
    EXPECT_NEAR(v[0].y + 16, 120, 4.0f);
    // The box follows the scale but not the Transpose offset: 100 * 2 = 200 and 50 * 2 = 100.
    const orbRect box = ps.GetBoundingBox();
    EXPECT_NEAR(box.x1, 200, 4.0f);
    EXPECT_NEAR(box.y2, 100, 4.0f);
    ps.Stop(true);
    // With no particles left, the box is empty again.
    EXPECT_TRUE(ps.GetBoundingBox().IsClean());
}

TEST_F(ParticleTest, FilesThatCannotBeReadGiveAnEmptySystem) {
    // At 100 bytes this file is shorter than the 128-byte block a system file must hold, so it is
    // rejected.
    WriteFile("short.psi", std::string(100, '\x01'));
    std::string block(128, '\0');
    block[4] = 10;  // 10 particles per second
    WriteFile("data/ParticleSystem/ten.psi", block);
    orbParticleSystem missing("missing.psi", sprite.get());
    orbParticleSystem shortFile("short.psi", sprite.get());
    // The backslash path loads, and the system uses the sprite passed in.
    orbParticleSystem good("data\\ParticleSystem\\ten.psi", sprite.get());
    // A missing or short file gives a system that never emits or draws, and each failure is
    // written to the log.
    for (orbParticleSystem* ps : {&missing, &shortFile}) {
        ps->Fire();
        ps->Update(1.0f);
        EXPECT_EQ(ps->GetParticlesAlive(), 0);
        EXPECT_TRUE(Draw([&] { ps->Render(); }).empty());
    }
    EXPECT_EQ(good.info.emission, 10);
    EXPECT_EQ(good.info.sprite, sprite.get());
    EXPECT_TRUE(LogHas("Can't load resource: missing.psi"));
    EXPECT_TRUE(LogHas("Particle system short.psi has incorrect format."));
}

}  // namespace
