/*
 * Carries one item view through a drag and turns the release point into a change of the player's
 * items. drag() lifts the view's holder onto the dragged layer and registers the view as
 * ui.draggedItem; drop() then tries a pending God Hand power, the tap rule of the open combinator
 * and the position rules of dropAt(), in that order, and sends the view home unless it has been
 * removed. cancelDrag() skips those rules. Moves that hand a record to the bag or a hero copy it
 * first, because the view is removed before the new place takes it.
 */
#include "player/ItemDrop.h"

#include "actors/Equipment.h"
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
// A hero's drop band starts this far above its portrait's y.
constexpr double BAND_TOP = 26;

void fastestSays(Player& player, const std::string& text) {
    if (Hero* hero = player.roster().fastestHero()) hero->say(text);
}

}  // namespace

ItemDrop::ItemDrop(ItemUI& owner) : view(owner) {}

Player& ItemDrop::player() const {
    return *view.director->player;
}

void ItemDrop::drag() {
    UI& ui = *view.director->ui;
    view.dragged = true;
    view.hovered = false;
    view.prevParent = view.parent;
    Game& game = *view.director->game;
    game.layer->dragged->addChild(view.holder);
    view.holder->x = game.input->globalX;
    view.holder->y = game.input->globalY;
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    // Only a drag that is not yet registered pops the drop button and restarts dragTime, so
    // calling drag() again for the same view keeps the time that tapWhileCombining() compares with
    // TAP_FRAMES.
    if (ui.draggedItem != self) {
        player().inventory().iconHover("drop");
        view.dragTime = 0;
    }
    ui.draggedItem = self;
}

void ItemDrop::drop() {
    // Holds the view alive to the end of the drop, even if a rule below makes its cell let go of
    // it.
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    UI& ui = *view.director->ui;
    view.dragged = false;
    ui.infoBox->hide(5);
    InputManager& input = *view.director->game->input;
    double x = input.globalX;
    double y = input.globalY;
    // A view whose record left its cell meanwhile only goes home; its cell's new occupant
    // is left alone.
    if (view.standsInItsCell()) {
        // The result is ignored on purpose of flow: a spent power does not end the drop, and the
        // release point is still judged.
        applyHandPower();
        if (!tapWhileCombining()) dropAt(x, y);
    }
    if (ui.draggedItem == self) ui.draggedItem = nullptr;
    if (!view.isRemoved()) {
        goHome();
        // Keeps the sign, so a mirrored image at -1 goes to -1.5 and stays mirrored.
        view.image->scaleX = view.image->scaleX < 0 ? -1.5 : 1.5;
        view.image->scaleY = 1.5;
    }
}

void ItemDrop::cancelDrag() {
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    UI& ui = *view.director->ui;
    view.dragged = false;
    if (ui.draggedItem == self) ui.draggedItem = nullptr;
    if (!view.isRemoved()) goHome();
}

void ItemDrop::goHome() {
    if (view.prevParent && view.holder->parent != view.prevParent.get())
        view.prevParent->addChild(view.holder);
    view.placeHome();
}

// Spends at most one armed power on the record: the first flag in this order that fits wins, and
// `settled` points at the flag to clear. Consumables take none.
bool ItemDrop::applyHandPower() {
    if (view.data.isConsumable()) return false;
    GodHand& hand = player().godHand();
    bool soulbound = view.data.flag("soulbound");
    bool spectral = view.data.flag("spectral");
    nlohmann::json& fields = view.data.fields();
    // A missing field counts as 0, so a record without critDamage gets 5 from one use.
    auto raise = [&](const char* key, double step) { fields[key] = view.data.numberOr(key, 0) + step; };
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
        // This condition and the next one's are exact opposites: soulbound and not spectral takes
        // a charge, any other record can be bound. With both powers armed, the record decides
        // which is spent.
        settled = &hand.isSoulCharge;
    } else if (hand.isSoulBound && (!soulbound || spectral)) {
        fields["spectral"] = false;
        fields["soulbound"] = true;
        // Binding sets the charges rather than adding to them: a record with 4 ends up with 1.
        fields["charges"] = 1;
        if (auto frame = view.director->game->imagePool->getImage(view.frameTexture()))
            view.bg->setTexture(frame->texture());
        settled = &hand.isSoulBound;
    }
    // With nothing armed, or nothing that fits, the flags, the pending consumable and the
    // director's state stay as they are, so the power still waits for another item.
    if (!settled) return false;
    *settled = false;
    hand.pendingConsumable.reset();
    std::string previous = view.director->prevState;
    // Passes a copy, so the argument does not depend on prevState while setState() runs.
    view.director->setState(previous);
    if (!view.director->tooltipList.empty()) view.director->tooltipList.back()->remove();
    return true;
}

