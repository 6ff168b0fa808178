#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AccountStore;
class Clock;
class SocialStore;
class BackendStore;

// The embedded service's server-side scripts, run by name with a keyed parameter record
// for the logged-in account; each gives a keyed result record:
//   "grantGems" {"amount": n, "reason": r}   adds n to "GM" for one of the reasons the game
//                                  grants for, each with its most gems a grant and how often
//                                  (server time): "gemPickup" 100, 30 an hour;
//                                  "firstAscension" 9000, once an account; "crossPromotion"
//                                  500, once in 4 hours; "offerwall" 1000 in 2 minutes. Any
//                                  other reason, or one past its limit, is refused with
//                                  ERROR_NOT_ALLOWED; also refused when the balance would
//                                  pass 1,000,000,000; {"amount": balance}
//   "spendGems" {"amount": n, "key": k}   takes n (same range) from "GM", refused when the
//                                  balance is below n; {"amount": balance}. With a key
//                                  (a text the game makes for one spend) a spend sent again
//                                  is answered as the first and takes nothing more.
//   "grantCharacters" {}           the six hero characters, made once; {name: character id}
//   "addToSharedGroup" / "removeFromSharedGroup" {"groupId": id}   joins / leaves; {}; a join
//                                  only into the group of the level last published with
//                                  the account's characters (else ERROR_NOT_ALLOWED)
class ServerScripts {
public:
    using Handler = std::function<nlohmann::json(const std::string& account, const nlohmann::json& params)>;

    static constexpr int64_t MAX_AMOUNT = 1'000'000'000;

    struct GrantRule {
        const char* reason;
        int64_t mostAGrant;
        // At most `mostInWindow` (grants, or gems with `countsGems`) within `windowMs`;
        // a window of 0 means ever.
        int64_t mostInWindow;
        int64_t windowMs;
        bool countsGems;
    };
    static const std::vector<GrantRule>& grantRules();

    ServerScripts(BackendStore& db, AccountStore& accounts, SocialStore& social, const Clock& clock);
    // Throws BackendException: ERROR_NOT_FOUND for an unknown script, or the script's own.
    nlohmann::json run(const std::string& name, const std::string& account, const nlohmann::json& params);

private:
    static int64_t amount(const nlohmann::json& params);
    static std::string groupId(const nlohmann::json& params);
    nlohmann::json spendGems(const std::string& account, const nlohmann::json& params);
    nlohmann::json grantGems(const std::string& account, const nlohmann::json& params);
    BackendStore& db;
    AccountStore& accounts;
    const Clock& clock;
    std::map<std::string, Handler> handlers;
};
