/*
 * Owns the objects of the running world, advances them once per frame and moves the party between
 * the hub and the dungeons. update() reads the state text and game->sleep to decide which parts
 * run, so setting either one is how other methods freeze or release the world. An area change can
 * first ask the game loop to clear the old world: the method stores a call to itself in
 * afterClearFunction, returns, and does the real work when called again without clearing.
 * Invasions add a second wait, as the defenders may arrive before or after the Sanctuary is built.
 * The remaining methods are tutorial steps and short messages that work on the same layers, panels
 * and delay clock.
 */
#include "frame/Director.h"

#include <algorithm>

#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/ItemUsed.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "frame/BulletPool.h"
#include "frame/Camera.h"
#include "frame/Game.h"
#include "frame/ImagePool.h"
#include "frame/LayerManager.h"
#include "frame/MyUtils.h"
#include "frame/Observer.h"
#include "frame/Settings.h"
#include "frame/SoundManager.h"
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
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/Equipment.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/PlayerStats.h"
#include "player/QuickSlots.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/ArenaShowdown.h"
#include "services/GhostHero.h"
#include "services/GodPowers.h"
#include "services/Interstitial.h"
#include "services/Offerwall.h"
#include "services/OfflineEarn.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

// Game's utils, embed, settings, sound, camera, layers and pools must exist by now, because
// buildContext dereferences them during this call.
Director::Director(Game* game) : game(game) {
    buildWorld();
}

// Defined here, where the headers of the owned types are included: a std::unique_ptr needs the
// complete type to delete its object.
Director::~Director() = default;

// The order matters. Player, the dialogue and mission managers and UI receive this Director while
// it is still being filled, so their constructors cannot count on members made further down.
// Player must precede the observer's listener, and player and ui must both exist before
// buildContext dereferences them.
void Director::buildWorld() {
    delayClock = std::make_unique<DelayClock>();
    pathFinder = std::make_unique<Pathfinder>();
    levelManager = std::make_unique<LevelManager>(*game->utils);
    tileManager = std::make_unique<TileEntityManager>();
    spriteManager = std::make_unique<SpriteEntityManager>();
    player = std::make_unique<Player>(this);
    observer = std::make_unique<Observer>();
    observer->addListener(player->quests.get());
    dialogueManager = std::make_unique<DialogueManager>(this);
    missionManager = std::make_unique<MissionManager>(this);
    ui = std::make_unique<UI>(this);
    buildContext();
    buildFilters();
    savedata = std::make_unique<SaveData>(this);
}

void Director::buildContext() {
    // The values are matched by position, so this list must follow the order in which WorldContext
    // takes them; two neighbouring flags swapped by mistake would still compile.
    context = std::make_unique<WorldContext>(WorldContext{*game->utils,
                                                          *game->embed,
                                                          *game->settings,
                                                          game->platform.log(),
                                                          *delayClock,
                                                          *game->soundManager,
                                                          *game->camera,
                                                          *game->layer,
                                                          *game->imagePool,
                                                          game->atlas,
                                                          *game->bulletPool,
                                                          *pathFinder,
                                                          *tileManager,
                                                          *spriteManager,
                                                          *levelManager,
                                                          messageList,
                                                          tooltipList,
                                                          itemUsedList,
                                                          bulletList,
                                                          state,
                                                          tick,
                                                          isArena,
                                                          isEvent,
                                                          isInvading,
                                                          game->sleep,
                                                          *player,
                                                          *ui,
                                                          *this});
    BulletPool<Bullet>& pool = *game->bulletPool;
    Bullet::manage(bulletList, pool);
    // The managers and the context need each other. The managers are therefore built without a
    // world, the context is made from them, and attach closes the circle afterwards.
    tileManager->attach(*context);
    spriteManager->attach(*context);
    levelManager->attach(*context);
}

void Director::buildFilters() {
    // The filters are made once and held by shared pointers, so later users can share one instead
    // of building their own.
    filterInvade = std::make_shared<ColorMatrixFilter>();
    filterInvade->adjustHue(-0.2);
    filterInvade->adjustSaturation(0.2);
    filterInvade->adjustBrightness(0.1);
    filterInvade->tint(0xFF9999, 0.45);
    filterSummon = std::make_shared<ColorMatrixFilter>();
    filterSummon->adjustHue(0.1);
    filterSummon->adjustSaturation(0.2);
    filterSummon->adjustBrightness(0.1);
    filterSummon->tint(0x9999FF, 0.45);
    filterCombine = std::make_shared<ColorMatrixFilter>();
    filterCombine->adjustHue(-0.275);
    filterCombine->adjustContrast(0.15);
    filterSpectral = std::make_shared<ColorMatrixFilter>();
    filterSpectral->adjustHue(-0.3);
    filterSpectral->adjustBrightness(0.1);
}

