#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

class AccountStore;
class SocialStore;

// The embedded service's server-side scripts, run by name with a keyed parameter record
// for the logged-in account; each gives a keyed result record:
//   "grantGems" {"amount": n}      adds n (0 to 1,000,000,000) to "GM", refused when the
//                                  balance would pass 1,000,000,000; {"amount": balance}
//   "spendGems" {"amount": n}      takes n (same range) from "GM", refused when the balance
//                                  is below n; {"amount": balance}
//   "grantCharacters" {}           the six hero characters, made once; {name: character id}
//   "addToSharedGroup" / "removeFromSharedGroup" {"groupId": id}   joins / leaves; {}
class ServerScripts {
public:
    using Handler = std::function<nlohmann::json(const std::string& account, const nlohmann::json& params)>;

    static constexpr int64_t MAX_AMOUNT = 1'000'000'000;

    ServerScripts(AccountStore& accounts, SocialStore& social);
    // Throws BackendException: ERROR_NOT_FOUND for an unknown script, or the script's own.
    nlohmann::json run(const std::string& name, const std::string& account, const nlohmann::json& params);

private:
    static int64_t amount(const nlohmann::json& params);
    static std::string groupId(const nlohmann::json& params);
    std::map<std::string, Handler> handlers;
};
