#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Random;

// One parsed data table (a list of keyed rows) and the three queries every subsystem
// finds rows by. Owned by `Embed`; read-only for the run. Queries hand out the table's
// own rows, never copies: a caller that changes a row clones it first.
class JsonHelper {
public:
    using Row = nlohmann::json;
    using Labels = std::vector<std::string>;
    using Values = std::vector<nlohmann::json>;
    using RowFilter = std::function<bool(const Row&)>;

    JsonHelper() = default;
    // Wraps a parsed list of rows; anything that is no list counts as an empty table.
    explicit JsonHelper(nlohmann::json rows);

    // The rows where every label matches its value (a list field must contain the value
    // exactly; any other field must equal it loosely). With no labels, every row.
    std::vector<const Row*> findAll(const Labels& labels, const Values& values) const;
    // The first row whose fields equal the values compared as text, or null.
    const Row* findFirst(const Labels& labels, const Values& values) const;
    // A uniformly drawn match whose "dungeon" is not "TRASH", or null when there is none.
    const Row* findRandom(const Labels& labels, const Values& values, Random& utils) const;
    // As findRandom, drawing only among the matches that also pass `suits`; null at once
    // when none does, so callers never loop re-drawing.
    const Row* findRandomWhere(const Labels& labels, const Values& values, const RowFilter& suits,
                               Random& utils) const;

    std::size_t size() const { return data.size(); }

    // Loose equality of a row field (null when missing) and a wanted value.
    static bool looseEquals(const nlohmann::json& field, const nlohmann::json& value);
    // The text form of a value for findFirst; nothing for a missing or null value.
    static std::optional<std::string> textForm(const nlohmann::json& value);
    // True for a row whose "dungeon" is "TRASH".
    static bool isTrash(const Row& row);

    nlohmann::json data = nlohmann::json::array();

private:
    static bool fieldMatches(const Row& row, const std::string& label, const nlohmann::json& value);
    static bool rowMatches(const Row& row, const Labels& labels, const Values& values);
};