void Director::init() {
    // Written directly, without setState, so prevState and the log are left alone.
    state = STATE_MENU;
}

void Director::setState(const std::string& newState) {
    // A copy first: the caller may hand in prevState itself, which the next line overwrites.
    std::string next = newState;
    game->platform.log().line("SET STATE: " + next);
    // The state being left must be saved before it is overwritten. Going from login to hub leaves
    // prevState at login, which showHubPanel relies on to choose its panel. Setting the same state
    // twice makes both equal and loses the earlier one.
    prevState = state;
    state = next;
}

void Director::clear() {
    // Nothing is cleared during this call; it merely puts the game loop into its first garbage
    // state. That is why callers leave their follow-up in afterClearFunction and return at once.
    game->state = Game::GAME_GARBAGE1;
}

void Director::click() {
    dialogueManager->next();
    // Sets the count rather than adding to it, so rapid clicks do not pile up beyond 10.
    player->godHand->turboTapCount = 10;
}

void Director::resize() {
    player->resize();
    missionManager->resize();
    ui->resize();
}

// ---- the world's frame ----

void Director::update(double passedTime) {
    // Read once, so that the steps of one frame agree on it even if something changes game->sleep
    // on the way. Any value other than zero counts as asleep, including the -1 that goInvade sets.
    bool awake = game->sleep == 0;
    wakeWorld(awake);
    // A pause stops the world, the floating feedback and the delay clock. The interface, player,
    // dialogue, missions and saving go on, and so does tick, because wakeWorld has already run.
    if (state != STATE_PAUSE) {
        updateWorld(awake, passedTime);
        updateFeedback();
    }
    ui->update();
    player->update(passedTime);
    dialogueManager->update();
    missionManager->update();
    savedata->update();
}

void Director::wakeWorld(bool awake) {
    if (!awake) return;
    ++tick;
    if (state == STATE_DUNGEON) {
        // Unlike tick, timer counts dungeon frames alone and is not reset by the area changes
        // below, so a cycle begun in one dungeon can complete in the next.
        ++timer;
        if (timer % CYCLE_FRAMES == 0) player->conditionReached(Hero::C_CYCLE);
    }
    if (state == STATE_LOGIN && tick > OFFLINE_QUESTION_TICK) askOfflineQuestion();
}

void Director::updateWorld(bool awake, double passedTime) {
    if (!awake) {
        // Asleep, the world stops short of the delay clock as well: a call due in one second waits
        // until the sleep is over and the rest of that second has passed. Portraits and worn
        // equipment still move.
        updatePortraits(true);
        return;
    }
    tileManager->update();
    levelManager->update();
    // In the wait state tiles and level go on, but sprites and bullets stand still. The portraits
    // are then updated here, without the equipment.
    if (state != STATE_WAIT) {
        spriteManager->update();
        // Heroes who are not active get just their buffs updated, so these keep running while the
        // hero is off the field.
        for (auto& hero : player->heroes) {
            if (!hero->active) hero->updateBuffs();
        }
        updateBullets();
    } else {
        updatePortraits(false);
    }
    // Outside the wait test on purpose of order: delayed calls go on during "wait", which goEnd
    // needs, since it enters that state and then counts on calls due seconds later.
    delayClock->advanceTime(passedTime);
}

void Director::updatePortraits(bool withEquipment) {
    for (auto& hero : player->heroes) {
        if (hero->portrait) hero->portrait->update();
        if (withEquipment && hero->equipment) hero->equipment->update();
    }
}

void Director::updateBullets() {
    bulletList.forEachNewestFirst([](Bullet& bullet) { bullet.update(); });
}

void Director::updateFeedback() {
    // Reached whether or not the world is awake, so damage numbers, bubbles and item icons keep
    // moving through a sleep and stop in a pause.
    messageList.forEachNewestFirst([](Message& message) { message.update(); });
    tooltipList.forEachNewestFirst([](Speech& bubble) { bubble.update(); });
    itemUsedList.forEachNewestFirst([](ItemUsed& icon) { icon.update(); });
}

