// The party exchange with other players: publishing and the groups, the shared fetch with
// its time-out and generation numbers, the checks a peer's record passes where it enters,
// and the four uses placing other players' heroes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroSummon.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/Confirm.h"
#include "interface/QuestManager.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/engine/Container.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/PartyExchange.h"
#include "services/PeerRecord.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"

using nlohmann::json;

namespace {

// The level is a JSON value and not an int, so that a case can also pass a huge number or a text.
// The hero is returned as text because that is how a record travels.
std::string heroText(const std::string& id, json level = 30) {
    return json{{"id", id},
                {"level", level},
                {"name", "Peer"},
                {"playerId", "ghost"},
                {"skill0", 2},
                {"skill1", 3},
                {"equipment", json::object()}}
        .dump();
}

// The order matters: peerParty gives the characters in this order, and the invaders are the first
// three active ones in it.
const std::vector<std::string> HERO_IDS = {"warrior", "healer",   "archer",
                                           "paladin", "assassin", "necromancer"};

// The references below are taken from the harness in order of declaration, so the harness has to
// stay the first member.
class PartyExchangeTest : public ::testing::Test {
protected:
    GameHarness harness{false};
    Director& director = harness.director();
    APIs& apis = *harness.game().apis;
    PartyExchange& exchange = apis.exchange();
    ScriptedBackend& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    std::vector<CharacterEntry> got;
    int completes = 0;
    int errors = 0;

    void login() {
        harness.enterHub();
        ASSERT_FALSE(apis.isGuest);
        // The character ids arrive after the login, some frames later. Publishing needs all six of
        // them, so a test must not go on before they are there.
        for (int i = 0; i < 10 && apis.characterIds.size() < 6; ++i) harness.frames(1);
        ASSERT_EQ(apis.characterIds.size(), 6u);
    }
    // The fetch's operations only record what they hear.
    void watch() {
        // Takes the place of what a real use does with the heroes. It has to clear isSummoning
        // itself, because that flag tells whether a fetch is still running.
        exchange.completeFunction = [this](const std::vector<CharacterEntry>& entries) {
            got = entries;
            ++completes;
            exchange.isSummoning = false;
        };
        exchange.errorFunction = [this] { ++errors; };
    }
    // Another player in the group, with six characters of the given data.
    std::string seedPeer(const std::vector<json>& data, const std::string& group = "0") {
        // The seeding call creates the account and puts it into the group. Its characters are then
        // replaced by the given ones, so a test can spoil each record on its own.
        std::string account = backend.seedGroupParty("peer-" + group, group, 0, heroText("warrior"));
        backend.setSeededCharacters(account, data);
        return account;
    }
    // Builds six records in the order of HERO_IDS, so the list of flags must hold six entries. The
    // active flag is the text "true" or "false" and not a JSON boolean, as the record check asks.
    static std::vector<json> peerParty(const std::vector<bool>& active) {
        std::vector<json> data;
        for (std::size_t i = 0; i < HERO_IDS.size(); ++i)
            data.push_back({{"data", heroText(HERO_IDS[i])}, {"active", active[i] ? "true" : "false"}});
        return data;
    }
    // Summoned heroes stand among the other actors of their side, so the cast picks them out. The
    // pointers are borrowed from the sprite manager and hold only as long as the actor stays in
    // its list.
    std::vector<HeroSummon*> summons(bool enemySide) {
        std::vector<HeroSummon*> found;
        auto& side = enemySide ? director.spriteManager->enemies : director.spriteManager->heroes;
        for (const auto& actor : side)
            if (auto* summon = dynamic_cast<HeroSummon*>(actor.get())) found.push_back(summon);
        return found;
    }
    json ownCharacter(const std::string& characterId) {
        json data;
        // The callback writes into the local data, so the answer has to come within the one frame
        // run before the return. Do not call this with a delay set for the back end.
        backend.getCharacterData(apis.backendId, characterId, PeerRecord::characterKeys(),
                                 [&data](const BackendAnswer& a) { data = a.result["data"]; });
        harness.frames(1);
        return data;
    }
    // A refused request gives an empty list too, so an empty result means either no members or no
    // such group.
    std::vector<std::string> groupMembers(const std::string& group) {
        std::vector<std::string> members;
        backend.getSharedGroupData(group, {}, [&members](const BackendAnswer& a) {
            if (a.ok) members = PeerRecord::members(a.result["data"]);
        });
        harness.frames(1);
        return members;
    }
};

}  // namespace

