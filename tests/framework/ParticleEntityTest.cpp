#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "VisualFixture.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "framework/visuals/CParticleEntity.h"
#include "framework/visuals/PSGeneratorEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"

using namespace KorbitFramework;

namespace {

// Sparks: 4 x 4 pictures centred on each particle, born within 2 px of the emitter, standing still.
class ParticleEntityTest : public VisualFixture {
protected:
    void SetUp() override {
        WritePng("spark.png", 4, 4);
        UseResources("Sprite \"Spark\" { texture = \"%/spark.png\" rect = 0,0,4,4 hotspot = 2,2 }\n");
        spark = resources->GetSprite("Spark");
        ASSERT_NE(spark, nullptr);
    }

    // Whether every drawn particle lies within the emitter's 2 px spread of (x, y).
    static bool AllNear(const std::vector<DrawnQuad>& quads, float x, float y) {
        return std::all_of(quads.begin(), quads.end(),
                           [&](const DrawnQuad& q) { return std::abs(q.cx - x) <= 2 && std::abs(q.cy - y) <= 2; });
    }
    static bool AnyNear(const std::vector<DrawnQuad>& quads, float x, float y) {
        return std::any_of(quads.begin(), quads.end(),
                           [&](const DrawnQuad& q) { return std::abs(q.cx - x) <= 2 && std::abs(q.cy - y) <= 2; });
    }

    orbSprite* spark = nullptr;  // the resource manager's
};

}  // namespace

TEST_F(ParticleEntityTest, DelayedFireStartsWhereTheEntityIsWhenTheDelayEnds) {
    auto* e = new CParticleEntity;
    e->Load(WriteParticles("long.psi", StillParticles(10, 10)), "Spark");
    e->SetPosition(100, 100);
    e->Fire(0.5f, false);
    Manager().Add(e);
    Frame();  // admission
    Frames(16);
    e->SetPosition(300, 200);
    Frames(15);
    EXPECT_TRUE(FrameQuads().empty());  // 32 updates: the delay has just run out and the system fired
    const auto quads = FrameQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_TRUE(AllNear(quads, 300, 200));
}

TEST_F(ParticleEntityTest, MovingTheEntityMovesTheEmitterAndOptionallyTheLiveParticles) {
    for (bool moveParticles : {false, true}) {
        auto* e = new CParticleEntity;
        e->Load(WriteParticles("short.psi", StillParticles(0.05f, 10)), "Spark");
        e->SetPosition(100, 100);
        e->Fire(0, moveParticles);
        Manager().Add(e);
        Frames(6);  // the emitter has stopped; its particles live on
        ASSERT_TRUE(AllNear(FrameQuads(), 100, 100));
        e->SetPosition(200, 150);
        const auto quads = FrameQuads();
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(AllNear(quads, 200, 150), moveParticles) << moveParticles;
        EXPECT_EQ(AllNear(quads, 100, 100), !moveParticles) << moveParticles;
        e->Kill();
    }
}

TEST_F(ParticleEntityTest, SystemEntityFiresOnItsFirstUpdateAndFreezesWhileHidden) {
    auto* parent = new CEntity;
    parent->SetPosition(50, 60);
    Manager().Add(parent);
    auto* e = new ParticleSystemEntity;
    e->Load(WriteParticles("long.psi", StillParticles(10, 10)), spark);
    e->SetParent(parent);
    e->SetPosition(10, 0);
    Manager().Add(e);

    EXPECT_TRUE(FrameQuads().empty());  // admitted
    EXPECT_TRUE(FrameQuads().empty());  // first update: fired, not advanced
    const auto quads = FrameQuads();
    ASSERT_FALSE(quads.empty());
    EXPECT_TRUE(AllNear(quads, 60, 60));

    const int alive = e->GetSystem()->GetParticlesAlive();
    parent->Hide();
    Frames(10);
    EXPECT_EQ(e->GetSystem()->GetParticlesAlive(), alive);
    parent->Show();
    Frame();
    EXPECT_GT(e->GetSystem()->GetParticlesAlive(), alive);
}

