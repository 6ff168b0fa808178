/*
 * Rebuilds a hero's stats from scratch whenever they are needed and redraws its worn pieces.
 * updateStats starts with resetStats and then adds each piece, so nothing is ever subtracted when
 * gear comes off. The pictures are separate: updateOverlay fills the two containers made in the
 * constructor, and followTint colours what it finds there.
 */
#include "actors/HeroGear.h"

#include <algorithm>

#include "actors/AI.h"
#include "actors/ActorStats.h"
#include "actors/Effect.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/LifeBar.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"

// hero.bodyImage must already hold the body picture here; a picture added later would land third,
// above the overlay.
HeroGear::HeroGear(Hero& owner) : hero(owner) {
    underlay = std::make_shared<Container>();
    overlay = std::make_shared<Container>();
    underlay->touchable = overlay->touchable = false;
    // The body holds underlay, body picture, overlay: the picture stays the second child.
    hero.bodyImage->addChildAt(underlay, 0);
    hero.bodyImage->addChild(overlay);
}

bool HeroGear::isWearing(const std::string& itemId) const {
    if (!hero.equipment) return false;
    const auto& worn = hero.equipment->wornIds;
    return std::find(worn.begin(), worn.end(), itemId) != worn.end();
}

// The same id worn in two slots counts as 2.
int HeroGear::isWearingTotal(const std::string& itemId) const {
    if (!hero.equipment) return 0;
    const auto& worn = hero.equipment->wornIds;
    return static_cast<int>(std::count(worn.begin(), worn.end(), itemId));
}

void HeroGear::resetStats() {
    hero.stats->loadData(hero.data);
    if (hero.ai) hero.ai->modules.clear();
    // The level is noted and set to 0 before levelUp, so a hero of level 5 is raised by 5 from
    // nothing and does not end at 10.
    int levels = hero.level;
    hero.level = 0;
    hero.levelUp(levels, false);
    hero.effectList.clear();
}

void HeroGear::updateStats() {
    // A hero without a maximum yet (being built) takes full life, never a share of zero.
    double ratio = hero.lifeMax > 0 ? hero.life / hero.lifeMax : 1;
    resetStats();
    if (hero.equipment) {
        for (const ItemRecord& worn : hero.equipment->slots) {
            const nlohmann::json* piece = worn.isEmpty() ? nullptr : &worn.fields();
            if (!piece) continue;
            hero.stats->addData(*piece);
            if (piece->contains("effects")) hero.addEffects((*piece)["effects"]);
            if (hero.ai && piece->value("ai", nlohmann::json()).is_string() &&
                !(*piece)["ai"].get<std::string>().empty())
                hero.ai->addModule((*piece)["ai"]);
        }
    }
    // The cap comes after the last piece, so it works on the full sum, and before health is read
    // as the new maximum.
    hero.stats->cap();
    // A row without health (a bare stand-in row) keeps the maximum the hero has.
    if (hero.stats->health > 0) hero.lifeMax = hero.stats->health;
    // Half a point is added to the kept share, and the maximum bounds it: 50 of 100 with a new
    // maximum of 200 gives 100.5, while a full hero gets 200, not 200.5.
    hero.life = std::min(hero.lifeMax, hero.lifeMax * ratio + 0.5);
    if (hero.lifeBar) hero.lifeBar->update();
    if (hero.portrait) hero.portrait->setStats();
}

void HeroGear::updateOverlay() {
    if (!overlay || !underlay || !hero.equipment) return;
    // Both containers are emptied first, or each redraw would pile new pictures on the old ones.
    overlay->removeChildren();
    underlay->removeChildren();
    WorldContext& w = hero.world();
    const nlohmann::json& depths =
        w.data.json.contains("EquipZ") ? w.data.json["EquipZ"] : nlohmann::json::object();
    for (Equipment::Slot slot : Equipment::OVERLAY_SLOTS) {
        const nlohmann::json* piece = hero.equipment->piece(slot);
        if (!piece || !piece->contains("id")) continue;
        std::string type = piece->value("type", std::string(Equipment::SLOTS[slot]));
        auto picture = w.pictures.getImage("items/" + type + "/" + piece->value("id", "") + " (2)");
        picture->touchable = false;
        if (type == "cloak") {
            underlay->addChild(picture);
            continue;
        }
        overlay->addChild(picture);
        // A depth given for the type in "EquipZ" decides the place in the overlay, not the order
        // of OVERLAY_SLOTS.
        int depth = depths.value(type, overlay->numChildren());
        overlay->setChildIndex(picture.get(), depth);
    }
}

// The cloak lies in the underlay and keeps its own colour. Called after HeroCombat::showBuffs,
// this shows a changed tint in the same frame.
void HeroGear::followTint() {
    if (overlay && hero.textureImage)
        for (int i = 0; i < overlay->numChildren(); ++i)
            overlay->getChildAt(i)->color = hero.textureImage->color;
}

void HeroGear::strip() {
    if (hero.equipment) hero.equipment->remove(true);
}
