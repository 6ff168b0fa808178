/*
 * Answers the world's questions about the player and carries its reports back, mostly by a single
 * call into the part of Player concerned. It keeps no state beyond the Player reference, so
 * answers are read afresh on each call. Where a part is fetched through an OrNull accessor, its
 * absence gives a neutral answer or drops the report; the other calls need their part to be there.
 * Changes to the bag made with records are wrapped in suspendDrag() and resumeDrag() of the UI.
 */
#include "player/PlayerWorldView.h"

#include <any>
#include <cmath>

#include "actors/DPS.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "player/AscendedWisdom.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/HubWalk.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/RaidFlow.h"
#include "player/Roster.h"
#include "player/Wallet.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/PartyExchange.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"

// ---- the party and the ascension record ----

const std::vector<std::shared_ptr<Hero>>& PlayerWorldView::partyHeroes() const {
    // Hands out the player's own list by reference, so callers see later changes to the party and
    // must not hold iterators across them.
    return player.heroes;
}

int PlayerWorldView::ascension() const {
    return player.resetLevel;
}

bool PlayerWorldView::keepsItemsOnAscension() const {
    return player.ascendSoul;
}

bool PlayerWorldView::bossCleared(int dungeonIndex) const {
    return player.bossCleared(dungeonIndex);
}

bool PlayerWorldView::questActive(const std::string& quest) const {
    return player.quests().isActive(quest);
}

bool PlayerWorldView::isGuest() const {
    return player.director->game->apis->isGuest;
}

Hero* PlayerWorldView::fastestHero() const {
    return player.roster().fastestHero();
}

bool PlayerWorldView::leavingFloor() const {
    return player.goingNext;
}

void PlayerWorldView::recordEndlessFloor(int floor) {
    player.ascendedWisdom().updateRecord(floor);
}

std::string PlayerWorldView::playerId() const {
    return player.id;
}

void PlayerWorldView::partyExperience(double amount) {
    // The fraction is dropped, not rounded: 12.9 grants 12.
    player.roster().getExperience(static_cast<int>(std::trunc(amount)));
}

void PlayerWorldView::releaseHero(const Hero& hero) {
    player.roster().releaseHero(hero);
}

void PlayerWorldView::fetchFriendlyHero() {
    player.director->game->apis->exchange().backendLoadFriendlyHero();
}

void PlayerWorldView::ascend() {
    player.ascension().endCompleted();
}

// ---- the hub ----

std::optional<std::pair<int, int>> PlayerWorldView::hubTarget(bool heroActive) const {
    return player.hubWalk().target(heroActive);
}

void PlayerWorldView::hubTargetReached() {
    player.hubWalk().reached();
}

void PlayerWorldView::clearTarget() {
    player.hubWalk().clear();
}

void PlayerWorldView::walkInHub(int column, int row, std::function<void()> arrive) {
    // The callback is moved on to the walk, which owns it from here.
    player.hubWalk().walkTo(column, row, std::move(arrive));
}

bool PlayerWorldView::keeperPanelOpen() const {
    return player.shop().opened || player.beastmaster().opened;
}

void PlayerWorldView::openHubPanel(HubPanel panel) {
    // There is no default case, so a new HubPanel value opens nothing until it gets a case here.
    switch (panel) {
        case HubPanel::Shop:
            return player.shop().open();
        case HubPanel::Beastmaster:
            return player.beastmaster().open();
        case HubPanel::WeeklyEvent:
            return player.weeklyEvent().open();
        case HubPanel::Arena:
            return player.arena().open();
    }
}

// ---- the God Hand ----

std::optional<std::pair<int, int>> PlayerWorldView::handLastTouched() const {
    // Empty while there is no God Hand, and also while the hand has no tile recorded; handAt()
    // records one.
    return player.godHandOrNull() ? player.godHand().lastClickedTile : std::nullopt;
}

