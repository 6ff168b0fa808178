#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class LoadTest;
namespace httplib {
class Client;
}

// One simulated player of the load test with its own kept-alive connection, as a game's
// back-end worker has: logs in once, then plays one cycle of calls when asked.
class LoadPlayer {
public:
    LoadPlayer(LoadTest& test, const std::string& url, int index);
    ~LoadPlayer();
    bool login();
    void cycle(int64_t nowMs);

private:
    // One call; its time and outcome go to the test. Null when it failed.
    std::optional<nlohmann::json> call(const std::string& name, const nlohmann::json& args);
    void publishAndJoin();
    void fetchParty();
    LoadTest& test;
    std::unique_ptr<httplib::Client> client;
    int index;
    int level;
    std::string deviceId;
    std::string secret;
    std::string token;
    std::string accountId;
    std::vector<std::string> characters;
    int cycles = 0;
    int64_t wave = 0;
    int64_t waveRaisedMs = 0;
};
