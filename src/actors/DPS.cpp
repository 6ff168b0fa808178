/*
 * Closes a damage bucket after BUCKET_FRAMES updates, averages the kept buckets and passes a new
 * best average on to the player's counters.
 */
#include "actors/DPS.h"

#include "base/PlayerStats.h"

void DPS::update() {
    if (--secondDuration > 0) return;
    list.push_back(currentSecondDamage);
    if (list.size() > BUCKETS) list.pop_front();
    updateAverage();
    secondDuration = BUCKET_FRAMES;
    currentSecondDamage = 0;
}

void DPS::updateAverage() {
    double sum = 0;
    for (double bucket : list) sum += bucket;
    average = sum / static_cast<double>(BUCKETS);
    if (average > record) newRecord();
}

void DPS::newRecord() {
    record = average;
    if (record < BILLION_SWITCH) {
        stats.setValue(COUNTER, record);
    } else {
        // A record of 2e9 is stored as 2.
        stats.setValue(COUNTER_BILLIONS, record * 0.000000001);
    }
}
