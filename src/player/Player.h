#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldPlayer.h"

class Director;
class Hero;
class Gold;
class Gems;
class GodHandUI;
class GodHand;
class QuickSlots;
class LootFilter;
class Inventory;
class Combinator;
class OfflineEarn;
class Battlelog;
class PlayerStats;
class QuestManager;
class DPS;
class Shop;
class Beastmaster;
class AscendedWisdom;
class WeeklyEvent;
class ArenaShowdown;
class Party;
class ItemUI;
class DisplayObject;
class HeroPortrait;
class Actor;
class RaidFlow;
class IdleRaid;
class Ascension;

// Everything on the player's side: the six heroes, the ascension level, cleared bosses, gold,
// the shown gems, the counters and the panels that manage them. Owned by Director; owns its
// objects, which reach each other through it. The raid flow between floors, idle raiding and
// the ascension run in their own classes (RaidFlow, IdleRaid, Ascension) on these fields. The
// world reaches it as its WorldPlayer.
class Player : public WorldPlayer {
public:
    static constexpr const char* HERO_IDS[6] = {"warrior", "healer",   "archer",
                                                "paladin", "assassin", "necromancer"};
    static constexpr int MAIN_DUNGEONS = 6;
    // One cleared-boss flag for each dungeon number up to the last one that has a boss.
    static constexpr int BOSS_FLAGS = 13;
    // The highest ascension level a loaded save may hold: item levels grow with its square
    // and stay whole numbers the game can compute.
    static constexpr int MAX_ASCENSION = 30000;
    static constexpr const char* GEM_PICKUP_REASON = "gemPickup";
    static constexpr int IDLE_START_FRAMES = 1500;
    static constexpr int TIP_IDLE_LIMIT = 1200;
    static constexpr int TIP_TICKS = 400;
    static constexpr int UNLOCKED_DUNGEONS = 100000;
    static constexpr std::uint32_t GOLD_TEXT_COLOR = 0xFFFF00;
    static constexpr int GOLD_TEXT_LIFE = 30;

    Director* director;
    std::vector<std::shared_ptr<Hero>> heroes;
    int resetLevel = 0;
    std::string id;
    std::vector<bool> clearedBosses = std::vector<bool>(MAIN_DUNGEONS, false);
    bool goingNext = false;
    bool isIdle = false;
    bool startingIdle = false;
    double idleTime = 0;
    bool autoProgress = true;
    int lastDungeonIndex = 0;
    int lastItemUID = 0;
    bool ascendSoul = false;
    bool submitted = false;
    double lastSaveTime = 0;
    double gearEarned = 0;
    int unlockedDungeons = 0;
    // The item view whose deltas the portraits show (re-applied after every change of health).
    std::weak_ptr<ItemUI> comparingItem;
    HeroPortrait* openedPortrait = nullptr;
    std::optional<std::pair<int, int>> targetPos;
    std::function<void()> targetFun;
    bool targetRequireActive = false;

    std::unique_ptr<Gold> gold;
    std::unique_ptr<Gems> gems;
    std::unique_ptr<GodHandUI> godHandUI;
    std::unique_ptr<GodHand> godHand;
    std::unique_ptr<QuickSlots> quickSlots;
    std::unique_ptr<LootFilter> lootFilter;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<Combinator> combinator;
    std::unique_ptr<OfflineEarn> offlineEarn;
    std::unique_ptr<Battlelog> battlelog;
    std::unique_ptr<PlayerStats> stats;
    std::unique_ptr<QuestManager> quests;
    std::unique_ptr<DPS> dps;
    std::unique_ptr<Shop> shop;
    std::unique_ptr<Beastmaster> beastmaster;
    std::unique_ptr<AscendedWisdom> ascendedWisdom;
    std::unique_ptr<WeeklyEvent> weeklyEvent;
    std::unique_ptr<ArenaShowdown> arena;
    std::unique_ptr<Party> party;
    std::unique_ptr<RaidFlow> raidFlow;
    std::unique_ptr<IdleRaid> idleRaid;
    std::unique_ptr<Ascension> ascent;

    explicit Player(Director* director);
    ~Player() override;

    // ---- roster ----
    Hero* createHero(const std::string& heroId = "warrior");
    Hero* getHero(const std::string& heroId = "warrior") const;
    // Builds the party editor, orders the hub icons and the portraits.
    void createParty();
    // The hub icons go to the top of the hero-interface layer in their order (hubIcons), over
    // the bag's panel and the portrait rows.
    void orderHubIcons();
    // Places the party (and the pets outside the Sanctuary) on the cell, then frames the camera.
    void deployHeroesAt(int column, int row, bool revive = false);
    void healHeroes();
    Hero* firstLivingHero() const;
    Hero* firstDeadHero() const;
    Hero* fastestHero() const override;
    // A uniformly chosen active, living hero, or null.
    Hero* randomLivingHero() const;
    int totalPolishedRings() const;
    int totalAtomRings() const;
    // Rows 0-2 by party slot for the active heroes, 3 for the others.
    void updatePortraits();
    // Every active hero's portrait shows what wearing the view's record would change; the
    // view is remembered, so a change of health shows the deltas again.
    void compareItem(ItemUI* view);
    // The same for a bare record (nothing is remembered for later changes of health).
    void compareObject(const nlohmann::json& record);
    // Ends the comparison: every active portrait back to its plain texts.
    void resetCompare();
    // Closes every portrait and forgets the opened one.
    void closeAllPortraits();
    // The panels of the heroui layer that stack by group: the bag (panel, its icon above it),
    // the combinator and the hub icons above the portraits; larger ranks lie higher.
    std::vector<std::pair<const DisplayObject*, int>> heroUIGroups() const;
    // The hub icons in their order on the hero-interface layer, bottom first: bag,
    // combinator, party, shop, beast keeper.
    std::vector<DisplayObject*> hubIcons() const;
    // Closes every panel of the player's side before another opens.
    void closeAllUI();
    void resize();

