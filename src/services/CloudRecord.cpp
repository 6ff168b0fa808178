/*
 * Translates between the live game and the flat cloud record of texts, and judges which of two
 * saves is kept. Writing runs build, which cuts the bag text with halves, and then shorten.
 * Reading runs toSaveRecord, where a Builder picks the layout by the keys present, reads the
 * global values first to learn the form, then the lists, and the heroes last. The first problem
 * ends the read with a reason in the caller's error string, and a half-filled record is not
 * returned. wins expects a record that has passed through toSaveRecord.
 */
#include "services/CloudRecord.h"

#include <charconv>
#include <cmath>

#include "actors/Hero.h"
#include "actors/HeroRecord.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/CloudWordTable.h"
#include "base/Embed.h"
#include "base/ItemFieldCheck.h"
#include "base/PlayerStats.h"
#include "platform/Platform.h"
#include "platform/clock/Clock.h"
#include "player/AscendedWisdom.h"
#include "player/Beastmaster.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/QuickSlots.h"

using nlohmann::json;

namespace {

// A number as the decimal text that parses back to the same value.
std::string numberText(double value) {
    // Whole values below 1e15 are written without a fraction: 1250.0 becomes "1250", where dump
    // would give "1250.0". The bound also keeps the cast to long long in range.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return json(value).dump();
}

std::optional<json> parsed(const std::string& text) {
    // Parsing runs with exceptions off, so broken text comes back as a discarded value and is
    // turned into nothing here.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// The returned pointer points into cloud and is good only while that record lives unchanged. A
// missing key and a value that is not text both give null.
const json* textOf(const json& cloud, const char* key) {
    auto it = cloud.find(key);
    return it != cloud.end() && it->is_string() ? &*it : nullptr;
}

// Empty parts are kept, so positions stay meaningful: "a,,b" gives "a", "" and "b". A text without
// the separator comes back as one part.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + separator.size();
    }
}

// An older record's hero text: plain when it reads as a hero record by itself (every hero
// record holds "level", which the shortening always turns into its code), else shortened.
std::optional<json> olderHero(const std::string& text) {
    // The plain reading has to come first, since expanding a text that was never shortened could
    // alter words in it.
    auto plain = parsed(text);
    if (plain && plain->is_object() && plain->contains("level")) return plain;
    return parsed(CloudWordTable::decompress(text));
}

// A whole number of the global object, 0 to limit.
std::optional<int64_t> wholeValue(const json& global, const char* key, double limit) {
    auto it = global.find(key);
    if (it == global.end()) return std::nullopt;
    // The limit is tested before the fraction is cut off, which keeps the cast in range. With a
    // limit of 100, "3.7" gives 3, while "100.5" is refused although its whole part would fit.
    auto value = CloudRecord::strictNumber(*it);
    if (!value || *value < 0 || *value > limit) return std::nullopt;
    return static_cast<int64_t>(std::floor(*value));
}

// The most entries a list may have, handed to the item check.
constexpr std::size_t BAG_CELLS = Inventory::COLUMNS * Inventory::ROWS;
constexpr std::size_t QUICK_CELLS = 4;

// Collects the save record of one cloud read. The references must outlive the builder. current()
// or older() has to run before heroes(), because they reach global(), which sets exact, and
// heroes() chooses its way of expanding by that flag.
struct Builder {
    const json& cloud;
    std::string& error;
    json record = json::object();
    // The record says it was written in the exact form.
    bool exact = false;

    // Returns false so that a check can store its reason and leave in one statement.
    bool fail(const std::string& why) {
        error = why;
        return false;
    }

    // The texts of this form come back exactly or not at all; the older forms' word codes are
    // expanded as they were written.
    std::optional<std::string> expanded(const std::string& text) {
        // expand can report failure, which refuses the record; decompress gives back a text in
        // every case, so for older forms the JSON parse that follows is the test.
        if (exact) return CloudWordTable::expand(text);
        return CloudWordTable::decompress(text);
    }

    // All six heroes must be present and sound; one missing or broken text refuses the whole read.
    // The id goes along to the check, so that it knows which hero the key promises.
    bool heroes() {
        for (const auto& [id, key] : CloudRecord::heroKeys()) {
            const json* text = textOf(cloud, key.c_str());
            if (!text) return fail("no " + key + " text");
            std::optional<json> hero;
            if (exact) {
                auto whole = CloudWordTable::expand(text->get<std::string>());
                if (!whole) return fail(key + " cannot be restored exactly");
                hero = parsed(*whole);
            } else {
                hero = olderHero(text->get<std::string>());
            }
            if (!hero) return fail(key + " is no JSON");
            std::string why;
            // The checked result is stored, not the parsed input, so the save record holds what
            // fromOwn returned.
            auto checked = HeroRecord::fromOwn(*hero, id, why);
            if (!checked) return fail(key + " is no sound hero record (" + why + ")");
            record[key] = *checked;
        }
        return true;
    }

