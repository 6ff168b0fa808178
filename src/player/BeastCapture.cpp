// The capture side of the beast keeper: the questions a box asks for a tapped monster, the
// capture itself, and the box given back when the player says no or calls the wait off.
#include <algorithm>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Speech.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/PlayerStats.h"
#include "base/Random.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "player/BeastItem.h"
#include "player/Beastmaster.h"
#include "player/GodHand.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"

const nlohmann::json* Beastmaster::monsterRow(int uid) const {
    return player->director->game->embed->enemies.findFirst({"uid"}, {uid});
}

bool Beastmaster::boxPending() const {
    return player->godHand->isMonsterBox || player->godHand->isMasterBox;
}

int Beastmaster::captureChance(int uid) const {
    long long held = static_cast<long long>(beastList.size());
    long long chance = 50 + 2 * held - 2 * static_cast<long long>(uid);
    return static_cast<int>(std::clamp(chance, 0LL, 1'000'000LL));
}

void Beastmaster::useMonsterBox(Enemy& monster) {
    if (questionOpen || !player->godHand->isMonsterBox) return;
    int uid = monster.data.value("uid", 0);
    if (!monsterRow(uid)) return;
    int chance = captureChance(uid);
    std::weak_ptr<Actor> target = monster.self();
    questionOpen = true;
    std::string question = "Use Monster Box on " + monster.data.value("name", std::string()) + "? " +
                           std::to_string(chance) + "% chance of capture";
    player->director->ui->confirm->show(
        question,
        [this, target, chance] {
            questionOpen = false;
            auto alive = std::dynamic_pointer_cast<Enemy>(target.lock());
            if (alive && !alive->dead)
                tryCapture(*alive, chance);
            else
                cancelBox();
        },
        [this] {
            questionOpen = false;
            cancelCapture();
        },
        true);
}

void Beastmaster::useMasterBox(Enemy& monster) {
    if (questionOpen || !player->godHand->isMasterBox) return;
    int uid = monster.data.value("uid", 0);
    if (!monsterRow(uid)) return;
    std::weak_ptr<Actor> target = monster.self();
    questionOpen = true;
    player->director->ui->confirm->show(
        "Use Master Box on " + monster.data.value("name", std::string()) + "?",
        [this, target] {
            questionOpen = false;
            auto alive = std::dynamic_pointer_cast<Enemy>(target.lock());
            if (alive && !alive->dead)
                capture(*alive);
            else
                cancelBox();
        },
        [this] {
            questionOpen = false;
            cancelCaptureMaster();
        },
        true);
}

void Beastmaster::endTargeting() {
    GodHand& hand = *player->godHand;
    hand.isMonsterBox = hand.isMasterBox = false;
    hand.pendingConsumable.reset();
    Director& director = *player->director;
    if (director.state == Director::STATE_WAIT) director.setState(director.prevState);
}

void Beastmaster::tryCapture(Enemy& monster, double chance) {
    if (!player->godHand->isMonsterBox) return;
    if (player->director->game->random->random() * 100 < chance) {
        capture(monster);
        return;
    }
    Director& director = *player->director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    if (Hero* hero = player->roster().fastestHero()) hero->say("capture*FAILED!");
    endTargeting();
}

void Beastmaster::capture(Enemy& monster) {
    if (!boxPending()) return;
    int uid = monster.data.value("uid", 0);
    const nlohmann::json* row = monsterRow(uid);
    if (!row) return;
    Director& director = *player->director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    if (Hero* hero = player->roster().fastestHero())
        hero->say(monster.data.value("name", std::string()) + "*CAPTURED!");
    if (BeastItem* held = getPetByUID(uid)) {
        held->levelUp(monster.level);
    } else {
        appendBeast(*row, monster.level, false);
        player->stats->setValue(PlayerStats::MONSTERS_CAPTURED, static_cast<double>(beastList.size()));
        updateRows();
    }
    // Killed by no one while the game still waits: loot and the raid count, no experience.
    if (!monster.dead) monster.die();
    endTargeting();
}

void Beastmaster::giveBoxBack(bool master) {
    GodHand& hand = *player->godHand;
    ItemRecord box = hand.pendingConsumable ? *hand.pendingConsumable : boxRecord(master);
    hand.pendingConsumable.reset();
    if (!box.fields().empty()) player->inventory->add(box, true, 1);
}

void Beastmaster::cancelCapture() {
    if (!boxPending()) return;
    Director& director = *player->director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    giveBoxBack(false);
    player->godHand->isMonsterBox = player->godHand->isMasterBox = false;
}

void Beastmaster::cancelCaptureMaster() {
    if (!boxPending()) return;
    Director& director = *player->director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    giveBoxBack(true);
    player->godHand->isMonsterBox = player->godHand->isMasterBox = false;
}

void Beastmaster::cancelBox() {
    if (!boxPending()) return;
    if (questionOpen) {
        questionOpen = false;
        player->director->ui->confirm->hide();
    }
    giveBoxBack(player->godHand->isMasterBox);
    Director& director = *player->director;
    player->godHand->isMonsterBox = player->godHand->isMasterBox = false;
    if (director.state == Director::STATE_WAIT) director.setState(director.prevState);
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
}
