#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>
#include <vector>

// The game's one random source. One instance is owned by `Game` and lent to the world;
// every draw comes from the engine inside it (unseeded unless `seed` is called).
class Random {
public:
    // Seeds the engine from the system's entropy source.
    Random();
    explicit Random(std::uint64_t seedValue);

    // Makes the sequence of draws reproducible (`--seed`, tests).
    void seed(std::uint64_t seedValue);

    // A uniform real in [0, 1).
    double random();
    // u x (max - min) + min, floored when isInt, then rounded to hundredths.
    double rnd(double min, double max, bool isInt = false);
    // u1 x u2 x (max - min) + min (favours min); floored when isInt, else rounded to hundredths.
    double lowRnd(double min, double max, bool isInt = false);
    // floor(u x (max + 1 - min) + min), also for fractional or inverted bounds.
    double rndInt(double min, double max);
    // An index drawn as rndInt(0, size - 1); only for size > 0.
    std::size_t rndIndex(std::size_t size);

    // A uniformly drawn element, or null for an empty list.
    template <typename T>
    T* rndArray(std::vector<T>& list) {
        return list.empty() ? nullptr : &list[rndIndex(list.size())];
    }
    template <typename T>
    const T* rndArray(const std::vector<T>& list) {
        return list.empty() ? nullptr : &list[rndIndex(list.size())];
    }
    // For a JSON list: a drawn element, or null when the list is empty or no list.
    const nlohmann::json* rndArray(const nlohmann::json& list);

    // Reorders the list in place into a random order and returns it.
    template <typename T>
    std::vector<T>& randomizeArray(std::vector<T>& list) {
        for (std::size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[rndIndex(i)]);
        return list;
    }
    nlohmann::json& randomizeArray(nlohmann::json& list);

private:
    std::mt19937_64 engine;
};
