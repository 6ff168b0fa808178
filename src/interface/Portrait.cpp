/*
 * Builds a hero's row from images and text fields, fills it from the hero's state and eases it
 * into position and opacity frame by frame. The constructor makes the parts and writes their first
 * values, place() puts them at the bottom edge of the screen, and update() then moves, fades and
 * resizes them. Opening and closing move nothing themselves: updatePlace() reads the flags they
 * set, with the bag's state and the player's opened portrait, and slides the row towards
 * rowTarget(). The stat fields sit in two maps keyed by the STATS names, which build() must fill
 * before texts are written.
 */
#include "interface/Portrait.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorStats.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/DisplayNames.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/JsonHelper.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
#include "interface/InfoBox.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Event.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchEvent.h"
#include "player/HeroPortraits.h"
#include "player/HubIcons.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"

namespace {

// Closes the given share of the gap per call and lands exactly on the target once less than snap
// remains, so the callers' equality tests can tell that a movement has ended.
double approach(double value, double target, double rate, double snap) {
    value += (target - value) * rate;
    return std::abs(target - value) < snap ? target : value;
}

std::optional<double> numberIn(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

}  // namespace

Portrait::Portrait(Hero* hero, Director* owner)
    : actor(hero),
      director(owner),
      holder(std::make_shared<Container>()),
      heroPicture(std::make_shared<Container>()),
      extendedHolder(std::make_shared<Container>()),
      equipmentHolder(std::make_shared<Container>()) {
    // build() has to come first, as the setters below write into the fields it makes. Health is
    // set without the comparison, which would reach for the player's portraits.
    build();
    setStats();
    setExperience();
    setHealth(false);
    close();
}

// The touch handlers capture this, so the parts must leave the layer before the portrait goes.
Portrait::~Portrait() {
    remove();
}

Player& Portrait::player() const {
    return *director->player;
}

// Texts let touches through to the part they lie on; hoverText() turns touch back on for those
// with an explanation.
std::shared_ptr<TextField> Portrait::makeText(double w, double h, const char* font, double size,
                                              uint32_t color) {
    auto field = std::make_shared<TextField>(w, h, "", font, size, color);
    field->hAlign = HAlign::Left;
    field->vAlign = VAlign::Top;
    field->touchable = false;
    return field;
}

void Portrait::build() {
    ImagePool& pool = *director->game->imagePool;
    auto image = [&](const char* name) {
        std::shared_ptr<Image> picture = pool.getImage(name);
        // A picture the pool lacks becomes an empty image, so the positions and widths set below
        // always have an object to work on.
        if (!picture) picture = std::make_shared<Image>(nullptr);
        picture->name = name;
        return picture;
    };
    bg = image("bgPortrait");
    bg->y = -26;
    lifeBarRed = image("lifeBarBigRed");
    lifeBar = image("lifeBarBig");
    lifeBarRed->x = lifeBar->x = 200;
    lifeBarRed->y = lifeBar->y = -21;
    lifeBarRed->touchable = lifeBar->touchable = false;
    lifeBarRed->setWidth(BAR_WIDTH);
    lifeBar->setWidth(BAR_WIDTH);
    nameTxt = makeText(110, 18, "16bfZX", 16, 0x606060);
    refreshName();
    nameTxt->x = 40;
    nameTxt->y = -24;
    levelTxt = makeText(60, 10, "04b03_8", 8, 0x000000);
    levelTxt->x = 40;
    levelTxt->y = -9;
    healthTxt = makeText(BAR_WIDTH, 18, "16bfZX", 16, HEALTH_NEUTRAL);
    healthTxt->x = 200;
    healthTxt->y = -12;
    heroPicture->x = 6;
    heroPicture->y = -26;
    heroPicture->touchable = false;
    // The red bar is added before the life bar, so it lies underneath and shows only where it is
    // the wider one.
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{
             bg, lifeBarRed, lifeBar, nameTxt, levelTxt, healthTxt, heroPicture})
        holder->addChild(part);

    extendedHolder->addChild(image("bgExtendedStats"));
    for (int i = 0; i < 6; ++i) {
        // Three columns, two rows: i = 4 (moveSpeed) gives x = 8 + 104 * 1 = 112 and y = 4 + 15 *
        // 1 = 19. The value and its delta share the cell, one aligned left and the other right.
        double cellX = 8 + 104 * (i % 3), cellY = 4 + 15 * (i / 3);
        auto stat = makeText(96, 10, "04b03_8", 8, STAT_NEUTRAL);
        auto delta = makeText(96, 10, "04b03_8", 8, STAT_NEUTRAL);
        delta->hAlign = HAlign::Right;
        stat->x = delta->x = cellX;
        stat->y = delta->y = cellY;
        extendedHolder->addChild(stat);
        extendedHolder->addChild(delta);
        statsMap[STATS[i]] = stat;
        statsCompareMap[STATS[i]] = delta;
    }
    equipmentHolder->addChild(image("bgEquipment"));

