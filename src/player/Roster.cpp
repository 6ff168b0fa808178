/*
 * Makes the heroes, puts the party on the map and answers questions about it, all over the shared
 * list player.heroes. That list holds the heroes by shared pointer, while callers get raw pointers
 * that last as long as the hero does. Most queries look at the active flag and some at dead as
 * well, so which heroes count differs from method to method. deployHeroesAt places figures through
 * placeFigure, adds the pets and frames the camera last, when the positions are final.
 */
#include "player/Roster.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "actors/AI.h"
#include "actors/ActorBuffs.h"
#include "actors/ActorStats.h"
#include "actors/Hero.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/PlayerStats.h"
#include "base/Random.h"
#include "interface/Portrait.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "player/Beastmaster.h"
#include "player/EquipmentPanel.h"
#include "player/HeroPortraits.h"
#include "player/HubIcons.h"
#include "player/Party.h"
#include "player/Player.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"

Hero* Roster::createHero(const std::string& heroId) {
    SpriteEntityManager& figures = *player.director->spriteManager;
    auto hero = std::dynamic_pointer_cast<Hero>(figures.add("hero", 0, 0, heroId));
    // When add yields no Hero, one is made directly from the id, so the code below has a hero to
    // work on.
    if (!hero) hero = figures.make<Hero>(nlohmann::json{{"id", heroId}}, 0, 0);
    hero->equipment->attach(std::make_unique<EquipmentPanel>(player, *hero));
    player.heroes.push_back(hero);
    // Only the player's own heroes show a row; a summoned hero's portrait stays off the layers.
    if (auto* portrait = dynamic_cast<Portrait*>(hero->portrait.get())) portrait->place();
    return hero.get();
}

Hero* Roster::getHero(const std::string& heroId) const {
    for (const auto& hero : player.heroes)
        if (hero->id == heroId) return hero.get();
    return nullptr;
}

void Roster::createParty() {
    // A new editor takes the place of the one built before the heroes existed.
    player.renewParty();
    // party() is asked for after renewParty, as a reference taken before it would mean the
    // replaced editor.
    player.party().createHeroes();
    player.hubIcons().order();
    player.portraits().updatePortraits();
}

void Roster::placeFigure(Actor& figure, int column, int row, bool revive) {
    Random& utils = *player.director->game->random;
    // The random tick and sleep keep figures placed on one cell in the same frame from acting in
    // step.
    figure.tick = static_cast<int>(utils.rndInt(0, 999));
    if (figure.ai) figure.ai->setState("init");
    figure.sleep = static_cast<int>(utils.rndInt(5, 25));
    if (figure.image) figure.image->visible = true;
    figure.addTo(column, row);
    // Without a cell there (no floor laid) the figure only remembers the position.
    if (!figure.onCell()) {
        figure.posX = column;
        figure.posY = row;
    }
    auto* hero = dynamic_cast<Hero*>(&figure);
    if (hero && hero->portrait) hero->portrait->setHeroPicture();
    if (revive) figure.revive();
}

void Roster::deployHeroesAt(int column, int row, bool revive) {
    Director& director = *player.director;
    bool inHub = director.state == Director::STATE_HUB;
    LevelInfo& info = *director.levelManager->levelInfo;
    Party* party = &player.party();
    if (info.dungeonId() == "arena") {
        // The arena is fought by the hero in the front slot alone. The heroes in slots 1 and 2 are
        // set inactive, which also takes them out of the living, experience and buff loops below.
        Hero* front = party ? party->heroAt(0, 0) : nullptr;
        if (front) placeFigure(*front, column, row, revive);
        if (party) {
            for (int slot : {1, 2})
                if (Hero* other = party->heroAt(slot, 0)) other->active = false;
        }
        player.portraits().updatePortraits();
    } else {
        auto partySide = director.spriteManager->heroes.snapshot();
        // Two figures per ascension level opened: level 0 places up to 2, level 1 up to 4, level 2
        // up to 6, and never more than there are.
        std::size_t limit = std::min(partySide.size(), static_cast<std::size_t>((player.resetLevel + 1) * 2));
        for (std::size_t i = 0; i < limit; ++i) {
            Actor& figure = *partySide[i];
            auto* hero = dynamic_cast<Hero*>(&figure);
            // In the hub inactive heroes are placed as well. Elsewhere they are skipped, yet still
            // use up a place of the limit. Figures that are not heroes have no such flag to pass.
            if (hero && !hero->active && !inHub) continue;
            placeFigure(figure, column, row, revive);
        }
        if (info.dungeonId() != "end") deployPets(column, row);
    }
    player.portraits().updatePortraits();
    director.game->camera->update();
    director.game->camera->setFrame();
}

