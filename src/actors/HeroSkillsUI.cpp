/*
 * Builds a hero's skills from the ids in its data, hangs their buttons in the portrait and passes
 * triggers, resets and frames on to them. It also spends the skill points: each purchase raises a
 * skill's level, and the hero's own copies of levels and points are updated along with the bar's.
 */
#include "actors/HeroSkillsUI.h"

#include "actors/Hero.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "world/WorldContext.h"
#include "world/WorldHud.h"

HeroSkillsUI::HeroSkillsUI(Hero* owner) : hero(owner), holder(std::make_shared<Container>()) {
    auto ids = hero->data.find("skills");
    if (ids != hero->data.end() && ids->is_array()) {
        const JsonHelper& table = hero->world().data.skills;
        for (const auto& id : *ids) {
            if (!id.is_string()) continue;
            const nlohmann::json* row = table.findFirst({"id"}, {id.get<std::string>()});
            if (!row) continue;
            // The place is the current list size, so skipped ids leave no gap in the bar or in the
            // opening levels.
            list.push_back(std::make_unique<HeroSkill>(hero, this, *row, static_cast<int>(list.size())));
            holder->addChild(list.back()->holder);
        }
    }
    if (hero->portrait)
        if (auto portrait = hero->portrait->container()) portrait->addChildAt(holder, 1);
}

HeroSkillsUI::~HeroSkillsUI() {
    remove();
}

void HeroSkillsUI::setPoints() {
    spend();
}

void HeroSkillsUI::spend(int limit) {
    // The destructor writes the remaining points back to the hero on every way out of the
    // function, even when nothing was bought.
    struct Kept {
        HeroSkillsUI& bar;
        ~Kept() { bar.hero->skillPoints = bar.points; }
    } kept{*this};
    bool bought = true;
    // A negative limit never reaches 0, so buying ends when no skill is affordable. With 5 points
    // and two skills at level 0, the first takes 1 and then 3, and the second takes the last 1.
    while (bought && limit != 0) {
        bought = false;
        for (auto& skill : list) {
            if (skill->upgradeCost() > points) continue;
            points -= skill->upgradeCost();
            skill->level += 1;
            skill->image->scaleX = skill->image->scaleY = 1.5;
            skill->keep();
            bought = true;
            if (limit > 0) --limit;
            // Each purchase restarts the search at the first skill, which keeps list order as the
            // priority.
            break;
        }
    }
}

void HeroSkillsUI::resetCooldowns() {
    for (auto& skill : list) skill->cooldown = 0;
}

void HeroSkillsUI::activate() {
    for (auto& skill : list) skill->activate();
}

void HeroSkillsUI::conditionReached(const std::string& condition) {
    for (auto& skill : list) skill->conditionReached(condition);
}

void HeroSkillsUI::reset() {
    for (auto& skill : list) {
        // Cooldowns are left running; resetCooldowns clears those.
        skill->level = 0;
        skill->keep();
    }
    points = 0;
    hero->skillPoints = 0;
}

void HeroSkillsUI::remove() {
    holder->removeFromParent();
}

void HeroSkillsUI::update() {
    if (holder->parent) {
        holder->visible = holder->parent->visible;
        holder->alpha = holder->parent->alpha;
    }
    for (auto& skill : list) skill->update();
}
