/*
 * Runs a capture from the tapped monster to the roster, or hands the box back. The use methods
 * check the hand's box flag and open a dialog; its yes leads to tryCapture, which rolls, or
 * straight to capture for a master box. The box flags and the pending consumable live in GodHand,
 * while asking marks an open question. Success and a failed roll both finish in endTargeting,
 * which drops the box, whereas the cancel methods return it through giveBoxBack first.
 */
#include "player/BeastCapture.h"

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

BeastCapture::BeastCapture(Beastmaster& owner) : keeper(owner) {}

Player& BeastCapture::player() const {
    return *keeper.player;
}

bool BeastCapture::boxPending() const {
    return player().godHand().isMonsterBox || player().godHand().isMasterBox;
}

// Each beast held adds 2 points and each step of uid takes 2 away. With 20 beasts, uid 30 gives 50
// + 40 - 60 = 30, while uid 100 gives -110, which is raised to 0. The sum is 64-bit so that an
// extreme uid cannot overflow it.
int BeastCapture::captureChance(int uid) const {
    long long held = static_cast<long long>(keeper.beastList.size());
    long long chance = 50 + 2 * held - 2 * static_cast<long long>(uid);
    return static_cast<int>(std::clamp(chance, 0LL, 1'000'000LL));
}

void BeastCapture::useMonsterBox(Enemy& monster) {
    if (asking || !player().godHand().isMonsterBox) return;
    int uid = monster.data.value("uid", 0);
    // A monster without a table row could not join the roster, so no question is asked and the box
    // stays in hand.
    if (!keeper.monsterRow(uid)) return;
    // The chance is fixed here and passed on to the roll, so the percentage in the question is the
    // one used.
    int chance = captureChance(uid);
    // The monster can die or vanish while the dialog is open. A weak pointer neither keeps it
    // alive nor dangles, and a yes for a lost target returns the box through cancelBox.
    std::weak_ptr<Actor> target = monster.self();
    asking = true;
    std::string question = "Use Monster Box on " + monster.data.value("name", std::string()) + "? " +
                           std::to_string(chance) + "% chance of capture";
    player().director->ui->confirm->show(
        question,
        [this, target, chance] {
            asking = false;
            auto alive = std::dynamic_pointer_cast<Enemy>(target.lock());
            if (alive && !alive->dead)
                tryCapture(*alive, chance);
            else
                cancelBox();
        },
        [this] {
            asking = false;
            cancelCapture();
        },
        true);
}

void BeastCapture::useMasterBox(Enemy& monster) {
    // One question at a time: asking is shared by both kinds of box, so a second tap does nothing
    // until the first is answered.
    if (asking || !player().godHand().isMasterBox) return;
    int uid = monster.data.value("uid", 0);
    if (!keeper.monsterRow(uid)) return;
    std::weak_ptr<Actor> target = monster.self();
    asking = true;
    player().director->ui->confirm->show(
        "Use Master Box on " + monster.data.value("name", std::string()) + "?",
        [this, target] {
            asking = false;
            auto alive = std::dynamic_pointer_cast<Enemy>(target.lock());
            if (alive && !alive->dead)
                capture(*alive);
            else
                cancelBox();
        },
        [this] {
            asking = false;
            cancelCaptureMaster();
        },
        true);
}

void BeastCapture::endTargeting() {
    GodHand& hand = player().godHand();
    hand.isMonsterBox = hand.isMasterBox = false;
    // Dropping the pending consumable here uses the box up; nothing goes back to the bag.
    hand.pendingConsumable.reset();
    Director& director = *player().director;
    // The previous state returns only if the game is still waiting, so a state set in the meantime
    // is not overwritten.
    if (director.state == Director::STATE_WAIT) director.setState(director.prevState);
}

void BeastCapture::tryCapture(Enemy& monster, double chance) {
    if (!player().godHand().isMonsterBox) return;
    // A chance of 30 succeeds when the scaled draw is below 30; a draw of exactly 30 fails.
    if (player().director->game->random->random() * 100 < chance) {
        capture(monster);
        return;
    }
    Director& director = *player().director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    if (Hero* hero = player().roster().fastestHero()) hero->say("capture*FAILED!");
    endTargeting();
}

void BeastCapture::capture(Enemy& monster) {
    if (!boxPending()) return;
    int uid = monster.data.value("uid", 0);
    const nlohmann::json* row = keeper.monsterRow(uid);
    if (!row) return;
    Director& director = *player().director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    if (Hero* hero = player().roster().fastestHero())
        hero->say(monster.data.value("name", std::string()) + "*CAPTURED!");
    // A uid is held once, so a repeat capture adds the monster's level to the beast: level 4 plus
    // a level 3 monster gives 7, subject to the cap.
    if (BeastItem* held = keeper.getPetByUID(uid)) {
        held->levelUp(monster.level);
    } else {
        keeper.appendBeast(*row, monster.level, false);
        // The stat is set to the roster's size, so a repeat capture that only adds levels leaves
        // it unchanged.
        player().stats().setValue(PlayerStats::MONSTERS_CAPTURED,
                                  static_cast<double>(keeper.beastList.size()));
        keeper.updateRows();
    }
    // Killed by no one while the game still waits: loot and the raid count, no experience.
    if (!monster.dead) monster.die();
    endTargeting();
}

void BeastCapture::giveBoxBack(bool master) {
    GodHand& hand = player().godHand();
    ItemRecord box = hand.pendingConsumable ? *hand.pendingConsumable : keeper.boxRecord(master);
    // Cleared before the box is added, so the same pending box cannot be returned twice.
    hand.pendingConsumable.reset();
    if (!box.fields().empty()) player().inventory().add(box, true, 1);
}

void BeastCapture::cancelCapture() {
    if (!boxPending()) return;
    Director& director = *player().director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    giveBoxBack(false);
    player().godHand().isMonsterBox = player().godHand().isMasterBox = false;
}

void BeastCapture::cancelCaptureMaster() {
    if (!boxPending()) return;
    Director& director = *player().director;
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
    giveBoxBack(true);
    player().godHand().isMonsterBox = player().godHand().isMasterBox = false;
}

void BeastCapture::cancelBox() {
    if (!boxPending()) return;
    if (asking) {
        asking = false;
        player().director->ui->confirm->hide();
    }
    // This reads isMasterBox to choose the kind of box, so it must run before the flags are
    // cleared below.
    giveBoxBack(player().godHand().isMasterBox);
    Director& director = *player().director;
    player().godHand().isMonsterBox = player().godHand().isMasterBox = false;
    if (director.state == Director::STATE_WAIT) director.setState(director.prevState);
    if (!director.tooltipList.empty()) director.tooltipList.back()->remove();
}
