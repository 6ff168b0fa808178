#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/DelayClock.h"
#include "services/CharacterEntry.h"
#include "world/WorldAreas.h"
#include "world/WorldContext.h"

class Game;
class Pathfinder;
class LevelManager;
class TileEntityManager;
class SpriteEntityManager;
class Player;
class Observer;
class DialogueManager;
class MissionManager;
class UI;
class SaveData;
class ColorMatrixFilter;
class Bullet;
class Message;
class Speech;
class ItemUsed;
class Actor;
class AreaChanges;

// Knows where the game is: owns the world (level, cells, figures, the player, the event bus,
// the HUD root and the save) for the whole run, holds the global game state and routes every
// change of area to `AreaChanges`. An area change asked for with clear frames stores itself as
// a continuation and lets the frame loop of Game run the three clear frames first. Builds the world's
// context once (see world()) and hands it to the grid, the figures and the floors; the
// names below stay as the rest of the game knows them. Owned by Game.
class Director : public WorldAreas {
public:
    static constexpr const char* STATE_MENU = WorldContext::STATE_MENU;
    static constexpr const char* STATE_LOGIN = WorldContext::STATE_LOGIN;
    static constexpr const char* STATE_HUB = WorldContext::STATE_HUB;
    static constexpr const char* STATE_DUNGEON = WorldContext::STATE_DUNGEON;
    static constexpr const char* STATE_PAUSE = WorldContext::STATE_PAUSE;
    static constexpr const char* STATE_WAIT = WorldContext::STATE_WAIT;

    static constexpr int DUNGEON_SANCTUARY = 6;
    static constexpr int DUNGEON_DRACO = 7;
    static constexpr int DUNGEON_HEAVEN = 8;
    static constexpr int DUNGEON_ARENA = 9;
    static constexpr int OFFLINE_QUESTION_TICK = 720;
    static constexpr int CYCLE_FRAMES = 1200;
    static constexpr const char* OFFLINE_QUESTION = "DO YOU WISH TO PLAY OFFLINE?";

    Game* game;
    std::string state = STATE_MENU;
    std::string prevState = STATE_MENU;
    int tick = 0;
    int timer = 0;
    bool isArena = false;
    bool isEvent = false;
    bool isInvading = false;
    std::function<void()> afterClearFunction;

    std::unique_ptr<DelayClock> delayClock;
    std::unique_ptr<Pathfinder> pathFinder;
    std::unique_ptr<LevelManager> levelManager;
    std::unique_ptr<TileEntityManager> tileManager;
    std::unique_ptr<SpriteEntityManager> spriteManager;
    std::unique_ptr<Player> player;
    std::unique_ptr<Observer> observer;
    std::unique_ptr<DialogueManager> dialogueManager;
    std::unique_ptr<MissionManager> missionManager;
    std::unique_ptr<UI> ui;
    std::shared_ptr<ColorMatrixFilter> filterInvade;
    std::shared_ptr<ColorMatrixFilter> filterSummon;
    std::shared_ptr<ColorMatrixFilter> filterCombine;
    std::shared_ptr<ColorMatrixFilter> filterSpectral;
    std::unique_ptr<SaveData> savedata;
    // The steps of every change of area (the hub, a dungeon, the next floor, the Sanctuary).
    std::unique_ptr<AreaChanges> areas;

    // Live lists, each walked newest first; an element may leave during the walk. A
    // projectile that left goes back to the projectile pool once the walk is over.
    WorldContext::Bullets bulletList;
    WorldContext::Messages messageList;
    WorldContext::Tooltips tooltipList;
    WorldContext::ItemsUsed itemUsedList;

    explicit Director(Game* game);
    ~Director() override;

    // The world's context, built once with the world.
    WorldContext& world() { return *context; }

    void init();
    // Logs "SET STATE: " + newState, remembers the old state in prevState, then sets it.
    void setState(const std::string& newState) override;
    // Asks the frame loop for the three clear frames.
    void clear();
    void click();
    void resize();
    // The world's part of a normal frame.
    void update(double passedTime);

    void goBase(const std::string& area = STATE_HUB, bool isClear = true);
    void enterDungeon(int dungeonIndex = 0, bool isEvent = false, bool isClear = true,
                      bool isArena = false) override;
    void nextFloor(bool isClear = true) override;
    void goEnd() override;
    void goDraco() override;
    void goInvade() override;
    void beInvaded() override;

    // The defenders of an invasion, delivered by the back end; held until the Sanctuary
    // floor of the invasion is built.
    void invadedPartyLoaded(std::vector<CharacterEntry> defenders);
    // The dungeon's "id" and "name" from the dungeons table ("" when unknown).
    std::string dungeonField(int dungeonIndex, const std::string& field) const;
    // Tutorial hooks: dim the world and stop the figures, then bring back each part.
    void hideAll();
    void showHeroes();
    void showWorld();
    // Back to "base" from "wait"; half a second later a bubble over the dungeons door.
    void showArea();
    // Half a second later a bubble over the Sandy Caverns door.
    void showDungeon();
    void showInventory();
    void showQuickSlot();
    void showGodHand();

    // Floating damage / heal numbers: a burst on one actor grows one running total.
    void damageMsg(Actor& actor, double amount);
    void healMsg(Actor& actor, double amount);
    // Every speech bubble, newest first, fades out and leaves.
    void removeTooltips();
    // A ghost hero of class `heroId` at ascension level `ascension`, as a character entry;
    // its items follow the boss floor of the player's own level.
    CharacterEntry generateFakeHero(int ascension, const std::string& heroId);

    // The banner's floor line: "1st floor", with " - Ascension level R" from level 1.
    std::string floorLine() const;

private:
    std::unique_ptr<WorldContext> context;

    void buildWorld();
    void buildContext();
    void buildFilters();
    void wakeWorld(bool awake);
    void updateWorld(bool awake, double passedTime);
    void updatePortraits(bool withEquipment);
    void askOfflineQuestion();
    void updateFeedback();
    void updateBullets();

    void doorBubbleLater(int column, int row, const std::string& text);
};