    // Fills the global values for both layouts. The older layout passes current as false, and then
    // neither "form" nor the two newest values are looked at.
    bool global(const json& values, bool current) {
        if (!values.is_object()) return fail("the global values are no record");
        // A record without "form" is still read, with exact left false. A form other than FORM is
        // refused, because its texts could not be expanded with confidence.
        if (current && values.contains("form")) {
            if (values["form"] != CloudRecord::FORM) return fail("a form this game does not read");
            exact = true;
        }
        const json* bosses = textOf(values, "bosses");
        if (!bosses) return fail("bosses: no text");
        json flags = json::array();
        // Only the exact word "true" counts as cleared: "true,false,true" gives [true, false,
        // true]. Flags past the 64th are dropped without refusing the record, which bounds the
        // array.
        for (const std::string& flag : split(bosses->get<std::string>(), ","))
            if (flags.size() < 64) flags.push_back(flag == "true");
        record["bosses"] = flags;
        // Gold must be present and not negative, but may have a fraction, so it does not go
        // through wholeValue.
        auto gold = values.contains("gold") ? CloudRecord::strictNumber(values["gold"]) : std::nullopt;
        if (!gold || *gold < 0) return fail("gold: no sound number");
        record["gold"] = *gold;
        struct Whole {
            const char* key;
            double limit;
        };
        // Each of these must be present; the limits keep an absurd count from entering the game.
        // build writes them as decimal texts, and they become integers here.
        for (Whole w : {Whole{"reset", 1e6}, Whole{"clickPower", 1e6}, Whole{"lastItemUID", 1e9}}) {
            auto value = wholeValue(values, w.key, w.limit);
            if (!value) return fail(std::string(w.key) + ": no sound whole number");
            record[w.key] = *value;
        }
        auto time = values.contains("time") ? CloudRecord::strictNumber(values["time"]) : std::nullopt;
        if (!time || *time < 0) return fail("time: no sound number");
        record["time"] = *time;
        // Both are optional: an absent key is left out of the save record, but a key that is
        // present must hold text.
        for (const char* key : {"party", "quests"}) {
            if (!values.contains(key)) continue;
            if (!values[key].is_string()) return fail(std::string(key) + ": no text");
            record[key] = values[key];
        }
        // The older layout ends here; the values below are taken from the current layout alone.
        if (!current) return true;
        if (values.contains("ascendSoul")) {
            if (!values["ascendSoul"].is_boolean()) return fail("ascendSoul: not true or false");
            record["ascendSoul"] = values["ascendSoul"];
        }
        if (values.contains("we")) {
            if (!values["we"].is_array()) return fail("we: no list");
            record["we"] = values["we"];
        }
        return true;
    }

    // Stores the list under key only after the item check finds no problem with its entries or its
    // length.
    bool items(const char* key, const json& list, std::size_t cells) {
        if (auto problem = ItemFieldCheck::listProblem(list, cells))
            return fail(std::string(key) + ": " + *problem);
        record[key] = list;
        return true;
    }

    bool list(const char* key, const std::string& text, bool expand, std::size_t cells) {
        // The quick slots come with expand false, since a cloud write leaves their text plain. The
        // bag goes through expanded().
        std::optional<std::string> whole = expand ? expanded(text) : text;
        if (!whole) return fail(std::string(key) + " cannot be restored exactly");
        auto value = parsed(*whole);
        if (!value || !value->is_array()) return fail(std::string(key) + " is no JSON list");
        return items(key, *value, cells);
    }

    bool stats(const std::string& text) {
        auto value = parsed(text);
        if (!value || !value->is_object()) return fail("stats is no JSON record");
        record["stats"] = *value;
        return true;
    }

    // Reads the layout with "globalstats". Its first part must be handled before the bag, because
    // global() sets exact and the bag's expansion depends on it.
    bool current() {
        const json* inventory1 = textOf(cloud, "inventory1");
        const json* inventory2 = textOf(cloud, "inventory2");
        const json* quickSlots = textOf(cloud, "quickSlots");
        if (!inventory1 || !inventory2 || !quickSlots) return fail("no bag or quick-slot texts");
        // The parts stand in the order build joins them: global values, stats, beast roster,
        // wisdom. The first two are required.
        std::vector<std::string> parts =
            split(cloud["globalstats"].get<std::string>(), CloudRecord::SEPARATOR);
        if (parts.size() < 2) return fail("globalstats has fewer than two parts");
        auto values = parsed(parts[0]);
        if (!values) return fail("the global values are no JSON");
        if (!global(*values, true) || !stats(parts[1])) return false;
        // An empty or absent roster or wisdom part leaves its key out of the save record, so no
        // empty text is passed on.
        if (parts.size() > 2 && !parts[2].empty()) record["beast"] = parts[2];
        if (parts.size() > 3 && !parts[3].empty()) record["awString"] = parts[3];
        // The halves are joined before they are parsed, since the cut falls at the middle of the
        // text and neither half need be valid JSON by itself.
        return list("quickSlots", quickSlots->get<std::string>(), false, QUICK_CELLS) &&
               list("inventory", inventory1->get<std::string>() + inventory2->get<std::string>(), true,
                    BAG_CELLS);
    }