TEST_F(ParticleEntityTest, GeneratorSpawnsAtEveryPointOncePerCycle) {
    const std::vector<PSGeneratorEntity::Point> points = {{0, 0}, {40, 0}, {0, 40}, {40, 40}, {20, 20}};
    std::srand(7);
    auto* generator =
        new PSGeneratorEntity(points, WriteParticles("long.psi", StillParticles(10, 10)), spark, 0.25f, "Sparkle");
    generator->SetPosition(300, 300);
    generator->Start();
    Manager().Add(generator);
    Frame();  // admission

    // One burst every 0.25 s (16 updates; a call scheduled from inside a due call is counted from
    // that update, so a new walk may come one update early); the walk over the five points takes
    // 1.25 s and then starts again in a new order.
    std::vector<std::set<PSGeneratorEntity::Point>> cycles(3);
    std::vector<int> burstUpdates;
    for (int update = 1; burstUpdates.size() < 15 && update < 400; ++update) {
        Frame();
        if (engine->sounds.size() > burstUpdates.size()) {
            ASSERT_EQ(engine->sounds.size(), burstUpdates.size() + 1) << "two bursts in update " << update;
            burstUpdates.push_back(update);
            const auto* burst = generator->GetChildren().back();
            EXPECT_EQ(burst->GetDepth(), 10.0f);
            const std::size_t cycle = (burstUpdates.size() - 1) / 5;
            EXPECT_TRUE(cycles[cycle].insert({burst->GetX(), burst->GetY()}).second) << "a point twice in a cycle";
        }
    }
    ASSERT_EQ(burstUpdates.size(), 15u);
    EXPECT_EQ(burstUpdates.front(), 1);
    for (std::size_t i = 1; i < burstUpdates.size(); ++i) {
        const int gap = burstUpdates[i] - burstUpdates[i - 1];
        EXPECT_TRUE(gap == 15 || gap == 16) << "gap " << gap << " before burst " << i;
    }
    const std::set<PSGeneratorEntity::Point> all(points.begin(), points.end());
    for (const auto& cycle : cycles) {
        EXPECT_EQ(cycle, all);
    }
    EXPECT_EQ(engine->sounds.front(), "Sparkle");
}

TEST_F(ParticleEntityTest, GeneratorKillsFinishedBurstsSoTheyDoNotPileUp) {
    // Each burst emits for 0.05 s and its particles live 0.1 s: it is over well before the next one.
    auto* generator = new PSGeneratorEntity({{0, 0}, {10, 0}, {20, 0}},
                                            WriteParticles("short.psi", StillParticles(0.05f, 0.1f)), spark, 0.25f, "");
    generator->Start();
    Manager().Add(generator);
    std::size_t most = 0;
    for (int i = 0; i < 64 * 5; ++i) {  // five seconds, twenty bursts
        Frame();
        most = std::max(most, Manager().GetEntities().size());
    }
    EXPECT_LE(most, 2u);  // the generator and the one burst on screen
    EXPECT_LE(generator->GetLiveBursts(), 1u);
    EXPECT_TRUE(engine->sounds.empty());
}

TEST_F(ParticleEntityTest, GeneratorWithoutPointsOrIntervalDoesNotSpinForever) {
    auto* empty = new PSGeneratorEntity({}, "none.psi", spark, 0.25f, "Sparkle");
    auto* instant = new PSGeneratorEntity({{1, 1}, {2, 2}}, "none.psi", spark, 0, "Sparkle");
    empty->Start();
    instant->Start();
    Manager().Add(empty);
    Manager().Add(instant);
    Frames(3);
    EXPECT_EQ(engine->sounds.size(), 2u);  // both points of the zero-interval walk, once
}
