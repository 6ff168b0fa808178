#include "services/PartyExchange.h"

#include <algorithm>
#include <limits>

#include "actors/Hero.h"
#include "actors/HeroSummon.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/Random.h"
#include "interface/QuestManager.h"
#include "platform/Platform.h"
#include "platform/backend/Backend.h"
#include "platform/engine/Container.h"
#include "platform/runtime/Log.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/AnswerFields.h"
#include "services/PeerRecord.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"

using AnswerFields::field;

PartyExchange::PartyExchange(APIs& apis) : apis(apis), game(*apis.game) {}

namespace {

constexpr std::size_t PARTY_SIZE = 6;
constexpr std::size_t FRONT_ROW = 3;

}  // namespace

void PartyExchange::update() {
    if (lastSubmit < std::numeric_limits<int>::max()) ++lastSubmit;
    if (lastSubmit > PUBLISH_FRAMES) game.director->player->submitted = false;
    if (isSummoning && ++summonTime > FETCH_TIMEOUT_FRAMES) backendTimeoutLoadParty();
}

std::string PartyExchange::groupId(const std::string& level) const {
    const QuestManager* quests = &game.director->player->quests();
    return quests && quests->isActive("release") ? "r" + level : level;
}

// ---- publishing and the groups ----

void PartyExchange::backendSubmitParty() {
    if (apis.isGuest) return;
    Player& player = *game.director->player;
    std::vector<std::pair<std::string, Hero*>> targets;
    for (const auto& hero : player.heroes) {
        const nlohmann::json* row = game.embed->heroes.findFirst({"id"}, {hero->id});
        auto id = row ? apis.characterIds.find(row->value("name", "")) : apis.characterIds.end();
        if (id == apis.characterIds.end()) {
            apis.log("SUBMIT PARTY: waiting for the character ids");
            return;
        }
        targets.emplace_back(id->second, hero.get());
    }
    player.submitted = true;
    lastSubmit = 0;
    for (const auto& [characterId, hero] : targets) {
        std::string text = hero->save().dump();
        std::size_t n = text.size() / 3;
        nlohmann::json data = {{"data1", text.substr(0, n)},
                               {"data2", text.substr(n, n)},
                               {"data3", text.substr(2 * n)},
                               {"ascension", std::to_string(player.resetLevel)},
                               {"active", hero->active ? "true" : "false"}};
        std::string name = hero->id;
        game.platform.backend().updateCharacterData(characterId, data, [this, name](const BackendAnswer& a) {
            if (!a.ok) return apis.failed("SUBMIT " + name, a.error);
            apis.log("SUBMITTED " + name);
        });
    }
    backendAddToSharedGroup(player.resetLevel);
}

void PartyExchange::backendAddToSharedGroup(int level) {
    std::string id = groupId(std::to_string(level));
    apis.log("JOIN GROUP " + id);
    game.platform.backend().runScript("addToSharedGroup", {{"groupId", id}},
                                      [this, id](const BackendAnswer& a) {
                                          if (!a.ok) return apis.failed("JOIN GROUP " + id, a.error);
                                          apis.log("JOINED GROUP " + id);
                                      });
}

void PartyExchange::backendRemoveFromSharedGroup(const std::string& level) {
    std::string id = groupId(level);
    groupsLeft.push_back(id);
    game.platform.backend().runScript("removeFromSharedGroup", {{"groupId", id}},
                                      [this, id](const BackendAnswer& a) {
                                          if (!a.ok) return apis.failed("LEAVE GROUP " + id, a.error);
                                          apis.log("LEFT GROUP " + id);
                                          game.director->player->submitted = false;
                                      });
}

// ---- the shared fetch ----

void PartyExchange::backendLoadParty(int level) {
    isSummoning = true;
    summonTime = 0;
    summonLevel = level;
    int generation = ++fetchGeneration;
    if (apis.isGuest) {
        completeWithFakeParty(level);
        return;
    }
    std::string id = groupId(std::to_string(level));
    apis.log("LOAD PARTY FROM GROUP " + id);
    game.platform.backend().getSharedGroupData(
        id, {}, [this, level, generation](const BackendAnswer& a) { groupAnswered(a, level, generation); });
    waitingForSummon.clear();
}