    // The text is made anew at each hover, so it shows the current experience. At level 4 the goal
    // reads 4 * 4 * 0.5 + 20 = 28.
    hoverText(levelTxt, [this] {
        double level = actor->level;
        return "NEXT LEVEL: " + NumberText::ezNum(actor->experience) + "/" +
               NumberText::ezNum(level * level * 0.5 + 20);
    });
    // Needs the loop above to have run: indexing the map with an unknown key would insert a null
    // field.
    hoverText(statsMap["attackSpeed"], [] { return std::string("Attacks per second"); });
    hoverText(statsMap["moveSpeed"], [] { return std::string("Steps per second"); });
    for (auto* part : {holder.get(), extendedHolder.get(), equipmentHolder.get()}) {
        part->visible = false;
        part->onTouch([this](TouchEvent& touch) { this->onTouch(touch); });
    }
}

void Portrait::hoverText(const std::shared_ptr<TextField>& field, std::function<std::string()> description) {
    field->touchable = true;
    // The explanation travels as an event carrying a record with just a description, sent to the
    // info box's own holder. The ui is looked up when the touch arrives, so it need not exist
    // while the portrait is built.
    field->onTouch([this, description = std::move(description)](TouchEvent& touch) {
        InfoBox& info = *director->ui->infoBox;
        if (touch.phase == TOUCH_HOVER) {
            Event click(InfoBox::ITEM_CLICK, false, std::any(nlohmann::json{{"description", description()}}));
            info.holder->dispatchEvent(click);
        } else if (touch.phase == TOUCH_OUT) {
            info.hide(5);
        }
    });
}

void Portrait::onTouch(TouchEvent& touch) {
    // Reacting to the start of a touch alone makes one press toggle once; stopping it keeps the
    // handlers further up from seeing the same press.
    if (touch.phase != TOUCH_BEGAN) return;
    toggle();
    touch.stopPropagation();
}

void Portrait::refreshName() {
    const nlohmann::json& row = actor->data;
    // A row that is no object, or has no name string, falls back to the actor's id.
    auto name = row.is_object() ? row.find("name") : row.end();
    nameTxt->text =
        DisplayNames::upper(name != row.end() && name->is_string() ? name->get<std::string>() : actor->id);
}

void Portrait::place() {
    if (placed) return;
    refreshName();
    Container& layer = *director->game->layer->heroui;
    // Set before restack(), which skips portraits that are not placed.
    placed = true;
    double bottom = director->game->screen->height;
    holder->y = y = bottom;
    extendedHolder->y = bottom + STATS_BELOW;
    equipmentHolder->y = bottom + EQUIPMENT_BELOW;
    // Starting transparent at the bottom edge lets update() slide the row up and fade it in.
    holder->alpha = extendedHolder->alpha = equipmentHolder->alpha = 0;
    layer.addChild(equipmentHolder);
    layer.addChild(extendedHolder);
    layer.addChild(holder);
    // Takes the last slot of the hero list, or 0 when the list is empty: with three heroes the
    // index is 2.
    index = std::max(0, static_cast<int>(player().heroes.size()) - 1);
    restack(player());
}

void Portrait::remove() {
    for (auto* part : {holder.get(), extendedHolder.get(), equipmentHolder.get()}) part->removeFromParent();
    // Clearing the flag lets place() put the portrait on the layer again.
    placed = false;
}

// The new slot shows as a slide: the stacking changes at once, while update() takes the first step
// towards the new height.
void Portrait::updateIndex(int slot) {
    index = slot;
    if (placed) restack(player());
    update();
}

