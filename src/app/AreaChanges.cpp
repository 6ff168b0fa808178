/*
 * Carries out the moves between the hub, dungeons, floors, the Sanctuary and invasions, working on
 * the director's flags, state and managers. Entering the hub or a dungeon sets the flags and state
 * first, then builds the map, then places the heroes, because each step reads what the one before
 * left. `nextFloorNow` sorts a finished floor into one of three outcomes, two of which lead back
 * to the hub. An invaded party's defenders may arrive before their map exists, so they are held in
 * members until it does.
 */
#include "app/AreaChanges.h"

#include "actors/Bullet.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/ItemUsed.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/BulletPool.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Observer.h"
#include "base/PlayerStats.h"
#include "base/Settings.h"
#include "interface/Battlelog.h"
#include "interface/Confirm.h"
#include "interface/DialogueManager.h"
#include "interface/InfoBox.h"
#include "interface/LevelUI.h"
#include "interface/MissionManager.h"
#include "interface/Portrait.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/ColorMatrixFilter.h"
#include "platform/engine/Container.h"
#include "platform/rating/RatingPrompt.h"
#include "platform/runtime/Log.h"
#include "player/Ascension.h"
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/QuickSlots.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/ArenaShowdown.h"
#include "services/GhostHero.h"
#include "services/GodPowers.h"
#include "services/Interstitial.h"
#include "services/Offerwall.h"
#include "services/OfflineEarn.h"
#include "services/PartyExchange.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

void AreaChanges::goBaseNow() {
    // Has to come before the flags are cleared below, as `isArena` is what tells that an arena
    // fight must be ended.
    if (director.isArena) director.player->arena().endArena();
    director.tick = 110;
    director.isArena = director.isEvent = director.isInvading = false;
    // Drops defenders that arrived but were not placed, so they cannot turn up in a later
    // invasion.
    heldDefendersReady = false;
    heldDefenders.clear();
    director.player->party().reactivate();
    director.setState(Director::STATE_HUB);
    director.game->layer->main->alpha = 0.1;
    director.player->godHand().lastClickedTile.reset();
    director.levelManager->levelInfo->currentFloor = 0;
    director.ui->levelUI->show("HERO'S KEEP",
                               "ASCENSION LEVEL " + std::to_string(director.player->resetLevel));
    showHubPanels();
    director.levelManager->init(0, "base");
    // Chooses by the finished raid's `raidDuration`, so it runs before the raid's statistics are
    // reset.
    showHubPanel();
    director.player->stats().resetRaid();
    director.player->roster().deployHeroesAt(14, 15, true);
    director.player->roster().healHeroes();
    resetHubCooldowns();
    director.game->camera->setScale(1);
    // The centre of the heroes' cell 14, 15 in 32-unit cells: 464, 496.
    director.game->camera->frame(14 * 32 + 16, 15 * 32 + 16);
    if (director.player->isIdle) {
        // The idle flag is checked again when the delay ends, because the player may have stopped
        // idling in those three seconds; the dungeon to enter is also chosen at that time.
        director.delayClock->delayedCall(3, [this] {
            if (!director.player->isIdle) return;
            director.enterDungeon(director.player->autoProgress ? director.player->getLastDungeonIndex()
                                                                : director.player->lastDungeonIndex);
        });
    }
    director.game->soundManager->play("overworld", true);
    director.ui->interstitial->show();
    director.observer->event(Observer::EVENT_HUB);
}

