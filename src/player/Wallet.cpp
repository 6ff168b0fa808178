/*
 * Books what the player earns: gold goes to Gold with a floating text, reward items to the
 * inventory, gem grants to the back end. getRewardItems trades large counts for rarer tiers, draws
 * its items through rewardItem and pays what does not fit through getGold.
 */
#include "player/Wallet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/Hero.h"
#include "actors/Message.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "base/NumberText.h"
#include "base/Random.h"
#include "base/Records.h"
#include "platform/Platform.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/runtime/Log.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/GemWallet.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

void Wallet::getGold(double amount) {
    // Adding a NaN would turn the whole balance into NaN.
    if (std::isnan(amount)) return;
    player.gold().add(amount);
    // The gold is already booked here, so without a living hero or a picture just the text is
    // missing.
    Hero* hero = player.roster().firstLivingHero();
    if (!hero || !hero->image) return;
    Message::make(player.director->world(), NumberText::ezNum(amount) + "$", hero->image->x + 6,
                  hero->image->y - 20, 24, GOLD_TEXT_LIFE, GOLD_TEXT_COLOR);
}

void Wallet::getRewardItems(int count, int room) {
    static const char* TIERS[] = {"common", "uncommon", "epic", "legendary"};
    int tier = 0;
    // Each step up costs more than half the count: 30 common become 13 uncommon, then 5 epic, and
    // the loop stops. Legendary is the last tier, so its count may stay above 6.
    while (count > 6 && tier < 3) {
        ++tier;
        count = static_cast<int>(std::floor(count * 0.45));
    }
    // With count 5 and room 2, two items go to the bag and three are paid. A negative room counts
    // as 0.
    int surplus = count > room ? count - std::max(0, room) : 0;
    for (int i = 0; i < count - surplus; ++i)
        if (auto record = rewardItem(TIERS, tier)) player.inventory().add(ItemRecord(*record), false);
    if (surplus <= 0) return;
    // A fresh item is drawn just for its price; without a price the sum is 0.
    if (auto record = rewardItem(TIERS, tier))
        getGold(ItemRecord(*record).numberOr("price", 0) * static_cast<double>(surplus));
}

std::optional<nlohmann::json> Wallet::rewardItem(const char* const* tiers, int tier) {
    Director& director = *player.director;
    Game& game = *director.game;
    std::string dungeon = director.dungeonField(player.getLastDungeonIndex(), "id");
    // Computed in doubles: the square of a high ascension level passes any int.
    double level = player.resetLevel;
    double bossFloor = director.levelManager->levelInfo->getBossFloor();
    const nlohmann::json* row = nullptr;
    // A tier the dungeon holds no rows of falls back to the tiers below it.
    for (int t = tier; t >= 0 && !row; --t)
        row = game.embed->items.findRandom({"dungeon", "rarity"}, {dungeon, tiers[t]}, *game.random);
    if (!row) {
        game.platform.log().line("REWARD SKIPPED: no " + std::string(tiers[tier]) + " item of " + dungeon);
        return std::nullopt;
    }
    if (row->value("type", "") == "consumable") return Records::clone(*row);
    // Level 2 with boss floor 10 gives 4 + 2 + 1 = 7 to 10 + 4 + 4 = 18. The max below keeps the
    // range from turning over when high falls under low.
    double low = level * level + level + 1;
    double high = bossFloor + level * level + 2 * level;
    return Balance::itemLevelUp(*row, game.random->rndInt(low, std::max(low, high)), level);
}

void Wallet::grantGems(int amount) {
    player.director->game->apis->wallet().backendGrantGems(amount, GEM_PICKUP_REASON);
}