void Director::askOfflineQuestion() {
    // Putting the question answers a pending one "no" first; when that "no" ends the login
    // (a declined retry makes the player a guest), the question is not put again.
    Confirm& confirm = *ui->confirm;
    if (!confirm.hidden) confirm.no();
    if (state != STATE_LOGIN) return;
    // Accepting marks the player as a guest before the game starts, so the start already finds the
    // flag set.
    confirm.show(OFFLINE_QUESTION, [this] {
        game->apis->isGuest = true;
        game->start();
    });
}

// ---- speech helpers ----

void Director::sayFirstLiving(const std::string& text) {
    // With nobody alive the line is dropped without notice.
    if (Hero* hero = player->firstLivingHero()) hero->say(text);
}

void Director::sayFirstLivingLater(double seconds, const std::string& text) {
    // The speaker is chosen when the delay ends, not now, so a hero who falls in the meantime is
    // not asked to talk. The text is copied into the call because the caller's string may be gone
    // by then.
    delayClock->delayedCall(seconds, [this, text] { sayFirstLiving(text); });
}

std::string Director::dungeonField(int dungeonIndex, const std::string& field) const {
    return levelManager->dungeonField(dungeonIndex, field);
}

std::string Director::floorLine() const {
    int floor = levelManager->levelInfo->currentFloor;
    std::string line = MyUtils::ordinal(floor) + " floor";
    // At level 0 the line holds the floor alone; at level 2 it ends in " - Ascension level 2".
    if (player->resetLevel > 0) line += " - Ascension level " + std::to_string(player->resetLevel);
    return line;
}

// ---- area changes ----

void Director::goBase(const std::string& area, bool isClear) {
    if (isClear) {
        // The stored call passes false, or it would ask for another clear without end. The area is
        // captured by value, as the reference may no longer be valid when the call runs.
        afterClearFunction = [this, area] { goBase(area, false); };
        clear();
        return;
    }
    goBaseNow();
}

void Director::goBaseNow() {
    // Must come before the flags are reset two lines down, which would hide that this was an arena
    // fight.
    if (isArena) player->arena->endArena();
    tick = 110;
    isArena = isEvent = isInvading = false;
    // Drops defenders left over from an invasion, so that a later dungeon entry does not place
    // them.
    heldDefendersReady = false;
    heldDefenders.clear();
    player->party->reactivate();
    setState(STATE_HUB);
    game->layer->main->alpha = 0.1;
    player->godHand->lastClickedTile.reset();
    levelManager->levelInfo->currentFloor = 0;
    ui->levelUI->show("HERO'S KEEP", "ASCENSION LEVEL " + std::to_string(player->resetLevel));
    showHubPanels();
    levelManager->init(0, "base");
    // Needs the setState above, because it reads prevState, and must precede resetRaid, because
    // its choice depends on the duration of the raid just finished.
    showHubPanel();
    player->stats->resetRaid();
    player->deployHeroesAt(14, 15, true);
    player->healHeroes();
    resetHubCooldowns();
    game->camera->setScale(1);
    // Turns a cell into the position of its centre, with cells 32 wide: column 14 gives 14 * 32 +
    // 16 = 464 and row 15 gives 496.
    game->camera->frame(14 * 32 + 16, 15 * 32 + 16);
    if (player->isIdle) {
        delayClock->delayedCall(3, [this] {
            // Asked again after the three seconds, as the player may have left idle mode while the
            // call was waiting.
            if (!player->isIdle) return;
            enterDungeon(player->autoProgress ? player->getLastDungeonIndex() : player->lastDungeonIndex);
        });
    }
    game->soundManager->play("overworld", true);
    ui->interstitial->show();
    observer->event(Observer::EVENT_HUB);
}

// Each panel tied to a level is either shown or hidden outright, so nothing depends on how the
// last visit left it. A signed-in player at level 1 with the "shop" quest active sees the party
// and the shop, but neither the beastmaster nor the combinator, which needs level 2.
void Director::showHubPanels() {
    Player& p = *player;
    int level = p.resetLevel;
    bool guest = game->apis->isGuest;
    bool lootGem = p.quests->isActive("lootGem");
    p.gold->update();
    level > 0 ? p.party->show() : p.party->hide();
    (level > 0 && !guest && !lootGem && !p.quests->isActive("shop")) ? p.beastmaster->show()
                                                                     : p.beastmaster->hide();
    (!guest && level > 0 && !lootGem) ? p.shop->show() : p.shop->hide();
    ui->adOffer->show();
    ui->offerwall->show();
    ui->godPowers->show();
    level > 1 ? p.combinator->show() : p.combinator->hide();
}

