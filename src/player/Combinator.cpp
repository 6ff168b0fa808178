#include "player/Combinator.h"

#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

bool Combinator::setOpen(const ItemRecord& record) {
    if (!mainPart) {
        mainPart = record;
    } else if (!addPart) {
        addPart = record;
    } else {
        return false;
    }
    return true;
}

void Combinator::setMain(const ItemRecord& record) {
    if (mainPart) player->inventory->add(*mainPart, false);
    mainPart = record;
}

void Combinator::setAdd(const ItemRecord& record) {
    if (addPart) player->inventory->add(*addPart, false);
    addPart = record;
}

void Combinator::unset(ItemUI* view) {
    if (!view) return;
    if (view->index.first == 0) mainPart.reset();
    if (view->index.first == 1) addPart.reset();
}

bool Combinator::holds(const ItemUI* view) const {
    (void)view;
    return false;
}
