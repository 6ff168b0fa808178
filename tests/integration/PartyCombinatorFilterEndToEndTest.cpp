// The party editor, the combinator and the loot filter played from the title screen at
// ascension level 2: the archer dragged onto the warrior's slot, two bows fused into a
// longbow and bought on the price line, common gear switched off in the filter and a common
// sword sold as the party picks it up in Sandy Caverns, where the archer fights; the layout
// is kept across a relaunch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "actors/Hero.h"
#include "actors/Item.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/Balance.h"
#include "base/Embed.h"
#include "base/NumberText.h"
#include "base/PlayerStats.h"
#include "interface/DungeonSelect.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/Combinator.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/LootFilter.h"
#include "player/LootFilterRarity.h"
#include "player/Party.h"
#include "player/PartyHeroPicture.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "player/WalletDrawer.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// Holds the game and shortcuts into it. Each accessor looks its object up through the harness on
// every call instead of keeping a reference, so the same names work before and after a relaunch.
class PartyCombinatorFilterEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 24};

    Player& player() { return *harness.director().player; }
    Inventory& bag() { return player().inventory(); }
    Party& party() { return player().party(); }
    Combinator& combinator() { return player().combinator(); }
    LootFilter& filter() { return player().lootFilter(); }
    // Returns a copy, so a test can change the level without touching the game's item table. The
    // id must exist, because the result of the search is dereferenced unchecked.
    nlohmann::json row(const std::string& id) { return *harness.game().embed->items.findFirst({"id"}, {id}); }

    // A level 2 save with two bows and gold for the fusion.
    void writeSave() {
        harness.enterHub();
        player().resetLevel = 2;
        for (int i = 0; i < 2; ++i) {
            nlohmann::json bow = row("weapon_bow");
            bow["level"] = 4;
            bag().add(ItemRecord(bow), false);
        }
        // Gold and bows are set before the save, so the relaunched game has to read them back from
        // it.
        player().gold().amount = 5000;
        harness.director().savedata->save();
        harness.relaunch();
    }
    // Finds the first filled cell with this id, or null when the bag has none. With two equal bows
    // it gives whichever the walk over the bag meets first.
    std::shared_ptr<ItemUI> bagView(const std::string& id) {
        std::shared_ptr<ItemUI> found;
        bag().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!found && !view->isEmpty() && view->data.text("id") == id) found = view;
        });
        return found;
    }
    void drag(double fromX, double fromY, double toX, double toY) { harness.drag(fromX, fromY, toX, toY); }
    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->saveScreenshot(std::string(keep) + "/party-" + name + ".png");
    }
    // The press and the release each get a frame of their own, so the game runs once with the key
    // down and once with it up.
    void key(std::uint32_t code) {
        harness.engine->sendKey(code, true);
        harness.frames(1);
        harness.engine->sendKey(code, false);
        harness.frames(1);
    }
};

}  // namespace