void PlayerWorldView::startHandTarget(const std::string& flag) {
    GodHand& hand = player.godHand();
    // Maps the flag's name to the hand's field of that name. An unknown name gives null and
    // changes nothing. Flags are only raised here, so a second call with another name leaves both
    // set.
    bool* target = flag == "isSoulCharge"    ? &hand.isSoulCharge
                   : flag == "isSoulBound"   ? &hand.isSoulBound
                   : flag == "isPowerChance" ? &hand.isPowerChance
                   : flag == "isPowerSteal"  ? &hand.isPowerSteal
                   : flag == "isPowerDamage" ? &hand.isPowerDamage
                   : flag == "isMasterBox"   ? &hand.isMasterBox
                   : flag == "isMonsterBox"  ? &hand.isMonsterBox
                                             : nullptr;
    if (target) *target = true;
}

bool PlayerWorldView::holdsCaptureBox() const {
    return player.godHand().isMonsterBox || player.godHand().isMasterBox;
}

// Tells whether a box was used on the monster. With both flags raised the monster box goes first
// and the master box isn't touched in this call; false means that neither was raised and nothing
// was done.
bool PlayerWorldView::capture(Enemy& monster) {
    if (player.godHand().isMonsterBox) {
        player.beastmaster().useMonsterBox(monster);
        return true;
    }
    if (player.godHand().isMasterBox) {
        player.beastmaster().useMasterBox(monster);
        return true;
    }
    return false;
}

void PlayerWorldView::handTouchTile(TileEntity& cell) {
    player.godHand().touchTile(cell);
}

void PlayerWorldView::handAt(int column, int row) {
    // Overwrites the tile that handLastTouched() reports, without touching the cell itself as
    // handTouchTile() does.
    player.godHand().lastClickedTile = std::make_pair(column, row);
}

double PlayerWorldView::handLevel() const {
    return player.godHandUI().level;
}

double PlayerWorldView::handCharge() const {
    return player.godHand().currentCharge;
}

void PlayerWorldView::handLastHit() {
    player.godHand().lastHit();
}

// ---- the fighting and the raid ----

bool PlayerWorldView::buffActive(const std::string& name) const {
    return player.roster().buffActive(name);
}

double PlayerWorldView::wisdom(const std::string& key) const {
    // Before the ascended wisdom exists every key counts as 0, the same as a key it doesn't hold.
    if (!player.ascendedWisdomOrNull()) return 0;
    // Looked up with find(), so asking for a missing key adds no entry to the map.
    auto it = player.ascendedWisdom().wisdom.find(key);
    return it == player.ascendedWisdom().wisdom.end() ? 0 : it->second;
}

void PlayerWorldView::recordMax(const std::string& counter, double value) {
    // A value reported before the stats exist is dropped. Otherwise it counts only if it beats the
    // stored one: 7 after 9 leaves 9.
    if (PlayerStats* stats = player.statsOrNull()) stats->setValueMax(counter, value);
}

void PlayerWorldView::monsterDamaged(double amount) {
    // Adds to the running sum, so several hits add up: 5 and then 8 raise it by 13.
    if (DPS* dps = player.dpsOrNull()) dps->currentSecondDamage += amount;
}

bool PlayerWorldView::eventModifier(const std::string& id) const {
    // False as well while there is no weekly event, so callers can ask at any time.
    return player.weeklyEventOrNull() && player.weeklyEvent().hasModifier(id);
}

void PlayerWorldView::gameEvent(const std::string& type, const std::string& argument) {
    // An empty argument sends the event without arguments. Otherwise the argument travels as a
    // std::string inside std::any, and a listener must cast it to exactly that type.
    if (argument.empty())
        player.director->observer->event(type);
    else
        player.director->observer->event(type, EventArgs{std::any(argument)});
}

int PlayerWorldView::countRaidEnemy() {
    // Returns the count with this enemy included, so the first one after a reset gives 1.
    return static_cast<int>(++player.stats().raidEnemies);
}

