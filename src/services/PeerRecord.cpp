/*
 * Turns untrusted JSON about other players into entries the game can read, and reads those entries
 * back. Group data is reduced to usable account ids, and a character's keyed texts pass through a
 * chain of checks that stops at the first failure with a reason. What survives is not the received
 * text but a fresh dump of the rebuilt record, stored under a single key. The two readers at the
 * end take that nested shape and fall back to false or an empty object. No state is kept between
 * calls.
 */
#include "services/PeerRecord.h"

#include <algorithm>

#include "actors/HeroRecord.h"
#include "base/JsonHelper.h"
#include "platform/SafeName.h"

// Both layouts are asked for together, the whole record under "data" and the one split over three
// keys, because entry() accepts either.
const std::vector<std::string>& PeerRecord::characterKeys() {
    static const std::vector<std::string> keys = {"data", "data1", "data2", "data3", "ascension", "active"};
    return keys;
}

bool PeerRecord::isAccountId(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& id = value.get_ref<const std::string&>();
    // An id passes only if making it printable changes nothing, so an altered id is refused rather
    // than used in its cleaned form.
    return !id.empty() && id.size() <= MAX_ACCOUNT_ID && SafeName::printable(id, MAX_ACCOUNT_ID) == id;
}

std::vector<std::string> PeerRecord::members(const nlohmann::json& groupData) {
    std::vector<std::string> found;
    if (!groupData.is_object()) return found;
    for (int i = 0; i < MEMBER_KEYS; ++i) {
        // Looking keys up by number keeps numeric order; walking the JSON object itself would put
        // "member10" before "member2".
        auto member = groupData.find("member" + std::to_string(i));
        if (member != groupData.end() && isAccountId(*member)) found.push_back(member->get<std::string>());
    }
    return found;
}

int PeerRecord::levelCap(int ascension) {
    // Ascension 0 gives 100, 1 gives 400 and 2 gives 900, until HeroRecord::MAX_LEVEL takes over;
    // a negative ascension counts as 0.
    long long next = std::max(ascension, 0) + 1LL;
    return static_cast<int>(std::min<long long>(HeroRecord::MAX_LEVEL, 100 * next * next));
}

std::optional<std::string> PeerRecord::text(const nlohmann::json& data, const char* key) {
    auto value = data.find(key);
    if (value == data.end() || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Runs over the raw text before it is parsed, so deep nesting is refused before the parser builds
// anything. Brackets inside strings are not counted, and an escaped quote does not end a string.
// Whether brackets pair up is left to the parser.
bool PeerRecord::withinDepth(const std::string& json) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : json) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > MAX_DEPTH) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::optional<CharacterEntry> PeerRecord::entry(const nlohmann::json& data, const JsonHelper& heroes,
                                                const JsonHelper& items, int ascension, std::string& why) {
    // Each refusal uses the comma operator: `why` is assigned first, then the empty optional is
    // returned.
    if (!data.is_object()) return why = "no keyed data", std::nullopt;
    std::optional<std::string> active = text(data, "active");
    // An empty optional differs from both words, so a missing or non-text "active" is refused here
    // too, and `*active` can be read further down.
    if (active != "true" && active != "false") return why = "\"active\" is not true or false", std::nullopt;
    std::string joined;
    // The presence of "data1" selects the split layout; from then on all three parts are required,
    // with no falling back to "data". The length is tested before each part is appended.
    if (text(data, "data1")) {
        for (const char* key : {"data1", "data2", "data3"}) {
            std::optional<std::string> part = text(data, key);
            if (!part) return why = std::string("no ") + key, std::nullopt;
            if (joined.size() + part->size() > MAX_TEXT) return why = "the record is too long", std::nullopt;
            joined += *part;
        }
    } else if (std::optional<std::string> whole = text(data, "data")) {
        if (whole->size() > MAX_TEXT) return why = "the record is too long", std::nullopt;
        joined = *whole;
    } else {
        return why = "no record", std::nullopt;
    }
    if (!withinDepth(joined)) return why = "the record nests too deep", std::nullopt;
    // With exceptions switched off, malformed text yields a discarded value instead of a throw.
    nlohmann::json parsed = nlohmann::json::parse(joined, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return why = "the record is no JSON object", std::nullopt;
    nlohmann::json id = parsed.value("id", nlohmann::json());
    if (!id.is_string() || !heroes.findFirst({"id"}, {id})) return why = "no hero of that id", std::nullopt;
    // The level is capped after the rebuild: in ascension 1 a rebuilt level of 1000 becomes 400,
    // or MAX_LEVEL if that is lower.
    std::optional<nlohmann::json> clean =
        HeroRecord::fromOutside(parsed, id.get<std::string>(), items, ascension);
    if (!clean) return why = "the record does not stand", std::nullopt;
    (*clean)["level"] =
        std::min((*clean)["level"].get<long long>(), static_cast<long long>(levelCap(ascension)));
    return CharacterEntry{{"Data", {{"active", {{"Value", *active}}}, {"data", {{"Value", clean->dump()}}}}}};
}

bool PeerRecord::isActive(const CharacterEntry& entry) {
    const nlohmann::json* active = nullptr;
    if (entry.is_object() && entry.contains("Data") && entry["Data"].is_object() &&
        entry["Data"].contains("active"))
        active = &entry["Data"]["active"];
    // The comparison is with the text "true"; a JSON boolean true does not match.
    return active && active->is_object() && active->value("Value", nlohmann::json()) == "true";
}

nlohmann::json PeerRecord::record(const CharacterEntry& entry) {
    if (!entry.is_object() || !entry.contains("Data") || !entry["Data"].is_object())
        return nlohmann::json::object();
    const nlohmann::json& data = entry["Data"];
    std::string joined;
    auto part = [&data](const char* key) -> std::optional<std::string> {
        // The key must be tested first, because indexing a const JSON object with a missing key is
        // undefined.
        if (!data.contains(key) || !data[key].is_object()) return std::nullopt;
        nlohmann::json value = data[key].value("Value", nlohmann::json());
        if (!value.is_string()) return std::nullopt;
        return value.get<std::string>();
    };
    // Entries from entry() hold only "data" and take the second branch. In the split layout a
    // missing part counts as empty text, and the parse then decides whether the rest is usable.
    if (part("data1")) {
        for (const char* key : {"data1", "data2", "data3"}) joined += part(key).value_or("");
    } else {
        joined = part("data").value_or("");
    }
    nlohmann::json parsed = nlohmann::json::parse(joined, nullptr, false);
    return parsed.is_object() ? parsed : nlohmann::json::object();
}