    // ---- gold, experience, buffs ----
    // Adds to the gold (a negative amount spends); a value that is not a number is ignored.
    // The amount floats in yellow over the first living hero.
    void getGold(double amount);
    // Experience to every active hero, dead or alive, each checking for level-ups; the raid's
    // experience grows by it.
    void getExperience(int amount);
    // Reward items for the bag: fewer, rarer ones for large counts. At most `room` of them go
    // to the bag; the rest are paid in one sum of gold, each at the price of one such item.
    void getRewardItems(int count, int room = INT_MAX);
    void conditionReached(const std::string& condition);
    // Gives the buff to every active hero.
    void addBuff(const std::string& name, double amount, int frames);
    // Whether any of the six heroes has the buff running.
    bool buffActive(const std::string& name) const override;

    // ---- raid flow, idle raiding, ascension ----
    // The first dungeon whose boss is not cleared among the unlocked main dungeons.
    int getLastDungeonIndex() const;
    bool bossCleared(int dungeonIndex) const override;
    void resetBosses();
    // A hero reached the stairs: three seconds later the Director moves to the next floor.
    void nextFloor();
    // The raid is lost: acts once until the next area change.
    void everybodyDead() override;
    void startIdle();
    // Every touch that reaches the root: the idle count restarts, idle raiding ends.
    void stopIdle();
    void sayRandomTip();
    // One ascension. True while the keep-items question holds the rest of it: `followUps`
    // then runs after the answer, once the level has risen and the game is saved; without a
    // question the ascension is complete on return and `followUps` is not called.
    bool endCompleted(std::function<void()> followUps = nullptr);
    void raiseResetLevel();
    void sellAllEquipment();
    void justAscended();
    // The keep-items question of an ascension is waiting for its answer.
    bool ascensionPending() const;

    // ---- lifecycle ----
    void generateId();
    // A new game; `force` also drops the soulbound items.
    void resetData(bool force = false);
    // The party reached targetPos in the hub: the walk ends and its arrival action runs.
    void arriveAtHubTarget();
    void update(double passedTime);
    // The saved fields of the player, into the save record and back.
    void save(nlohmann::json& record) const;
    void load(const nlohmann::json& record);
    // The saved "bosses" list: the flags it holds for the dungeons, the main six at least.
    void loadBosses(const nlohmann::json& list);

    // ---- the world's view of the player's side ----
    double wisdom(const std::string& key) const override;
    void recordMax(const std::string& counter, double value) override;
    void monsterDamaged(double amount) override;
    bool eventModifier(const std::string& id) const override;
    const std::vector<std::shared_ptr<Hero>>& partyHeroes() const override { return heroes; }
    int ascension() const override { return resetLevel; }
    bool keepsItemsOnAscension() const override { return ascendSoul; }
    bool questActive(const std::string& quest) const override;
    bool isGuest() const override;
    bool leavingFloor() const override { return goingNext; }
    void recordEndlessFloor(int floor) override;
    void clearTarget() override;
    void walkInHub(int column, int row, std::function<void()> arrive) override;
    void openHubPanel(HubPanel panel) override;
    bool holdsCaptureBox() const override;
    bool capture(Enemy& monster) override;
    void handTouchTile(TileEntity& cell) override;
    void handAt(int column, int row) override;
    double handLevel() const override;
    double handCharge() const override;
    void handLastHit() override;
    void closeInventory() override;
    void giveRandomItem() override;
    void giveItem(const std::string& itemId) override;
    bool shouldLoot(const nlohmann::json& record) const override;
    // The bag changes below keep a dragged bag item in the player's hand.
    void addToBag(const nlohmann::json& record) override;
    nlohmann::json* findInBag(const std::string& name, bool* inQuickSlot = nullptr) override;
    void useOneFromBag(nlohmann::json* record) override;
    void stairsReached() override { nextFloor(); }
    void gameEvent(const std::string& type, const std::string& argument = "") override;
    std::string playerId() const override { return id; }
    int countRaidEnemy() override;
    void addCounter(const std::string& label, double amount = 1) override;
    void partyExperience(double amount) override;
    void ascend() override { endCompleted(); }
    void fetchFriendlyHero() override;
    void startHandTarget(const std::string& flag) override;
    bool keeperPanelOpen() const override;
    void receiveGold(double amount) override { getGold(amount); }
    void countRaidLoot(double gold, int items) override;
    int dungeonTimer() const override;
    std::optional<std::pair<int, int>> hubTarget(bool heroActive) const override;
    void hubTargetReached() override;
    std::optional<std::pair<int, int>> handLastTouched() const override;
    void releaseHero(const Hero& hero) override;
    // Records the dungeon's boss as cleared (a clear already recorded stays so).
    void clearBoss(int dungeonIndex) override;
    // A picked-up gem: the grant goes through the back end, which shows the new balance.
    void grantGems(int amount) override;
    void useQuickSlot(int column, int row, Hero& hero) override;

private:
    void buildObjects();
    // One reward item of the tier (or the tiers below it) from the next dungeon's rows.
    std::optional<nlohmann::json> rewardItem(const char* const* tiers, int tier);
    void placeFigure(Actor& figure, int column, int row, bool revive);
    void deployPets(int column, int row);
};
