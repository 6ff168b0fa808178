/*
 * Implements the interfaces through which the world calls outward, using plain objects in memory.
 * Queries answer from public fields that a test sets, while commands add to lists, counters or
 * sums that the test reads afterwards. Some commands also change later answers: a walk sets the
 * hub target, releasing a hero shortens the party, and using an item alters the bag. Nothing is
 * drawn or played, so pictures and tints come back null.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBuffs.h"
#include "actors/EquipmentOwner.h"
#include "actors/Hero.h"
#include "base/ItemRecord.h"
#include "world/WorldAreas.h"
#include "world/WorldCamera.h"
#include "world/WorldHand.h"
#include "world/WorldHubPanels.h"
#include "world/WorldHud.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"
#include "world/WorldSound.h"

// Stand-ins for what the world reaches above it, for tests built with WorldBuilder: each
// holds plain fields a test sets and records what the world asked of it.

// The player's side: the heroes a test adds, the flags it sets, and what the world did.
class StandInPlayer : public WorldParty,
                      public WorldRaid,
                      public WorldHand,
                      public WorldLoot,
                      public WorldHubPanels {
public:
    std::vector<std::shared_ptr<Hero>> heroes;
    int resetLevel = 0;
    bool ascendSoul = false;
    // Six bosses, none cleared. This is what bossCleared() reads; clearBoss() does not write here.
    std::vector<bool> clearedBosses = std::vector<bool>(6, false);
    std::set<std::string> activeQuests;
    bool guest = false;
    bool goingNext = false;
    int endlessRecord = 0;
    // An empty value means no target. walkInHub() sets it, clearTarget() empties it and
    // hubTarget() reports it.
    std::optional<std::pair<int, int>> target;
    // Belongs to the target above and is run by hubTargetReached().
    std::function<void()> arrival;
    std::vector<HubPanel> openedPanels;
    bool monsterBox = false;
    // Plain pointers that keep no monster alive: compare them freely, but follow them only while
    // the figure exists.
    std::vector<Enemy*> captured;
    std::vector<std::pair<int, int>> touchedCells;
    // Written by handAt() and returned by handLastTouched(); empty until one of them or the test
    // has set a cell.
    std::optional<std::pair<int, int>> lastClickedTile;
    double godHandLevel = 1;
    double charge = 100;
    int lastHits = 0;
    int inventoryCloses = 0;

    // Hands out the list itself, so a caller looping over it must not call releaseHero() on the
    // way.
    const std::vector<std::shared_ptr<Hero>>& partyHeroes() const override { return heroes; }
    void releaseHero(const Hero& hero) override {
        // Heroes are matched by address, so another hero with equal values stays. If this list was
        // the last owner, the reference passed in is dead afterwards.
        std::erase_if(heroes, [&hero](const std::shared_ptr<Hero>& each) { return each.get() == &hero; });
    }
    int ascension() const override { return resetLevel; }
    bool keepsItemsOnAscension() const override { return ascendSoul; }
    bool bossCleared(int dungeonIndex) const override {
        // The range is checked before the lookup, so -1 or 6 answers false instead of reading
        // outside the list.
        return dungeonIndex >= 0 && dungeonIndex < static_cast<int>(clearedBosses.size()) &&
               clearedBosses[static_cast<std::size_t>(dungeonIndex)];
    }
    bool questActive(const std::string& quest) const override { return activeQuests.count(quest) > 0; }
    bool isGuest() const override { return guest; }
    Hero* fastestHero() const override {
        Hero* fastest = nullptr;
        for (const auto& hero : heroes) {
            // Inactive and dead heroes do not count; if no others are left, the result is null.
            if (!hero->active || hero->dead) continue;
            // The strict comparison keeps the earlier hero on a tie: speeds 2, 3, 3 give the
            // second one.
            if (!fastest || hero->moveSpeed > fastest->moveSpeed) fastest = hero.get();
        }
        return fastest;
    }
    bool leavingFloor() const override { return goingNext; }
    // Keeps the highest floor: 4 followed by 2 stays 4.
    void recordEndlessFloor(int floor) override { endlessRecord = std::max(endlessRecord, floor); }
    void clearTarget() override {
        // Both go together, so that an old callback cannot run for a later target.
        target.reset();
        arrival = nullptr;
    }
    void walkInHub(int column, int row, std::function<void()> arrive) override {
        // A new walk replaces the one before it, whose callback is dropped without being called.
        target = std::make_pair(column, row);
        arrival = std::move(arrive);
    }
    void openHubPanel(HubPanel panel) override { openedPanels.push_back(panel); }
    bool keeperOpen = false;
    bool keeperPanelOpen() const override { return keeperOpen; }
    bool holdsCaptureBox() const override { return monsterBox; }
    bool capture(Enemy& monster) override {
        // Without a box the monster is refused and not recorded. A capture leaves monsterBox set,
        // so one box serves any number of monsters until the test clears it.
        if (!monsterBox) return false;
        captured.push_back(&monster);
        return true;
    }
    void handTouchTile(TileEntity& cell) override;
    void handAt(int column, int row) override { lastClickedTile = std::make_pair(column, row); }
    double handLevel() const override { return godHandLevel; }
    double handCharge() const override { return charge; }
    void handLastHit() override { ++lastHits; }
    void closeInventory() override { ++inventoryCloses; }

    // The fighting's side: wisdom bonuses and event modifiers a test sets, the records and
    // the monster damage the world reported.
    std::map<std::string, double> wisdomBonus;
    // The ids for which eventModifier() answers true.
    std::set<std::string> modifiers;
    std::map<std::string, double> records;
    double monsterDamage = 0;

    bool buffActive(const std::string& name) const override {
        // One hero with the buff is enough, even an inactive or dead one. Null entries are
        // skipped, and an empty party gives false.
        return std::any_of(heroes.begin(), heroes.end(),
                           [&](const auto& hero) { return hero && hero->buffs->isActive(name); });
    }
    double wisdom(const std::string& key) const override {
        // find() adds no entry, which the [] operator would do and a const method may not; an
        // unset key counts as 0.
        auto it = wisdomBonus.find(key);
        return it == wisdomBonus.end() ? 0 : it->second;
    }
    void recordMax(const std::string& counter, double value) override {
        // A new counter starts at 0, so recording -5 first leaves 0, and 7 followed by 3 leaves 7.
        records[counter] = std::max(records[counter], value);
    }
    void monsterDamaged(double amount) override { monsterDamage += amount; }
    bool eventModifier(const std::string& id) const override { return modifiers.count(id) > 0; }

    // What effects gave and asked: items, counters, ascensions, fetches and hand targets.
    int randomItems = 0;
    std::vector<std::string> givenItems;
    std::map<std::string, double> counters;
    int ascensions = 0;
    int friendlyFetches = 0;
    std::vector<std::string> handTargets;

    void giveRandomItem() override { ++randomItems; }
    void giveItem(const std::string& itemId) override { givenItems.push_back(itemId); }
    // An unknown label starts at 0, so two calls with the default amount leave 2.
    void addCounter(const std::string& label, double amount = 1) override { counters[label] += amount; }
    void ascend() override { ++ascensions; }
    void fetchFriendlyHero() override { ++friendlyFetches; }
    void startHandTarget(const std::string& flag) override { handTargets.push_back(flag); }

    // The behaviour's side: the hub target a test sets (`target`, `arrival`), whether it asks
    // for active heroes, and how often the stairs and the target were reached.
    bool targetRequireActive = false;
    int stairsReaches = 0;
    int targetArrivals = 0;

    void stairsReached() override { ++stairsReaches; }
    std::optional<std::pair<int, int>> hubTarget(bool heroActive) const override {
        // With the flag set, the target is hidden from inactive heroes; otherwise everyone gets
        // it, and it may be empty.
        if (targetRequireActive && !heroActive) return std::nullopt;
        return target;
    }
    void hubTargetReached() override {
        // The target and its callback stay set afterwards, so a second arrival is counted and runs
        // the callback again unless clearTarget() came between.
        ++targetArrivals;
        if (arrival) arrival();
    }
    std::optional<std::pair<int, int>> handLastTouched() const override { return lastClickedTile; }

    // The game events the world sent, type and argument, and the player id it writes.
    std::vector<std::pair<std::string, std::string>> events;
    std::string id = "1234";
    void gameEvent(const std::string& type, const std::string& argument) override {
        events.emplace_back(type, argument);
    }
    std::string playerId() const override { return id; }
    int raidEnemies = 0;
    double experienceGiven = 0;
    // The count includes the current enemy, so the first call returns 1.
    int countRaidEnemy() override { return ++raidEnemies; }
    // Each amount loses its fraction before it is added: 1.9 and 1.9 make 2, not 3.
    void partyExperience(double amount) override { experienceGiven += std::trunc(amount); }

    // The loot's side: the gold and gems given, the raid counters, a bag of records (the
    // first `quickSlots` of them count as quick slots) and the filter's rejections.
    double gold = 0, raidGold = 0;
    int raidItems = 0, gems = 0, wipes = 0;
    std::vector<nlohmann::json> bag;
    std::set<std::string> rejected;
    // What clearBoss() reported, in order and with repeats, kept apart from the clearedBosses a
    // test sets.
    std::vector<int> clearedBossFloors;
    void receiveGold(double amount) override { gold += amount; }
    // Touches the raid totals only; gold itself grows through receiveGold().
    void countRaidLoot(double g, int items) override {
        raidGold += g;
        raidItems += items;
    }
    void grantGems(int amount) override { gems += amount; }
    bool shouldLoot(const nlohmann::json& record) const override {
        // Everything is looted until a test puts an id into rejected.
        return !rejected.count(record.value("id", ""));
    }
    void addToBag(const nlohmann::json& record) override { bag.push_back(record); }
    // The first record whose name contains the text wins, so "potion" also finds "big potion". The
    // pointer leads into the bag itself: adding or removing records can make it invalid.
    nlohmann::json* findInBag(const std::string& name, bool* inQuickSlot) override {
        for (std::size_t i = 0; i < bag.size(); ++i)
            if (bag[i].value("name", "").find(name) != std::string::npos) {
                // The caller may pass null if it does not care. The answer comes from the record's
                // own quickSlot field, false when that is absent.
                if (inQuickSlot) *inQuickSlot = bag[i].value("quickSlot", false);
                return &bag[i];
            }
        if (inQuickSlot) *inQuickSlot = false;
        return nullptr;
    }
    void useOneFromBag(nlohmann::json* record) override {
        // The record is found by its address, so the pointer must come from this bag, as
        // findInBag() returns it; any other pointer changes nothing.
        for (auto it = bag.begin(); it != bag.end(); ++it)
            if (&*it == record) {
                // An amount of 3 becomes 2, while a record with an amount of 1 or none is removed
                // from the bag.
                if (it->value("amount", 1) > 1)
                    (*it)["amount"] = it->value("amount", 1) - 1;
                else
                    bag.erase(it);
                // The loop has to end here, because erasing invalidates its iterator.
                return;
            }
    }
    // Only notes the floor; bossCleared() keeps answering from the test's own flags.
    void clearBoss(int dungeonIndex) override { clearedBossFloors.push_back(dungeonIndex); }
    void everybodyDead() override { ++wipes; }
    std::vector<std::pair<int, int>> quickSlotsUsed;
    int timer = 0;
    void useQuickSlot(int column, int row, Hero& hero) override {
        (void)hero;
        // Notes which slot was used but not by which hero.
        quickSlotsUsed.emplace_back(column, row);
    }
    int dungeonTimer() const override { return timer; }
    int eventCount(const std::string& type) const {
        // Compares the type alone, so events with different arguments are counted together.
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& event) { return event.first == type; }));
    }
};

// The HUD: the dialogue state a test sets, and the taps, questions and panels it saw.
class StandInHud : public WorldHud {
public:
    // A portrait that counts its updates.
    class CountingPortrait : public HeroPortrait {
    public:
        // Counted apart from calls, so that frequent updates do not bury the other entries.
        int updates = 0;
        // Each call other than update, by name.
        std::vector<std::string> calls;
        void setHealth() override { calls.push_back("setHealth"); }
        void setExperience() override { calls.push_back("setExperience"); }
        void setStats() override { calls.push_back("setStats"); }
        void setHeroPicture() override { calls.push_back("setHeroPicture"); }
        void update() override { ++updates; }
        void remove() override { calls.push_back("remove"); }
        // A portrait that draws nothing has no containers.
        std::shared_ptr<Container> container() const override { return nullptr; }
        std::shared_ptr<Container> gearContainer() const override { return nullptr; }
    };

    // Shared pointers, so a tapped figure stays alive while it is listed here.
    std::vector<std::shared_ptr<SpriteEntity>> tapped;
    int dungeonPanelOpened = 0;
    // Each question is kept with its yes action. Nothing runs by itself: a test says yes by
    // calling the second member, and says no by leaving it.
    std::vector<std::pair<std::string, std::function<void()>>> questions;
    // Mutable because tint() is const and still has to record the request.
    mutable std::vector<Tint> tintsAsked;
    bool inProgress = false;
    std::string label = "start";
    bool hasNext = false;

    void figureTapped(const std::shared_ptr<SpriteEntity>& figure) override { tapped.push_back(figure); }
    void openDungeonPanel() override { ++dungeonPanelOpened; }
    void ask(const std::string& question, std::function<void()> yes) override {
        questions.emplace_back(question, std::move(yes));
    }
    bool dialogueRunning() const override { return inProgress; }
    std::string dialogueLabel() const override { return label; }
    bool dialogueWaiting() const override { return hasNext; }
    // Clears only the running flag; the label and the waiting flag keep their values.
    void endDialogue() override { inProgress = false; }
    std::unique_ptr<HeroPortrait> makePortrait(Hero&) override {
        // Each call makes a new portrait that belongs to the caller, so a test reads its counts
        // through whoever holds it.
        return std::make_unique<CountingPortrait>();
    }
    // The tints asked for (none drawn: null), the skills shown and the drag pauses.
    std::vector<HeroSkill*> skillsShown;
    int skillsLeft = 0;
    int dragSuspends = 0;
    int dragResumes = 0;
    std::shared_ptr<ColorMatrixFilter> tint(Tint which) const override {
        tintsAsked.push_back(which);
        return nullptr;
    }
    // Stores the address only, so the skill must still exist when a test follows the pointer.
    void skillTapped(HeroSkill& skill) override { skillsShown.push_back(&skill); }
    void skillLeft() override { ++skillsLeft; }
    void suspendItemDrag() override { ++dragSuspends; }
    void resumeItemDrag() override { ++dragResumes; }
};

// The area changes the world asked for.
class StandInAreas : public WorldAreas {
public:
    std::vector<int> entered;
    int ends = 0;
    int invasions = 0;

    // Only the index is kept. Default arguments follow the type the call is made through, so the
    // ones here apply to calls on StandInAreas itself and not to those through WorldAreas.
    void enterDungeon(int dungeonIndex = 0, bool = false, bool = true, bool = false) override {
        entered.push_back(dungeonIndex);
    }
    void goEnd() override { ++ends; }
    void beInvaded() override { ++invasions; }
    int floorSkips = 0;
    void nextFloor(bool = true) override { ++floorSkips; }
    int dracoTrips = 0;
    int invadeTrips = 0;
    std::vector<std::string> states;
    void goDraco() override { ++dracoTrips; }
    void goInvade() override { ++invadeTrips; }
    // Records the wish without carrying it out: the state string of WorldBuilder does not change.
    void setState(const std::string& state) override { states.push_back(state); }
};

// The sounds asked for, as "play NAME", "stop", "ambient NAME" and "sfx NAME".
class StandInSound : public WorldSound {
public:
    // One list for all kinds of request, so a test can check their order, such as a stop before
    // the next play.
    std::vector<std::string> asked;

    void play(const std::string& track, bool = false, bool = false) override {
        // The two flags are dropped: play("hub") is noted as "play hub".
        asked.push_back("play " + track);
    }
    void stop(bool = false) override { asked.push_back("stop"); }
    void playAmbient(const std::string& name) override { asked.push_back("ambient " + name); }
    void sfx(const std::string& name, double = 1) override { asked.push_back("sfx " + name); }
};

// A camera over a 320 x 480 view that counts what it was asked.
class StandInCamera : public WorldCamera {
public:
    double scale = 1;
    std::optional<std::pair<int, int>> framed;
    int layerSizeUpdates = 0;
    int shakes = 0;
    // Plain fields, so a test can give the view another size before the world asks for it.
    double width = 320;
    double height = 480;

    void setScale(double value) override { scale = value; }
    // Holds the latest request only, and stays empty until the first one.
    void frame(int x, int y) override { framed = std::make_pair(x, y); }
    void updateLayerSize() override { ++layerSizeUpdates; }
    void shake(int frames, double strength = DEFAULT_SHAKE) override {
        ++shakes;
        // Keeps the frames and strength of the latest shake, while shakes counts them all.
        lastShake = std::make_pair(frames, strength);
    }
    std::pair<int, double> lastShake{0, 0};
    int flashes = 0;
    // The argument is ignored; only the number of flashes is kept.
    void flash(int) override { ++flashes; }
    double viewWidth() const override { return width; }
    double viewHeight() const override { return height; }
};

// The player's side of one hero's gear: the records given to the bag, and every call by name
// ("toBag ID", "reorderBag", "drop SLOT", "show SLOT ID" or "show SLOT empty", "gearChanged").
class StandInEquipmentOwner : public EquipmentOwner {
public:
    std::vector<std::string> calls;
    std::vector<ItemRecord> bag;
    // updateSlotViews() is counted here and does not appear in calls, so lists of expected calls
    // need not mention it.
    int viewUpdates = 0;

    void toBag(const ItemRecord& record) override {
        // The record goes into the bag whole, while the call list gets just its id.
        bag.push_back(record);
        calls.push_back("toBag " + record.text("id"));
    }
    void reorderBag() override { calls.push_back("reorderBag"); }
    void dropSlotView(Equipment::Slot slot) override {
        // The slot indexes the table of slot names, so it must be one that table covers.
        calls.push_back(std::string("drop ") + Equipment::SLOTS[slot]);
    }
    void showSlot(Equipment::Slot slot, const ItemRecord& record) override {
        // An empty record is noted as "empty" in place of an id, which lets a test tell a cleared
        // slot from a filled one.
        calls.push_back(std::string("show ") + Equipment::SLOTS[slot] + " " +
                        (record.isEmpty() ? std::string("empty") : record.text("id")));
    }
    void updateSlotViews() override { ++viewUpdates; }
    void gearChanged() override { calls.push_back("gearChanged"); }
};