TEST_F(PartyExchangeTest, aPeerRecordEntersOnlyChecked) {
    const JsonHelper& heroes = harness.game().embed->heroes;
    const JsonHelper& items = harness.game().embed->items;
    std::string text = heroText("archer", 1e9);
    // The text is cut into two parts of n characters and a third with the rest, just as publishing
    // does it.
    std::size_t n = text.size() / 3;
    struct Case {
        const char* name;
        json data;
        bool enters;
    };
    // Keep the three-part record first, as the checks after the loop take cases[0] up again.
    const Case cases[] = {
        {"three parts",
         {{"data1", text.substr(0, n)},
          {"data2", text.substr(n, n)},
          {"data3", text.substr(2 * n)},
          {"active", "false"}},
         true},
        {"an older whole record", {{"data", heroText("healer")}, {"active", "true"}}, true},
        {"bad JSON", {{"data", "{\"id\":"}, {"active", "true"}}, false},
        {"NaN", {{"data", "{\"id\":\"healer\",\"level\":NaN}"}, {"active", "true"}}, false},
        {"an unknown hero", {{"data", heroText("dragon")}, {"active", "true"}}, false},
        {"a level that is text", {{"data", heroText("healer", "high")}, {"active", "true"}}, false},
        {"active yes", {{"data", heroText("healer")}, {"active", "yes"}}, false},
        {"no active", {{"data", heroText("healer")}}, false},
        {"a missing third part",
         {{"data1", text.substr(0, n)}, {"data2", text.substr(n)}, {"active", "true"}},
         false},
        {"one megabyte",
         {{"data", std::string(1 << 20, ' ') + heroText("healer")}, {"active", "true"}},
         false},
        {"deep nesting",
         {{"data", std::string(30000, '[') + std::string(30000, ']')}, {"active", "true"}},
         false},
        {"no record", {{"active", "true"}}, false},
        {"no keyed data", json::array(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        auto entry = PeerRecord::entry(c.data, heroes, items, 0, why);
        EXPECT_EQ(entry.has_value(), c.enters) << why;
        if (!entry) {
            // A refusal has to give its reason.
            EXPECT_FALSE(why.empty());
        }
    }
    std::string why;
    // Read again for group 1 instead of 0, because the cap on the level depends on the group's
    // ascension level.
    auto split = PeerRecord::entry(cases[0].data, heroes, items, 1, why);
    ASSERT_TRUE(split);
    EXPECT_FALSE(PeerRecord::isActive(*split));
    json record = PeerRecord::record(*split);
    EXPECT_EQ(record["id"], "archer");
    EXPECT_EQ(record["level"], PeerRecord::levelCap(1)) << "a level of 10^9 is held to the group's cap";
    // The peer sent empty equipment, so all ten slots must come from the game's own tables.
    EXPECT_EQ(record["equipment"].size(), 10u) << "every slot rebuilt from our rows";

    // Only a, b and c are valid: member3 is no text, member4 is empty, member7 is 65 characters
    // long, member50 lies past the last number, 49, and "other" is no member key. The result
    // follows the numbers: as plain text "member49" would sort before "member9", yet b comes
    // before c.
    json members = {{"member0", "a"}, {"member3", 5},    {"member4", ""},   {"member7", std::string(65, 'x')},
                    {"member9", "b"}, {"member49", "c"}, {"member50", "d"}, {"other", "e"}};
    EXPECT_EQ(PeerRecord::members(members), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PartyExchangeTest, publishingWaitsForTheIdsSplitsInThirdsAndJoinsTheGroup) {
    login();
    Player& player = *director.player;
    auto ids = apis.characterIds;
    // One missing id must stop the whole publication, not just that one hero.
    apis.characterIds.erase("Necro");
    exchange.backendSubmitParty();
    EXPECT_FALSE(player.submitted) << "no publication without the six character ids";
    apis.characterIds = ids;
    // Any value other than 0 will do; it shows that publishing starts the count again.
    exchange.lastSubmit = 500;
    exchange.backendSubmitParty();
    EXPECT_TRUE(player.submitted);
    EXPECT_EQ(exchange.lastSubmit, 0);
    // The flag is set at once, but the writes and the joining of the group need frames to get
    // through.
    harness.frames(2);
    for (const auto& hero : player.heroes) {
        SCOPED_TRACE(hero->id);
        // The character ids are kept under the hero's name from the table and not under its id, so
        // the row has to be found first.
        const json* row = harness.game().embed->heroes.findFirst({"id"}, {hero->id});
        json data = ownCharacter(apis.characterIds.at(row->value("name", "")));
        std::string text = hero->save().dump();
        // With 100 characters the parts hold 33, 33 and 34: the third takes what the division
        // leaves over.
        std::size_t n = text.size() / 3;
        EXPECT_EQ(data["data1"].get<std::string>().size(), n);
        EXPECT_EQ(data["data2"].get<std::string>().size(), n);
        EXPECT_EQ(data["data1"].get<std::string>() + data["data2"].get<std::string>() +
                      data["data3"].get<std::string>(),
                  text);
        EXPECT_EQ(data["ascension"], "0");
        EXPECT_EQ(data["active"], hero->active ? "true" : "false");
    }
    EXPECT_EQ(groupMembers("0"), std::vector<std::string>{apis.backendId});

    // Past 54000 frames every frame clears the flag again.
    exchange.lastSubmit = PartyExchange::PUBLISH_FRAMES;
    // One frame carries the count past the limit.
    harness.frames(1);
    EXPECT_FALSE(player.submitted);
    // Set once more to show that the flag is cleared on every frame from now on, not just on the
    // one that crossed the limit.
    player.submitted = true;
    harness.frames(1);
    EXPECT_FALSE(player.submitted);

    // While "release" runs the groups are "r" and the level; leaving clears the flag.
    player.quests().add("release");
    ASSERT_TRUE(player.quests().isActive("release"));
    exchange.backendSubmitParty();
    harness.frames(2);
    EXPECT_EQ(groupMembers("r0"), std::vector<std::string>{apis.backendId});
    // Asked with the plain level "0", yet the group left is "r0", so the prefix is added on
    // leaving as well.
    exchange.backendRemoveFromSharedGroup("0");
    // Leaving has only been asked for here. The flag falls once the answer is in, so it is checked
    // before and after the two frames.
    EXPECT_TRUE(player.submitted);
    harness.frames(2);
    EXPECT_FALSE(player.submitted);
    EXPECT_EQ(exchange.groupsLeft.back(), "r0");
    EXPECT_TRUE(groupMembers("r0").empty());
}

TEST_F(PartyExchangeTest, noAnswerGivesAGeneratedPartyOnThe161stCountedFrame) {
    login();
    // The request is never answered, so only the time-out can end the fetch.
    backend.setLatencyFor("getSharedGroupData", EmbeddedBackend::NEVER);
    watch();
    exchange.backendLoadParty(2);
    EXPECT_TRUE(exchange.isSummoning) << "the item use refuses \"summonHero\" now";
    // Runs up to the last frame before the time-out, so the single frame after it pins down the
    // exact count.
    harness.frames(160);
    EXPECT_EQ(completes, 0);
    harness.frames(1);
    ASSERT_EQ(completes, 1);
    ASSERT_GE(got.size(), 3u);
    ASSERT_LE(got.size(), 6u);
    std::vector<std::string> order;
    for (const CharacterEntry& entry : got) {
        json record = PeerRecord::record(entry);
        EXPECT_TRUE(PeerRecord::isActive(entry));
        EXPECT_EQ(record["name"], "Ghost");
        // The levels 250 to 400 are those of a ghost at ascension level 2, the level asked for.
        EXPECT_GE(record["level"].get<int>(), 250);
        EXPECT_LE(record["level"].get<int>(), 400);
        order.push_back(record["id"]);
    }
    std::vector<std::string> generated = {"warrior",     "archer", "assassin",
                                          "necromancer", "healer", "paladin"};
    auto at = generated.begin();
    for (const std::string& id : order) {
        // Each search starts from the last hit and never goes back. Heroes may be left out but not
        // swapped: "archer" then "healer" passes, while "healer" then "archer" reaches the end and
        // fails.
        at = std::find(at, generated.end(), id);
        EXPECT_NE(at, generated.end()) << id << " out of the generated order";
    }
}

TEST_F(PartyExchangeTest, anEmptyGroupBringsInvadersOnlyAfterTheTimeOutAndTheRestAtOnce) {
    login();
    director.enterDungeon(0, false, false);
    struct Case {
        const char* use;
        void (PartyExchange::*load)();
        bool waits;
    };
    // Three uses take an empty group as the answer and place generated heroes right away. Invaders
    // alone keep waiting for the time-out, so they are the one case with the flag set.
    const Case cases[] = {{"invaders", &PartyExchange::backendLoadInvadingParty, true},
                          {"defenders", &PartyExchange::backendLoadInvadedParty, false},
                          {"friend", &PartyExchange::backendLoadFriendlyHero, false},
                          {"end hero", &PartyExchange::backendLoadEndHero, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        (exchange.*c.load)();
        // Enough for the answer that the group is empty, and far below the time-out.
        harness.frames(3);
        EXPECT_EQ(exchange.isSummoning, c.waits);
        if (c.waits) {
            EXPECT_TRUE(summons(true).empty());
            harness.frames(PartyExchange::FETCH_TIMEOUT_FRAMES);
            EXPECT_FALSE(exchange.isSummoning);
            EXPECT_FALSE(summons(true).empty()) << "generated invaders came";
        }
    }
    // All four uses ran in the same dungeon, so their heroes have added up. Only the friend stands
    // on the player's side; the other three uses place theirs among the enemies, which is why the
    // end hero is told by its cell.
    std::vector<HeroSummon*> friends = summons(false);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]->image->filter, director.filterSummon);
    EXPECT_TRUE(friends[0]->active);
    int endHeroes = 0;
    for (HeroSummon* hero : summons(true)) {
        EXPECT_EQ(hero->image->filter, director.filterInvade);
        if (hero->posX == 17 && hero->posY == 7) ++endHeroes;
    }
    EXPECT_GE(endHeroes, 1) << "the Sanctuary's opponent stands on (17, 7)";
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
}

TEST_F(PartyExchangeTest, aPlayerAloneInTheGroupMeetsGhostsOfTheAskedLevel) {
    login();
    director.player->resetLevel = 3;
    // Joins the group of level 3, so the group is not empty but holds nobody except the player.
    exchange.backendSubmitParty();
    harness.frames(2);
    watch();
    exchange.backendLoadParty(3);
    harness.frames(2);
    // Done within two frames, so the player's own entry is neither fetched as a peer nor waited
    // for.
    ASSERT_EQ(completes, 1);
    for (const CharacterEntry& entry : got) {
        json record = PeerRecord::record(entry);
        EXPECT_EQ(record["playerId"], "Ghost");
        // 350 is the lowest level of a ghost at ascension level 3.
        EXPECT_GE(record["level"].get<int>(), 350);
    }
}

TEST_F(PartyExchangeTest, invadersAreTheFirstThreeActiveHiddenUntilTheRoomOpens) {
    login();
    // In the order of HERO_IDS the active ones are healer, archer, assassin and necromancer. The
    // first three of them come, and the necromancer is left out.
    seedPeer(peerParty({false, true, true, false, true, true}));
    director.enterDungeon(1, false, false);
    exchange.backendLoadInvadingParty();
    for (int i = 0; i < 20 && exchange.isSummoning; ++i) harness.frames(1);
    ASSERT_FALSE(exchange.isSummoning);
    // The list keeps all six records, inactive ones too; the choice is made when the heroes are
    // placed.
    ASSERT_EQ(exchange.waitingForSummon.size(), 6u);
    std::vector<HeroSummon*> invaders = summons(true);
    ASSERT_EQ(invaders.size(), 3u);
    std::vector<std::string> ids;
    for (HeroSummon* hero : invaders) {
        ids.push_back(hero->id);
        EXPECT_EQ(hero->image->filter, director.filterInvade);
        EXPECT_FALSE(hero->image->visible);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"healer", "archer", "assassin"}));
    Room* room = nullptr;
    // The invaders' room is not known beforehand, so it is found by the cell of the first one.
    for (const auto& each : director.levelManager->roomList)
        if (each->containsCell(invaders[0]->posX, invaders[0]->posY)) room = each.get();
    ASSERT_NE(room, nullptr);
    // They must not wait in the first room of the list.
    EXPECT_NE(room, director.levelManager->roomList.front().get());
    // The warning is spoken some time after the invaders are placed, so the test lets frames pass
    // before it reads what was said last.
    harness.frames(100);
    Hero* first = director.player->roster().firstLivingHero();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lastSaid, "We are being*Invaded!");
    room->open();
    for (HeroSummon* hero : summons(true)) EXPECT_TRUE(hero->image->visible);
}

