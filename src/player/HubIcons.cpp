#include "player/HubIcons.h"

#include "app/Director.h"
#include "app/Game.h"
#include "base/LayerManager.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "services/Shop.h"

void HubIcons::order() {
    Game& game = *player.director->game;
    if (!game.layer) return;
    Container& layer = *game.layer->heroui;
    Inventory* inventory = &player.inventory();
    Combinator* combinator = &player.combinator();
    // With the bag open the other icons go beneath its panel (and the combinator's, which lies
    // directly beneath it), so every cell takes a press; its own icon stays over it.
    bool bagOpen = inventory && inventory->opened;
    const DisplayObject* floor = combinator && combinator->holder && combinator->holder->parent == &layer
                                     ? combinator->holder.get()
                                 : inventory ? inventory->panel.get()
                                             : nullptr;
    for (DisplayObject* icon : icons()) {
        if (icon->parent != &layer) continue;
        if (!bagOpen || !floor || floor->parent != &layer || icon == inventory->icon.get()) {
            layer.setChildIndex(icon, layer.numChildren() - 1);
        } else if (layer.getChildIndex(icon) > layer.getChildIndex(floor)) {
            layer.setChildIndex(icon, layer.getChildIndex(floor));
        }
    }
}

std::vector<std::pair<const DisplayObject*, int>> HubIcons::layerGroups() const {
    const Inventory* inventory = &player.inventory();
    const Combinator* combinator = &player.combinator();
    const QuickSlots* quickSlots = &player.quickSlots();
    std::vector<std::pair<const DisplayObject*, int>> groups;
    // The combinator's panel lies directly beneath the bag's panel; the hub icons over both
    // and over the rows (whose plates would hide them), in their own order.
    if (combinator && combinator->holder) groups.emplace_back(combinator->holder.get(), 900);
    if (inventory && inventory->panel) groups.emplace_back(inventory->panel.get(), 950);
    if (quickSlots && quickSlots->holder) groups.emplace_back(quickSlots->holder.get(), 960);
    // The open bag covers the icons that stand on its cells; its own icon stays over it.
    bool bagOpen = inventory && inventory->opened;
    int rank = 1000;
    for (const DisplayObject* icon : icons()) {
        bool under = bagOpen && icon != static_cast<const DisplayObject*>(inventory->icon.get());
        groups.emplace_back(icon, under ? ++rank - 200 : ++rank);
    }
    return groups;
}

std::vector<DisplayObject*> HubIcons::icons() const {
    const Player& p = player;
    std::vector<DisplayObject*> list;
    for (DisplayObject* icon :
         {p.inventoryOrNull() ? p.inventory().icon.get() : nullptr,
          p.combinatorOrNull() ? p.combinator().icon.get() : nullptr,
          p.partyOrNull() ? p.party().icon.get() : nullptr, p.shopOrNull() ? p.shop().icon.get() : nullptr,
          p.beastmasterOrNull() ? p.beastmaster().icon.get() : nullptr})
        if (icon) list.push_back(icon);
    return list;
}
