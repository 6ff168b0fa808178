#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/WorldHand.h"
#include "world/WorldHubPanels.h"
#include "world/WorldLoot.h"
#include "world/WorldParty.h"
#include "world/WorldRaid.h"

class Player;

// The world's view of the player's side: what the cells, floors and figures read of the party
// and the panels, and what they report back, each passed on to the part of Player that does
// it. Owned by Player; Director hands it to the world context.
class PlayerWorldView : public WorldParty,
                        public WorldRaid,
                        public WorldHand,
                        public WorldLoot,
                        public WorldHubPanels {
public:
    explicit PlayerWorldView(Player& player) : player(player) {}

    const std::vector<std::shared_ptr<Hero>>& partyHeroes() const override;
    int ascension() const override;
    bool keepsItemsOnAscension() const override;
    bool bossCleared(int dungeonIndex) const override;
    bool questActive(const std::string& quest) const override;
    bool isGuest() const override;
    Hero* fastestHero() const override;
    bool leavingFloor() const override;
    void recordEndlessFloor(int floor) override;
    void clearTarget() override;
    void walkInHub(int column, int row, std::function<void()> arrive) override;
    void openHubPanel(HubPanel panel) override;
    bool keeperPanelOpen() const override;
    bool holdsCaptureBox() const override;
    bool capture(Enemy& monster) override;
    void handTouchTile(TileEntity& cell) override;
    void handAt(int column, int row) override;
    double handLevel() const override;
    double handCharge() const override;
    void handLastHit() override;
    void closeInventory() override;
    bool buffActive(const std::string& name) const override;
    double wisdom(const std::string& key) const override;
    void recordMax(const std::string& counter, double value) override;
    void monsterDamaged(double amount) override;
    void stairsReached() override;
    std::optional<std::pair<int, int>> hubTarget(bool heroActive) const override;
    void hubTargetReached() override;
    std::optional<std::pair<int, int>> handLastTouched() const override;
    void giveRandomItem() override;
    void giveItem(const std::string& itemId) override;
    void ascend() override;
    void fetchFriendlyHero() override;
    void startHandTarget(const std::string& flag) override;
    bool eventModifier(const std::string& id) const override;
    void gameEvent(const std::string& type, const std::string& argument = "") override;
    std::string playerId() const override;
    int countRaidEnemy() override;
    void addCounter(const std::string& label, double amount = 1) override;
    void partyExperience(double amount) override;
    void receiveGold(double amount) override;
    void countRaidLoot(double gold, int items) override;
    void grantGems(int amount) override;
    bool shouldLoot(const nlohmann::json& record) const override;
    // The bag changes below keep a dragged bag item in the player's hand.
    void addToBag(const nlohmann::json& record) override;
    nlohmann::json* findInBag(const std::string& name, bool* inQuickSlot = nullptr) override;
    void useOneFromBag(nlohmann::json* record) override;
    // Records the dungeon's boss as cleared (a clear already recorded stays so).
    void clearBoss(int dungeonIndex) override;
    void everybodyDead() override;
    void useQuickSlot(int column, int row, Hero& hero) override;
    int dungeonTimer() const override;
    void releaseHero(const Hero& hero) override;

private:
    Player& player;
};