TEST_F(PartyExchangeTest, answersOfAnOlderFetchAndCraftedRecordsNeverEnter) {
    login();
    // The first four are refused for broken JSON, an unknown hero, a wrong active flag and sheer
    // size. The paladin enters with its level cut to the cap and the archer enters as it is, which
    // leaves two records where a full list needs six.
    std::vector<json> crafted = {
        {{"data", "{"}, {"active", "true"}},
        {{"data", heroText("dragon")}, {"active", "true"}},
        {{"data", heroText("healer")}, {"active", "yes"}},
        {{"data", std::string(1 << 20, 'x')}, {"active", "true"}},
        {{"data", heroText("paladin", 1e9)}, {"active", "true"}},
        {{"data", heroText("archer")}, {"active", "true"}},
    };
    seedPeer(crafted);
    watch();
    exchange.backendLoadParty(0);
    // Long enough for all answers but well short of the time-out, which would complete the fetch
    // with generated heroes.
    harness.frames(10);
    EXPECT_EQ(completes, 0) << "four crafted records never fill the list";
    EXPECT_EQ(exchange.waitingForSummon.size(), 2u);
    for (const CharacterEntry& entry : exchange.waitingForSummon)
        EXPECT_LE(PeerRecord::record(entry)["level"].get<int>(), PeerRecord::levelCap(0));

    // A second fetch takes over: the first one's answers, still on their way, are dropped.
    seedPeer(peerParty({true, true, true, true, true, true}));
    // The first fetch is answered after three frames, while the request of the second, made under
    // the new setting, never is. Any record that turns up in the list could therefore only come
    // from the first.
    backend.setLatencyFor("getSharedGroupData", 3);
    exchange.backendLoadParty(0);
    backend.setLatencyFor("getSharedGroupData", EmbeddedBackend::NEVER);
    exchange.backendLoadParty(0);
    harness.frames(20);
    EXPECT_EQ(completes, 0);
    // The two records left from the crafted party are gone as well: a new fetch starts with an
    // empty list.
    EXPECT_TRUE(exchange.waitingForSummon.empty());
    harness.frames(PartyExchange::FETCH_TIMEOUT_FRAMES);
    // Exactly one completion, that of the second fetch by its time-out. The fetch that was
    // replaced must not add its own.
    EXPECT_EQ(completes, 1);
}

