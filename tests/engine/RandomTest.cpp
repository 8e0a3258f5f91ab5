// The engine's random generator must give the same sequences as the original for the same seeds.
#include "engine/EngineFixture.h"

namespace orbtest {
namespace {

using Random = EngineTest;

TEST_F(Random, SeedOneGivesTheKnownSequence) {
    orb_->Random_Seed(1);
    // Seeds 2745024, 3357800067, 415139642, 3884216597, scrambled and taken modulo 100.
    EXPECT_EQ(orb_->Random_Int(0, 99), 79);
    EXPECT_EQ(orb_->Random_Int(0, 99), 32);
    EXPECT_EQ(orb_->Random_Int(0, 99), 87);
    EXPECT_EQ(orb_->Random_Int(0, 99), 53);
}

TEST_F(Random, SingleValueRangeStillAdvancesTheSeed) {
    orb_->Random_Seed(1);
    EXPECT_EQ(orb_->Random_Int(5, 5), 5);
    EXPECT_EQ(orb_->Random_Int(0, 99), 32) << "the second value of the sequence";
}

TEST_F(Random, IntegersStayInRangeIncludingNegativeAndFullRanges) {
    orb_->Random_Seed(12345);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = orb_->Random_Int(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        sawMin |= v == -3;
        sawMax |= v == 3;
    }
    EXPECT_TRUE(sawMin && sawMax);
    orb_->Random_Int(INT32_MIN, INT32_MAX);  // must not divide by zero
}

// Scripted runs with a fixed frame time draw the same numbers every time; other runs start from the clock.
TEST_F(Random, SeedZeroIsTheClockUnlessFramesHaveAFixedLength) {
    platform_->UseFakeClock(1000, 7);  // every read of the clock moves it on
    auto firstAfterSeedZero = [&] {
        orb_->Random_Seed(0);
        return orb_->Random_Int(0, 1 << 30);
    };
    EXPECT_NE(firstAfterSeedZero(), firstAfterSeedZero());
    impl_->SetFixedDelta(0.02f);
    EXPECT_EQ(firstAfterSeedZero(), firstAfterSeedZero());
    impl_->SetFixedDelta(0);
}

TEST_F(Random, FloatsUseTheHighSixteenBits) {
    orb_->Random_Seed(1);
    EXPECT_FLOAT_EQ(orb_->Random_Float(0, 10), 41.0f * (1.0f / 65535.0f) * 10.0f);  // 2745024 >> 16 = 41
    orb_->Random_Seed(7);
    for (int i = 0; i < 1000; ++i) {
        const float f = orb_->Random_Float(-1, 1);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_FLOAT_EQ(orb_->Random_Float(2, 2), 2.0f);
}

TEST_F(Random, SeedZeroTakesTheClock) {
    platform_->UseFakeClock(4242, 0);
    orb_->Random_Seed(0);
    const int a = orb_->Random_Int(0, 1 << 30);
    orb_->Random_Seed(4242);
    EXPECT_EQ(orb_->Random_Int(0, 1 << 30), a);
}

}  // namespace
}  // namespace orbtest
