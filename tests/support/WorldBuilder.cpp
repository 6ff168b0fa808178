#include "support/WorldBuilder.h"

#include <filesystem>

#include "actors/Bullet.h"
#include "actors/ItemUsed.h"
#include "actors/Message.h"
#include "actors/Speech.h"
#include "base/BulletPool.h"
#include "base/DelayClock.h"
#include "base/Embed.h"
#include "base/ImagePool.h"
#include "base/LayerManager.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextureAtlas.h"
#include "platform/runtime/Log.h"
#include "support/TestDataFolder.h"
#include "support/TestSeed.h"
#include "world/LevelManager.h"
#include "world/Pathfinder.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

// Keeps the position and not the cell, so the record outlives a cleared grid.
void StandInPlayer::handTouchTile(TileEntity& cell) {
    touchedCells.emplace_back(cell.posX, cell.posY);
}

namespace {

// The seed, noted for the report of a failing test.
std::uint64_t noted(std::uint64_t seed) {
    TestSeed::note(seed);
    return seed;
}

}  // namespace

// Members are built in the order the class declares them: the folder before the log that writes
// into it, the root before the layers, and the random source before the level.
WorldBuilder::WorldBuilder(std::optional<std::uint64_t> seed, bool testData)
    : random(std::make_unique<Random>(noted(seed.value_or(TestSeed::value())))),
      settings(std::make_unique<Settings>()),
      log(std::make_unique<Log>(folder.file("quillmere.log"), false)),
      delays(std::make_unique<DelayClock>()),
      root(std::make_shared<Container>()),
      layers(std::make_unique<LayerManager>(root)),
      bulletPool(std::make_unique<BulletPool<Bullet>>()),
      pathFinder(std::make_unique<Pathfinder>()),
      tiles(std::make_unique<TileEntityManager>()),
      figures(std::make_unique<SpriteEntityManager>()),
      level(std::make_unique<LevelManager>(*random)) {
    std::string dataFolder = QUILLMERE_DATA_DIR;
    if (testData) {
        // Inside the scratch folder, so the data files disappear with the world.
        dataFolder = folder.path + "/data";
        writeTestDataFolder(dataFolder);
    }
    data = std::make_unique<Embed>(dataFolder);
    std::string atlasFile = std::string(QUILLMERE_ASSET_DIR) + "/atlas.xml";
    // Without an atlas file the holder and the raw pointer stay null, and the picture lookup below
    // answers with a null texture.
    if (std::filesystem::exists(atlasFile)) atlasHolder = TextureAtlas::fromFile(atlasFile);
    atlas = atlasHolder.get();
    pictures = std::make_unique<ImagePool>(
        [this](const std::string& name) {
            return atlas ? atlas->getTexture(name) : std::shared_ptr<Texture>();
        },
        [this] { return settings->zoom; });
    // The values are matched by position, so their order must follow WorldContext. The player
    // fills five places in a row, since StandInPlayer implements five interfaces.
    context = std::make_unique<WorldContext>(WorldContext{
        *random,     *data,        *settings,   *log,        *delays, sound,    camera,  *layers,
        *pictures,   atlas,        *bulletPool, *pathFinder, *tiles,  *figures, *level,  messageList,
        tooltipList, itemUsedList, bulletList,  state,       tick,    isArena,  isEvent, isInvading,
        sleep,       player,       player,      player,      player,  player,   hud,     areas});
    BulletPool<Bullet>& pool = *bulletPool;
    Bullet::manage(bulletList, pool);
    // Attaching comes last, because it passes on the finished context.
    tiles->attach(*context);
    figures->attach(*context);
    level->attach(*context);
}

WorldBuilder::~WorldBuilder() {
    // The figures go before the stand-ins and pools they reach.
    figures->clear();
    figures->heroes.clear();
    tiles->clear();
}
