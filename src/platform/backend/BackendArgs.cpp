/*
 * Reads typed fields out of one JSON record and throws through BackendChecks::refuse when a field
 * does not fit. Only the type, and for integer the range, is judged here; lengths and characters
 * are left to the BackendChecks methods that callers run on the result. The record is held by
 * reference, so it must outlive this object and the references that value hands out.
 */
#include "platform/backend/BackendArgs.h"

#include <cmath>

#include "platform/backend/BackendChecks.h"

using nlohmann::json;

BackendArgs::BackendArgs(const json& args) : args(args) {
    if (!args.is_object()) BackendChecks::refuse("request", "must be a record");
}

std::string BackendArgs::text(const char* field) const {
    auto it = args.find(field);
    if (it == args.end() || !it->is_string()) BackendChecks::refuse(field, "must be a text");
    return it->get<std::string>();
}

bool BackendArgs::flag(const char* field) const {
    auto it = args.find(field);
    if (it == args.end() || !it->is_boolean()) BackendChecks::refuse(field, "must be true or false");
    return it->get<bool>();
}

int64_t BackendArgs::integer(const char* field, int64_t least, int64_t most) const {
    auto it = args.find(field);
    if (it == args.end() || !it->is_number()) BackendChecks::refuse(field, "must be a whole number");
    const std::string range = "must be " + std::to_string(least) + " to " + std::to_string(most);
    int64_t number = 0;
    // The unsigned test comes first because is_number_integer is true for unsigned numbers too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass a range that holds -1.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(most)) BackendChecks::refuse(field, range);
        number = static_cast<int64_t>(it->get<uint64_t>());
    } else if (it->is_number_integer()) {
        number = it->get<int64_t>();
    } else {
        double real = it->get<double>();
        // Infinity equals its own floor, so it needs the isfinite test. 3.0 is taken as 3, while
        // 3.5 is refused.
        if (!std::isfinite(real) || real != std::floor(real))
            BackendChecks::refuse(field, "must be a whole number");
        if (real < static_cast<double>(least) || real > static_cast<double>(most))
            BackendChecks::refuse(field, range);
        number = static_cast<int64_t>(real);
    }
    if (number < least || number > most) BackendChecks::refuse(field, range);
    return number;
}

std::vector<std::string> BackendArgs::texts(const char* field) const {
    auto it = args.find(field);
    if (it == args.end()) return {};
    // A field that is present but null is not a missing one and is refused here.
    if (!it->is_array()) BackendChecks::refuse(field, "must be a list of texts");
    std::vector<std::string> list;
    for (const auto& item : *it) {
        if (!item.is_string()) BackendChecks::refuse(field, "must be a list of texts");
        list.push_back(item.get<std::string>());
    }
    return list;
}

const json& BackendArgs::value(const char* field) const {
    // Static, so that the reference returned for a missing field stays valid after the call.
    static const json none;
    auto it = args.find(field);
    return it == args.end() ? none : *it;
}
