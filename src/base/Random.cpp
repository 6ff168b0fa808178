/*
 * Draws numbers, indexes and shuffles from one engine that all methods share. A seed repeats the
 * same results only while the order and number of draws stay the same; lowRnd, for one, takes two.
 */
#include "base/Random.h"

#include <algorithm>
#include <cmath>

#include "base/Arithmetic.h"

using nlohmann::json;

Random::Random() {
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    engine.seed(seq);
}

Random::Random(std::uint64_t seedValue) : engine(seedValue) {}

void Random::seed(std::uint64_t seedValue) {
    engine.seed(seedValue);
}

double Random::random() {
    // 53 random bits give every representable step of [0, 1) with equal chance.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

double Random::rnd(double min, double max, bool isInt) {
    double r = random() * (max - min) + min;
    // Flooring leaves max out: rnd(1, 4, true) gives 1 to 3, while rndInt(1, 4) gives 1 to 4.
    if (isInt) r = std::floor(r);
    return Arithmetic::round2(r);
}

double Random::lowRnd(double min, double max, bool isInt) {
    double u1 = random();
    double u2 = random();
    // The product of two draws averages a quarter, so bounds of 0 and 100 give a mean near 25.
    double r = u1 * u2 * (max - min) + min;
    return isInt ? std::floor(r) : Arithmetic::round2(r);
}

double Random::rndInt(double min, double max) {
    return std::floor(random() * (max + 1 - min) + min);
}

std::size_t Random::rndIndex(std::size_t size) {
    double i = rndInt(0, static_cast<double>(size) - 1);
    return i < 0 ? 0 : std::min(static_cast<std::size_t>(i), size - 1);
}

const json* Random::rndArray(const json& list) {
    if (!list.is_array() || list.empty()) return nullptr;
    return &list[rndIndex(list.size())];
}

json& Random::randomizeArray(json& list) {
    if (!list.is_array()) return list;
    // Slot i - 1 may be swapped with itself; leaving that choice out would skew the shuffle.
    for (std::size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[rndIndex(i)]);
    return list;
}
