/*
 * Collects parameters, hands them with the SQL to the store once, and then walks the rows it got
 * back in memory. The readers go through cell(), so a missing row or column reads like NULL.
 */
#include "platform/backend/StoreQuery.h"

#include <charconv>
#include <utility>

#include "platform/backend/Backend.h"
#include "platform/backend/BackendException.h"

StoreQuery& StoreQuery::set(int index, BackendStore::Value value) {
    if (index < 1) throw BackendException(Backend::ERROR_SERVICE_UNAVAILABLE, "store failure: bad parameter");
    // Parameters may come in any order: binding 3 first makes three slots, with 1 and 2 holding 0
    // until they are set.
    if (params.size() < static_cast<size_t>(index)) params.resize(index, BackendStore::Value{int64_t{0}});
    params[index - 1] = std::move(value);
    return *this;
}

StoreQuery& StoreQuery::bind(int index, const std::string& value) {
    return set(index, value);
}

StoreQuery& StoreQuery::bind(int index, int64_t value) {
    return set(index, value);
}

bool StoreQuery::step() {
    // The first call stops on row 0 without advancing. With two rows the calls give true, true,
    // then false from there on.
    if (!ran) {
        rows = store.query(sql, params);
        ran = true;
        next = 0;
    } else if (next < rows.size()) {
        ++next;
    }
    return next < rows.size();
}

void StoreQuery::run() {
    // A second run() does not send the statement again.
    if (!ran) step();
}

const std::optional<std::string>& StoreQuery::cell(int column) const {
    static const std::optional<std::string> none;
    if (!ran || next >= rows.size() || column < 0 || static_cast<size_t>(column) >= rows[next].size())
        return none;
    return rows[next][column];
}

std::string StoreQuery::text(int column) const {
    const auto& value = cell(column);
    return value ? *value : std::string();
}

int64_t StoreQuery::integer(int column) const {
    const auto& value = cell(column);
    if (!value) return 0;
    int64_t number = 0;
    const char* end = value->data() + value->size();
    auto [at, error] = std::from_chars(value->data(), end, number);
    // A number too large for 64 bits reads as 0.
    return error == std::errc() ? number : 0;
}

bool StoreQuery::isNull(int column) const {
    return !cell(column).has_value();
}