void PartyExchange::groupAnswered(const BackendAnswer& answer, int level, int generation) {
    if (!isSummoning || generation != fetchGeneration) return;
    if (!answer.ok) return apis.failed("GROUP DATA", answer.error);
    std::vector<std::string> members = PeerRecord::members(field(answer.result, "data"));
    if (members.empty()) {
        apis.log("GROUP EMPTY");
        if (errorFunction) errorFunction();
        return;
    }
    std::vector<std::string> others;
    for (const std::string& member : members)
        if (member != apis.backendId) others.push_back(member);
    if (others.empty()) {
        apis.log("GROUP HOLDS ONLY THIS PLAYER");
        completeWithFakeParty(level);
        return;
    }
    std::string account = *game.random->rndArray(others);
    game.platform.backend().listCharacters(account,
                                           [this, account, level, generation](const BackendAnswer& a) {
                                               charactersAnswered(a, account, level, generation);
                                           });
}

void PartyExchange::charactersAnswered(const BackendAnswer& answer, const std::string& account, int level,
                                       int generation) {
    if (!isSummoning || generation != fetchGeneration) return;
    if (!answer.ok) return apis.failed("PEER CHARACTERS", answer.error);
    const nlohmann::json& list = field(answer.result, "characters");
    if (!list.is_array()) return apis.log("PEER CHARACTERS: no list");
    std::size_t asked = 0;
    for (const auto& character : list) {
        const nlohmann::json& id = field(character, "id");
        if (!PeerRecord::isAccountId(id) || asked == PARTY_SIZE) continue;
        ++asked;
        game.platform.backend().getCharacterData(
            account, id.get<std::string>(), PeerRecord::characterKeys(),
            [this, level, generation](const BackendAnswer& a) { characterAnswered(a, level, generation); });
    }
}

void PartyExchange::characterAnswered(const BackendAnswer& answer, int level, int generation) {
    if (!isSummoning || generation != fetchGeneration) return;
    if (!answer.ok) return apis.failed("PEER CHARACTER", answer.error);
    std::string why;
    std::optional<CharacterEntry> entry =
        PeerRecord::entry(field(answer.result, "data"), game.embed->heroes, game.embed->items, level, why);
    if (!entry) return apis.log("PEER CHARACTER REFUSED: " + why);
    waitingForSummon.push_back(std::move(*entry));
    if (waitingForSummon.size() == PARTY_SIZE && completeFunction) completeFunction(waitingForSummon);
}

void PartyExchange::backendTimeoutLoadParty() {
    if (!isSummoning) return;
    apis.log("LOAD PARTY TIMED OUT: a generated party of level " + std::to_string(summonLevel));
    completeWithFakeParty(summonLevel);
}

void PartyExchange::completeWithFakeParty(int level) {
    waitingForSummon = backendGenerateFakeParty(level);
    if (completeFunction) completeFunction(waitingForSummon);
}

std::vector<CharacterEntry> PartyExchange::backendGenerateFakeParty(int level) {
    Random& utils = *game.random;
    std::vector<CharacterEntry> party;
    for (const char* id : {"warrior", "archer", "assassin"}) {
        if (utils.rnd(0, 1) > 0.5) party.push_back(game.director->generateFakeHero(level, id));
    }
    // Each of the last three also joins when exactly 0, 1 or 2 heroes came before it.
    const char* lastThree[] = {"necromancer", "healer", "paladin"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (utils.rnd(0, 1) > 0.5 || party.size() == i)
            party.push_back(game.director->generateFakeHero(level, lastThree[i]));
    }
    return party;
}

// ---- the four uses ----

std::vector<CharacterEntry> PartyExchange::firstActive(const std::vector<CharacterEntry>& entries) {
    std::vector<CharacterEntry> front;
    for (const CharacterEntry& entry : entries)
        if (front.size() < FRONT_ROW && PeerRecord::isActive(entry)) front.push_back(entry);
    return front;
}

CharacterEntry PartyExchange::pickActive(const std::vector<CharacterEntry>& entries, int level) {
    std::vector<CharacterEntry> active;
    for (const CharacterEntry& entry : entries)
        if (PeerRecord::isActive(entry)) active.push_back(entry);
    if (active.empty()) active = backendGenerateFakeParty(level);
    return *game.random->rndArray(active);
}

