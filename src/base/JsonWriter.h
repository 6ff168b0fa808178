#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Writes JSON text for records that leave the game (the cloud record, the party
// exchange): compact, keys in the record's (sorted) order, and every number as its shortest
// plain decimal text, never with an exponent ("1e21" would be garbled by the cloud word
// table, whose codes include "e1" and "e2"). Whole numbers are written without a point.
class JsonWriter {
public:
    static std::string write(const nlohmann::json& value);
    // A number as JSON text; non-finite numbers have no JSON form and are written as null.
    static std::string number(double n);

private:
    static void append(std::string& out, const nlohmann::json& value);
};
