// Fuzzes the embedded back end's requests: the input is a JSON list of calls, each
// {"call": NAME, ...arguments}, played in order on a fresh in-memory store after a login
// (a "login" call logs in again, maybe as another device), with the answers polled after
// every call. Fields of the wrong kind fall back to empty values, so the fuzzer reaches
// the back end's own checks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/runtime/Log.h"

namespace {

using nlohmann::json;

// A text field: a JSON text, or a list of byte values, which reaches texts that JSON cannot
// hold (broken UTF-8).
std::string text(const json& call, const char* key) {
    auto it = call.find(key);
    if (it == call.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    // Stays empty when the field is neither a text nor a list. In a list, items other than
    // unsigned numbers are skipped, and larger numbers keep their low eight bits: 300 becomes 44.
    std::string bytes;
    if (it->is_array())
        for (const json& byte : *it)
            if (byte.is_number_unsigned()) bytes.push_back(static_cast<char>(byte.get<uint64_t>() & 0xff));
    return bytes;
}

// Items that are not texts are dropped and the rest keep their order: ["a", 3, "b"] gives two
// entries. Byte lists are not understood here, unlike in text().
std::vector<std::string> texts(const json& call, const char* key) {
    std::vector<std::string> out;
    auto it = call.find(key);
    if (it == call.end() || !it->is_array()) return out;
    for (const json& item : *it)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// Only JSON integers count; 1.5 or "5" reads as 0, the same as a missing field.
int64_t whole(const json& call, const char* key) {
    auto it = call.find(key);
    return it != call.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Hands the field over in whatever kind it has, null when missing, so the back end meets bodies
// and data of unexpected shapes.
json value(const json& call, const char* key) {
    auto it = call.find(key);
    return it != call.end() ? *it : json();
}

using Request = std::function<void(EmbeddedBackend&, const json&, const Backend::Callback&)>;

// Built on the first call and kept for the whole process, since inputs only read it. The entries
// share one signature, so the loop below can play any of them without knowing its arguments; a new
// request needs just an entry here.
const std::map<std::string, Request>& requests() {
    static const std::map<std::string, Request> table = {
        {"login",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             // Only a JSON false turns creation off. A missing field reads as null, which differs
             // from false, and so does the number 0.
             b.loginWithDeviceId("fuzz", text(c, "deviceId"), value(c, "create") != false, done);
         }},
        {"loginCustom",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.loginWithCustomId("fuzz", text(c, "customId"), value(c, "create") != false, done);
         }},
        {"writePlayerEvent",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.writePlayerEvent(text(c, "name"), value(c, "body"), done);
         }},
        {"setDisplayName", [](EmbeddedBackend& b, const json& c,
                              const Backend::Callback& done) { b.setDisplayName(text(c, "name"), done); }},
        {"getPlayerData", [](EmbeddedBackend& b, const json& c,
                             const Backend::Callback& done) { b.getPlayerData(texts(c, "keys"), done); }},
        {"updatePlayerData",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.updatePlayerData(value(c, "data"), done);
         }},
        {"getInventory",
         [](EmbeddedBackend& b, const json&, const Backend::Callback& done) { b.getInventory(done); }},
        {"runScript",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.runScript(text(c, "name"), value(c, "params"), done);
         }},
        {"listCharacters",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.listCharacters(text(c, "accountId"), done);
         }},
        {"getCharacterData",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             // Reading names an account as well as a character, so an input can ask for another
             // account's data; the update below names only the character.
             b.getCharacterData(text(c, "accountId"), text(c, "characterId"), texts(c, "keys"), done);
         }},
        {"updateCharacterData",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.updateCharacterData(text(c, "characterId"), value(c, "data"), done);
         }},
        {"createSharedGroup",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.createSharedGroup(text(c, "groupId"), done);
         }},
        {"addSharedGroupMembers",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.addSharedGroupMembers(text(c, "groupId"), texts(c, "accountIds"), done);
         }},
        {"removeSharedGroupMembers",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.removeSharedGroupMembers(text(c, "groupId"), texts(c, "accountIds"), done);
         }},
        {"getSharedGroupData",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.getSharedGroupData(text(c, "groupId"), texts(c, "keys"), done);
         }},
        {"getServerTime",
         [](EmbeddedBackend& b, const json&, const Backend::Callback& done) { b.getServerTime(done); }},
        {"updateStatistic",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.updateStatistic(text(c, "name"), whole(c, "value"), done);
         }},
        {"getLeaderboard",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             // The narrowing to int keeps small negative numbers, so negative starts and counts
             // reach the back end. Values beyond 32 bits lose their upper part: 4294967297 becomes
             // 1.
             b.getLeaderboard(text(c, "statistic"), int(whole(c, "start")), int(whole(c, "count")), done);
         }},
        {"getLeaderboardAroundPlayer",
         [](EmbeddedBackend& b, const json& c, const Backend::Callback& done) {
             b.getLeaderboardAroundPlayer(text(c, "statistic"), int(whole(c, "count")), done);
         }},
    };
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One log serves all inputs, while the clock and the store are made anew for each, so a
    // failure can be repeated from its input alone.
    static Log log("", false);
    auto calls = fuzz::json(fuzz::text(data, size));
    if (!calls || !calls->is_array()) return 0;
    // Declared before the back end that is given it, and therefore destroyed after it.
    TestClock clock;
    EmbeddedBackend backend(":memory:", clock, log);
    // Every answer is encoded, as it would be to travel back to the game.
    Backend::Callback done = [](const BackendAnswer& answer) { (void)answer.result.dump(); };
    // Without this login the list would have to begin with one of its own before calls that need a
    // player could get far.
    backend.loginWithDeviceId("fuzz", "fuzz-device", true, done);
    backend.poll();
    for (const json& call : *calls) {
        // An entry that is no object, or names no known request, is passed over without a poll or
        // a clock step, so a mutation that spoils one call leaves the others playing.
        if (!call.is_object()) continue;
        auto it = requests().find(text(call, "call"));
        if (it == requests().end()) continue;
        // No exception is caught here. One thrown by a request, or by dump() on a result with
        // broken UTF-8, ends the process and so counts as a finding.
        it->second(backend, call, done);
        backend.poll();
        // A fixed step per played call gives successive calls different times without using the
        // machine's clock: the third one runs 2000 after the start.
        clock.advance(1000);
    }
    return 0;
}
