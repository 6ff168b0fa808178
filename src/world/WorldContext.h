#pragma once

#include <memory>
#include <string>

#include "base/SafeList.h"

class Random;
class Embed;
class Settings;
class DelayClock;
class LayerManager;
class ImagePool;
class TextureAtlas;
class Log;
class Pathfinder;
class TileEntityManager;
class SpriteEntityManager;
class LevelManager;
class Message;
class Speech;
class ItemUsed;
class Bullet;
template <typename Projectile>
class BulletPool;
class WorldSound;
class WorldCamera;
class WorldParty;
class WorldRaid;
class WorldHand;
class WorldLoot;
class WorldHubPanels;
class WorldHud;
class WorldAreas;

// Everything the world (the grid, the floors, the figures and, above them, the actors,
// their behaviour, projectiles and effects) reaches: one struct of references that
// Director builds once for the whole run, and that the test builder in tests/support makes
// without an engine, a window or Main. The world's parts get it when they are attached
// and keep it for their life. The player's side, the HUD and the area changes are reached
// through the small interfaces they implement, so that nothing below them includes them.
struct WorldContext {
    // The game states (Director::state).
    static constexpr const char* STATE_MENU = "menu";
    static constexpr const char* STATE_LOGIN = "login";
    static constexpr const char* STATE_HUB = "base";
    static constexpr const char* STATE_DUNGEON = "dungeon";
    static constexpr const char* STATE_PAUSE = "pause";
    static constexpr const char* STATE_WAIT = "wait";

    using Messages = SafeList<Message>;
    using Tooltips = SafeList<Speech>;
    using ItemsUsed = SafeList<ItemUsed>;
    using Bullets = SafeList<Bullet, std::unique_ptr<Bullet>>;

    // The one random source and the data tables.
    Random& random;
    Embed& data;
    Settings& settings;
    Log& log;
    // The delayed calls of the world (advanced only while it is awake).
    DelayClock& delays;
    WorldSound& sound;
    WorldCamera& camera;
    LayerManager& layers;
    ImagePool& pictures;
    // The atlas the pictures come from; null until the pictures are built.
    TextureAtlas* const& atlas;
    BulletPool<Bullet>& bulletPool;

    // The world's own parts.
    Pathfinder& pathFinder;
    TileEntityManager& tiles;
    SpriteEntityManager& figures;
    LevelManager& level;

    // The floating feedback and the projectiles in flight.
    Messages& messageList;
    Tooltips& tooltipList;
    ItemsUsed& itemUsedList;
    Bullets& bulletList;

    // The game state: Director's state, tick and run flags, and the world freeze of Game
    // (frames left; 0 awake, -1 until woken).
    std::string& state;
    int& tick;
    bool& isArena;
    bool& isEvent;
    bool& isInvading;
    int& sleep;

    // The layers above the world.
    // The player's side: the party and its record, the raid's reports and counters, the God
    // Hand, the loot and the bag, and the hub's walk and panels.
    WorldParty& party;
    WorldRaid& raid;
    WorldHand& hand;
    WorldLoot& loot;
    WorldHubPanels& hubPanels;
    WorldHud& hud;
    WorldAreas& areas;
};
