#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/BackendStore.h"

// One statement on a BackendStore: values go in through bind (parameters numbered from 1),
// the statement runs at the first step() or run(), and its rows are read in order.
class StoreQuery {
public:
    StoreQuery(BackendStore& store, const char* sql) : store(store), sql(sql) {}
    StoreQuery(const StoreQuery&) = delete;
    StoreQuery& operator=(const StoreQuery&) = delete;

    StoreQuery& bind(int index, const std::string& value);
    StoreQuery& bind(int index, int64_t value);
    StoreQuery& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    // Moves to the next row: true while there is one.
    bool step();
    // Runs a statement whose rows are not read.
    void run();
    std::string text(int column) const;
    // A column that holds no whole number reads as 0.
    int64_t integer(int column) const;
    bool isNull(int column) const;

private:
    StoreQuery& set(int index, BackendStore::Value value);
    const std::optional<std::string>& cell(int column) const;
    BackendStore& store;
    const char* sql;
    std::vector<BackendStore::Value> params;
    std::vector<BackendStore::Row> rows;
    bool ran = false;
    size_t next = 0;
};