std::shared_ptr<HeroSummon> PartyExchange::summonFrom(const CharacterEntry& entry, int column, int row,
                                                      bool isEnemy) {
    nlohmann::json record = PeerRecord::record(entry);
    const nlohmann::json* heroRow =
        game.embed->heroes.findFirst({"id"}, {record.value("id", nlohmann::json())});
    if (!heroRow) return nullptr;
    Director& director = *game.director;
    // Made on its cell; an invader that is not yet seen adds no sight of its own.
    auto hero = director.spriteManager->make<HeroSummon>(*heroRow, column, row, isEnemy);
    hero->active = true;
    hero->image->filter = isEnemy ? director.filterInvade : director.filterSummon;
    hero->load(record);
    return hero;
}

void PartyExchange::backendLoadInvadingParty() {
    completeFunction = [this](const std::vector<CharacterEntry>& entries) { invadingPartyLoaded(entries); };
    errorFunction = [this] { apis.log("INVADERS: the group is empty"); };
    backendLoadParty(game.director->player->resetLevel);
}

void PartyExchange::invadingPartyLoaded(const std::vector<CharacterEntry>& entries) {
    Director& director = *game.director;
    const std::string& loop = game.state;
    if (loop == Game::GAME_GARBAGE1 || loop == Game::GAME_GARBAGE2 || loop == Game::GAME_GARBAGE_ENDED) {
        // The floor they were fetched for is being left.
        isSummoning = false;
        apis.log("INVADERS: the floor was left");
        return;
    }
    if (Room* room = director.levelManager->getRandomRoom()) {
        std::vector<CharacterEntry> front = firstActive(entries);
        for (const CharacterEntry& entry : front) {
            auto hero = summonFrom(entry, room->centerX, room->centerY, true);
            if (!hero) continue;
            room->population.push_back(hero);
            hero->image->visible = room->opened;
        }
        apis.log("INVADERS: " + std::to_string(front.size()));
    }
    isSummoning = false;
    Player& player = *director.player;
    player.roster().conditionReached(Hero::C_INVADED);
    director.delayClock->delayedCall(1.5, [&player] {
        if (Hero* hero = player.roster().firstLivingHero()) hero->say("We are being*Invaded!");
    });
}

void PartyExchange::backendLoadInvadedParty() {
    int level = game.director->player->resetLevel;
    // Held by the director until the Sanctuary floor of the invasion is built.
    completeFunction = [this](const std::vector<CharacterEntry>& entries) {
        isSummoning = false;
        game.director->invadedPartyLoaded(entries);
    };
    errorFunction = [this, level] { completeWithFakeParty(level); };
    backendLoadParty(level);
}

void PartyExchange::placeDefenders(const std::vector<CharacterEntry>& entries, int column, int row) {
    std::vector<CharacterEntry> front = firstActive(entries);
    for (const CharacterEntry& entry : front) summonFrom(entry, column, row, true);
    apis.log("DEFENDERS: " + std::to_string(front.size()));
}

void PartyExchange::backendLoadFriendlyHero() {
    int level = game.director->player->resetLevel;
    completeFunction = [this, level](const std::vector<CharacterEntry>& entries) {
        CharacterEntry friendly = pickActive(entries, level);
        friendlyHeroLoaded({friendly});
    };
    errorFunction = [this, level] { completeWithFakeParty(level); };
    backendLoadParty(level);
}

void PartyExchange::friendlyHeroLoaded(const std::vector<CharacterEntry>& entries) {
    isSummoning = false;
    Hero* fastest = game.director->player->roster().fastestHero();
    if (!fastest || entries.empty()) return;
    summonFrom(entries.front(), fastest->posX, fastest->posY, false);
    apis.log("FRIENDLY HERO");
}

void PartyExchange::backendLoadEndHero() {
    int level = game.director->player->resetLevel + 1;
    completeFunction = [this, level](const std::vector<CharacterEntry>& entries) {
        endHeroLoaded({pickActive(entries, level)});
    };
    errorFunction = [this, level] { completeWithFakeParty(level); };
    backendLoadParty(level);
}

void PartyExchange::endHeroLoaded(const std::vector<CharacterEntry>& entries) {
    Director& director = *game.director;
    if (!entries.empty()) summonFrom(entries.front(), 17, 7, true);
    director.state = Director::STATE_DUNGEON;
    director.player->roster().deployHeroesAt(12, 7, true);
    isSummoning = false;
    apis.log("END HERO");
}