// Returns true when the short press is fully dealt with and dropAt() must not run; false lets the
// release point decide.
bool ItemDrop::tapWhileCombining() {
    Combinator& combinator = player().combinator();
    if (view.dragTime >= ItemUI::TAP_FRAMES || !combinator.opened) return false;
    if (view.type == ItemUI::COMBINATOR || view.type == ItemUI::QUICK_SLOT) {
        returnToInventory();
        return true;
    }
    // Nothing is done with a consumable from the bag, but the tap counts as handled, so it just
    // goes home.
    if (view.data.isConsumable()) return true;
    if (!view.combinable()) {
        view.dragTime = 30;
        return false;
    }
    combinatorShortcut();
    // When the combinator has no room the shortcut moves nothing, the view is not removed, and
    // dropAt() still judges the release.
    return view.isRemoved();
}

void ItemDrop::combinatorShortcut() {
    Combinator& combinator = player().combinator();
    // Room is checked before the cell is emptied; the other way round, a full combinator would
    // leave the record without a cell.
    if (!combinator.hasRoom()) {
        view.dragTime = 100;
        return;
    }
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    view.emptyCell();
    combinator.setOpen(self);
}

void ItemDrop::returnToInventory() {
    ItemRecord record = view.data;
    view.emptyCell();
    view.remove();
    // The amount has to be passed because add() defaults to 1: a stack of 3 goes back as 3. The
    // false skips the bag's re-sort.
    player().inventory().add(record, false, record.amount());
    view.director->ui->selectItem(nullptr);
}

void ItemDrop::combinator(double x) {
    Player& p = player();
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    // The combinator's left 95 units are the main part: with its x at 100, a release at 194 sets
    // the main item and one at 195 the added item.
    bool main = x < p.combinator().x + COMBINATOR_MAIN;
    // A part moved inside the combinator leaves its cell there (a swap may follow).
    if (view.type != ItemUI::COMBINATOR) view.emptyCell();
    if (main) {
        p.combinator().setMain(self);
    } else {
        p.combinator().setAdd(self);
    }
}

void ItemDrop::quickSlot() {
    std::shared_ptr<ItemUI> self = view.shared_from_this();
    // A view that already stands in a quick slot keeps its cell here and is passed to add() as it
    // is.
    if (view.type == ItemUI::INVENTORY) view.emptyCell();
    player().quickSlots().add(self);
}

// Looks at y alone, so a hero's band spans the whole screen width. The loop does not stop at a
// match: where bands overlap, the later slot wins.
Hero* ItemDrop::heroAt(double y) const {
    Player& p = player();
    bool bagOpen = p.inventory().opened;
    Hero* found = nullptr;
    for (int slot = 0; slot < 3; ++slot) {
        Hero* candidate = p.party().getSlot(slot, 0);
        // A hero below its unlock level stands in the top row without a shown portrait.
        if (!candidate || !candidate->active) continue;
        auto* portrait = dynamic_cast<Portrait*>(candidate->portrait.get());
        if (!portrait) continue;
        // The band is tallest for the opened portrait and taller with the bag open than closed. A
        // portrait at y 300 with the bag closed, not opened itself, takes releases between 274 and
        // 318.
        double height = p.portraits().openedPortrait == candidate->portrait.get() ? 166 : bagOpen ? 74 : 44;
        double top = portrait->y - BAND_TOP;
        if (y > top && y < top + height) found = candidate;
    }
    return found;
}

std::string ItemDrop::targetSlot(Hero& target) const {
    // A "family" field overrides the type. "ring" does not name one slot, so the target's
    // equipment picks which ring slot is meant.
    std::string part = view.data.has("family") ? view.data.text("family") : view.data.type();
    if (part == "ring") return Equipment::indexToSlot(target.equipment->getRingIndex());
    return part;
}

void ItemDrop::askSoulboundSale() {
    std::weak_ptr<ItemUI> weakSelf = view.weak_from_this();
    ItemRecord record = view.data;
    Player* owner = &player();
    // The answer can come after this drop has ended, when a re-sort may have given the record a
    // new view, so the callback captures the record and the player instead of this view.
    view.director->ui->confirm->show("Do you want to sell the [Soulbound] " + view.data.name() + "?",
                                     [owner, record] {
                                         // The record's current view, found by identity; none left, nothing
                                         // is sold.
                                         if (auto current = owner->inventory().viewOf(record))
                                             current->sell();
                                     });
}