void PlayerWorldView::addCounter(const std::string& label, double amount) {
    player.stats().addValue(label, amount);
}

void PlayerWorldView::stairsReached() {
    player.raidFlow().nextFloor();
}

void PlayerWorldView::everybodyDead() {
    player.raidFlow().everybodyDead();
}

int PlayerWorldView::dungeonTimer() const {
    return player.director->timer;
}

void PlayerWorldView::clearBoss(int dungeonIndex) {
    player.clearBoss(dungeonIndex);
}

// ---- the loot and the bag ----

void PlayerWorldView::receiveGold(double amount) {
    player.wallet().getGold(amount);
}

void PlayerWorldView::countRaidLoot(double goldAmount, int items) {
    // Only the raid's totals change here; the gold itself is paid through receiveGold() and items
    // enter the bag through addToBag().
    player.stats().raidGold += goldAmount;
    player.stats().raidItems += items;
}

void PlayerWorldView::grantGems(int amount) {
    player.wallet().grantGems(amount);
}

void PlayerWorldView::closeInventory() {
    player.inventory().close();
}

void PlayerWorldView::giveRandomItem() {
    player.inventory().addRandomItemNerfed();
}

void PlayerWorldView::giveItem(const std::string& itemId) {
    // An id without a row in the item table gives nothing.
    if (const nlohmann::json* row = player.director->game->embed->items.findFirst({"id"}, {itemId}))
        player.inventory().add(ItemRecord(*row));
}

bool PlayerWorldView::shouldLoot(const nlohmann::json& record) const {
    return player.lootFilter().shouldLoot(ItemRecord(record));
}

void PlayerWorldView::addToBag(const nlohmann::json& record) {
    UI& ui = *player.director->ui;
    // The drag is suspended while the bag changes and must be resumed on every way out, so keep
    // early returns out of this stretch.
    ui.suspendDrag();
    player.inventory().add(ItemRecord(record));
    ui.resumeDrag();
}

// Returns the fields inside the found view, not a copy, or null if nothing matches. The pointer is
// good only while that view lives, and useOneFromBag() needs this very pointer to find the item
// again.
nlohmann::json* PlayerWorldView::findInBag(const std::string& name, bool* inQuickSlot) {
    std::shared_ptr<ItemUI> view = player.inventory().find(name);
    // Written on a miss too, as false, so the caller's flag is never left over from an earlier
    // search.
    if (inQuickSlot) *inQuickSlot = view && view->type == ItemUI::QUICK_SLOT;
    return view ? &view->data.fields() : nullptr;
}

void PlayerWorldView::useOneFromBag(nlohmann::json* record) {
    std::shared_ptr<ItemUI> view;
    auto match = [&](int, int, const std::shared_ptr<ItemUI>& cell) {
        // Compares addresses, not contents: two equal stacks stay distinct, and a copied record
        // matches nothing.
        if (!view && cell && &cell->data.fields() == record) view = cell;
    };
    player.inventory().array.forEach(match);
    player.quickSlots().array.forEach(match);
    // A record that is no longer in either grid uses up nothing. This exit lies before
    // suspendDrag(), so no drag is left suspended.
    if (!view) return;
    UI& ui = *player.director->ui;
    ui.suspendDrag();
    int amount = view->data.amount();
    // A stack of 3 becomes 2 in place and keeps its view. At 1 or less the whole cell is cleared,
    // through the owner of the grid the view belongs to.
    if (amount > 1) {
        view->data.setAmount(amount - 1);
    } else if (view->type == ItemUI::QUICK_SLOT) {
        player.quickSlots().remove(view->index.first, view->index.second);
    } else {
        player.inventory().remove(view->index.first, view->index.second);
    }
    ui.resumeDrag();
}

void PlayerWorldView::useQuickSlot(int column, int row, Hero& hero) {
    // The checks for a bad cell, an empty cell and items barred from automatic use are made in
    // QuickSlots::autoUseItem().
    player.quickSlots().autoUseItem(column, row, hero);
}