void Roster::deployPets(int column, int row) {
    SpriteEntityManager& figures = *player.director->spriteManager;
    for (const nlohmann::json& beast : player.beastmaster().activeBeasts()) {
        std::string monsterId = beast.value("id", "");
        // An entry without an id names no monster to summon and is passed over.
        if (monsterId.empty()) continue;
        std::shared_ptr<Actor> pet = figures.add("summon", column, row, monsterId);
        if (!pet) continue;
        pet->level = beast.value("level", 1);
        pet->sleep = 10;
        if (beast.contains("record")) pet->stats->loadData(beast["record"]);
        // Life is filled after loadData, because the saved record can change the health it is
        // taken from.
        pet->life = pet->lifeMax = pet->stats->health;
    }
}

void Roster::healHeroes() {
    // Inactive heroes are healed too. Life is set after revive, so it ends at the maximum whatever
    // revive leaves there.
    for (auto& hero : player.heroes) {
        hero->revive();
        hero->life = hero->lifeMax;
    }
}

Hero* Roster::firstLivingHero() const {
    for (auto& hero : player.heroes) {
        // The list order decides. A hero who is alive but inactive does not count, so a party with
        // no active living hero gives null and RaidFlow takes it for wiped.
        if (hero->active && !hero->dead) return hero.get();
    }
    return nullptr;
}

Hero* Roster::firstDeadHero() const {
    for (auto& hero : player.heroes) {
        if (hero->active && hero->dead) return hero.get();
    }
    return nullptr;
}

Hero* Roster::fastestHero() const {
    Hero* fastest = nullptr;
    for (auto& hero : player.heroes) {
        if (!hero->active || hero->dead) continue;
        if (!fastest || hero->moveSpeed > fastest->moveSpeed) fastest = hero.get();
    }
    return fastest;
}

Hero* Roster::randomLivingHero() const {
    std::vector<Hero*> living;
    for (auto& hero : player.heroes) {
        if (hero->active && !hero->dead) living.push_back(hero.get());
    }
    // rndArray points into the local vector, or is null when nobody lives; the hero pointer is
    // copied out before the vector goes.
    Hero* const* picked = player.director->game->random->rndArray(living);
    return picked ? *picked : nullptr;
}

// Sums over the active heroes, dead ones included; totalAtomRings counts in the same way.
int Roster::totalPolishedRings() const {
    int total = 0;
    for (const auto& hero : player.heroes)
        if (hero->active) total += hero->isWearingTotal("ring_black_onyx");
    return total;
}

int Roster::totalAtomRings() const {
    int total = 0;
    for (const auto& hero : player.heroes)
        if (hero->active) total += hero->isWearingTotal("ring_atom");
    return total;
}

void Roster::getExperience(int amount) {
    for (auto& hero : player.heroes) {
        if (!hero->active) continue;
        hero->getExperience(amount);
        hero->checkLevelUp();
    }
    // Added once, not per hero: an amount of 50 with three active heroes gives each of them 50 and
    // raises the raid's total by 50.
    player.stats().raidExperience += amount;
}

// Reaches inactive and dead heroes as well; whether the condition matters is left to the hero.
void Roster::conditionReached(const std::string& condition) {
    // Worn gear that uses a quick slot by itself does so through useQuickSlot.
    for (auto& hero : player.heroes) hero->conditionReached(condition);
}

void Roster::addBuff(const std::string& name, double amount, int frames) {
    for (const auto& hero : player.heroes)
        if (hero && hero->active) hero->buffs->add(name, amount, frames);
}

bool Roster::buffActive(const std::string& name) const {
    // Unlike addBuff, this does not ask for the active flag: a buff on a hero who has since become
    // inactive still counts.
    return std::any_of(player.heroes.begin(), player.heroes.end(),
                       [&](const auto& hero) { return hero && hero->buffs->isActive(name); });
}

void Roster::releaseHero(const Hero& hero) {
    // Matches by address, not by id. The list may have been the last owner, so the caller must not
    // use the reference afterwards.
    std::erase_if(player.heroes, [&hero](const std::shared_ptr<Hero>& each) { return each.get() == &hero; });
}