void Portrait::restack(Player& p) {
    Container& layer = *p.director->game->layer->heroui;
    std::map<const DisplayObject*, int> rank;
    for (const auto& hero : p.heroes) {
        auto* portrait = hero ? dynamic_cast<Portrait*>(hero->portrait.get()) : nullptr;
        if (!portrait || !portrait->placed) continue;
        // Lower rows lie in front, so the panels hanging from a row above pass behind them. Index
        // 0 gets base 19 and ranks 19 to 21, index 3 gets 10 to 12; an index above 3 shares the
        // ranks of 3. Within a row the equipment is rearmost and the holder foremost.
        int base = 10 + 3 * (3 - std::clamp(portrait->index, 0, 3));
        rank[portrait->equipmentHolder.get()] = base;
        rank[portrait->extendedHolder.get()] = base + 1;
        rank[portrait->holder.get()] = base + 2;
    }
    for (const auto& [part, value] : p.hubIcons().layerGroups()) rank[part] = value;
    // Children without a rank count as 0 and so go behind every portrait part.
    auto of = [&rank](const DisplayObject& part) {
        auto it = rank.find(&part);
        return it == rank.end() ? 0 : it->second;
    };
    layer.sortChildren([&of](const DisplayObject& a, const DisplayObject& b) { return of(a) < of(b); });
}

// ---- texts ----

void Portrait::setHealth(bool checkCompare) {
    // Rewriting text and colour drops a health delta appended earlier. With checkCompare the item
    // still being compared is then handed over again, so the delta follows the new health; an item
    // that no longer exists fails the lock and adds nothing.
    healthTxt->color = HEALTH_NEUTRAL;
    healthTxt->text = NumberText::ezNum(actor->life) + "|" + NumberText::ezNum(actor->lifeMax);
    if (!checkCompare) return;
    if (auto item = player().portraits().comparingItem.lock()) player().portraits().compareItem(item.get());
}

void Portrait::setExperience() {
    levelTxt->text = "LV." + std::to_string(actor->level);
}

// Gives 0 for a missing or non-text pattern, an unknown id and a row without a numeric spread
// alike.
double Portrait::spreadOf(const nlohmann::json& record) const {
    auto pattern = record.find("bulletPattern");
    if (pattern == record.end() || !pattern->is_string()) return 0;
    const auto* row = director->game->embed->bulletPatterns.findFirst({"id"}, {pattern->get<std::string>()});
    return row ? numberIn(*row, "spread").value_or(0) : 0;
}

void Portrait::setStats() {
    if (!actor->stats) return;
    const ActorStats& s = *actor->stats;
    // The pattern is wrapped in a record so that the hero's own stats go through the same lookup
    // as an item's. Only a spread above 1 is shown, as a suffix such as "x3".
    double spread = spreadOf(nlohmann::json{{"bulletPattern", s.bulletPattern}});
    std::string damage = NumberText::ezNum(s.attackDamage);
    if (spread > 1) damage += "x" + NumberText::numberText(spread);
    statsMap["attackDamage"]->text = damage;
    statsMap["attackSpeed"]->text = NumberText::ezNum(s.attackSpeed);
    statsMap["critChance"]->text = NumberText::ezNum(s.critChance) + "%";
    statsMap["critDamage"]->text = NumberText::ezNum(s.critDamage) + "%";
    statsMap["lifeSteal"]->text = NumberText::ezNum(s.lifeSteal) + "%";
    statsMap["moveSpeed"]->text = NumberText::ezNum(s.moveSpeed);
}

void Portrait::setHeroPicture() {
    // The picture is rebuilt from nothing at each call, so pieces taken off do not linger.
    heroPicture->removeChildren();
    ImagePool& pool = *director->game->imagePool;
    auto body = pool.getImage(actor->id);
    if (body) {
        body->smoothing = false;
        body->name = actor->id;
        heroPicture->addChild(body);
    }
    const nlohmann::json& places = director->game->embed->json.value("EquipZ", nlohmann::json::object());
    for (const char* type : {"cloak", "boots", "chest", "head", "shield", "weapon"}) {
        std::optional<ItemRecord> worn = actor->equipment ? actor->equipment->worn(type) : std::nullopt;
        if (!worn || worn->text("id").empty()) continue;
        std::string name = "items/" + std::string(type) + "/" + worn->text("id") + " (2)";
        auto piece = pool.getImage(name);
        if (!piece) continue;
        piece->name = name;
        piece->smoothing = false;
        piece->touchable = false;
        heroPicture->addChild(piece);
        // The added 1 keeps index 0 for the body. The clamp is needed because pieces arrive one by
        // one: a place of 5 becomes 1 while only the body and the first piece are there.
        int place = static_cast<int>(places.value(type, 0.0)) + 1;
        place = std::clamp(place, 0, heroPicture->numChildren() - 1);
        heroPicture->setChildIndex(piece.get(), place);
    }
}

// ---- opening ----