// Shows one of three things: offline earnings right after login, the battle log after a raid
// played by hand with a last dungeon index below 6, and otherwise the tooltips of the base.
void Director::showHubPanel() {
    // prevState now holds the state before this return to the hub.
    if (prevState == STATE_LOGIN) {
        player->offlineEarn->show();
    } else if (player->stats->raidDuration > 0 && !player->isIdle && player->lastDungeonIndex < 6) {
        player->battlelog->show();
    } else {
        levelManager->showBaseTooltips();
    }
}

void Director::resetHubCooldowns() {
    int level = player->resetLevel;
    // Level 0 covers the first two heroes, level 1 four and higher levels six; the loop also stops
    // at the end of a shorter hero list.
    std::size_t count = level > 1 ? 6 : (level > 0 ? 4 : 2);
    for (std::size_t i = 0; i < count && i < player->heroes.size(); ++i) {
        player->heroes[i]->resetCooldowns();
    }
}

void Director::enterDungeon(int dungeonIndex, bool event, bool isClear, bool arena) {
    if (isClear) {
        // The arguments are captured by value, so the second pass enters the same dungeon with the
        // same event and arena flags and differs only in not clearing.
        afterClearFunction = [=, this] { enterDungeon(dungeonIndex, event, false, arena); };
        clear();
        return;
    }
    enterDungeonNow(dungeonIndex, event, arena);
}

void Director::enterDungeonNow(int dungeonIndex, bool event, bool arena) {
    isEvent = event;
    isArena = arena;
    setState(STATE_DUNGEON);
    // Automatic progress is on while the boss of this dungeon is still unbeaten. goBaseNow reads
    // it to choose where an idle player goes next.
    player->autoProgress = !player->bossCleared(dungeonIndex);
    tick = 0;
    player->godHand->lastClickedTile.reset();
    ui->infoBox->hide();
    player->party->hide();
    player->beastmaster->hide();
    player->shop->hide();
    player->stats->resetRaid();
    int level = player->resetLevel;
    // Higher levels skip early floors: level 15 and 16 both start on floor 1, and level 20 starts
    // on floor 5. The floor is set before the level is initialised.
    levelManager->levelInfo->currentFloor = level > 15 ? level - 15 : 1;
    levelManager->init(dungeonIndex);
    tileManager->hideAll();
    auto [column, row] = placeDungeonStart(dungeonIndex);
    player->lastDungeonIndex = dungeonIndex;
    game->soundManager->stop(true);
    game->soundManager->playAmbient("in");
    std::string name = dungeonField(dungeonIndex, "name");
    if (!isArena) ui->levelUI->show(name, floorLine());
    game->camera->frame(column * 32 + 16, row * 32 + 16);
    observer->event(Observer::EVENT_ENTER_DUNGEON);
    if (!game->settings->optedOut) game->platform.analytics().pageView("/Enter dungeon " + name);
    // Kept last: if the defenders arrived during the clear, they are placed now and the heroes
    // move from the Sanctuary's start cell to the invaders' side. Run before placeDungeonStart,
    // that move would be undone. For other entries it does nothing.
    applyHeldDefenders();
}

// The Sanctuary, Draco and the arena have fixed start cells; elsewhere the party starts at the
// centre of the first room. The chosen cell is returned so that the camera frames the place where
// the heroes stand.
std::pair<int, int> Director::placeDungeonStart(int dungeonIndex) {
    int column = 10, row = 10;
    if (dungeonIndex == DUNGEON_SANCTUARY) {
        column = 12, row = 7;
    } else if (dungeonIndex == DUNGEON_DRACO) {
        column = 14, row = 25;
    } else if (dungeonIndex == DUNGEON_ARENA) {
        column = 14, row = 14;
    } else {
        levelManager->firstRoomCentre(column, row);
        // Counts towards the rating prompt on mobile only, after a first ascension, and not for
        // the three special dungeons.
        if (game->settings->isMobile && player->resetLevel > 0) game->platform.rating().countEvent();
    }
    player->deployHeroesAt(column, row, true);
    return {column, row};
}

void Director::nextFloor(bool isClear) {
    if (isClear) {
        afterClearFunction = [this] { nextFloor(false); };
        clear();
        return;
    }
    tick = 0;
    std::string id = levelManager->levelInfo->dungeonId();
    // "end" is tested first, so the Sanctuary follows its own path whatever its boss flag says.
    // Draco is recognised by id and counts as cleared without needing that flag.
    if (id == "end") {
        nextFloorSanctuary();
    } else if (levelManager->levelInfo->bossFloor || id == "draco") {
        nextFloorCleared();
    } else {
        nextFloorRegular();
    }
}