    // Reads the layout where the global values, the stats and the bag are separate keys. exact
    // stays false here, so the bag and heroes take the older way of expanding.
    bool older() {
        const json* globalText = textOf(cloud, "global");
        const json* statsText = textOf(cloud, "stats");
        const json* inventory = textOf(cloud, "inventory");
        const json* quickSlots = textOf(cloud, "quickSlots");
        if (!globalText || !statsText || !inventory || !quickSlots)
            return fail("an older record lacks a key");
        auto values = parsed(globalText->get<std::string>());
        if (!values) return fail("the global values are no JSON");
        return global(*values, false) && stats(statsText->get<std::string>()) &&
               list("quickSlots", quickSlots->get<std::string>(), false, QUICK_CELLS) &&
               list("inventory", inventory->get<std::string>(), true, BAG_CELLS);
    }
};

}  // namespace

// Maps a hero's id to its key in the record. The key is not always the id with a capital:
// "necromancer" is kept under "Necro".
const std::vector<std::pair<std::string, std::string>>& CloudRecord::heroKeys() {
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"warrior", "Warrior"}, {"healer", "Healer"},     {"archer", "Archer"},
        {"paladin", "Paladin"}, {"assassin", "Assassin"}, {"necromancer", "Necro"}};
    return keys;
}

// A UTF-8 continuation byte has the bits 10xxxxxx, so the cut steps back until it leaves one.
// "abcédef" has 8 bytes and byte 4 is the second byte of "é"; the cut moves to 3 and gives "abc"
// and "édef". Joining the halves restores the text.
std::pair<std::string, std::string> CloudRecord::halves(const std::string& text) {
    std::size_t half = text.size() / 2;
    while (half > 0 && (static_cast<unsigned char>(text[half]) & 0xC0) == 0x80) --half;
    return {text.substr(0, half), text.substr(half)};
}

