// The time away, the wisdom and the beast keeper played from the title screen: a save two
// hours old opens the welcome-back panel, whose tap pays; a wisdom point is spent from the
// wallet drawer and taken back; three beasts are made pets and follow the party into Sandy
// Caverns; a soulbound monster box dropped on the warrior waits for a monster, which is
// tapped and, by the seed's draw, captured or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "interface/Confirm.h"
#include "interface/DungeonSelect.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/clock/TestClock.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/AscendedWisdom.h"
#include "player/BeastItem.h"
#include "player/Beastmaster.h"
#include "player/GodHand.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/WalletDrawer.h"
#include "services/OfflineEarn.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

constexpr std::int64_t HOURS_2 = 2LL * 60 * 60 * 1000;

class KeeperEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 23};

    Player& player() { return *harness.director().player; }
    Inventory& bag() { return player().inventory(); }
    Beastmaster& keeper() { return player().beastmaster(); }
    Hero& warrior() { return *player().heroes.front(); }

    // An ascension-1 save written two hours ago, with three wisdom points and a soulbound box.
    void writeSave() {
        harness.enterHub();
        player().resetLevel = 1;
        player().ascendedWisdom().wisdom[AscendedWisdom::POINTS] = 3;
        ItemRecord box(*harness.game().embed->items.findFirst({"id"}, {"usable_box"}));
        box = box.clone();
        box.fields()["soulbound"] = true;
        bag().add(box, false);
        TestClock& clock = *harness.platform->testClock();
        clock.set(clock.nowMs() - HOURS_2);
        harness.director().savedata->save();
        harness.relaunch();
    }
    // Kept in the folder that QUILLMERE_KEEP_SHOTS names.
    void shot(const std::string& name) {
        const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS");
        if (!keep) return;
        std::filesystem::create_directories(keep);
        harness.runner->saveScreenshot(std::string(keep) + "/keeper-" + name + ".png");
    }
    void dragTo(const std::shared_ptr<ItemUI>& view, double x, double y) {
        ASSERT_TRUE(view);
        harness.dragFrom(*view->image, x, y);
    }
    std::size_t pets() {
        std::size_t count = 0;
        for (const auto& figure : harness.director().spriteManager->heroes.snapshot())
            if (figure && figure->summoned() && !figure->dead) ++count;
        return count;
    }
    // A living monster of the table on a floor cell beside the warrior.
    std::shared_ptr<Enemy> preyBesideWarrior() {
        Director& director = harness.director();
        std::shared_ptr<Enemy> prey;
        for (const auto& monster : director.spriteManager->enemies)
            if (!prey && monster && !monster->dead && monster->data.contains("uid"))
                prey = std::static_pointer_cast<Enemy>(monster);
        if (!prey) return nullptr;
        for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, -2}}) {
            TileEntity* cell = director.tileManager->getTileAt(warrior().posX + dx, warrior().posY + dy);
            if (!cell || !cell->walkable) continue;
            prey->addTo(warrior().posX + dx, warrior().posY + dy);
            prey->image->visible = true;
            return prey;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(KeeperEndToEnd, timeAwayWisdomAndACapturedPetFromTheTitleScreenOn) {
    writeSave();
    ASSERT_TRUE(harness.playFromTitle()) << harness.director().state;
    harness.frames(30);
    Director& director = harness.director();

    // Welcome back: two hours of one level-1 party of six, paid by a tap.
    OfflineEarn& earn = player().offlineEarn();
    ASSERT_FALSE(earn.hidden);
    EXPECT_EQ(earn.timeTxt->text, "02:00");
    EXPECT_EQ(earn.gold, 100 * 7 * 8);
    shot("1-welcome-back");
    double purse = player().gold().amount;
    harness.tapOn(*earn.bg);
    EXPECT_TRUE(earn.hidden);
    EXPECT_DOUBLE_EQ(player().gold().amount, purse + 5600);
    harness.frames(20);

    // The wisdom icon in the drawer: a point into damage, then every point back.
    AscendedWisdom& wisdom = player().ascendedWisdom();
    harness.tapOn(*player().gold().drawer->foldBtn);
    harness.frames(20);
    harness.tapOn(*wisdom.icon);
    harness.frames(20);
    ASSERT_TRUE(wisdom.opened);
    harness.tap(wisdom.holder->x + 40, wisdom.holder->y + 40);
    EXPECT_EQ(wisdom.value(AscendedWisdom::DAMAGE), 1);
    EXPECT_EQ(wisdom.value(AscendedWisdom::POINTS), 2);
    harness.frames(5);
    shot("2-wisdom-spent");
    harness.tap(wisdom.holder->x + 100, wisdom.holder->y + 170);
    Confirm& confirm = *director.ui->confirm;
    ASSERT_EQ(confirm.text, "RESET ASCENDED WISDOM?");
    harness.frames(10);
    harness.tap(confirm.holder->x + 20, confirm.holder->y + 40);  // the left half answers yes
    EXPECT_EQ(wisdom.value(AscendedWisdom::DAMAGE), 0);
    EXPECT_EQ(wisdom.value(AscendedWisdom::POINTS), 3);
    harness.tap(wisdom.holder->x + 100, wisdom.holder->y + 10);
    EXPECT_FALSE(wisdom.opened);
    harness.frames(20);

    // The beast keeper: three of the fourteen beasts become pets.
    ASSERT_TRUE(keeper().icon->visible);
    harness.tapOn(*keeper().icon);
    harness.frames(20);
    ASSERT_TRUE(keeper().opened);
    ASSERT_EQ(keeper().beastList.size(), 14u);
    for (std::size_t i : {0u, 1u, 4u}) harness.tapOn(*keeper().beastList[i]->picture);
    harness.frames(20);
    EXPECT_EQ(keeper().activeList.size(), 3u);
    EXPECT_EQ(keeper().save().substr(0, 18), "1'1'1*2'1'1*3'1'0*");
    shot("3-beast-keeper");
    harness.tapOn(*keeper().head);
    EXPECT_FALSE(keeper().opened);

    // Through the dungeon door to Sandy Caverns: the three pets come along.
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_TRUE(door && door->image);
    harness.tapOn(*door->image);
    DungeonSelect& doors = *director.ui->dungeonSelect;
    for (int i = 0; i < 600 && !doors.opened; ++i) harness.frames(1);
    ASSERT_TRUE(doors.opened);
    harness.frames(20);
    harness.tap(doors.holder->x + 50, doors.holder->y + 35);
    for (int i = 0; i < 600 && director.state != Director::STATE_DUNGEON; ++i) harness.frames(1);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_EQ(director.levelManager->levelInfo->dungeonId(), "sandy");
    harness.frames(30);
    EXPECT_EQ(pets(), 3u);
    shot("4-three-pets");

    // A monster comes near; the box dropped on the warrior's portrait waits for it.
    std::shared_ptr<Enemy> prey = preyBesideWarrior();
    ASSERT_TRUE(prey);
    harness.frames(2);
    harness.tapOn(*bag().icon);
    harness.frames(20);
    // The open bag lifts the portraits; the box goes onto the warrior's row where it stands.
    Rect row = dynamic_cast<Portrait&>(*warrior().portrait).holder->getBounds(nullptr);
    dragTo(bag().find("Monster Box"), row.x + 100, row.y + 10);
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    EXPECT_TRUE(player().godHand().isMonsterBox);
    EXPECT_FALSE(bag().find("Monster Box"));
    if (bag().opened) harness.tapOn(*bag().icon);
    harness.frames(10);
    int uid = prey->data.value("uid", 0);
    std::size_t held = keeper().beastList.size();
    bool known = keeper().isAlreadyCaptured(uid);
    harness.tapOn(*prey->image);
    ASSERT_FALSE(confirm.hidden);
    EXPECT_NE(confirm.text.find("USE MONSTER BOX ON "), std::string::npos);
    EXPECT_NE(confirm.text.find("% CHANCE OF CAPTURE"), std::string::npos);
    harness.frames(10);
    shot("5-capture-question");
    harness.tap(confirm.holder->x + 20, confirm.holder->y + 40);
    harness.frames(5);
    shot("6-capture-answer");

    // Captured or not by the draw: the box is spent and the raid goes on either way.
    EXPECT_EQ(director.state, Director::STATE_DUNGEON);
    EXPECT_FALSE(player().godHand().isMonsterBox);
    EXPECT_FALSE(bag().find("Monster Box"));
    if (prey->dead) {
        EXPECT_TRUE(keeper().isAlreadyCaptured(uid));
        EXPECT_EQ(keeper().beastList.size(), known ? held : held + 1);
    } else {
        EXPECT_EQ(keeper().beastList.size(), held);
    }
    std::string roster = keeper().save();
    director.savedata->save();
    harness.relaunch();
    harness.frames(10);
    EXPECT_EQ(keeper().save(), roster);
    EXPECT_EQ(keeper().activeList.size(), 3u);
}
