#pragma once

#include <string>
#include <vector>

class Hero;
struct WorldContext;

// What a hero adds to being hit, healed and killed: the hurt lines and the conditions for
// itself and its friends, the automatic potion, the resurrection instead of death, the death
// line, the party-wiped test and the trophy of a defeated enemy hero; the trigger conditions
// for its skills and for its gear, which may use the quick slots; and the buffs that show on
// its body. Owned by its Hero and reached through the hero's own operations (hurt, heal, die,
// conditionReached, updateGraphics), which stay the hero's.
class HeroCombat {
public:
    static constexpr double HURT_SHARE = 0.4;
    static constexpr double POTION_SHARE = 0.3;
    static constexpr int POTION_COOLDOWN = 25;
    static constexpr int EXPRESS_GAP = 120;
    // The dying line floats a little left of and higher than the other big lines.
    static constexpr double DIE_LINE_X = -15;
    static constexpr double DIE_LINE_Y = -5;
    // The names looked for in the bag, in this order, by a hero who drinks.
    static const std::vector<std::string> POTIONS;

    explicit HeroCombat(Hero& owner);

    // After the hit itself: the weakest-figure trackers, the hurt line, the conditions and
    // the automatic potion.
    void afterHurt();
    void afterHeal();
    // A party hero with "resurrect" and a Resurrection in the bag uses it instead of dying:
    // true when it did.
    bool resurrects();
    // After the death itself: out of a belly, the death line, the party-wiped test and the
    // trophy of a hero of the monster side.
    void afterDeath();
    // The party-wiped test, after a hero's death or swallow: when no active hero of the
    // player's party (hero summons aside) stands alive and unswallowed, the party has fallen.
    static void checkPartyWiped(WorldContext& w);
    // A swallowed hero ("eaten") is let out and shown again; nothing for any other hero.
    void leaveBelly();
    // Life to its maximum (the party's revival in the hub).
    void fullHeal();
    // Drinks the first healing item found; false when there is none.
    bool drinkPotion();
    // Casts the bag's Resurrection on the hero; false (nothing used) when there is none or
    // its effect cannot be found.
    bool useResurrection();
    // A trigger condition: the skills of a living hero (active, for the player's own heroes)
    // and, for an active living hero, its gear, which may use a quick slot.
    void conditionReached(const std::string& condition);
    // The frame's count since the last hurt line and the buffs that show on the body.
    void showBuffs();
    // One frame less until the next potion.
    void coolPotion();

    // Frames since the last hurt line (counted up to 121) and until the next potion.
    int lastExpress = 0;
    int potionCd = 0;

private:
    Hero& hero;

    void dropTrophy();
};