void Director::nextFloorRegular() {
    LevelInfo& info = *levelManager->levelInfo;
    player->stats->raidFloor += 1;
    player->goingNext = false;
    player->godHand->lastClickedTile.reset();
    levelManager->nextFloor();
    tileManager->hideAll();
    int column = 10, row = 10;
    // Tested after levelManager->nextFloor(), so it concerns the floor just entered and not the
    // one left behind.
    if (info.bossFloor) {
        levelManager->bossHeroPos(column, row);
    } else if (!levelManager->firstRoomCentre(column, row) && info.currentDungeonNumber == DUNGEON_ARENA) {
        // A floor skip in the arena: the arena has no rooms, so its own start cell.
        column = 14, row = 14;
    }
    player->deployHeroesAt(column, row, false);
    std::string name = dungeonField(info.currentDungeonNumber, "name");
    ui->levelUI->show(name, info.bossFloor ? "Boss floor" : floorLine());
    observer->event(Observer::EVENT_NEXT_FLOOR);
    player->conditionReached(Hero::C_NEXT);
    // An extra event on top of the one above, sent only while an ad offer is available.
    if (ui->adOffer->offerAvailable) observer->event(Observer::EVENT_NEXT_FLOOR_ADS);
}

void Director::nextFloorSanctuary() {
    // A won invasion ends here: it neither adds to the ascension count nor reaches endCompleted.
    // The line is spoken after goBase, so it is said in the hub.
    if (isInvading) {
        goBase(STATE_HUB, false);
        sayFirstLiving("Good job! We won the*INVASION");
        return;
    }
    player->stats->resetRaid();
    player->stats->addValue(PlayerStats::ASCENSION_WON);
    // A keep-items question holds the announcement until it is answered (in the hub).
    bool pending = player->endCompleted([this] {
        announceAscension();
        ascendedLine();
    });
    // Without a question the ascension event goes out before the return to the hub, and thus
    // before EVENT_HUB, while the spoken line follows once the heroes stand there. With a question
    // both wait for the callback.
    if (!pending) announceAscension();
    goBase(STATE_HUB, false);
    if (!pending) ascendedLine();
}

void Director::announceAscension() {
    // The level is read at this moment, so the event carries the value as it stands after
    // endCompleted.
    EventArgs args{player->resetLevel};
    observer->event(Observer::EVENT_ASCEND, args);
}

void Director::ascendedLine() {
    // A running dialogue is not talked over; its current label is shown again instead, after the
    // move to the hub.
    if (!dialogueManager->inProgress) {
        sayFirstLiving("We did it! We ascended to*LEVEL " + std::to_string(player->resetLevel));
    } else {
        dialogueManager->show(dialogueManager->currentLabel());
    }
}

void Director::nextFloorCleared() {
    // Set before goBase, which may show the battle log and then resets the raid figures.
    player->stats->raidBossKilled = true;
    // goBase resets isEvent, so the flag has to be remembered to choose the right ending below.
    bool wasEvent = isEvent;
    goBase(STATE_HUB, false);
    savedata->save();
    player->shop->createItems();
    if (wasEvent) {
        sayFirstLivingLater(1, "Raid completed!*We did it!");
        player->weeklyEvent->completeRaid();
    } else {
        sayFirstLivingLater(1, "Dungeon cleared!*Good job!");
    }
    if (!player->submitted && player->getLastDungeonIndex() > 1) game->apis->backendSubmitParty();
}

void Director::goEnd() {
    player->deployHeroesAt(12, 7, true);
    // Assigned directly, so prevState keeps its value. The wait state holds sprites and bullets
    // still while the opponent is fetched.
    state = STATE_WAIT;
    observer->event(Observer::EVENT_ENTER_SANCTUARY);
    if (dialogueManager->inProgress) {
        // The running chain fetches the opponent itself; any other line must not strand the
        // party in "wait".
        if (!dialogueManager->chainRuns("loadEndHero")) game->apis->backendLoadEndHero();
        return;
    }
    sayFirstLiving("In this timeless place we see*THE FUTURE");
    sayFirstLivingLater(3.5, "Get ready to fight what we could*BECOME");
    // The delays all count from now: the first line is spoken at once, the second after 3.5
    // seconds, and the opponent is requested after 4.5, one second into the second line.
    delayClock->delayedCall(4.5, [this] { game->apis->backendLoadEndHero(); });
}

