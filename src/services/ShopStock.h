#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/ItemRecord.h"

class JsonHelper;
class Random;

// The gem shop's stock rules: what each of the eight slots sells, at what price and under
// which label, and how an equipment box is drawn (a base item and up to four merged items from
// the items table, raised to one drawn level, with a decorated name). Pure rules over the
// items table and the random source, so that the slots and the tests share them. Used by
// ShopItem.
class ShopStock {
public:
    static constexpr int SLOTS = 8;
    static constexpr int BOX_SLOTS = 4;
    static constexpr int KEEP_ITEMS_SLOT = 6;
    static constexpr int ASCEND_SLOT = 7;
    // A draw takes at most this many random rows before it searches the table in order.
    static constexpr int DRAW_TRIES = 1000;
    static constexpr const char* LOCKED = "locked";
    static constexpr const char* KEEP_ITEMS_NAME = "ascendSoul";
    static constexpr const char* ASCEND_NAME = "ascend";

    // The slot's gem price.
    static double price(int slot);
    // The slot's fixed picture, or "" where the record's own picture shows (slots 4 and 5).
    static std::string picture(int slot);
    // The label of a box slot, "" for the other slots.
    static std::string boxLabel(int slot);

    // The level of a box: the whole part of 2.5 B + L² + 3 L + r.
    static int boxLevel(int bossFloor, int ascension, int roll);
    // Whether a row may be the base item of box slot `slot`.
    static bool suitsBase(const nlohmann::json& row, int slot);
    // Whether a row may be the `nth` merged item (1 to 4) of a box.
    static bool suitsMerge(const nlohmann::json& row, int nth);

    // A suitable row: up to DRAW_TRIES random rows, then the first suitable row in table
    // order; null when the table has none.
    static const nlohmann::json* drawRow(const JsonHelper& items, Random& utils,
                                         const std::function<bool(const nlohmann::json&)>& suits);

    // A whole box for slot 0 to 3 at the ascension level, or nothing when a part cannot be drawn.
    static std::optional<ItemRecord> drawBox(int slot, int ascension, int bossFloor, const JsonHelper& items,
                                             const nlohmann::json& gameData, Random& utils);
    // The blended name with a drawn prefix and suffix.
    static std::string decorate(const std::string& name, const nlohmann::json& gameData, Random& utils);
    // The record of slot 4 to 7, copied from its items-table row; nothing without the row.
    static std::optional<ItemRecord> fixedGoods(int slot, const JsonHelper& items);
    // The record of a slot that cannot be drawn: it is locked.
    static ItemRecord lockedRecord(int slot);
    // The label a slot shows when built, locking the record of slots 6 and 7 when needed.
    static std::string label(int slot, ItemRecord& record, int ascension, bool keepsItems);
};
