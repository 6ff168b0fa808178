#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The check an item record from outside the running game passes before the game holds it
// (the player's own records read back from the cloud copy or a save file): every field keeps
// its value, but each must be of the type the item fields have (texts, finite numbers within
// range, flags) and the record must be small and shallow. A record that fails is not mended:
// the caller refuses what it came in and says why. Pure functions.
class ItemFieldCheck {
public:
    static constexpr std::size_t MAX_TEXT = 512;
    static constexpr std::size_t MAX_KEY = 64;
    static constexpr std::size_t MAX_ENTRIES = 64;
    static constexpr int MAX_DEPTH = 3;
    static constexpr double MAX_NUMBER = 1e15;
    // Above any level the highest ascension can draw (its square and more).
    static constexpr double MAX_LEVEL = 1e10;
    static constexpr double MAX_AMOUNT = 1e9;

    // Nothing when the record may stand as an item (or an empty cell); else what is wrong.
    static std::optional<std::string> problem(const nlohmann::json& record);
    // A list of at most maxCells records: nothing, or the first problem with its cell.
    static std::optional<std::string> listProblem(const nlohmann::json& list, std::size_t maxCells);

private:
    static std::optional<std::string> fieldProblem(const std::string& key, const nlohmann::json& value);
    // Any other value: texts, finite numbers and flags, in lists and records kept shallow.
    static std::optional<std::string> valueProblem(const nlohmann::json& value, int depth);
    static bool soundText(const nlohmann::json& value, std::size_t length);
};