// Ascension level opens the panels: at 0 the party, beastmaster, shop and combinator are hidden,
// from 1 the first three may show, and the combinator needs 2. Guests and players on the "lootGem"
// quest get neither beastmaster nor shop, and the "shop" quest hides just the beastmaster. Both
// outcomes are called explicitly, so a panel left open by an earlier visit is closed when its
// condition no longer holds.
void AreaChanges::showHubPanels() {
    Player& p = *director.player;
    int level = p.resetLevel;
    bool guest = director.game->apis->isGuest;
    bool lootGem = p.quests().isActive("lootGem");
    p.gold().update();
    level > 0 ? p.party().show() : p.party().hide();
    (level > 0 && !guest && !lootGem && !p.quests().isActive("shop")) ? p.beastmaster().show()
                                                                      : p.beastmaster().hide();
    (!guest && level > 0 && !lootGem) ? p.shop().show() : p.shop().hide();
    director.ui->adOffer->show();
    director.ui->offerwall->show();
    director.ui->godPowers->show();
    level > 1 ? p.combinator().show() : p.combinator().hide();
}

// Picks one greeting for the hub: offline earnings after login, the battle log after a raid that
// took time and was not played idle, otherwise the hub's tooltips.
void AreaChanges::showHubPanel() {
    // director.prevState now holds the director.state before this return to the hub.
    if (director.prevState == Director::STATE_LOGIN) {
        director.player->offlineEarn().show();
    } else if (director.player->stats().raidDuration > 0 && !director.player->isIdle &&
               director.player->lastDungeonIndex < 6) {
        director.player->battlelog().show();
    } else {
        director.levelManager->showBaseTooltips();
    }
}

void AreaChanges::resetHubCooldowns() {
    int level = director.player->resetLevel;
    // Level 0 covers the first 2 heroes, level 1 the first 4 and higher levels the first 6. The
    // loop also stops at the end of the list, so 3 heroes at level 1 means 3 resets.
    std::size_t count = level > 1 ? 6 : (level > 0 ? 4 : 2);
    for (std::size_t i = 0; i < count && i < director.player->heroes.size(); ++i) {
        director.player->heroes[i]->resetCooldowns();
    }
}

void AreaChanges::enterDungeonNow(int dungeonIndex, bool event, bool arena) {
    director.isEvent = event;
    director.isArena = arena;
    director.setState(Director::STATE_DUNGEON);
    // Progress runs on automatically just while this dungeon's boss is still uncleared.
    director.player->autoProgress = !director.player->bossCleared(dungeonIndex);
    director.tick = 0;
    director.player->godHand().lastClickedTile.reset();
    director.ui->infoBox->hide();
    director.player->party().hide();
    director.player->beastmaster().hide();
    director.player->shop().hide();
    director.player->stats().resetRaid();
    int level = director.player->resetLevel;
    // High ascension levels skip early floors: levels up to 16 start on floor 1, level 20 on floor
    // 5. It is set before `init`, so the level is built with the starting floor already known.
    director.levelManager->levelInfo->currentFloor = level > 15 ? level - 15 : 1;
    director.levelManager->init(dungeonIndex);
    director.tileManager->hideAll();
    auto [column, row] = placeDungeonStart(dungeonIndex);
    director.player->lastDungeonIndex = dungeonIndex;
    director.game->soundManager->stop(true);
    director.game->soundManager->playAmbient("in");
    std::string name = director.dungeonField(dungeonIndex, "name");
    if (!director.isArena) director.ui->levelUI->show(name, director.floorLine());
    director.game->camera->frame(column * 32 + 16, row * 32 + 16);
    director.observer->event(Observer::EVENT_ENTER_DUNGEON);
    if (!director.game->settings->optedOut)
        director.game->platform.analytics().pageView("/Enter dungeon " + name);
    // Picks up defenders that arrived while the old area was being cleared. It comes last, since
    // it needs the built map and moves the heroes from the start cell they were just given.
    applyHeldDefenders();
}

