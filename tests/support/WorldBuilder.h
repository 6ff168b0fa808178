#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/SafeList.h"
#include "support/ScratchFolder.h"
#include "support/WorldStandIns.h"
#include "world/WorldContext.h"

class Random;
class Embed;
class Settings;
class Log;
class DelayClock;
class Container;
class LayerManager;
class ImagePool;
class TextureAtlas;
class Bullet;
template <typename Projectile>
class BulletPool;
class Pathfinder;
class TileEntityManager;
class SpriteEntityManager;
class LevelManager;
class Message;
class Speech;
class ItemUsed;

// A world with no engine, window or Main: the test data tables (or the shipped ones), the
// built atlas (when the content tools have built it), one random source with the run's test seed,
// a log in a scratch folder, the grid, the figures
// and the floors, wired through a WorldContext to stand-ins for the sound, the camera, the
// player's side, the HUD and the area changes. The state starts as "base".
class WorldBuilder {
public:
    // Without a seed the world draws from the run's test seed (see TestSeed).
    explicit WorldBuilder(std::optional<std::uint64_t> seed = std::nullopt, bool testData = true);
    ~WorldBuilder();
    WorldBuilder(const WorldBuilder&) = delete;
    WorldBuilder& operator=(const WorldBuilder&) = delete;

    WorldContext& world() { return *context; }
    // The lines the log wrote so far.
    std::string logText() const { return ScratchFolder::read(folder.file("quillmere.log")); }

    ScratchFolder folder;
    std::unique_ptr<Random> random;
    std::unique_ptr<Embed> data;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Log> log;
    std::unique_ptr<DelayClock> delays;
    StandInSound sound;
    StandInCamera camera;
    std::shared_ptr<Container> root;
    std::unique_ptr<LayerManager> layers;
    std::shared_ptr<TextureAtlas> atlasHolder;
    TextureAtlas* atlas = nullptr;
    std::unique_ptr<ImagePool> pictures;
    std::unique_ptr<BulletPool<Bullet>> bulletPool;
    std::unique_ptr<Pathfinder> pathFinder;
    std::unique_ptr<TileEntityManager> tiles;
    std::unique_ptr<SpriteEntityManager> figures;
    std::unique_ptr<LevelManager> level;
    WorldContext::Messages messageList;
    WorldContext::Tooltips tooltipList;
    WorldContext::ItemsUsed itemUsedList;
    WorldContext::Bullets bulletList;
    std::string state = WorldContext::STATE_HUB;
    int tick = 0;
    bool isArena = false;
    bool isEvent = false;
    bool isInvading = false;
    int sleep = 0;
    StandInPlayer player;
    StandInHud hud;
    StandInAreas areas;

private:
    std::unique_ptr<WorldContext> context;
};