TEST_F(PartyCombinatorFilterEndToEnd, arrangeFuseAndFilterFromTheTitleScreenOn) {
    writeSave();
    ASSERT_TRUE(harness.playFromTitle()) << harness.director().state;
    harness.frames(60);
    Director& director = harness.director();

    // The party editor: the archer dragged from the bottom middle onto the warrior.
    harness.tapOn(*party().icon);
    harness.frames(20);
    ASSERT_TRUE(party().opened);
    shot("1-editor");
    Rect archer = party().map.at("archer")->holder->getBounds(nullptr);
    auto [slotX, slotY] = PartyHeroPicture::slotPosition({0, 0});
    // The slot position is local to the panel and the drag takes stage coordinates, hence the
    // conversion. The offset moves the drop point in from the slot's position.
    Point warriorSlot = party().panel->localToGlobal(slotX + 20, slotY + 24);
    drag(archer.x + archer.width / 2, archer.y + archer.height / 2, warriorSlot.x, warriorSlot.y);
    harness.frames(20);
    EXPECT_EQ(party().heroAt(0, 0), player().roster().getHero("archer"));
    EXPECT_TRUE(player().roster().getHero("archer")->active);
    EXPECT_FALSE(player().roster().getHero("warrior")->active);
    // The drop swaps the two heroes: the archer is now first, and the warrior stands fifth, which
    // with three to a row is the bottom middle slot the archer came from.
    EXPECT_EQ(party().save(), "archer*healer*necromancer*paladin*warrior*assassin");
    shot("2-archer-in-front");
    harness.tapOn(*party().icon);
    harness.frames(20);
    EXPECT_FALSE(party().opened);

    // The combinator by its key, with the bag: two bows tapped in make a longbow.
    key(InputManager::KEY_COMBINATOR);
    harness.frames(30);
    ASSERT_TRUE(combinator().opened);
    ASSERT_TRUE(bag().opened);
    harness.tapOn(*bagView("weapon_bow")->image);
    harness.frames(2);
    // The view is looked up again for the second bow rather than reused from the first tap.
    harness.tapOn(*bagView("weapon_bow")->image);
    harness.frames(20);
    auto result = combinator().part(Combinator::RESULT);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text("id"), "weapon_longbow");
    double cost = result->numberOr("price", 0);
    EXPECT_GT(cost, 0);
    // The label holds formatted text, so the cost goes through the same formatter before the two
    // are compared.
    EXPECT_EQ(combinator().price->text, NumberText::ezNum(cost));
    shot("3-longbow");
    double gold = player().gold().amount;
    harness.tap(120, combinator().y + 90);
    harness.frames(20);
    EXPECT_DOUBLE_EQ(player().gold().amount, gold - cost);
    ASSERT_TRUE(bagView("weapon_longbow"));
    EXPECT_FALSE(bagView("weapon_bow"));
    EXPECT_EQ(player().stats().map[PlayerStats::COMBINATIONS_CRAFTED], 1);
    shot("4-bought");
    key(InputManager::KEY_COMBINATOR);
    harness.frames(20);
    EXPECT_FALSE(combinator().opened);
    // The combinator's key leaves the bag open, so the bag is closed by its own icon. Had the key
    // closed both, this tap would open the bag again and the check below would fail.
    harness.tapOn(*bag().icon);
    harness.frames(20);
    EXPECT_FALSE(bag().opened);

    // The loot filter from the wallet drawer: common gear switched off.
    harness.tapOn(*player().gold().drawer->foldBtn);
    harness.frames(20);
    // The filter's icon is reached through the unfolded drawer, so the test stops here if it
    // stayed folded.
    ASSERT_FALSE(player().gold().folded);
    harness.tapOn(*filter().icon);
    harness.frames(20);
    ASSERT_TRUE(filter().opened);
    harness.tapOn(*filter().rarityMap.at("common")->label);
    harness.frames(5);
    EXPECT_FALSE(filter().rarityMap.at("common")->enabled);
    shot("5-filter");
    harness.tapOn(*filter().icon);
    harness.frames(20);
    EXPECT_FALSE(filter().opened);

    // Sandy Caverns through the door and the dungeon panel.
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    harness.tapOn(*door->image);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    // The panel does not open on the tap itself, so up to 600 frames are allowed, and the wait
    // ends as soon as it opens.
    for (int frame = 0; frame < 600 && !panel.opened; ++frame) harness.frames(1);
    ASSERT_TRUE(panel.opened);
    harness.frames(20);
    harness.tap(panel.holder->x + 50, panel.holder->y + 35);
    for (int frame = 0; frame < 60 && director.state != Director::STATE_DUNGEON; ++frame) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    harness.frames(5);
    Hero& archerHero = *player().roster().getHero("archer");
    EXPECT_TRUE(archerHero.onCell());
    EXPECT_FALSE(player().roster().getHero("warrior")->onCell());

    // A levelled common sword beside the party is sold as it is picked up.
    nlohmann::json sword = Balance::itemLevelUp(row("weapon_sandy_common"), 3, 2);
    double price = sword.value("price", 0.0);
    double looted = player().stats().map[PlayerStats::ITEMS_LOOTED];
    gold = player().gold().amount;
    int lootX = archerHero.posX, lootY = archerHero.posY;
    // Takes the first walkable neighbour, trying right, left, down and up. For an archer at (5, 7)
    // with a wall at (6, 7) the sword lands on (4, 7). The break keeps the offsets from adding up,
    // and with no free neighbour the sword lies on the archer's own cell.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        TileEntity* cell = director.tileManager->getTileAt(archerHero.posX + dx, archerHero.posY + dy);
        if (cell && cell->walkable) {
            lootX += dx;
            lootY += dy;
            break;
        }
    }
    auto loot = director.spriteManager->make<Item>(sword, lootX, lootY);
    for (int frame = 0; frame < 900 && !loot->pickedUp; ++frame) harness.frames(1);
    ASSERT_TRUE(loot->pickedUp);
    // A sold item never shows in the bag, yet the next check expects it to count as looted.
    EXPECT_FALSE(bagView("weapon_sandy_common"));
    EXPECT_DOUBLE_EQ(player().stats().map[PlayerStats::ITEMS_LOOTED], looted + 1);
    // At least the price, not exactly, because the party may earn other gold during the up to 900
    // frames of waiting.
    EXPECT_GE(player().gold().amount, gold + price);
    harness.frames(60);
    shot("6-dungeon");

    // Relaunched: the archer still leads.
    director.savedata->save();
    harness.relaunch();
    harness.frames(10);
    // From here on the checks go through the accessors, not the director reference taken before
    // the relaunch.
    EXPECT_EQ(party().save(), "archer*healer*necromancer*paladin*warrior*assassin");
    EXPECT_TRUE(player().roster().getHero("archer")->active);
    EXPECT_FALSE(player().roster().getHero("warrior")->active);
}
