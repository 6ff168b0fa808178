/*
 * Checks how hero skills open, fire, cool down and are bought with points. A condition reported to
 * the hero reaches his skill bar, where an open skill that has cooled down and waits for that
 * condition casts its effect and starts its cooldown. The effect shows up as a buff on the hero,
 * which is how the tests see that a skill fired. Cooldowns count in frames and move only when the
 * bar is updated, so a test without updates plays within a single frame.
 */
#include <gtest/gtest.h>

#include "actors/ActorTestSupport.h"
#include "actors/Effect.h"
#include "actors/HeroSkill.h"
#include "actors/HeroSkillsUI.h"
#include "base/Embed.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "world/SpriteEntityManager.h"

namespace {

using nlohmann::json;

class HeroSkillTest : public ActorFixture {
protected:
    // Both skills wait for the same condition, so one kill is offered to both and only their place
    // in the list and their state tell them apart. A skill's effect must match the id of an
    // effects row, hence the paired entries.
    HeroSkillTest() {
        auto& skills = world().data.skills.data;
        skills.push_back({{"id", "rage"},
                          {"name", "Berserker Rage"},
                          {"condition", "kill"},
                          {"effect", "berserker"},
                          {"cooldown", 3000}});
        skills.push_back({{"id", "skin"},
                          {"name", "Stone Skin"},
                          {"condition", "kill"},
                          {"effect", "stone"},
                          {"cooldown", 4800}});
        auto& effects = world().data.effects.data;
        effects.push_back(
            {{"id", "berserker"}, {"target", "self"}, {"effect", "berserker"}, {"amount", 0.5}});
        effects.push_back({{"id", "stone"}, {"target", "self"}, {"effect", "stone"}, {"amount", 0.5}});
        effects.push_back({{"id", "resetCooldown"}, {"target", "self"}, {"effect", "resetCooldown"}});
    }
    // The level is set directly, without levelling up, so no skill points are handed out on the
    // way.
    std::shared_ptr<Hero> skilled(int level) {
        auto figure = figures().make<Hero>(json{{"id", "warrior"}, {"skills", {"rage", "skin"}}}, 3, 3);
        figure->active = true;
        figure->level = level;
        player().heroes.push_back(figure);
        return figure;
    }
    static bool raging(Hero& hero) { return hero.buffs->isActive(ActorBuffs::BERSERKER); }
    static bool stony(Hero& hero) { return hero.buffs->isActive(ActorBuffs::STONE_SKIN); }
};

}  // namespace

TEST_F(HeroSkillTest, eachLevelTakesOnePercentOffTheCooldown) {
    auto hero = skilled(1);
    HeroSkill& skill = *hero->skills->list[0];
    skill.data["cooldown"] = 2400;
    struct Case {
        int level;
        double frames;
    };
    // One percent of 2400 is 24 frames, so level 10 gives 2400 - 240 = 2160 and level 99 leaves
    // 24. Level 100 would reach 0 and level 140 would go negative; both are held at 3 frames.
    for (const Case& c : {Case{0, 2400}, Case{10, 2160}, Case{99, 24}, Case{100, 3}, Case{140, 3}}) {
        SCOPED_TRACE(c.level);
        skill.level = c.level;
        EXPECT_DOUBLE_EQ(skill.getCooldown(), c.frames);
        EXPECT_EQ(skill.upgradeCost(), 2 * c.level + 1);
    }
}

TEST_F(HeroSkillTest, skillsOpenAtLevelsTenAndTwenty) {
    struct Case {
        int level;
        bool first, second;
    };
    for (const Case& c : {Case{9, false, false}, Case{10, true, false}, Case{20, true, true}}) {
        SCOPED_TRACE(c.level);
        // A new hero for each case brings neither a buff nor a running cooldown from the one
        // before.
        auto hero = skilled(c.level);
        hero->conditionReached("kill");
        EXPECT_EQ(raging(*hero), c.first);
        EXPECT_EQ(stony(*hero), c.second);
        // The cooldown starts only when the skill fires. It is the full 3000 because the skill
        // itself is still at level 0.
        EXPECT_EQ(hero->skills->list[0]->cooldown, c.first ? 3000 : 0);
    }
}

