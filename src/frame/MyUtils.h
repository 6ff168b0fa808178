#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

// The shared helpers every subsystem calls: the game's one random source, short texts
// for numbers and times, deep copies of plain data, grid and geometry helpers, and the
// balance formulas and cloud word table. One instance is owned by `Game`; code reaches it
// through its owner chain. The random helpers draw from the one engine inside it
// (unseeded unless `seed` is called); every other helper is static and pure.
class MyUtils {
public:
    // A map cell (column, row).
    struct Coord {
        int x = 0;
        int y = 0;
        bool operator==(const Coord&) const = default;
    };

    // The cells of a grid line as two lists of equal length.
    struct LineLists {
        std::vector<int> xs;
        std::vector<int> ys;
    };

    // Seeds the engine from the system's entropy source.
    MyUtils();
    explicit MyUtils(std::uint64_t seedValue);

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

    // Rounds half up to hundredths.
    static double round2(double n);
    // Rounds half up to a whole number.
    static double roundHalfUp(double n);
    // The shortest decimal text that reads back as n, never with an exponent.
    static std::string numberText(double n);

    static std::string ezNum(double n);
    static std::string ezNum1(double n);
    static std::string ezTime(double seconds);
    static std::string ezMinutes(double minutes);
    static std::string pad(double n, int width, const std::string& fill = "0");
    static std::string ordinal(double n);
    static std::string typeToHumanRead(const std::string& type);
    // The text in capitals, as the panels show names.
    static std::string upper(std::string text);
    static std::string dungeonToHumanRead(const std::string& id);

    static nlohmann::json clone(const nlohmann::json& value);
    // Adds each numeric field of `added` to `main`; copies fields `main` lacks.
    static void addStats(nlohmann::json& main, const nlohmann::json& added);

    static Coord pixelToCoord(double x, double y);
    // The 4-connected grid line between two cells, both ends included.
    static std::vector<Coord> line(double x, double y, double x2, double y2);
    static LineLists lineOptimized(double x, double y, double x2, double y2);
    static double getAngle(double x1, double y1, double x2, double y2);
    static double distanceToPos(double x1, double y1, double x2, double y2);
    // Puts the picture's pivot at its middle (rounded half width and height).
    template <typename Picture>
    static void centerImage(Picture& image) {
        image.pivotX = static_cast<decltype(image.pivotX)>(roundHalfUp(image.width() / 2.0));
        image.pivotY = static_cast<decltype(image.pivotY)>(roundHalfUp(image.height() / 2.0));
    }
    // True when n mod 2 is not zero (odd or fractional values); callers rely on this reading.
    static bool isEven(double n);

    // The balance formulas (Balance) and the cloud word table (CloudWordTable).
    static nlohmann::json itemLevelUp(const nlohmann::json& record, double level, double ascension,
                                      bool force = false);
    static nlohmann::json itemSpectralize(const nlohmann::json& record);
    static nlohmann::json& itemCombine(nlohmann::json& main, const nlohmann::json& added,
                                       bool penalty = true);
    static nlohmann::json beastLevelUp(const nlohmann::json& row, double level);
    static std::string compress(const std::string& text);
    static std::string decompress(const std::string& text);

private:
    std::mt19937_64 engine;
};
