/*
 * Drives a headless game with taps and direct calls to check that heroes published by another
 * account turn up as enemies. The scripted backend is seeded first, then the run advances from
 * title to hub to dungeon by waiting on conditions, and the forced invasion adds to the director's
 * enemy list. The fixture picks the invaders out of that list afresh when asked. Each later check
 * builds on the state the earlier steps left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroSummon.h"
#include "actors/Speech.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/DungeonSelect.h"
#include "interface/DungeonSelectItem.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Stage.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/PeerRecord.h"
#include "support/GameHarness.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"
#include "world/Room.h"
#include "world/SpriteEntityManager.h"
#include "world/TileEntity.h"
#include "world/TileEntityManager.h"

namespace {

// Another player's party invades ours: a second account with six published heroes waits in
// the group of ascension level 1; the party enters the Sandy Caverns with taps from the
// title on, reaches floor 2, and an invasion is forced there.
class InvasionEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 20261229};
    // Must stay declared after harness: members initialise in declaration order, and this
    // reference is taken from it.
    Director& director = harness.director();

    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->screenshot().savePng((std::filesystem::path(keep) / (name + ".png")).string());
    }
    // The pointers do not own the heroes. Returning a separate vector lets a caller remove heroes
    // while looping over the result.
    std::vector<HeroSummon*> invaders() {
        std::vector<HeroSummon*> found;
        for (const auto& actor : director.spriteManager->enemies)
            if (auto* hero = dynamic_cast<HeroSummon*>(actor.get())) found.push_back(hero);
        return found;
    }
};

}  // namespace

TEST_F(InvasionEndToEnd, aSeededPlayersHeroesInvadeFloorTwo) {
    auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    nlohmann::json peerHero = PeerRecord::record(director.generateFakeHero(1, "paladin"));
    peerHero["name"] = "Paladin";
    peerHero["playerId"] = "ghost";
    backend.seedGroupParty("other-player", "1", 1, peerHero.dump());

    Player& player = *director.player;
    player.resetLevel = 1;
    harness.returningPlayer();
    ASSERT_TRUE(harness.playFromTitle(60, 300)) << director.state;
    ASSERT_FALSE(harness.game().apis->isGuest);
    harness.seasonParty(3, 20);

    TileEntity* door = director.tileManager->getTileAt(14, 11);
    ASSERT_NE(door, nullptr);
    // The speech is locked and dereferenced without a check for the tap below, so this wait has to
    // come first.
    ASSERT_TRUE(harness.runUntil(120, [&] { return door->hasLinkedSpeech(); }));
    harness.frames(30);
    shot("invasion-0-hub");
    harness.tapOn(*door->linkedSpeech.lock()->holder);
    DungeonSelect& panel = *director.ui->dungeonSelect;
    ASSERT_TRUE(harness.runUntil(600, [&] { return panel.opened; }));
    harness.tapOn(*panel.list.front()->holder);
    ASSERT_TRUE(harness.runUntil(300, [&] { return director.state == Director::STATE_DUNGEON; }));

    // Floor 1 stands for itself here: the stairs take the party down, then the invasion.
    director.nextFloor();
    LevelInfo& info = *director.levelManager->levelInfo;
    // The state was already STATE_DUNGEON on floor 1, so the floor number is needed to tell that
    // the descent has happened.
    ASSERT_TRUE(harness.runUntil(
        60, [&] { return info.currentFloor == 2 && director.state == Director::STATE_DUNGEON; }));
    harness.frames(5);
    // Clears any summoned heroes already among the enemies, so the count below covers the forced
    // invasion alone.
    for (HeroSummon* hero : invaders()) hero->remove();
    director.beInvaded();
    APIs& apis = *harness.game().apis;
    ASSERT_TRUE(harness.runUntil(60, [&] { return !apis.isSummoning; }));
    std::vector<HeroSummon*> came = invaders();
    // An assert, not an expect, because came[0] is indexed further down.
    ASSERT_EQ(came.size(), 3u) << "the first three of the other player's six heroes";
    for (HeroSummon* hero : came) {
        EXPECT_EQ(hero->id, "paladin");
        EXPECT_EQ(hero->image->filter, director.filterInvade);
    }
    Room* room = nullptr;
    for (const auto& each : director.levelManager->roomList)
        if (each->containsCell(came[0]->posX, came[0]->posY)) room = each.get();
    ASSERT_NE(room, nullptr);
    // Holds for either case: invaders in a closed room are hidden, in an open one shown.
    EXPECT_EQ(came[0]->image->visible, room->opened);
    ASSERT_TRUE(harness.runUntil(120, [&] {
        // With no living hero the condition is false and the wait runs on to its limit.
        Hero* first = player.roster().firstLivingHero();
        return first && first->lastSaid == "We are being*Invaded!";
    }));
    shot("invasion-1-called-out");

    // The room opens: the invaders stand in it, tinted.
    room->open();
    // Upper bounds are exclusive: posX 5 and width 4 visit columns 5 to 8.
    for (int x = room->posX; x < room->posX + room->width; ++x) {
        for (int y = room->posY; y < room->posY + room->height; ++y) {
            TileEntity* cell = director.tileManager->getTileAt(x, y);
            if (!cell || !cell->hidden) continue;
            cell->hidden = false;
            if (cell->image) cell->image->visible = true;
        }
    }
    for (HeroSummon* hero : invaders()) EXPECT_TRUE(hero->image->visible);
    // The party steps in at the room's edge; the camera follows it to the invaders.
    std::vector<Room::Coord> cells = room->innerCells();
    ASSERT_FALSE(cells.empty());
    // The fallback when no inner cell lies two columns right of the centre; with centre (10, 7)
    // the loop looks for (12, 7).
    Room::Coord stand = cells.front();
    for (const Room::Coord& cell : cells)
        if (cell.y == room->centerY && cell.x == room->centerX + 2) stand = cell;
    player.roster().deployHeroesAt(stand.x, stand.y);
    harness.game().camera->setFrame();
    harness.frames(12);
    int inView = 0;
    for (HeroSummon* hero : invaders()) {
        Rect bounds = hero->image->getBounds(&harness.engine->stage());
        // Tests just the top-left corner. On a 320 x 480 stage a corner at x 219 counts, with 101
        // pixels left to the right edge, while 220 does not.
        if (bounds.x >= 0 && bounds.x < 220 && bounds.y >= 0 && bounds.y < 340) ++inView;
    }
    // An expect, so the picture below is still taken when the count is wrong.
    EXPECT_EQ(inView, 3) << "the invaders stand in view";
    shot("invasion-2-invaders");
}
