// The portraits and the info panel played from the title screen: three rows at the bottom of
// the hub, one opened by a tap and closed by a tap on an empty gear slot; in Sandy Caverns a
// tapped monster on the panel in the bottom right corner, its health following the fight
// until it dies and the panel fades; then a bag item held, its deltas on every row, and gone
// again on release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/Actor.h"
#include "actors/Equipment.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/ItemRecord.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "interface/DungeonSelect.h"
#include "interface/InfoBox.h"
#include "interface/InfoBoxStat.h"
#include "interface/Portrait.h"
#include "interface/UI.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchProcessor.h"
#include "player/EquipmentPanel.h"
#include "player/HeroPortraits.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

class PortraitsAndInfoPanelEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 23};

    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    InfoBox& info() { return *director().ui->infoBox; }
    Portrait& portrait(int i) { return dynamic_cast<Portrait&>(*player().heroes[i]->portrait); }
    double screenHeight() { return harness.game().screen->height; }

    void keep(const char* name) {
        if (const char* folder = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->screenshot().savePng(std::string(folder) + "/" + name);
    }

    // The title, where the party of three is made, then PLAY into the hub.
    void playWithThreeHeroes() {
        harness.frames(40);
        ASSERT_EQ(director().state, Director::STATE_MENU);
        keep("portraits_0_title.png");
        threeHeroParty();
        harness.returningPlayer();
        ASSERT_TRUE(harness.playFromTitle(0)) << director().state;
    }

    // The first three heroes in the party's front slots, strong enough to clear a floor (set
    // on the title screen at ascension level 1, so the hub receives all three).
    void threeHeroParty() {
        player().resetLevel = 1;
        harness.seasonParty(3, 9);
        player().party().load("warrior*healer*archer");
        player().portraits().updatePortraits();
    }

    // A tap on the row's plate left of its life bar, where no skill icon lies.
    void tapRow(int i) { harness.tap(120, portrait(i).holder->y - 8); }

    void enterSandyCaverns() {
        TileEntity* door = director().tileManager->getTileAt(14, 11);
        ASSERT_NE(door, nullptr);
        harness.tapOn(*door->image);
        harness.frames(20);
        DungeonSelect& panel = *director().ui->dungeonSelect;
        for (int frame = 0; frame < 600 && !panel.opened; ++frame) harness.frames(1);
        ASSERT_TRUE(panel.opened);
        harness.frames(20);
        harness.tap(panel.holder->x + 50, panel.holder->y + 35);
        for (int i = 0; i < 600 && director().state != Director::STATE_DUNGEON; ++i) harness.frames(1);
        ASSERT_EQ(director().state, Director::STATE_DUNGEON);
    }

    // A living monster whose picture the camera shows above the rows and left of the quick
    // slots, or none.
    std::shared_ptr<Actor> visibleMonster() {
        for (const auto& monster : director().spriteManager->enemies.snapshot()) {
            if (!monster || monster->dead || !monster->image->visible || !monster->bodyImage->stage())
                continue;
            Rect box = monster->bodyImage->getBounds(nullptr);
            if (box.width < 4) continue;
            double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
            if (cx > 20 && cx < 215 && cy > 40 && cy < 300) return monster;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(PortraitsAndInfoPanelEndToEnd, rowsOpenByTapAndThePanelShowsAMonsterThenAHeldItem) {
    ASSERT_NO_FATAL_FAILURE(playWithThreeHeroes());
    harness.frames(60);
    const double H = screenHeight();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(portrait(i).holder->y, H - 10 - 34 * i);
        EXPECT_TRUE(portrait(i).holder->visible);
        EXPECT_EQ(portrait(i).heroPicture->numChildren() > 0, true) << "the hero's own picture";
    }
    EXPECT_FALSE(portrait(0).extendedHolder->visible) << "the lowest row hides its panels";
    int before = portrait(0).updates;
    harness.frames(10);
    EXPECT_EQ(portrait(0).updates - before, 10) << "one update a frame";
    keep("portraits_1_hub_rows.png");

    // A tap opens the middle row: it and the row above rise over its stat line and gear.
    tapRow(1);
    harness.frames(40);
    ASSERT_TRUE(portrait(1).opened);
    EXPECT_EQ(player().portraits().openedPortrait, &portrait(1));
    EXPECT_DOUBLE_EQ(portrait(0).holder->y, H - 10);
    EXPECT_DOUBLE_EQ(portrait(1).holder->y, H - 176);
    EXPECT_DOUBLE_EQ(portrait(2).holder->y, H - 210);
    EXPECT_TRUE(portrait(1).equipmentHolder->visible);
    keep("portraits_2_row_open.png");

    // An empty gear slot of the open row: the touch steps back and closes it.
    Hero& middle = *player().heroes[1];
    ASSERT_TRUE(EquipmentPanel::of(middle)->view("ring1"));
    harness.tapOn(*EquipmentPanel::of(middle)->view("ring1")->image);
    harness.frames(40);
    EXPECT_FALSE(portrait(1).opened);
    EXPECT_EQ(player().portraits().openedPortrait, nullptr);
    EXPECT_DOUBLE_EQ(portrait(1).holder->y, H - 44);

    // The hand's own taps beside the fastest hero would wear the monster down before the
    // watch, and they come after the panel in the frame (the player's turn follows the HUD's),
    // so its value would trail them by a frame: the heroes' blows alone are watched.
    harness.game().settings->tapUpgrades = false;
    enterSandyCaverns();
    std::shared_ptr<Actor> monster;
    for (int wait = 0; wait < 150 && !monster; ++wait) {
        harness.frames(20);
        monster = visibleMonster();
    }
    ASSERT_TRUE(monster) << "no monster came into view";
    // A finger on a part of the monster that no hero stands over.
    Rect box = monster->bodyImage->getBounds(nullptr);
    for (int step = 0; step < 16 && info().targetActor.lock() != monster; ++step) {
        harness.tap(box.x + box.width * (0.2 + 0.2 * (step % 4)),
                    box.y + box.height * (0.2 + 0.2 * (step / 4)));
        harness.frames(1);
    }
    ASSERT_EQ(info().targetActor.lock(), monster);
    harness.frames(30);
    ASSERT_TRUE(info().visible);
    EXPECT_EQ(info().holder->x, 320 - InfoBox::WIDTH + 5);
    EXPECT_EQ(info().holder->y, H - info().height + 30);
    EXPECT_EQ(info().statRows.front()->titleLeft->text, "HEALTH");
    keep("portraits_3_monster_tapped.png");

    // The health value follows the fight every frame until the monster falls.
    std::weak_ptr<Actor> watched = monster;
    double startLife = monster->life;
    bool hurt = false;
    for (int frame = 0; frame < 1800 && !monster->dead; ++frame) {
        harness.frames(1);
        if (monster->dead) break;
        ASSERT_EQ(info().statRows.front()->txtLeft->text,
                  NumberText::ezNum(monster->life) + "/" + NumberText::ezNum1(monster->lifeMax));
        if (!hurt && monster->life < startLife) keep("portraits_4_fight.png");
        hurt = hurt || monster->life < startLife;
    }
    ASSERT_TRUE(monster->dead) << "the party did not kill the tapped monster";
    EXPECT_TRUE(hurt);
    monster.reset();
    harness.frames(150);
    EXPECT_FALSE(info().visible);
    EXPECT_LT(info().holder->alpha, 0.01) << "the panel faded once the monster left";
    keep("portraits_5_monster_gone.png");

    // A strong blade in the bag, held: every row shows what it would bring.
    ItemRecord blade(nlohmann::json{{"id", "weapon_sandy_common"},
                                    {"name", "Blade"},
                                    {"type", "weapon"},
                                    {"level", 1},
                                    {"rarity", "epic"},
                                    {"price", 10},
                                    {"attackDamage", 999},
                                    {"health", 50}});
    player().inventory().add(blade, false);
    harness.tapOn(*player().inventory().icon);
    harness.frames(40);
    ASSERT_TRUE(player().inventory().opened);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(portrait(i).holder->y, H - 282 - 74 * i) << i;
    auto view = player().inventory().viewOf(blade);
    ASSERT_TRUE(view);
    Rect cell = view->image->getBounds(nullptr);
    double x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
    harness.engine->touches().down(x, y);
    harness.frames(30);
    ASSERT_EQ(info().kind, InfoBox::Kind::ItemView);
    EXPECT_EQ(info().titleTxt->text, "BLADE");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(portrait(i).statsCompareMap["attackDamage"]->text.substr(0, 1), "+");
        EXPECT_EQ(portrait(i).statsCompareMap["attackDamage"]->color, Portrait::STAT_BETTER);
        EXPECT_NE(portrait(i).healthTxt->text.find("+50"), std::string::npos);
        EXPECT_EQ(portrait(i).healthTxt->color, Portrait::HEALTH_BETTER);
    }
    keep("portraits_6_item_held.png");
    harness.engine->touches().up(x, y);
    harness.frames(30);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(portrait(i).statsCompareMap["attackDamage"]->text, "");
        EXPECT_EQ(portrait(i).healthTxt->text.find('+'), std::string::npos);
    }
    EXPECT_FALSE(info().visible);
    keep("portraits_7_item_released.png");
    EXPECT_TRUE(watched.expired() || watched.lock()->dead);
}