TEST_F(HeroSkillTest, aSecondConditionInTheSameFrameFindsTheSkillCoolingDown) {
    auto hero = skilled(10);
    HeroSkill& skill = *hero->skills->list[0];
    hero->conditionReached("kill");
    // The buff is taken away by hand, so finding it again would mean a second firing.
    hero->buffs->remove(ActorBuffs::BERSERKER);
    hero->conditionReached("kill");
    EXPECT_FALSE(raging(*hero));
    // No skill here waits for this condition, so the cooldown must neither restart nor change.
    hero->conditionReached("critical");
    EXPECT_EQ(skill.cooldown, 3000);
    // The countdown runs while the hero is shown, and the button tells the seconds.
    for (int frame = 0; frame < 2950; ++frame) hero->skills->update();
    EXPECT_EQ(skill.cooldown, 50);
    // 50 frames at 60 a second are 0.83 seconds, shown with one decimal.
    EXPECT_EQ(skill.cooldownTxt->text, "0.8");
    for (int frame = 0; frame < 51; ++frame) hero->skills->update();
    // The count passes zero and ends at -1, which is ready just as the 0 of an unused skill is.
    EXPECT_EQ(skill.cooldown, -1);
    EXPECT_FALSE(skill.cooldownTxt->visible);
    hero->conditionReached("kill");
    EXPECT_TRUE(raging(*hero));
}

TEST_F(HeroSkillTest, anInactiveOrDeadHeroFiresNothing) {
    auto hero = skilled(20);
    hero->active = false;
    hero->conditionReached("kill");
    hero->active = true;
    // The two flags are tried one at a time, each with the other in order, so either alone must
    // block the skills.
    hero->dead = true;
    hero->conditionReached("kill");
    EXPECT_FALSE(raging(*hero));
    EXPECT_FALSE(stony(*hero));
}

TEST_F(HeroSkillTest, resetCooldownFiresEveryOpenSkill) {
    auto hero = skilled(20);
    // 500 is neither ready nor a full cooldown. Ending at 3000 and 4800 therefore shows that the
    // skills were fired, not just cleared.
    for (auto& skill : hero->skills->list) skill->cooldown = 500;
    Effect reset(hero.get(), *world().data.effects.findFirst({"id"}, {"resetCooldown"}), 1, 0);
    EXPECT_TRUE(reset.cast());
    EXPECT_TRUE(raging(*hero));
    EXPECT_TRUE(stony(*hero));
    EXPECT_EQ(hero->skills->list[0]->cooldown, 3000);
    EXPECT_EQ(hero->skills->list[1]->cooldown, 4800);
}

TEST_F(HeroSkillTest, pointsBuyTheFirstLevelThatTheyCanPayFor) {
    auto hero = skilled(1);
    HeroSkillsUI& bar = *hero->skills;
    std::vector<std::pair<int, int>> levels;
    for (int point = 0; point < 5; ++point) {
        hero->levelUp(1, true);
        levels.emplace_back(bar.list[0]->level, bar.list[1]->level);
    }
    // The next level costs 2 x level + 1. Point one buys the first skill; point two cannot pay its
    // 3 and buys the second for 1. Now both cost 3, so points three and four are saved, and the
    // fifth takes the first skill to level 2.
    EXPECT_EQ(levels, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(bar.points, 0);
    EXPECT_EQ(hero->skillLevels[0], 2);
    hero->levelUp(3, false);
    EXPECT_EQ(bar.list[0]->level, 2);
    bar.reset();
    // After the reset both skills cost 1 again: 3 - 1 - 1 leaves 1, too little for the next price
    // of 3.
    bar.points = 3;
    bar.setPoints();
    EXPECT_EQ(bar.list[0]->level, 1);
    EXPECT_EQ(bar.list[1]->level, 1);
    EXPECT_EQ(bar.points, 1);
    // This upgrade adds its four levels without touching the remaining point.
    bar.list[1]->upgrade(4, true);
    EXPECT_EQ(bar.list[1]->level, 5);
    EXPECT_EQ(bar.points, 1);
}

TEST_F(HeroSkillTest, aLockedButtonHidesAndAnOpenOneSlidesUp) {
    auto hero = skilled(10);
    HeroSkillsUI& bar = *hero->skills;
    bar.update();
    EXPECT_TRUE(bar.list[0]->holder->visible);
    EXPECT_FALSE(bar.list[1]->holder->visible);
    // The button rises over several frames, so it is compared with a tolerance, while the locked
    // one stays exactly one background height down.
    for (int frame = 0; frame < 60; ++frame) bar.update();
    EXPECT_NEAR(bar.list[0]->holder->y, HeroSkill::BUTTON_RISE, 0.01);
    EXPECT_DOUBLE_EQ(bar.list[1]->holder->y, bar.list[1]->bg->height());
}
