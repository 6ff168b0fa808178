/*
 * Goes through the player's heroes and passes row numbers, comparisons and close requests to their
 * Portrait objects. Comparisons reach active heroes only, while closing and row updates also cover
 * inactive ones.
 */
#include "player/HeroPortraits.h"

#include <algorithm>
#include <vector>

#include "actors/Hero.h"
#include "interface/Portrait.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"

namespace {

template <typename Fn>
void forActivePortraits(const std::vector<std::shared_ptr<Hero>>& heroes, Fn fn) {
    for (const auto& hero : heroes) {
        if (!hero || !hero->active) continue;
        if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) fn(*portrait);
    }
}

}  // namespace

void HeroPortraits::closeAllPortraits() {
    for (const auto& hero : player.heroes) {
        if (auto* portrait = hero ? dynamic_cast<Portrait*>(hero->portrait.get()) : nullptr)
            portrait->close();
    }
    openedPortrait = nullptr;
}

// Rows close up over gaps: with slot 0 empty and slots 1 and 2 held by active heroes, those two
// take rows 0 and 1.
void HeroPortraits::updatePortraits() {
    std::vector<Hero*> rows;
    Party* party = &player.party();
    if (party) party->orderPortraits();
    for (int slot = 0; slot < 3 && party; ++slot)
        if (Hero* hero = party->getSlot(slot, 0); hero && hero->active) rows.push_back(hero);
    // When the party slots yield no active hero, the first three active heroes fill the rows.
    if (rows.empty())
        for (const auto& hero : player.heroes)
            if (hero && hero->active && rows.size() < 3) rows.push_back(hero.get());
    for (const auto& hero : player.heroes) {
        auto* portrait = hero ? dynamic_cast<Portrait*>(hero->portrait.get()) : nullptr;
        if (!portrait) continue;
        auto at = std::find(rows.begin(), rows.end(), hero.get());
        portrait->updateIndex(at == rows.end() ? 3 : static_cast<int>(at - rows.begin()));
    }
}

void HeroPortraits::compareItem(ItemUI* view) {
    // A null view only drops the remembered one; the portraits are not told until resetCompare().
    comparingItem.reset();
    if (!view) return;
    // The weak reference does not keep the view alive, so users must lock it and check.
    comparingItem = view->weak_from_this();
    forActivePortraits(player.heroes, [view](Portrait& portrait) { portrait.compareItem(*view); });
}

void HeroPortraits::compareObject(const nlohmann::json& record) {
    forActivePortraits(player.heroes, [&record](Portrait& portrait) { portrait.compareObject(record); });
}

void HeroPortraits::resetCompare() {
    comparingItem.reset();
    forActivePortraits(player.heroes, [](Portrait& portrait) { portrait.resetCompare(); });
}