TEST(PartyExchangeDefenders, areDefendersPlacedOnceTheSanctuaryIsBuilt) {
    // -1 stands for a guest, who has no login; the others are the frames that every answer is
    // late. Each round needs a new game, so this test builds its own harness and does not use the
    // fixture.
    for (int latency : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(latency < 0 ? std::string("a guest") : "latency " + std::to_string(latency));
        GameHarness harness{false};
        Director& director = harness.director();
        auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
        if (latency < 0) {
            backend.fail("loginWithDeviceId", 1005, ScriptedBackend::ALWAYS);
            harness.returningPlayer();
            director.ui->titleAndPause->play();
            harness.frames(2);
            // Turns down the question that follows the failed login, which leaves the player a
            // guest.
            director.ui->confirm->no();
            ASSERT_TRUE(harness.game().apis->isGuest);
            harness.game().apis->exchange().backendSubmitParty();
            EXPECT_FALSE(director.player->submitted) << "a guest never publishes";
        } else {
            harness.enterHub();
            backend.seedGroupParty("peer", "0", 0, heroText("paladin"));
            // Set only after the hub is entered, so the login itself is not slowed down.
            backend.setLatencyFor("*", latency);
        }
        director.goInvade();
        bool placed = false;
        // Heroes may arrive before or after the level is built, depending on the delay, and must
        // be placed either way. Sixty frames stay below the time-out of the fetch, so the time-out
        // cannot be what brings them.
        for (int i = 0; i < 60 && !placed; ++i) {
            harness.frames(1);
            int here = 0;
            // The defenders' cell is (12, 7). Other enemies may stand there too, so only a
            // summoned hero counts.
            for (const auto& actor : director.spriteManager->enemies)
                if (dynamic_cast<HeroSummon*>(actor.get()) && actor->posX == 12 && actor->posY == 7) ++here;
            placed = here > 0;
        }
        ASSERT_TRUE(placed);
        EXPECT_EQ(director.levelManager->levelInfo->currentDungeonNumber, Director::DUNGEON_SANCTUARY);
        Hero* first = director.player->roster().firstLivingHero();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->posX, 17);
        // The fetch must be over once the defenders stand, as a flag left set would show a fetch
        // still running.
        EXPECT_FALSE(harness.game().apis->exchange().isSummoning);
    }
}