void Portrait::toggle() {
    Player& p = player();
    if (!opened) {
        opened = extendedOpen = true;
        // Recorded before the others close; close() leaves this pointer alone, so it keeps naming
        // the newly opened portrait.
        p.portraits().openedPortrait = this;
        for (const auto& hero : p.heroes) {
            if (!hero || hero.get() == actor || !hero->active) continue;
            auto* other = dynamic_cast<Portrait*>(hero->portrait.get());
            if (other && other->opened) other->close();
        }
        return;
    }
    // Cleared only when it names this portrait, so closing one row cannot erase another's entry.
    if (p.portraits().openedPortrait == this) p.portraits().openedPortrait = nullptr;
    opened = extendedOpen = false;
}

void Portrait::close() {
    opened = extendedOpen = false;
}

void Portrait::back() {
    // Steps through three states: closed, open with the extended part, open without it, then
    // closed again.
    if (!opened) {
        opened = extendedOpen = true;
    } else if (extendedOpen) {
        extendedOpen = false;
    } else {
        opened = false;
    }
}

// ---- the comparison ----

void Portrait::compareItem(const ItemUI& item) {
    comparing.compareItem(item);
}

void Portrait::compareObject(const nlohmann::json& record) {
    comparing.compareObject(record);
}

void Portrait::resetCompare() {
    comparing.resetCompare();
}

// ---- every frame ----

void Portrait::update() {
    ++updates;
    // updatePlace() comes before updateLook(), which decides from the new y whether the panels
    // show.
    updateBars();
    updatePlace();
    updateLook();
}

void Portrait::updateBars() {
    // A maximum of 0 counts as empty instead of being divided by. Life 50 of 100 gives a target of
    // 55.5.
    double r = actor->lifeMax > 0 ? std::clamp(actor->life / actor->lifeMax, 0.0, 1.0) : 0;
    double target = BAR_WIDTH * r;
    if (lifeWidth != target) {
        lifeWidth = approach(lifeWidth, target, 0.5, SNAP);
        // A change after more than CALM quiet frames restarts the count, and the red trail waits
        // until it passes RED_HOLD, so it starts on the 16th frame. Changes in quick succession do
        // not restart it, so the trail cannot be held back for ever.
        if (stabilized > CALM) stabilized = 0;
    }
    ++stabilized;
    if (redWidth != lifeWidth && stabilized > RED_HOLD) redWidth = approach(redWidth, lifeWidth, 0.08, SNAP);
    lifeBar->setWidth(lifeWidth);
    lifeBarRed->setWidth(redWidth);
}

double Portrait::rowTarget(int index, double screenHeight, bool bagOpen, int openedIndex, bool thisOpen) {
    // On a 600 high screen with the bag closed, row 1 rests at 600 - 10 - 34 = 556, or at 424
    // while row 0 is open below it.
    double target = screenHeight - 10 - ROW_GAP * index;
    bool lowerOpen = openedIndex >= 0 && openedIndex < index;
    if (bagOpen) {
        target -= 232;
        if (lowerOpen) target -= 92;
        if (thisOpen) target -= 92;
        target -= 40 * (index + 1);
    } else {
        if (lowerOpen) target -= 132;
        if (thisOpen) target -= 132;
    }
    return target;
}

void Portrait::updatePlace() {
    Player& p = player();
    int openedIndex = -1;
    if (auto* other = dynamic_cast<Portrait*>(p.portraits().openedPortrait)) openedIndex = other->index;
    double height = director->game->screen->height;
    double target = rowTarget(index, height, p.inventory().opened, openedIndex, opened);
    // At rest nothing is written; the snap in approach() makes this exact comparison succeed.
    if (holder->y == target) return;
    holder->y = y = approach(holder->y, target, 0.3, SNAP);
    extendedHolder->y = y + STATS_BELOW;
    equipmentHolder->y = y + EQUIPMENT_BELOW;
}

void Portrait::updateLook() {
    const std::string& state = director->state;
    if (state == Director::STATE_MENU) {
        // Zeroed at once in the menu, so the row fades in from nothing on leaving it.
        holder->alpha = 0;
    } else if (holder->alpha != 1) {
        holder->alpha = approach(holder->alpha, 1, 0.25, FADE_SNAP);
    }
    extendedHolder->alpha = equipmentHolder->alpha = holder->alpha;
    heroPicture->alpha = approach(heroPicture->alpha, actor->dead ? 0.6 : 1, 0.25, FADE_SNAP);
    bool shown = actor->active && state != Director::STATE_MENU && state != Director::STATE_PAUSE;
    holder->visible = shown;
    // A closed bottom row rests at height - 10, where its panels would start at the screen's lower
    // edge, so they are hidden.
    extendedHolder->visible = equipmentHolder->visible = shown && y <= director->game->screen->height - 25;
}
