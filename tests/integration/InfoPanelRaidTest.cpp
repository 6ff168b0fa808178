/*
 * Follows the info panel through two subjects in one session: a monster picked by tapping it in
 * the dungeon, and an item held down in the bag. The steps build on each other, since the party of
 * three set up in the hub supplies the portraits compared at the end. Taps go through the harness,
 * while the held item uses the engine's touch processor directly so that press and release can be
 * checked apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/Actor.h"
#include "actors/Hero.h"
#include "frame/Director.h"
#include "frame/MyUtils.h"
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
#include "player/Inventory.h"
#include "player/ItemRecord.h"
#include "player/ItemUI.h"
#include "player/Party.h"
#include "player/Player.h"
#include "support/GameHarness.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// Does nothing unless QUILLMERE_KEEP_SHOTS names a folder, so ordinary runs take no screenshots
// here.
void keep(GameHarness& harness, const char* name) {
    if (const char* folder = std::getenv("QUILLMERE_KEEP_SHOTS"))
        harness.runner->screenshot().savePng(std::string(folder) + "/" + name);
}

// The nearest living monster whose picture the camera shows, or none.
std::shared_ptr<Actor> visibleMonster(Director& director) {
    std::shared_ptr<Actor> found;
    // Returns the first match in list order; found stays empty and is what the caller gets when
    // nothing fits, so the caller can simply try again later.
    for (const auto& monster : director.spriteManager->enemies.snapshot()) {
        if (!monster || monster->dead || !monster->image->visible || !monster->bodyImage->stage()) continue;
        Rect box = monster->bodyImage->getBounds(nullptr);
        if (box.width < 4) continue;
        double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
        // The centre must lie well inside the 320 by 480 stage and in its upper part: (160, 200)
        // passes, (160, 310) does not.
        if (cx > 20 && cx < 300 && cy > 40 && cy < 300) return monster;
    }
    return found;
}

// Title, hub, Sandy Caverns; a tapped monster in the bottom right corner while it fights and
// until it leaves; then a bag item touched with three heroes in the party.
TEST(InfoPanelRaid, aTappedMonsterThenAHeldItemShowOnThePanelAndThePortraits) {
    GameHarness harness(false);
    Director& director = harness.director();
    Player& player = *director.player;
    InfoBox& info = *director.ui->infoBox;
    harness.frames(60);
    harness.tap(160, 322);
    harness.frames(140);
    ASSERT_EQ(director.state, Director::STATE_HUB);
    // The front row is rebuilt from the first three heroes. The active flags and the slots are set
    // together, and updatePortraits() follows so that the portraits match the new party before the
    // raid starts.
    player.party->frontSlots.clear();
    for (int i = 0; i < 3; ++i) {
        player.heroes[i]->active = true;
        player.party->frontSlots.push_back(player.heroes[i]);
    }
    player.updatePortraits();
    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    harness.tapOn(*door->image);
    harness.frames(20);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    for (int frame = 0; frame < 600 && !panel.opened; ++frame) harness.frames(1);
    ASSERT_TRUE(panel.opened);
    harness.frames(20);
    harness.tap(panel.holder->x + 50, panel.holder->y + 35);
    harness.frames(200);
    ASSERT_EQ(director.state, Director::STATE_DUNGEON);

    std::shared_ptr<Actor> monster;
    // Looks every 20 frames, up to 3000 in all, while the party walks and fights on its own.
    for (int wait = 0; wait < 150 && !monster; ++wait) {
        harness.frames(20);
        monster = visibleMonster(director);
    }
    ASSERT_TRUE(monster) << "no monster came into view";
    monster->life = monster->lifeMax * 0.9;
    // A finger on a part of the monster that no hero stands over.
    Rect box = monster->bodyImage->getBounds(nullptr);
    // Tries a grid of four by four points, at 0.2, 0.4, 0.6 and 0.8 of the box each way, until the
    // panel takes this monster as its target. Step 6, for example, gives column 2 and row 1, so
    // 0.6 across and 0.4 down. The box is measured once, so the points do not follow a monster
    // that moves.
    for (int step = 0; step < 16 && info.targetActor.lock() != monster; ++step) {
        harness.tap(box.x + box.width * (0.2 + 0.2 * (step % 4)),
                    box.y + box.height * (0.2 + 0.2 * (step / 4)));
        harness.frames(1);
    }
    ASSERT_EQ(info.targetActor.lock(), monster);
    harness.frames(30);
    ASSERT_TRUE(info.visible);
    ASSERT_EQ(info.kind, InfoBox::Kind::Actor);
    // The holder sits 5 further right and 30 lower than a flush fit in the bottom right corner of
    // the 320 by 480 stage. The height is read from the panel, not fixed like the width.
    EXPECT_EQ(info.holder->x, 320 - InfoBox::WIDTH + 5);
    EXPECT_EQ(info.holder->y, 480 - info.height + 30);
    keep(harness, "monster_tapped.png");
    // One frame must be enough for the open panel to show the new life. The expected text is built
    // from the life after that frame, so a hit landing during it does not upset the comparison.
    monster->life = monster->lifeMax * 0.5;
    harness.frames(1);
    EXPECT_EQ(info.statRows.front()->txtLeft->text,
              MyUtils::ezNum(monster->life) + "/" + MyUtils::ezNum1(monster->lifeMax));

    monster->die();
    std::weak_ptr<Actor> gone = monster;
    // Gives up the test's own share of the monster, so that it does not keep the actor alive while
    // the panel's weak targetActor should let go.
    monster.reset();
    harness.frames(150);
    EXPECT_FALSE(info.visible);
    EXPECT_LT(info.holder->alpha, 0.01) << "the panel faded once the monster left";
    keep(harness, "monster_gone.png");

    // The damage is set far above ordinary gear so that the comparison comes out as a gain for
    // each of the three heroes, and the health of 50 is what the portraits must show as "+50".
    ItemRecord blade(nlohmann::json{{"id", "gear_blade"},
                                    {"name", "Blade"},
                                    {"type", "weapon"},
                                    {"level", 1},
                                    {"rarity", "epic"},
                                    {"price", 10},
                                    {"attackDamage", 999},
                                    {"health", 50}});
    player.inventory->add(blade, false);
    harness.tapOn(*player.inventory->icon);
    harness.frames(40);
    ASSERT_TRUE(player.inventory->opened);
    auto view = player.inventory->viewOf(blade);
    ASSERT_TRUE(view);
    // A point inside the item's own picture, turned into stage coordinates because the touch
    // processor works in those.
    Point at = view->holder->localToGlobal(16, 16);
    // Pressed and not released: the item's panel and the comparisons on the portraits are checked
    // while the finger is still down.
    harness.engine->touches().down(at.x, at.y);
    harness.frames(30);
    ASSERT_EQ(info.kind, InfoBox::Kind::ItemView);
    for (int i = 0; i < 3; ++i) {
        auto& portrait = static_cast<Portrait&>(*player.heroes[i]->portrait);
        SCOPED_TRACE(i);
        EXPECT_EQ(portrait.statsCompareMap["attackDamage"]->text.substr(0, 1), "+");
        EXPECT_NE(portrait.healthTxt->text.find("+50"), std::string::npos);
    }
    keep(harness, "item_held.png");
    // Released where it was pressed, so the touch does not turn into a drag that could move or
    // equip the blade.
    harness.engine->touches().up(at.x, at.y);
    harness.frames(30);
    for (int i = 0; i < 3; ++i) {
        auto& portrait = static_cast<Portrait&>(*player.heroes[i]->portrait);
        // The comparison text must be emptied, not merely hidden, once the item is let go.
        EXPECT_EQ(portrait.statsCompareMap["attackDamage"]->text, "") << i;
    }
    EXPECT_FALSE(info.visible);
    keep(harness, "item_released.png");
}

}  // namespace