// Places the heroes and returns their cell for the camera. The Sanctuary, Draco and the arena have
// fixed start cells; other dungeons use the first room, and just those count towards the rating
// prompt, on mobile above ascension level 0.
std::pair<int, int> AreaChanges::placeDungeonStart(int dungeonIndex) {
    int column = 10, row = 10;
    if (dungeonIndex == Director::DUNGEON_SANCTUARY) {
        column = 12, row = 7;
    } else if (dungeonIndex == Director::DUNGEON_DRACO) {
        column = 14, row = 25;
    } else if (dungeonIndex == Director::DUNGEON_ARENA) {
        column = 14, row = 14;
    } else {
        director.levelManager->firstRoomCentre(column, row);
        if (director.game->settings->isMobile && director.player->resetLevel > 0)
            director.game->platform.rating().countEvent();
    }
    director.player->roster().deployHeroesAt(column, row, true);
    return {column, row};
}

void AreaChanges::nextFloorNow() {
    director.tick = 0;
    // "end" is tested first, so the Sanctuary takes its own path whatever its boss flag says.
    // "draco" counts as cleared without needing that flag.
    std::string id = director.levelManager->levelInfo->dungeonId();
    if (id == "end") {
        nextFloorSanctuary();
    } else if (director.levelManager->levelInfo->bossFloor || id == "draco") {
        nextFloorCleared();
    } else {
        nextFloorRegular();
    }
}

void AreaChanges::nextFloorRegular() {
    LevelInfo& info = *director.levelManager->levelInfo;
    director.player->stats().raidFloor += 1;
    director.player->goingNext = false;
    director.player->godHand().lastClickedTile.reset();
    director.levelManager->nextFloor();
    director.tileManager->hideAll();
    int column = 10, row = 10;
    // Read after `nextFloor`, so the flag describes the floor being entered and not the one just
    // left.
    if (info.bossFloor) {
        director.levelManager->bossHeroPos(column, row);
    } else if (!director.levelManager->firstRoomCentre(column, row) &&
               info.currentDungeonNumber == Director::DUNGEON_ARENA) {
        // A floor skip in the arena: the arena has no rooms, so its own start cell.
        column = 14, row = 14;
    }
    director.player->roster().deployHeroesAt(column, row, false);
    std::string name = director.dungeonField(info.currentDungeonNumber, "name");
    director.ui->levelUI->show(name, info.bossFloor ? "Boss floor" : director.floorLine());
    director.observer->event(Observer::EVENT_NEXT_FLOOR);
    director.player->roster().conditionReached(Hero::C_NEXT);
    if (director.ui->adOffer->offerAvailable) director.observer->event(Observer::EVENT_NEXT_FLOOR_ADS);
}

void AreaChanges::nextFloorSanctuary() {
    // Invasions are fought in the Sanctuary too, so this check must come first, or winning one
    // would count as an ascension.
    if (director.isInvading) {
        director.goBase(Director::STATE_HUB, false);
        sayFirstLiving("Good job! We won the*INVASION");
        return;
    }
    director.player->stats().resetRaid();
    director.player->stats().addValue(PlayerStats::ASCENSION_WON);
    // A keep-items question holds the announcement until it is answered (in the hub).
    bool pending = director.player->ascension().endCompleted([this] {
        announceAscension();
        ascendedLine();
    });
    // Without a question the announcement goes out before the return to the hub and the hero's
    // line after it, when the heroes stand there. With one, the callback does both later, so they
    // must be skipped here to avoid doing them twice.
    if (!pending) announceAscension();
    director.goBase(Director::STATE_HUB, false);
    if (!pending) ascendedLine();
}

void AreaChanges::announceAscension() {
    EventArgs args{director.player->resetLevel};
    director.observer->event(Observer::EVENT_ASCEND, args);
}

// While a dialogue is running its current label is shown again, so the hero's line does not cut
// into it.
void AreaChanges::ascendedLine() {
    if (!director.dialogueManager->inProgress) {
        sayFirstLiving("We did it! We ascended to*LEVEL " + std::to_string(director.player->resetLevel));
    } else {
        director.dialogueManager->show(director.dialogueManager->currentLabel());
    }
}

