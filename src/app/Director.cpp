/*
 * Owns the world's managers, the player, the interface and the save data, and runs them once per
 * frame. A frame first advances the counters, then the world unless paused, and after that the
 * interface, player, dialogue, missions and save data. The state string decides which parts move,
 * and the game's sleep count freezes most of the world for short stops. Changes of area that ask
 * for a clear run in two passes: the request is stored, the game is switched to its clearing
 * state, and the stored call later hands over to AreaChanges. The remaining methods are hooks for
 * the tutorial and for messages.
 */
#include "app/Director.h"

#include <algorithm>

#include "actors/Bullet.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "actors/ItemUsed.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "app/AreaChanges.h"
#include "app/Camera.h"
#include "app/Game.h"
#include "app/SoundManager.h"
#include "base/BulletPool.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/NumberText.h"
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
#include "player/Beastmaster.h"
#include "player/Combinator.h"
#include "player/GodHand.h"
#include "player/GodHandUI.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Party.h"
#include "player/Player.h"
#include "player/PlayerWorldView.h"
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
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/WeeklyEvent.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

// AreaChanges receives this object before its world exists; that works because its constructor
// only stores the reference.
Director::Director(Game* game) : game(game), areas(std::make_unique<AreaChanges>(*this)) {
    buildWorld();
}

// Defined here, where the owned types are complete, since unique_ptr needs the full type to delete
// its object.
Director::~Director() = default;

// The order is a chain of dependencies: the observer listens to the player's quests, so the player
// comes first, and the context dereferences the managers, the player and the interface, so it is
// built after all of them. Move a new part below whatever it uses.
void Director::buildWorld() {
    delayClock = std::make_unique<DelayClock>();
    pathFinder = std::make_unique<Pathfinder>();
    levelManager = std::make_unique<LevelManager>(*game->random);
    tileManager = std::make_unique<TileEntityManager>();
    spriteManager = std::make_unique<SpriteEntityManager>();
    player = std::make_unique<Player>(this);
    observer = std::make_unique<Observer>();
    observer->addListener(&player->quests());
    dialogueManager = std::make_unique<DialogueManager>(this);
    missionManager = std::make_unique<MissionManager>(this);
    ui = std::make_unique<UI>(this);
    buildContext();
    buildFilters();
    savedata = std::make_unique<SaveData>(this);
}

// Bundles what the world's code needs into one context. The game's own services, such as camera,
// layers, pools and sound, are dereferenced here, so Game must have created them before it
// constructs its Director.
void Director::buildContext() {
    context = std::make_unique<WorldContext>(WorldContext{*game->random,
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
                                                          player->worldView(),
                                                          player->worldView(),
                                                          player->worldView(),
                                                          player->worldView(),
                                                          player->worldView(),
                                                          *ui,
                                                          *this});
    BulletPool<Bullet>& pool = *game->bulletPool;
    // The bullet list is tied to its pool before the managers are attached, so it is ready by the
    // time they can reach it through the context.
    Bullet::manage(bulletList, pool);
    tileManager->attach(*context);
    spriteManager->attach(*context);
    levelManager->attach(*context);
}

// Builds the shared colour filters once, up front. Tints are written as 0xRRGGBB with a strength:
// invade leans to pale red and summon to pale blue, both at 0.45, while the combine and spectral
// filters have no tint.
void Director::buildFilters() {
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
    // Set directly instead of through setState, so prevState is left alone and no line is logged.
    state = STATE_MENU;
}

void Director::setState(const std::string& newState) {
    // A copy first: the caller may hand in prevState itself, which the next line overwrites.
    std::string next = newState;
    game->platform.log().line("SET STATE: " + next);
    // Returning from a pause with setState(prevState) shows why the copy matters: with state
    // STATE_PAUSE and prevState STATE_DUNGEON, next holds STATE_DUNGEON, prevState becomes
    // STATE_PAUSE and state becomes STATE_DUNGEON. Without the copy, the argument would have
    // turned into STATE_PAUSE by the time it was assigned.
    prevState = state;
    state = next;
}

// Only switches the game into its clearing state. The step to run afterwards must already be in
// afterClearFunction, which is why the callers store it first.
void Director::clear() {
    game->state = Game::GAME_GARBAGE1;
}

void Director::click() {
    dialogueManager->next();
    player->godHand().turboTapCount = 10;
}

void Director::resize() {
    player->resize();
    missionManager->resize();
    ui->resize();
}

// ---- the world's frame ----

void Director::update(double passedTime) {
    // Read once, so that the counters and the world agree for the whole frame even if something in
    // it puts the game to sleep.
    bool awake = game->sleep == 0;
    wakeWorld(awake);
    // A pause stops the world and its floating messages, while the interface, player, dialogue,
    // missions and save data below keep updating.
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
        // Counts awake dungeon frames only, so the heroes' cycle condition does not advance in the
        // hub, in menus or during a pause.
        ++timer;
        if (timer % CYCLE_FRAMES == 0) player->roster().conditionReached(Hero::C_CYCLE);
    }
    if (state == STATE_LOGIN && tick > OFFLINE_QUESTION_TICK) askOfflineQuestion();
}

