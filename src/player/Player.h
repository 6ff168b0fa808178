#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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
class RaidFlow;
class IdleRaid;
class Ascension;
class Roster;
class Wallet;
class HeroPortraits;
class HubIcons;
class HubWalk;
class PlayerWorldView;

// Everything on the player's side: the six heroes, the ascension level, cleared bosses, gold,
// the shown gems, the counters and the panels that manage them. Owned by Director; owns its
// objects, which reach each other through it. Its jobs run in parts it builds and holds: the
// heroes and the party on the map (Roster), what the player earns (Wallet), the portraits
// (HeroPortraits), the hub icons (HubIcons) and walk (HubWalk), the raid flow between floors
// (RaidFlow), idle raiding (IdleRaid) and the ascension (Ascension), each reached through its
// accessor. The world reaches it through its PlayerWorldView.
class Player {
    // Declared first, so they are built before and destroyed after the panels that use them.
    std::unique_ptr<Roster> rosterPart;
    std::unique_ptr<Wallet> walletPart;
    std::unique_ptr<HeroPortraits> portraitsPart;
    std::unique_ptr<HubIcons> hubIconsPart;
    std::unique_ptr<HubWalk> hubWalkPart;
    std::unique_ptr<RaidFlow> raidFlowPart;
    std::unique_ptr<IdleRaid> idleRaidPart;
    std::unique_ptr<Ascension> ascensionPart;
    std::unique_ptr<PlayerWorldView> worldViewPart;
    // The panels, built after the parts.
    std::unique_ptr<Gold> goldPart;
    std::unique_ptr<Gems> gemsPart;
    std::unique_ptr<GodHandUI> godHandUIPart;
    std::unique_ptr<GodHand> godHandPart;
    std::unique_ptr<QuickSlots> quickSlotsPart;
    std::unique_ptr<LootFilter> lootFilterPart;
    std::unique_ptr<Inventory> inventoryPart;
    std::unique_ptr<Combinator> combinatorPart;
    std::unique_ptr<OfflineEarn> offlineEarnPart;
    std::unique_ptr<Battlelog> battlelogPart;
    std::unique_ptr<PlayerStats> statsPart;
    std::unique_ptr<QuestManager> questsPart;
    std::unique_ptr<DPS> dpsPart;
    std::unique_ptr<Shop> shopPart;
    std::unique_ptr<Beastmaster> beastmasterPart;
    std::unique_ptr<AscendedWisdom> ascendedWisdomPart;
    std::unique_ptr<WeeklyEvent> weeklyEventPart;
    std::unique_ptr<ArenaShowdown> arenaPart;
    std::unique_ptr<Party> partyPart;

public:
    static constexpr const char* HERO_IDS[6] = {"warrior", "healer",   "archer",
                                                "paladin", "assassin", "necromancer"};
    static constexpr int MAIN_DUNGEONS = 6;
    // One cleared-boss flag for each dungeon number up to the last one that has a boss.
    static constexpr int BOSS_FLAGS = 13;
    // The highest ascension level a loaded save may hold: item levels grow with its square
    // and stay whole numbers the game can compute.
    static constexpr int MAX_ASCENSION = 30000;
    static constexpr int IDLE_START_FRAMES = 1500;
    static constexpr int TIP_IDLE_LIMIT = 1200;
    static constexpr int TIP_TICKS = 400;
    static constexpr int UNLOCKED_DUNGEONS = 100000;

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

    explicit Player(Director* director);
    ~Player();

