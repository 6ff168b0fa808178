#pragma once

#include <nlohmann/json.hpp>

// One character of another player as a party fetch delivers it: under "Data", "active" with
// "true"/"false" under "Value", and the hero record as JSON text under "Value" of "data1" to
// "data3" (three parts) or, in older and generated entries, of "data".
using CharacterEntry = nlohmann::json;