void Director::updateWorld(bool awake, double passedTime) {
    if (!awake) {
        // While the world sleeps, portraits and equipment are still updated; sprites, tiles,
        // bullets and the delay clock stand still.
        updatePortraits(true);
        return;
    }
    tileManager->update();
    levelManager->update();
    // STATE_WAIT holds sprites and bullets, yet tiles, the level and the delay clock go on, so
    // delayed calls still fire during the wait.
    if (state != STATE_WAIT) {
        spriteManager->update();
        for (auto& hero : player->heroes) {
            // Heroes that are not active still need their buffs updated, so that is done here.
            if (!hero->active) hero->updateBuffs();
        }
        updateBullets();
    } else {
        updatePortraits(false);
    }
    // Runs last, and only in awake, unpaused frames: a delay of half a second lasts longer in real
    // time if a pause or a sleep falls within it.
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
    // Called outside the awake test, so numbers, bubbles and item icons keep moving during a short
    // sleep.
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
    confirm.show(OFFLINE_QUESTION, [this] {
        // The guest flag is set before start() so that the game starts with it already in place.
        game->apis->isGuest = true;
        game->start();
    });
}

// ---- speech helpers ----

std::string Director::dungeonField(int dungeonIndex, const std::string& field) const {
    return levelManager->dungeonField(dungeonIndex, field);
}

std::string Director::floorLine() const {
    int floor = levelManager->levelInfo->currentFloor;
    std::string line = NumberText::ordinal(floor) + " floor";
    // At resetLevel 2 the line ends in " - Ascension level 2"; at level 0 only the floor is named.
    if (player->resetLevel > 0) line += " - Ascension level " + std::to_string(player->resetLevel);
    return line;
}

// ---- area changes ----

void Director::goBase(const std::string& area, bool isClear) {
    // The first pass stores a call to itself with isClear false and starts the clear; the second
    // pass does the change. Passing true again would clear without end. The lambda copies area,
    // because the caller's string may be gone when it runs.
    if (isClear) {
        afterClearFunction = [this, area] { goBase(area, false); };
        clear();
        return;
    }
    areas->goBaseNow();
}

void Director::enterDungeon(int dungeonIndex, bool event, bool isClear, bool arena) {
    if (isClear) {
        // Captures the arguments by value for the same reason: this call has returned long before
        // the stored one runs. The flag for the clear is the only argument that changes.
        afterClearFunction = [=, this] { enterDungeon(dungeonIndex, event, false, arena); };
        clear();
        return;
    }
    areas->enterDungeonNow(dungeonIndex, event, arena);
}

void Director::nextFloor(bool isClear) {
    if (isClear) {
        // There is a single slot for the stored step, so a new request made before the pending one
        // has run replaces it.
        afterClearFunction = [this] { nextFloor(false); };
        clear();
        return;
    }
    areas->nextFloorNow();
}

void Director::goEnd() {
    // Passes straight on without a clear of its own, unlike goBase, enterDungeon and nextFloor;
    // the same holds for goInvade and beInvaded.
    areas->goEnd();
}

void Director::goDraco() {
    enterDungeon(DUNGEON_DRACO);
}

void Director::goInvade() {
    areas->goInvade();
}

void Director::invadedPartyLoaded(std::vector<CharacterEntry> defenders) {
    areas->invadedPartyLoaded(std::move(defenders));
}

void Director::beInvaded() {
    areas->beInvaded();
}
// ---- tutorial hooks ----

void Director::hideAll() {
    LayerManager& layers = *game->layer;
    // Dims the tile layers and the sprites to a quarter and enters STATE_WAIT, which holds sprites
    // and bullets. The way back is in separate steps: showHeroes restores the sprites, showWorld
    // the tiles, and showArea ends the wait.
    layers.tile->alpha = layers.sprite->alpha = layers.tileHolderTop->alpha = 0.25;
    player->godHandUI().hide();
    player->quickSlots().hide();
    setState(STATE_WAIT);
}

void Director::showHeroes() {
    game->layer->sprite->alpha = 1;
}

void Director::showWorld() {
    game->layer->tile->alpha = game->layer->tileHolderTop->alpha = 1;
}

void Director::showArea() {
    // Only a wait is turned into the hub state; called in another state, this leaves it unchanged
    // and just adds the bubble.
    if (state == STATE_WAIT) setState(STATE_HUB);
    doorBubbleLater(14, 11, "Enter...*DUNGEONS");
}

void Director::showDungeon() {
    doorBubbleLater(8, 14, "Enter...*Sandy Caverns");
}

void Director::doorBubbleLater(int column, int row, const std::string& text) {
    // The cell is the one there now; a cell cleared away meanwhile gets no bubble.
    std::weak_ptr<TileEntity> cell;
    // A cell outside the map leaves the weak pointer empty, so the later lock() gives null and no
    // bubble is made.
    if (tileManager->tiles.contains(column, row)) cell = tileManager->tiles.at(column, row);
    // The weak pointer lets the tile be destroyed during the delay instead of being kept alive by
    // the callback, and the text is copied because the caller's string may not last that long.
    delayClock->delayedCall(0.5, [this, cell, text] {
        std::shared_ptr<TileEntity> door = cell.lock();
        if (!door) return;
        Speech::make(world(), text, door);
    });
}

void Director::showInventory() {
    player->inventory().show();
}

void Director::showQuickSlot() {
    player->quickSlots().show();
}

void Director::showGodHand() {
    player->godHandUI().show();
    player->gold().unfold();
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
    // Builds a hero record for the current level's boss floor and converts it to a CharacterEntry,
    // the same type in which an invasion's defenders arrive.
    return GhostHero::entry(GhostHero::record(*this, ascension, heroId, bossFloor));
}
