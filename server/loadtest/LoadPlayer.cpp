/*
 * Plays one made-up player against the server over HTTP, with JSON calls whose time and outcome
 * are reported to the LoadTest. login() must succeed first, as it fills in the token, account and
 * characters that cycle() works with. Each cycle publishes the player's data, reads another group
 * member's, moves gems and updates the leaderboard. The object has no lock, so one thread at a
 * time may use it.
 */
#include "LoadPlayer.h"

#include <httplib.h>

#include <chrono>
#include <random>

#include "LoadTest.h"

using nlohmann::json;

namespace {

constexpr const char* TITLE = "4A1F";
constexpr const char* WAVE = "Arena wave";
// The server lets an arena wave rise by 1 every 10 s; a margin keeps the players inside it.
constexpr int64_t WAVE_RISE_MS = 11'000;
constexpr int LEVELS = 20;

std::string randomHex(size_t digits) {
    // One generator per thread, so players built on different threads need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < digits; ++i) out += hex[random() % 16];
    return out;
}

}  // namespace

LoadPlayer::LoadPlayer(LoadTest& test, const std::string& url, int index)
    : test(test),
      client(std::make_unique<httplib::Client>(url)),
      index(index),
      level(index % LEVELS),
      deviceId("load-" + randomHex(24)),
      secret(randomHex(64)) {
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(10, 0);
    client->set_read_timeout(10, 0);
    // Each player comes from an address of its own in 127.0.0.0/8, as players from many
    // places would, so that the logins per address stay within the server's limit.
    client->set_interface("127.1." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 1));
}

LoadPlayer::~LoadPlayer() = default;

std::optional<json> LoadPlayer::call(const std::string& name, const json& args) {
    httplib::Headers headers;
    // The login itself goes out without this header, as there is no token yet.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto started = std::chrono::steady_clock::now();
    auto response = client->Post(("/v1/" + name).c_str(), headers, args.dump(), "application/json");
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!response) {
        test.record(ms, false, name + ": no answer (" + httplib::to_string(response.error()) + ")");
        return std::nullopt;
    }
    // With exceptions turned off, a body that is not JSON gives a discarded value, which fails
    // is_object() and is counted as an error.
    json body = json::parse(response->body, nullptr, false);
    // is_object() has to come first, because value() throws on anything else. The HTTP status
    // plays no part.
    bool ok = body.is_object() && body.value("ok", false) && body.contains("result");
    test.record(ms, ok, ok ? std::string() : name + ": " + response->body.substr(0, 200));
    if (!ok) return std::nullopt;
    return body["result"];
}

bool LoadPlayer::login() {
    auto answer =
        call("loginWithDeviceId",
             {{"titleId", TITLE}, {"deviceId", deviceId}, {"createAccount", true}, {"secret", secret}});
    if (!answer) return false;
    // Stored before the next call, which already sends it.
    token = answer->value("sessionToken", "");
    accountId = answer->value("accountId", "");
    auto heroes = call("runScript", {{"name", "grantCharacters"}, {"params", json::object()}});
    if (!heroes) return false;
    for (const auto& [name, id] : heroes->items())
        if (id.is_string()) characters.push_back(id.get<std::string>());
    return true;
}

// Cuts the record into three pieces, the last taking the remainder: the 46 characters here make
// pieces of 15, 15 and 16.
void LoadPlayer::publishAndJoin() {
    std::string record =
        "{\"id\":\"warrior\",\"level\":" + std::to_string(40 + index % 30) + ",\"playerId\":\"ghost\"}";
    size_t third = record.size() / 3;
    for (const auto& id : characters)
        call("updateCharacterData", {{"characterId", id},
                                     {"data",
                                      {{"data1", record.substr(0, third)},
                                       {"data2", record.substr(third, third)},
                                       {"data3", record.substr(2 * third)},
                                       {"ascension", std::to_string(level)},
                                       {"active", "true"}}}});
    call("runScript", {{"name", "addToSharedGroup"}, {"params", {{"groupId", std::to_string(level)}}}});
}

// Reads the characters of one other member of the group. A failed call ends the method early, and
// the rest of the cycle still runs.
void LoadPlayer::fetchParty() {
    auto group = call("getSharedGroupData", {{"groupId", std::to_string(level)}, {"keys", json::array()}});
    if (!group || !group->contains("data")) return;
    std::vector<std::string> members;
    for (const auto& [key, value] : (*group)["data"].items())
        if (value.is_string() && value.get<std::string>() != accountId)
            members.push_back(value.get<std::string>());
    // Goes round the members from cycle to cycle: with three others, cycle 4 picks index 1. A
    // player alone in the group reads its own account, so the load stays similar.
    std::string other = members.empty() ? accountId : members[cycles % members.size()];
    auto list = call("listCharacters", {{"accountId", other}});
    if (!list || !list->contains("characters")) return;
    for (const auto& character : (*list)["characters"])
        call("getCharacterData", {{"accountId", other},
                                  {"characterId", character.value("id", "")},
                                  {"keys", {"data", "data1", "data2", "data3", "ascension", "active"}}});
}

void LoadPlayer::cycle(int64_t nowMs) {
    publishAndJoin();
    fetchParty();
    // Even cycles grant one gem and odd ones spend one. Starting with a grant means there is a gem
    // to spend.
    if (cycles % 2 == 0)
        call("runScript", {{"name", "grantGems"}, {"params", {{"amount", 1}, {"reason", "offerwall"}}}});
    else
        call("runScript", {{"name", "spendGems"}, {"params", {{"amount", 1}, {"key", randomHex(32)}}}});
    // The first cycle raises the wave at once. With cycles 3 s apart, the next rise comes 12 s
    // later, on the first cycle past WAVE_RISE_MS; the cycles between send the same value again.
    if (wave == 0 || nowMs - waveRaisedMs >= WAVE_RISE_MS) {
        ++wave;
        waveRaisedMs = nowMs;
    }
    call("updateStatistic", {{"name", WAVE}, {"value", wave}});
    call("getLeaderboard", {{"statistic", WAVE}, {"startPosition", 0}, {"maxCount", 5}});
    call("getLeaderboardAroundPlayer", {{"statistic", WAVE}, {"maxCount", 3}});
    ++cycles;
}