void AreaChanges::nextFloorCleared() {
    director.player->stats().raidBossKilled = true;
    // Copied beforehand, because going back to the hub clears `isEvent`.
    bool wasEvent = director.isEvent;
    director.goBase(Director::STATE_HUB, false);
    director.savedata->save();
    director.player->shop().createItems();
    if (wasEvent) {
        sayFirstLivingLater(1, "Raid completed!*We did it!");
        director.player->weeklyEvent().completeRaid();
    } else {
        sayFirstLivingLater(1, "Dungeon cleared!*Good job!");
    }
    // The party is submitted from here just once the last dungeon index is above 1 and while it is
    // not yet marked as submitted.
    if (!director.player->submitted && director.player->getLastDungeonIndex() > 1)
        director.game->apis->exchange().backendSubmitParty();
}

// Brings the party before its Sanctuary opponent. Without a running dialogue the lines come at 0
// and 3.5 seconds and the opponent is requested at 4.5, so both are spoken before the request goes
// out.
void AreaChanges::goEnd() {
    director.player->roster().deployHeroesAt(12, 7, true);
    director.state = Director::STATE_WAIT;
    director.observer->event(Observer::EVENT_ENTER_SANCTUARY);
    if (director.dialogueManager->inProgress) {
        // The running chain fetches the opponent itself; any other line must not strand the
        // party in "wait".
        if (!director.dialogueManager->chainRuns("loadEndHero"))
            director.game->apis->exchange().backendLoadEndHero();
        return;
    }
    sayFirstLiving("In this timeless place we see*THE FUTURE");
    sayFirstLivingLater(3.5, "Get ready to fight what we could*BECOME");
    director.delayClock->delayedCall(4.5, [this] { director.game->apis->exchange().backendLoadEndHero(); });
}

// The flag is set before entering, as `applyHeldDefenders` refuses to act without it. `sleep` is
// -1 from here until the defenders are placed, which sets it to 10.
void AreaChanges::goInvade() {
    director.isInvading = true;
    director.enterDungeon(Director::DUNGEON_SANCTUARY);
    director.game->sleep = -1;
    director.game->apis->exchange().backendLoadInvadedParty();
}

void AreaChanges::invadedPartyLoaded(std::vector<CharacterEntry> defenders) {
    heldDefenders = std::move(defenders);
    heldDefendersReady = true;
    // During the director.clear frames the defenders wait for the Sanctuary to be built.
    const std::string& loop = director.game->state;
    bool clearing =
        loop == Game::GAME_GARBAGE1 || loop == Game::GAME_GARBAGE2 || loop == Game::GAME_GARBAGE_ENDED;
    // When clearing is under way, the call at the end of `enterDungeonNow` places them instead.
    if (!clearing) applyHeldDefenders();
}

void AreaChanges::applyHeldDefenders() {
    // Arrival is marked by a flag and not by the list's size, so even an empty party moves the
    // heroes and ends the wait. The flag is cleared at once, so the two callers cannot place the
    // same party twice.
    if (!heldDefendersReady || !director.isInvading) return;
    heldDefendersReady = false;
    director.game->apis->exchange().placeDefenders(heldDefenders, 12, 7);
    heldDefenders.clear();
    // The heroes move to five columns right of the defenders' cell 12, 7, so the two sides start
    // apart.
    director.player->roster().deployHeroesAt(17, 7, true);
    director.game->sleep = 10;
}

void AreaChanges::beInvaded() {
    director.game->apis->exchange().backendLoadInvadingParty();
}

// Says nothing when no hero is alive.
void AreaChanges::sayFirstLiving(const std::string& text) {
    if (Hero* hero = director.player->roster().firstLivingHero()) hero->say(text);
}

void AreaChanges::sayFirstLivingLater(double seconds, const std::string& text) {
    // The text is copied into the callback because the argument may be gone by then. The speaker
    // is looked up when the delay ends, so a hero who died meanwhile is passed over.
    director.delayClock->delayedCall(seconds, [this, text] { sayFirstLiving(text); });
}
