#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class Director;

// The copy of the player's game that the back end keeps as ten texts of the account: the six
// heroes, "globalstats" (the global values, counters, beast roster and wisdom joined by a
// middle dot), the bag (its JSON text cut in two halves "inventory1" and "inventory2") and
// the quick slots; the heroes and the bag halves are shortened with the cloud word table in
// its exact form. The global values say the record's form ("form"), and the copy carries the
// stamp of the local save it was made from. Turns the live game into that record, and a
// record read back (this form, the same form without "form", or the older one of "global",
// "stats" and "inventory") into a save record, checked whole where it enters: every field of
// the player's own heroes and items is kept and checked for type and range; anything that
// does not parse, cannot be restored exactly or does not stand for this game's values is
// refused with the reason, and nothing changes. Pure functions over the Director's state;
// SaveData calls them.
class CloudRecord {
public:
    static constexpr const char* SEPARATOR = "\u00b7";
    // The form this game writes: texts shortened exactly (CloudWordTable::shorten).
    static constexpr int FORM = 2;
    // The hero key of each hero id, in the game's order.
    static const std::vector<std::pair<std::string, std::string>>& heroKeys();

    // The record of the live game, stamped with the local record's time; its texts are not
    // yet shortened.
    static nlohmann::json build(const Director& director, const nlohmann::json& localRecord);
    // The keys whose texts a cloud write shortens, and the shortening of a built record.
    static const std::vector<std::string>& shortenedKeys();
    static void shorten(nlohmann::json& record);
    // The save record of a cloud read, or nothing with the reason in `error`.
    static std::optional<nlohmann::json> toSaveRecord(const nlohmann::json& cloud, std::string& error);
    // Whether a save record built from the cloud replaces the local one: no local record or
    // one without a time, a newer cloud time, or a warrior of another player.
    static bool wins(const nlohmann::json& local, const nlohmann::json& built);
    // A decimal text of a number, read whole: finite and nothing else around it.
    static std::optional<double> strictNumber(const nlohmann::json& value);
    // The text cut in two at the whole half of its length (moved back to a character's start).
    static std::pair<std::string, std::string> halves(const std::string& text);
};