std::optional<double> CloudRecord::strictNumber(const json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Empty text and text over 64 bytes are refused before parsing.
        if (text.empty() || text.size() > 64) return std::nullopt;
        // from_chars does not depend on the locale and skips no leading space. Comparing end with
        // the text's end refuses leftovers, so "12x" is nothing and not 12.
        auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // from_chars also accepts words such as "inf" and "nan", which would upset the later range
    // comparisons.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

namespace {

// The hero as saved, every slot record carrying the amount that the record's form promises.
json heroRecord(const Hero& hero) {
    json saved = hero.save();
    if (saved.contains("equipment") && saved["equipment"].is_object())
        for (auto& [slot, piece] : saved["equipment"].items())
            if (piece.is_object() && !piece.contains("amount")) piece["amount"] = 1;
    return saved;
}

// The local save's stamp, so that a copy of this save and the save itself carry one time.
std::string stampOf(const json& localRecord, const Director& director) {
    // Reusing the local time matters to wins: a copy stamped 5000 is not newer than the save
    // stamped 5000, so reading back one's own copy does not replace the game by time. Only a save
    // without a usable time takes the clock.
    if (localRecord.is_object() && localRecord.contains("time")) {
        auto time = CloudRecord::strictNumber(localRecord["time"]);
        if (time && *time >= 0) return numberText(*time);
    }
    return std::to_string(director.game->platform.clock().nowMs());
}

}  // namespace

// Numbers of the global object are written as texts, which strictNumber reads back. The hero and
// bag texts are left long here; shorten must follow before the record is sent, because FORM
// already declares them shortened.
json CloudRecord::build(const Director& director, const json& localRecord) {
    const Player& player = *director.player;
    std::string bosses;
    for (std::size_t i = 0; i < player.clearedBosses.size(); ++i)
        bosses += (i ? "," : "") + std::string(player.clearedBosses[i] ? "true" : "false");
    json global = {{"bosses", bosses},
                   {"gold", numberText(player.gold().amount)},
                   {"clickPower", std::to_string(player.godHandUI().level)},
                   {"reset", std::to_string(player.resetLevel)},
                   {"lastItemUID", std::to_string(player.lastItemUID)},
                   {"time", stampOf(localRecord, director)},
                   {"ascendSoul", player.ascendSoul},
                   {"form", FORM}};
    // The parts that other panels keep in the local record go along as they stand there.
    auto local = [&localRecord](const char* key) -> const json* {
        auto it = localRecord.is_object() ? localRecord.find(key) : localRecord.end();
        return localRecord.is_object() && it != localRecord.end() ? &*it : nullptr;
    };
    // A missing or non-text value is written as empty text, so both keys are in each record and
    // pass the reader's text check.
    for (const char* key : {"party", "quests"})
        global[key] = local(key) && local(key)->is_string() ? *local(key) : json("");
    if (local("we") && local("we")->is_array()) global["we"] = *local("we");
    std::string beast = player.beastmaster().save();
    std::string wisdom = player.ascendedWisdom().saveString();
    json record = json::object();
    // A hero whose id is not in heroKeys is not written. A hero absent from the player leaves its
    // key out, and heroes() would then refuse the record on reading.
    for (const auto& hero : player.heroes)
        for (const auto& [id, key] : heroKeys())
            if (hero->id == id) record[key] = heroRecord(*hero).dump();
    // The order must match the part numbers in Builder::current(). An empty roster still keeps its
    // separator, so the wisdom stays the fourth part.
    record["globalstats"] =
        global.dump() + SEPARATOR + player.stats().save().dump() + SEPARATOR + beast + SEPARATOR + wisdom;
    json bag = player.inventory().save();
    for (json& item : bag)
        if (item.is_object()) item.erase("dungeon");
    // The cut is made on the long text; shorten then works on each half by itself.
    auto [first, second] = halves(bag.dump());
    record["inventory1"] = first;
    record["inventory2"] = second;
    record["quickSlots"] = player.quickSlots().save().dump();
    return record;
}

// These keys must agree with what the reader expands. "quickSlots" and "globalstats" are not among
// them and travel as plain text.
const std::vector<std::string>& CloudRecord::shortenedKeys() {
    static const std::vector<std::string> keys = {"Warrior",  "Healer", "Archer",     "Paladin",
                                                  "Assassin", "Necro",  "inventory1", "inventory2"};
    return keys;
}

// Changes the record in place and leaves no mark on a text it has shortened, so it is to be called
// once for each built record.
void CloudRecord::shorten(json& record) {
    for (const std::string& key : shortenedKeys())
        if (record.contains(key) && record[key].is_string())
            record[key] = CloudWordTable::shorten(record[key].get<std::string>());
}

std::optional<json> CloudRecord::toSaveRecord(const json& cloud, std::string& error) {
    if (!cloud.is_object()) {
        error = "the answer is no record";
        return std::nullopt;
    }
    Builder builder{cloud, error};
    // The presence of a "globalstats" text alone chooses the layout; a record holding keys of both
    // layouts is read as the current one.
    bool current = textOf(cloud, "globalstats") != nullptr;
    bool ok = current ? builder.current() : builder.older();
    if (!ok) return std::nullopt;
    // Runs after the layout's reader, which has settled by now whether the hero texts are in the
    // exact form.
    if (!builder.heroes()) return std::nullopt;
    return builder.record;
}

namespace {

// Finds the player id of the local warrior in either place a local record may hold it: the
// "Warrior" object first, then the "heroes" list. In the list the last entry with the id "warrior"
// counts.
std::optional<std::string> warriorPlayer(const json& local) {
    if (!local.is_object()) return std::nullopt;
    const json* warrior = nullptr;
    if (local.contains("Warrior") && local["Warrior"].is_object()) warrior = &local["Warrior"];
    if (!warrior && local.contains("heroes") && local["heroes"].is_array())
        for (const json& hero : local["heroes"])
            if (hero.is_object() && hero.value("id", json()) == "warrior") warrior = &hero;
    if (!warrior || !warrior->contains("playerId") || !(*warrior)["playerId"].is_string())
        return std::nullopt;
    return (*warrior)["playerId"].get<std::string>();
}

}  // namespace

// built must come from toSaveRecord: its time and "Warrior" are read here without a check.
bool CloudRecord::wins(const json& local, const json& built) {
    if (!local.is_object() || !local.contains("time")) return true;
    auto localTime = strictNumber(local["time"]);
    // An unreadable local time loses. Equal times do not win: 5000 against 5000 goes on to the
    // player comparison, 5001 against 5000 wins at once.
    if (!localTime || built["time"].get<double>() > *localTime) return true;
    std::optional<std::string> ours = warriorPlayer(local);
    // A local save that names no player also gives way; otherwise the cloud wins only when the two
    // warriors' player ids differ.
    return !ours || *ours != built["Warrior"].value("playerId", std::string());
}