// The rules run from top to bottom and the first match returns, so their order sets the priority:
// quick slots and combinator, then selling, the return to the bag, and last the heroes. If none
// matches, nothing changes and drop() sends the view home.
void ItemDrop::dropAt(double x, double y) {
    Player& p = player();
    Game& game = *view.director->game;
    bool shift = game.input->pressed["a"];
    double qx = p.quickSlots().x, qy = p.quickSlots().y;
    double cx = p.combinator().x, cy = p.combinator().y;
    bool inQuick = x > qx && x < qx + QUICK_BOX && y > qy && y < qy + QUICK_BOX;
    bool inCombinator =
        p.combinator().opened && x > cx && x < cx + COMBINATOR_W && y > cy && y < cy + COMBINATOR_H;
    double bagTop = p.inventory().panel->y;
    bool consumable = view.data.isConsumable();
    // Spectral items are refused at resetLevel 9 and let through from 10 on.
    bool spectralEarly = view.data.flag("spectral") && p.resetLevel < 10;
    // Only the "combine" rarity needs charges; a missing count is read as 0, and spectral items
    // are exempt.
    bool noCharges = view.data.text("rarity") == "combine" && view.data.numberOr("charges", 0) <= 0 &&
                     !view.data.flag("spectral");
    Hero* target = heroAt(y);
    if (inQuick && !consumable) return fastestSays(p, "Only for*consumables");
    if (inCombinator && (consumable || spectralEarly || noCharges)) {
        if (consumable) fastestSays(p, "I can't combine*CONSUMABLES");
        if (spectralEarly) fastestSays(p, "I can't combine*SPECTRAL ITEMS");
        if (noCharges) fastestSays(p, "It doesn't have combination*CHARGES");
        return;
    }
    // Only consumables get this far inside the quick box; shift turns the move into a sale.
    if (inQuick) return shift ? view.sell() : quickSlot();
    if (inCombinator && view.combinable()) return combinator(x);
    // The sale strip lies right of SELL_LEFT, in the 107 units above the bag's top edge: with that
    // edge at 371, y must be between 264 and 371. With shift held the position does not matter.
    if ((x > SELL_LEFT && y > bagTop - SELL_BAND && y < bagTop) || shift) {
        if (view.data.flag("soulbound")) return askSoulboundSale();
        if (p.godHandUI().hidden) return fastestSays(p, "We need that!*CAN'T SELL YET");
        return view.sell(true, true, x > SELL_LEFT && y > bagTop - SELL_BAND);
    }
    double h = game.screen->height;
    // Each origin has its own line to cross: worn gear the bag's top edge, a combinator part the
    // combinator's lower edge, a quick-slot item a distance that grows with the screen, such as
    // 360 below the slots' y at height 600.
    if (p.inventory().opened && ((view.type == ItemUI::EQUIPMENT && y > bagTop) ||
                                 (view.type == ItemUI::COMBINATOR && y > cy + COMBINATOR_H) ||
                                 (view.type == ItemUI::QUICK_SLOT && y > qy + h - 240)))
        return returnToInventory();
    if (y < bagTop && (view.type == ItemUI::INVENTORY || view.type == ItemUI::QUICK_SLOT) && target &&
        target->active) {
        if (consumable) {
            if (p.godHandUI().hidden) return fastestSays(p, "We need that!*CAN'T USE IT YET");
            if (view.director->levelManager->levelInfo->dungeonId() == "end")
                return fastestSays(p, "This area is sacred!*CAN'T USE IT");
            // While the director waits the consumable is not used, but the drop still ends here
            // and the item goes home.
            if (view.director->state != Director::STATE_WAIT) view.useItem(*target);
            return;
        }
        // Gear is put on a hero from the bag only.
        if (view.type != ItemUI::INVENTORY) return;
        std::string slot = targetSlot(*target);
        // A slot that refuses the record leaves it in its bag cell.
        if (!Equipment::accepts(view.data, slot)) return;
        ItemRecord record = view.data;
        view.emptyCell();
        view.remove();
        target->equipment->equip(record, *Equipment::slotToIndex(slot));
        view.director->ui->selectItem(nullptr);
        return;
    }
    if (view.type == ItemUI::EQUIPMENT && view.hero && target && target != view.hero && target->active) {
        ItemRecord record = view.data;
        Equipment::Index from = view.index;
        // The giver's slot is emptied first, so `from` is free for the swapped item, or for the
        // same record if the target refuses it.
        view.hero->equipment->unequip(from);
        std::string slot = targetSlot(*target);
        std::optional<Equipment::Index> at = Equipment::slotToIndex(slot);
        // Read before the target's slot is emptied below, since this is the item that goes back to
        // the giver.
        std::optional<ItemRecord> kept = target->equipment->worn(slot);
        view.remove();
        view.director->ui->selectItem(nullptr);
        if (!at || !Equipment::accepts(record, slot)) {
            // The target cannot wear it: the record stays with its own hero.
            view.hero->equipment->equip(record, from);
            return;
        }
        target->equipment->unequip(*at);
        target->equipment->equip(record, *at);
        // A ring's slot can differ between the two heroes. If the giver's ring came from its
        // second slot and goes to the target's first, the target's old ring must go to the giver's
        // second, the one just emptied. Other gear uses the same index on both.
        if (kept) view.hero->equipment->equip(*kept, record.type() == "ring" ? from : *at);
    }
}
