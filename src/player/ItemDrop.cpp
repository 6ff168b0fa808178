// The release of a dragged item view: pending God Hand powers, taps while the combinator is
// open, and the drop rules that decide by the release point what happens to the record.
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "app/ScreenManager.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Combinator.h"
#include "player/Equipment.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

constexpr double QUICK_BOX = QuickSlots::DROP_BOX;
constexpr double COMBINATOR_W = 244;
constexpr double COMBINATOR_H = 108;
constexpr double COMBINATOR_MAIN = 95;
constexpr double SELL_LEFT = 245;
constexpr double SELL_BAND = 107;
constexpr double BAND_TOP = 26;

void fastestSays(Player& player, const std::string& text) {
    if (Hero* hero = player.roster().fastestHero()) hero->say(text);
}

}  // namespace

void ItemUI::drop() {
    std::shared_ptr<ItemUI> self = shared_from_this();
    UI& ui = *director->ui;
    dragged = false;
    ui.infoBox->hide(5);
    InputManager& input = *director->game->input;
    double x = input.globalX;
    double y = input.globalY;
    // A view whose record left its cell meanwhile only goes home; its cell's new occupant
    // is left alone.
    if (standsInItsCell()) {
        applyHandPower();
        if (!tapWhileCombining()) dropAt(x, y);
    }
    if (ui.draggedItem == self) ui.draggedItem = nullptr;
    if (!removed) {
        if (prevParent && holder->parent != prevParent.get()) prevParent->addChild(holder);
        placeHome();
        image->scaleX = image->scaleX < 0 ? -1.5 : 1.5;
        image->scaleY = 1.5;
    }
}

void ItemUI::cancelDrag() {
    std::shared_ptr<ItemUI> self = shared_from_this();
    UI& ui = *director->ui;
    dragged = false;
    if (ui.draggedItem == self) ui.draggedItem = nullptr;
    if (removed) return;
    if (prevParent && holder->parent != prevParent.get()) prevParent->addChild(holder);
    placeHome();
}

bool ItemUI::applyHandPower() {
    if (data.isConsumable()) return false;
    GodHand& hand = *player().godHand;
    bool soulbound = data.flag("soulbound");
    bool spectral = data.flag("spectral");
    nlohmann::json& fields = data.fields();
    auto raise = [&](const char* key, double step) { fields[key] = data.numberOr(key, 0) + step; };
    bool* settled = nullptr;
    if (hand.isPowerChance) {
        raise("critChance", 1);
        settled = &hand.isPowerChance;
    } else if (hand.isPowerSteal) {
        raise("lifeSteal", 1);
        settled = &hand.isPowerSteal;
    } else if (hand.isPowerDamage) {
        raise("critDamage", 5);
        settled = &hand.isPowerDamage;
    } else if (hand.isSoulCharge && soulbound && !spectral) {
        raise("charges", 1);
        settled = &hand.isSoulCharge;
    } else if (hand.isSoulBound && (!soulbound || spectral)) {
        fields["spectral"] = false;
        fields["soulbound"] = true;
        fields["charges"] = 1;
        if (auto frame = director->game->imagePool->getImage(frameTexture()))
            bg->setTexture(frame->texture());
        settled = &hand.isSoulBound;
    }
    if (!settled) return false;
    *settled = false;
    hand.pendingConsumable.reset();
    std::string previous = director->prevState;
    director->setState(previous);
    if (!director->tooltipList.empty()) director->tooltipList.back()->remove();
    return true;
}

bool ItemUI::tapWhileCombining() {
    Combinator& combinator = *player().combinator;
    if (dragTime >= TAP_FRAMES || !combinator.opened) return false;
    if (type == COMBINATOR || type == QUICK_SLOT) {
        returnToInventory();
        return true;
    }
    if (data.isConsumable()) return true;
    if (!combinable()) {
        dragTime = 30;
        return false;
    }
    combinatorShortcut();
    return removed;
}

void ItemUI::combinatorShortcut() {
    Combinator& combinator = *player().combinator;
    if (!combinator.hasRoom()) {
        dragTime = 100;
        return;
    }
    std::shared_ptr<ItemUI> self = shared_from_this();
    emptyCell();
    combinator.setOpen(self);
}

void ItemUI::returnToInventory() {
    ItemRecord record = data;
    emptyCell();
    remove();
    player().inventory->add(record, false, record.amount());
    director->ui->selectItem(nullptr);
}

void ItemUI::combinator(double x) {
    Player& p = player();
    std::shared_ptr<ItemUI> self = shared_from_this();
    bool main = x < p.combinator->x + COMBINATOR_MAIN;
    // A part moved inside the combinator leaves its cell there (a swap may follow).
    if (type != COMBINATOR) emptyCell();
    if (main) {
        p.combinator->setMain(self);
    } else {
        p.combinator->setAdd(self);
    }
}

void ItemUI::quickSlot() {
    std::shared_ptr<ItemUI> self = shared_from_this();
    if (type == INVENTORY) emptyCell();
    player().quickSlots->add(self);
}