void Director::goDraco() {
    enterDungeon(DUNGEON_DRACO);
}

void Director::goInvade() {
    // Set before entering, as applyHeldDefenders refuses to place anyone without it;
    // enterDungeonNow leaves this flag untouched.
    isInvading = true;
    enterDungeon(DUNGEON_SANCTUARY);
    // Holds the world until the defenders are placed, when applyHeldDefenders replaces this value
    // with 10.
    game->sleep = -1;
    game->apis->backendLoadInvadedParty();
}

void Director::invadedPartyLoaded(std::vector<CharacterEntry> defenders) {
    heldDefenders = std::move(defenders);
    // A flag of its own, because an empty list is also a valid answer and must still release the
    // sleeping world.
    heldDefendersReady = true;
    // During the clear frames the defenders wait for the Sanctuary to be built.
    const std::string& loop = game->state;
    bool clearing =
        loop == Game::GAME_GARBAGE1 || loop == Game::GAME_GARBAGE2 || loop == Game::GAME_GARBAGE_ENDED;
    if (!clearing) applyHeldDefenders();
}

void Director::applyHeldDefenders() {
    if (!heldDefendersReady || !isInvading) return;
    // Lowered first, so the same party is not placed twice: both the arrival of the answer and the
    // dungeon entry call this method.
    heldDefendersReady = false;
    game->apis->placeDefenders(heldDefenders, 12, 7);
    heldDefenders.clear();
    // The defenders are placed around 12, 7, the very cell where the heroes started, so the heroes
    // are moved five columns to the right.
    player->deployHeroesAt(17, 7, true);
    game->sleep = 10;
}

void Director::beInvaded() {
    game->apis->backendLoadInvadingParty();
}

// ---- tutorial hooks ----

void Director::hideAll() {
    LayerManager& layers = *game->layer;
    // Dims the world to a quarter. showHeroes and showWorld bring the sprite and the tile layers
    // back separately, so a tutorial can reveal them one after the other.
    layers.tile->alpha = layers.sprite->alpha = layers.tileHolderTop->alpha = 0.25;
    player->godHandUI->hide();
    player->quickSlots->hide();
    setState(STATE_WAIT);
}

void Director::showHeroes() {
    game->layer->sprite->alpha = 1;
}

void Director::showWorld() {
    game->layer->tile->alpha = game->layer->tileHolderTop->alpha = 1;
}

void Director::showArea() {
    // Ends just the wait that hideAll began; if the game has moved on to another state, that state
    // is left as it is.
    if (state == STATE_WAIT) setState(STATE_HUB);
    doorBubbleLater(14, 11, "Enter...*DUNGEONS");
}

void Director::showDungeon() {
    doorBubbleLater(8, 14, "Enter...*Sandy Caverns");
}

void Director::doorBubbleLater(int column, int row, const std::string& text) {
    // The cell is the one there now; a cell cleared away meanwhile gets no bubble.
    std::weak_ptr<TileEntity> cell;
    // The weak pointer does not keep the cell alive. If there is no cell at this place it stays
    // empty, and the delayed call then ends without a bubble, just as for a cell that has gone.
    if (tileManager->tiles.contains(column, row)) cell = tileManager->tiles.at(column, row);
    delayClock->delayedCall(0.5, [this, cell, text] {
        std::shared_ptr<TileEntity> door = cell.lock();
        if (!door) return;
        Speech::make(world(), text, door);
    });
}

void Director::showInventory() {
    player->inventory->show();
}

void Director::showQuickSlot() {
    player->quickSlots->show();
}

void Director::showGodHand() {
    player->godHandUI->show();
    player->gold->unfold();
}

// ---- floating numbers, bubbles and ghosts ----

void Director::damageMsg(Actor& actor, double amount) {
    Message::damageTotal(world(), actor, amount);
}

void Director::healMsg(Actor& actor, double amount) {
    Message::healTotal(world(), actor, amount);
}

void Director::removeTooltips() {
    levelManager->removeTooltips();
}

CharacterEntry Director::generateFakeHero(int ascension, const std::string& heroId) {
    int bossFloor = levelManager->levelInfo->getBossFloor();
    // The ghost is first made as a record, using the boss floor of the current level, and then
    // turned into the entry form that the caller receives.
    return GhostHero::entry(GhostHero::record(*this, ascension, heroId, bossFloor));
}
