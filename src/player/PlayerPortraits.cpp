// The player's side of the heroes' portraits: rows, opening and item comparison.
#include <algorithm>

#include "actors/Hero.h"
#include "base/ItemRecord.h"
#include "interface/Portrait.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/Shop.h"

namespace {

// Hands fn the portraits of active heroes alone. Null heroes, inactive ones and those whose
// portrait is no Portrait are passed over, so callers need no checks of their own.
template <typename Fn>
void forActivePortraits(const std::vector<std::shared_ptr<Hero>>& heroes, Fn fn) {
    for (const auto& hero : heroes) {
        if (!hero || !hero->active) continue;
        if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) fn(*portrait);
    }
}

}  // namespace

// Walks over inactive heroes too, unlike forActivePortraits(), so a portrait still open for a hero
// who is no longer active gets closed as well.
void Player::closeAllPortraits() {
    for (const auto& hero : heroes) {
        if (auto* portrait = hero ? dynamic_cast<Portrait*>(hero->portrait.get()) : nullptr)
            portrait->close();
    }
    openedPortrait = nullptr;
}

// Rows close up over gaps: with slot 0 empty and active heroes in slots 1 and 2, those two get
// indexes 0 and 1.
void Player::updatePortraits() {
    std::vector<Hero*> rows;
    if (party) party->orderPortraits();
    for (int slot = 0; slot < 3 && party; ++slot)
        if (Hero* hero = party->getSlot(slot, 0); hero && hero->active) rows.push_back(hero);
    // Without a party, or with no active hero in the slots read above, the first three active
    // heroes in list order take the rows.
    if (rows.empty())
        for (const auto& hero : heroes)
            if (hero && hero->active && rows.size() < 3) rows.push_back(hero.get());
    for (const auto& hero : heroes) {
        auto* portrait = hero ? dynamic_cast<Portrait*>(hero->portrait.get()) : nullptr;
        if (!portrait) continue;
        auto at = std::find(rows.begin(), rows.end(), hero.get());
        // Index 3, one past the last possible row, marks a hero without a row; inactive heroes get
        // it too.
        portrait->updateIndex(at == rows.end() ? 3 : static_cast<int>(at - rows.begin()));
    }
}

void Player::compareItem(ItemUI* view) {
    // Cleared before the null check, so a null view still forgets the remembered item.
    comparingItem.reset();
    if (!view) return;
    // A weak reference, so the comparison doesn't keep a removed view alive.
    comparingItem = view->weak_from_this();
    forActivePortraits(heroes, [view](Portrait& portrait) { portrait.compareItem(*view); });
}

void Player::compareObject(const nlohmann::json& record) {
    forActivePortraits(heroes, [&record](Portrait& portrait) { portrait.compareObject(record); });
}

void Player::resetCompare() {
    comparingItem.reset();
    forActivePortraits(heroes, [](Portrait& portrait) { portrait.resetCompare(); });
}

std::vector<std::pair<const DisplayObject*, int>> Player::heroUIGroups() const {
    std::vector<std::pair<const DisplayObject*, int>> groups;
    // The combinator's panel lies directly beneath the bag's panel; the hub icons over both
    // and over the rows (whose plates would hide them), in their own order.
    if (combinator && combinator->holder) groups.emplace_back(combinator->holder.get(), 900);
    if (inventory && inventory->panel) groups.emplace_back(inventory->panel.get(), 950);
    if (quickSlots && quickSlots->holder) groups.emplace_back(quickSlots->holder.get(), 960);
    // The open bag covers the icons that stand on its cells; its own icon stays over it.
    bool bagOpen = inventory && inventory->opened;
    int rank = 1000;
    for (const DisplayObject* icon : hubIcons()) {
        bool under = bagOpen && icon != static_cast<const DisplayObject*>(inventory->icon.get());
        // The rank counts on in both cases, which keeps the icons' order. With the bag open its
        // own icon gets 1001 and the following ones 802, 803 and so on, below the panels at 900 to
        // 960; with it closed they get 1001, 1002, 1003.
        groups.emplace_back(icon, under ? ++rank - 200 : ++rank);
    }
    return groups;
}

// Absent panels and icons are left out. The order of the list decides the ranks in heroUIGroups().
std::vector<DisplayObject*> Player::hubIcons() const {
    std::vector<DisplayObject*> icons;
    for (DisplayObject* icon :
         {inventory ? inventory->icon.get() : nullptr, combinator ? combinator->icon.get() : nullptr,
          party ? party->icon.get() : nullptr, shop ? shop->icon.get() : nullptr,
          beastmaster ? beastmaster->icon.get() : nullptr})
        if (icon) icons.push_back(icon);
    return icons;
}
