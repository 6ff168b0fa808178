#pragma once

#include <map>
#include <string>

class Actor;

// The named timed buffs of one actor: a strength and the frames left for each name ever
// given. A buff runs while its frames left are above 0; amount and frames stay after it
// ends. Given by effects, skills, bosses, consumables and offers, counted down once per
// frame outside the hub. Owned by its Actor (`actor` may be null for a detached set).
class ActorBuffs {
public:
    static constexpr const char* ATTACK_SPEED = "attackSpeed";
    static constexpr const char* MOVE_SPEED = "moveSpeed";
    static constexpr const char* PROTECTION = "protection";
    static constexpr const char* STONE_SKIN = "stoneSkin";
    static constexpr const char* BERSERKER = "berserker";
    static constexpr const char* LIGHTNING = "lightning";
    static constexpr const char* MIRROR = "mirror";
    static constexpr const char* DIZZY = "dizzy";
    static constexpr const char* AURA_LIFE = "auraLife";
    static constexpr const char* REGEN_LIFE = "regenLife";
    static constexpr const char* FIRE_NOVA = "fireNova";
    static constexpr const char* SPEED = "speed";
    static constexpr const char* DAMAGE = "damage";
    static constexpr const char* FURY = "fury";
    static constexpr const char* AD_WATCHED = "adWatched";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* STONE = "stone";
    static constexpr const char* POISON = "poison";
    static constexpr const char* EATEN = "eaten";
    static constexpr const char* ATTACK_DAMAGE = "attackDamage";
    static constexpr const char* REPEL = "repel";

    // Frames of the regeneration an aura gives, and the frame on which it heals.
    static constexpr int REGEN_FRAMES = 60;
    static constexpr int REGEN_HEAL_FRAME = 59;
    static constexpr double REGEN_HEAL_PERCENT = 10;

    Actor* actor;
    std::map<std::string, double> amounts;
    std::map<std::string, int> durations;

    explicit ActorBuffs(Actor* actor = nullptr) : actor(actor) {}

    // The amount replaces the stored one; the frames add to those left (saturating, never
    // below 0). "stone" first shows "PETRIFIED!" over the owner.
    void add(const std::string& name, double amount, int frames);
    // Ends a buff at once: frames left 0, amount kept.
    void remove(const std::string& name);
    bool isActive(const std::string& name) const;
    // The stored amount (0 when never given), running or not.
    double amount(const std::string& name) const;
    // The amount while the buff runs, else 0.
    double activeAmount(const std::string& name) const;
    int framesLeft(const std::string& name) const;
    // The per-frame countdown; nothing in the hub.
    void update();

private:
    void act(const std::string& name, int left);
};
