#pragma once

#include <deque>

class PlayerStats;

// The damage-per-second meter: the damage dealt to the monster side, gathered in one-second
// buckets, averaged over the last ten seconds, with the best average kept as a record (saved,
// and written to the lifetime counters). Owned by Player, which updates it once per frame in
// every state; the actors add what they deal through the player's side.
class DPS {
public:
    static constexpr int BUCKET_FRAMES = 60;
    static constexpr std::size_t BUCKETS = 10;
    // From this record on the counter keeps billions, so that it stays readable.
    static constexpr double BILLION_SWITCH = 1.5e9;
    static constexpr const char* COUNTER = "maxAverageDPS";
    static constexpr const char* COUNTER_BILLIONS = "maxAverageBillionDPS";

    // Damage dealt to the monster side in the bucket that runs.
    double currentSecondDamage = 0;
    // Frames left in the bucket that runs.
    int secondDuration = BUCKET_FRAMES;
    // The totals of the last buckets, oldest first.
    std::deque<double> list;
    // The sum of `list` over ten buckets, also while fewer have run.
    double average = 0;
    double record = 0;

    explicit DPS(PlayerStats& stats) : stats(stats) {}
    void update();
    void updateAverage();
    void newRecord();

private:
    PlayerStats& stats;
};
