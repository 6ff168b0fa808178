#include <gtest/gtest.h>

#include "actors/DPS.h"
#include "base/PlayerStats.h"

namespace {

struct Meter {
    PlayerStats stats{nullptr};
    DPS dps{stats};

    // One bucket of 60 frames with the damage dealt during its first frame.
    void bucket(double damage) {
        dps.currentSecondDamage += damage;
        for (int frame = 0; frame < DPS::BUCKET_FRAMES; ++frame) dps.update();
    }
};

TEST(DPS, oneBucketOfDamageAveragesOverTenSeconds) {
    Meter meter;
    meter.dps.currentSecondDamage = 600;
    for (int frame = 0; frame < DPS::BUCKET_FRAMES - 1; ++frame) meter.dps.update();
    EXPECT_EQ(meter.dps.average, 0);
    EXPECT_EQ(meter.dps.secondDuration, 1);
    meter.dps.update();
    EXPECT_DOUBLE_EQ(meter.dps.average, 60);
    EXPECT_DOUBLE_EQ(meter.dps.record, 60);
    EXPECT_DOUBLE_EQ(meter.stats.map[DPS::COUNTER], 60);
    EXPECT_EQ(meter.dps.currentSecondDamage, 0);
    EXPECT_EQ(meter.dps.secondDuration, DPS::BUCKET_FRAMES);
    // Nine quiet seconds later the damage still counts; the tenth drops it.
    for (int i = 0; i < 9; ++i) meter.bucket(0);
    EXPECT_DOUBLE_EQ(meter.dps.average, 60);
    meter.bucket(0);
    EXPECT_DOUBLE_EQ(meter.dps.average, 0);
    EXPECT_DOUBLE_EQ(meter.dps.record, 60);
    EXPECT_EQ(meter.dps.list.size(), DPS::BUCKETS);
}

TEST(DPS, aSteadyStreamClimbsToItsRate) {
    Meter meter;
    for (int second = 1; second <= 12; ++second) {
        SCOPED_TRACE(second);
        meter.bucket(1000);
        EXPECT_DOUBLE_EQ(meter.dps.average, 100.0 * std::min(second, 10));
    }
    EXPECT_DOUBLE_EQ(meter.dps.record, 1000);
}

TEST(DPS, aBillionRecordSwitchesTheCounter) {
    struct Case {
        double perBucket;
        double counter;
        double billions;
    };
    // Ten buckets: the average is the per-bucket damage. At 2e9 a bucket the plain counter
    // keeps the last record below the switch (seven buckets, 1.4e9).
    const Case cases[] = {{1.4e9, 1.4e9, 0}, {2e9, 1.4e9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perBucket);
        Meter meter;
        for (int i = 0; i < 10; ++i) meter.bucket(c.perBucket);
        EXPECT_DOUBLE_EQ(meter.dps.record, c.perBucket);
        EXPECT_DOUBLE_EQ(meter.stats.map[DPS::COUNTER], c.counter);
        EXPECT_DOUBLE_EQ(meter.stats.map[DPS::COUNTER_BILLIONS], c.billions);
    }
}

}  // namespace