    Roster& roster() { return *rosterPart; }
    const Roster& roster() const { return *rosterPart; }
    Wallet& wallet() { return *walletPart; }
    HeroPortraits& portraits() { return *portraitsPart; }
    const HeroPortraits& portraits() const { return *portraitsPart; }
    HubIcons& hubIcons() { return *hubIconsPart; }
    const HubIcons& hubIcons() const { return *hubIconsPart; }
    HubWalk& hubWalk() { return *hubWalkPart; }
    const HubWalk& hubWalk() const { return *hubWalkPart; }
    RaidFlow& raidFlow() { return *raidFlowPart; }
    IdleRaid& idleRaid() { return *idleRaidPart; }
    Ascension& ascension() { return *ascensionPart; }
    const Ascension& ascension() const { return *ascensionPart; }
    PlayerWorldView& worldView() { return *worldViewPart; }
    Gold& gold() { return *goldPart; }
    const Gold& gold() const { return *goldPart; }
    Gems& gems() { return *gemsPart; }
    const Gems& gems() const { return *gemsPart; }
    GodHandUI& godHandUI() { return *godHandUIPart; }
    const GodHandUI& godHandUI() const { return *godHandUIPart; }
    GodHand& godHand() { return *godHandPart; }
    const GodHand& godHand() const { return *godHandPart; }
    QuickSlots& quickSlots() { return *quickSlotsPart; }
    const QuickSlots& quickSlots() const { return *quickSlotsPart; }
    LootFilter& lootFilter() { return *lootFilterPart; }
    const LootFilter& lootFilter() const { return *lootFilterPart; }
    Inventory& inventory() { return *inventoryPart; }
    const Inventory& inventory() const { return *inventoryPart; }
    Combinator& combinator() { return *combinatorPart; }
    const Combinator& combinator() const { return *combinatorPart; }
    OfflineEarn& offlineEarn() { return *offlineEarnPart; }
    const OfflineEarn& offlineEarn() const { return *offlineEarnPart; }
    Battlelog& battlelog() { return *battlelogPart; }
    const Battlelog& battlelog() const { return *battlelogPart; }
    PlayerStats& stats() { return *statsPart; }
    const PlayerStats& stats() const { return *statsPart; }
    QuestManager& quests() { return *questsPart; }
    const QuestManager& quests() const { return *questsPart; }
    DPS& dps() { return *dpsPart; }
    const DPS& dps() const { return *dpsPart; }
    Shop& shop() { return *shopPart; }
    const Shop& shop() const { return *shopPart; }
    Beastmaster& beastmaster() { return *beastmasterPart; }
    const Beastmaster& beastmaster() const { return *beastmasterPart; }
    AscendedWisdom& ascendedWisdom() { return *ascendedWisdomPart; }
    const AscendedWisdom& ascendedWisdom() const { return *ascendedWisdomPart; }
    WeeklyEvent& weeklyEvent() { return *weeklyEventPart; }
    const WeeklyEvent& weeklyEvent() const { return *weeklyEventPart; }
    ArenaShowdown& arena() { return *arenaPart; }
    const ArenaShowdown& arena() const { return *arenaPart; }
    Party& party() { return *partyPart; }
    const Party& party() const { return *partyPart; }
    // For the callers that may run while the player is still being built (and the party while
    // createParty renews it): null until the panel exists.
    Party* partyOrNull() const { return partyPart.get(); }
    PlayerStats* statsOrNull() const { return statsPart.get(); }
    DPS* dpsOrNull() const { return dpsPart.get(); }
    Inventory* inventoryOrNull() const { return inventoryPart.get(); }
    Combinator* combinatorOrNull() const { return combinatorPart.get(); }
    Shop* shopOrNull() const { return shopPart.get(); }
    Beastmaster* beastmasterOrNull() const { return beastmasterPart.get(); }
    GodHand* godHandOrNull() const { return godHandPart.get(); }
    AscendedWisdom* ascendedWisdomOrNull() const { return ascendedWisdomPart.get(); }
    WeeklyEvent* weeklyEventOrNull() const { return weeklyEventPart.get(); }
    QuestManager* questsOrNull() const { return questsPart.get(); }
    // Drops the party and builds a fresh one.
    void renewParty();

    // Closes every panel of the player's side before another opens.
    void closeAllUI();
    void resize();

    // ---- cleared bosses ----
    // The first dungeon whose boss is not cleared among the unlocked main dungeons.
    int getLastDungeonIndex() const;
    bool bossCleared(int dungeonIndex) const;
    void resetBosses();
    // Records the dungeon's boss as cleared (a clear already recorded stays so).
    void clearBoss(int dungeonIndex);
    // The saved "bosses" list: the flags it holds for the dungeons, the main six at least.
    void loadBosses(const nlohmann::json& list);

    // ---- lifecycle ----
    void generateId();
    // A new game; `force` also drops the soulbound items.
    void resetData(bool force = false);
    void update(double passedTime);
    // The saved fields of the player, into the save record and back.
    void save(nlohmann::json& record) const;
    void load(const nlohmann::json& record);

private:
    void buildObjects();
};
