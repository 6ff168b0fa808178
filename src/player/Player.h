#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
class AutoSell;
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
class ItemRecord;
class DisplayObject;

// Everything on the player's side: the six heroes, the ascension level, cleared bosses, gold,
// the shown gems, the counters and the panels that manage them. Owned by Director; owns its
// objects, which reach each other through it. The world reaches it as its WorldPlayer.
class Player : public WorldPlayer {
public:
    static constexpr const char* HERO_IDS[6] = {"warrior", "healer",   "archer",
                                                "paladin", "assassin", "necromancer"};

    Director* director;
    std::vector<std::shared_ptr<Hero>> heroes;
    int resetLevel = 0;
    std::string id;
    std::vector<bool> clearedBosses = std::vector<bool>(6, false);
    bool isIdle = false;
    bool autoProgress = false;
    int lastDungeonIndex = 0;
    bool goingNext = false;
    bool submitted = false;
    std::int64_t lastSaveTime = 0;
    bool ascendSoul = false;
    // The stamp the next item view gives its record.
    int lastItemUID = 0;
    // The hero whose portrait is opened, or none.
    Hero* openedPortrait = nullptr;
    // The item view whose deltas the portraits show (re-applied after every change of health).
    std::weak_ptr<ItemUI> comparingItem;
    std::optional<std::pair<int, int>> targetPos;
    std::function<void()> targetFun;
    bool targetRequireActive = false;

    std::unique_ptr<Gold> gold;
    std::unique_ptr<Gems> gems;
    std::unique_ptr<GodHandUI> godHandUI;
    std::unique_ptr<GodHand> godHand;
    std::unique_ptr<QuickSlots> quickSlots;
    std::unique_ptr<LootFilter> lootFilter;
    std::unique_ptr<AutoSell> autoSell;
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

    explicit Player(Director* director);
    ~Player() override;

    Hero* createHero(const std::string& heroId = "warrior");
    // Places the party on the cell after a floor or the hub is built, then snaps the camera.
    void deployHeroesAt(int column, int row, bool revive = false);
    void healHeroes();
    Hero* firstLivingHero() const;
    Hero* firstDeadHero() const;
    Hero* fastestHero() const override;
    // A uniformly chosen active, living hero, or null.
    Hero* randomLivingHero() const;
    // Adds to the gold (a negative amount spends); a value that is not a number is ignored.
    void getGold(double amount);
    void conditionReached(const std::string& condition);
    // The first dungeon whose boss is not cleared, within the (level + 1) x 2 first entries.
    int getLastDungeonIndex() const;
    bool bossCleared(int dungeonIndex) const override;
    // The party reached targetPos in the hub: the walk ends and its arrival action runs.
    void arriveAtHubTarget();
    void stopIdle();
    // A hero reached the stairs: three seconds later the Director moves to the next floor.
    void nextFloor();
    // The raid is lost: acts once until the next area change.
    void everybodyDead();
    // Gives the buff to every active hero.
    void addBuff(const std::string& name, double amount, int frames);
    // Whether any of the six heroes has the buff running.
    bool buffActive(const std::string& name) const override;
    double wisdom(const std::string& key) const override;
    void recordMax(const std::string& counter, double value) override;
    void monsterDamaged(double amount) override;
    bool eventModifier(const std::string& id) const override;
    // The ascension itself: the level rises by one and the game is saved.
    void endCompleted();
    // Closes every portrait and forgets the opened one.
    void closeAllPortraits();
    // Rows 0-2 by party slot for the active heroes, 3 for the others.
    void updatePortraits();
    // Every active hero's portrait shows what wearing the view's record would change.
    void compareItem(const ItemUI& item);
    // The same for a bare record (nothing is remembered for later changes of health).
    void compareObject(const ItemRecord& record);
    // Ends the comparison: every active portrait back to its plain texts.
    void resetCompare();
    // The panels of the heroui layer that stack by group: the bag (icon, panel) and the
    // combinator above the portraits; larger ranks lie higher.
    std::vector<std::pair<const DisplayObject*, int>> heroUIGroups() const;
    void resize() {}
    void update(double passedTime);

    // The world's view of the player's side.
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
    void startHandTarget(const std::string& flag) override;
    void stairsReached() override { nextFloor(); }
    std::optional<std::pair<int, int>> hubTarget(bool heroActive) const override;
    void hubTargetReached() override;
    std::optional<std::pair<int, int>> handLastTouched() const override;

private:
    bool wipeHandled = false;
    void buildObjects();
    void playNextFloorTrack();
};
