#include "platform/backend/ServerScripts.h"

#include <cmath>

#include "platform/backend/AccountStore.h"
#include "platform/backend/Backend.h"
#include "platform/backend/BackendChecks.h"
#include "platform/backend/BackendException.h"
#include "platform/backend/SocialStore.h"

using nlohmann::json;

ServerScripts::ServerScripts(AccountStore& accounts, SocialStore& social) {
    handlers["grantGems"] = [&accounts](const std::string& account, const json& params) {
        return json{{"amount", accounts.add(account, Backend::CURRENCY_GEMS, amount(params))}};
    };
    handlers["spendGems"] = [&accounts](const std::string& account, const json& params) {
        return json{{"amount", accounts.subtract(account, Backend::CURRENCY_GEMS, amount(params))}};
    };
    handlers["grantCharacters"] = [&social](const std::string& account, const json&) {
        return social.grantCharacters(account,
                                      {"Warrior", "Healer", "Archer", "Paladin", "Assassin", "Necro"});
    };
    handlers["addToSharedGroup"] = [&social](const std::string& account, const json& params) {
        social.join(groupId(params), account);
        return json::object();
    };
    handlers["removeFromSharedGroup"] = [&social](const std::string& account, const json& params) {
        social.leave(groupId(params), account);
        return json::object();
    };
}

json ServerScripts::run(const std::string& name, const std::string& account, const json& params) {
    auto it = handlers.find(name);
    if (it == handlers.end())
        throw BackendException(Backend::ERROR_NOT_FOUND, "no server script named " + name);
    return it->second(account, params);
}

int64_t ServerScripts::amount(const json& params) {
    if (!params.is_object() || !params.contains("amount") || !params["amount"].is_number())
        BackendChecks::refuse("amount", "must be a whole number");
    double real = params["amount"].get<double>();
    if (!std::isfinite(real) || real != std::floor(real))
        BackendChecks::refuse("amount", "must be a whole number");
    if (real < 0 || real > static_cast<double>(MAX_AMOUNT))
        BackendChecks::refuse("amount", "must be 0 to " + std::to_string(MAX_AMOUNT));
    return static_cast<int64_t>(real);
}

std::string ServerScripts::groupId(const json& params) {
    if (!params.is_object() || !params.contains("groupId") || !params["groupId"].is_string())
        BackendChecks::refuse("groupId", "must be a text");
    std::string id = params["groupId"].get<std::string>();
    BackendChecks::text(id, "groupId", 64);
    return id;
}