Hero* ItemUI::heroAt(double y) const {
    Player& p = player();
    bool bagOpen = p.inventory->opened;
    Hero* found = nullptr;
    for (int slot = 0; slot < 3; ++slot) {
        Hero* candidate = p.party->getSlot(slot, 0);
        // A hero below its unlock level stands in the top row without a shown portrait.
        if (!candidate || !candidate->active) continue;
        auto* portrait = dynamic_cast<Portrait*>(candidate->portrait.get());
        if (!portrait) continue;
        double height = p.portraits().openedPortrait == candidate->portrait.get() ? 166 : bagOpen ? 74 : 44;
        double top = portrait->y - BAND_TOP;
        if (y > top && y < top + height) found = candidate;
    }
    return found;
}

std::string ItemUI::targetSlot(Hero& target) const {
    std::string part = data.has("family") ? data.text("family") : data.type();
    if (part == "ring") return Equipment::indexToSlot(target.equipment->getRingIndex());
    return part;
}

void ItemUI::askSoulboundSale() {
    std::weak_ptr<ItemUI> weakSelf = weak_from_this();
    ItemRecord record = data;
    Player* owner = &player();
    director->ui->confirm->show("Do you want to sell the [Soulbound] " + data.name() + "?", [owner, record] {
        // The record's current view, found by identity; none left, nothing is sold.
        if (auto view = owner->inventory->viewOf(record)) view->sell();
    });
}

void ItemUI::dropAt(double x, double y) {
    Player& p = player();
    Game& game = *director->game;
    bool shift = game.input->pressed["a"];
    double qx = p.quickSlots->x, qy = p.quickSlots->y;
    double cx = p.combinator->x, cy = p.combinator->y;
    bool inQuick = x > qx && x < qx + QUICK_BOX && y > qy && y < qy + QUICK_BOX;
    bool inCombinator =
        p.combinator->opened && x > cx && x < cx + COMBINATOR_W && y > cy && y < cy + COMBINATOR_H;
    double bagTop = p.inventory->panel->y;
    bool consumable = data.isConsumable();
    bool spectralEarly = data.flag("spectral") && p.resetLevel < 10;
    bool noCharges =
        data.text("rarity") == "combine" && data.numberOr("charges", 0) <= 0 && !data.flag("spectral");
    Hero* target = heroAt(y);
    if (inQuick && !consumable) return fastestSays(p, "Only for*consumables");
    if (inCombinator && (consumable || spectralEarly || noCharges)) {
        if (consumable) fastestSays(p, "I can't combine*CONSUMABLES");
        if (spectralEarly) fastestSays(p, "I can't combine*SPECTRAL ITEMS");
        if (noCharges) fastestSays(p, "It doesn't have combination*CHARGES");
        return;
    }
    if (inQuick) return shift ? sell() : quickSlot();
    if (inCombinator && combinable()) return combinator(x);
    if ((x > SELL_LEFT && y > bagTop - SELL_BAND && y < bagTop) || shift) {
        if (data.flag("soulbound")) return askSoulboundSale();
        if (p.godHandUI->hidden) return fastestSays(p, "We need that!*CAN'T SELL YET");
        return sell(true, true, x > SELL_LEFT && y > bagTop - SELL_BAND);
    }
    double h = game.screen->height;
    if (p.inventory->opened &&
        ((type == EQUIPMENT && y > bagTop) || (type == COMBINATOR && y > cy + COMBINATOR_H) ||
         (type == QUICK_SLOT && y > qy + h - 240)))
        return returnToInventory();
    if (y < bagTop && (type == INVENTORY || type == QUICK_SLOT) && target && target->active) {
        if (consumable) {
            if (p.godHandUI->hidden) return fastestSays(p, "We need that!*CAN'T USE IT YET");
            if (director->levelManager->levelInfo->dungeonId() == "end")
                return fastestSays(p, "This area is sacred!*CAN'T USE IT");
            if (director->state != Director::STATE_WAIT) useItem(*target);
            return;
        }
        if (type != INVENTORY) return;
        std::string slot = targetSlot(*target);
        // A slot that refuses the record leaves it in its bag cell.
        if (!Equipment::accepts(data, slot)) return;
        ItemRecord record = data;
        emptyCell();
        remove();
        target->equipment->equip(record, *Equipment::slotToIndex(slot));
        director->ui->selectItem(nullptr);
        return;
    }
    if (type == EQUIPMENT && hero && target && target != hero && target->active) {
        ItemRecord record = data;
        Equipment::Index from = index;
        hero->equipment->unequip(from);
        std::string slot = targetSlot(*target);
        std::optional<Equipment::Index> at = Equipment::slotToIndex(slot);
        std::optional<ItemRecord> kept = target->equipment->worn(slot);
        remove();
        director->ui->selectItem(nullptr);
        if (!at || !Equipment::accepts(record, slot)) {
            // The target cannot wear it: the record stays with its own hero.
            hero->equipment->equip(record, from);
            return;
        }
        target->equipment->unequip(*at);
        target->equipment->equip(record, *at);
        if (kept) hero->equipment->equip(*kept, record.type() == "ring" ? from : *at);
    }
}
