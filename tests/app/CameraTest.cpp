/*
 * Checks which point the camera follows, how it scales, shakes and rests, and how the background's
 * red overlay flashes and pulses. The fixture leaves one living hero in cell (10, 10), and each
 * test changes the heroes, floor, state or settings it needs. Where a frame has to pass, update()
 * is called directly on the camera or the background, so countdowns and easing can be compared
 * with worked numbers. followPoint() picks the target, and update() turns it into the destination
 * dx and dy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/AI.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/Bg.h"
#include "app/Camera.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/Quad.h"
#include "player/Player.h"
#include "support/GameWorldFixture.h"
#include "world/LevelInfo.h"
#include "world/LevelManager.h"

namespace {

// A world with only the first hero of the list active and alive, standing in cell (10, 10).
class CameraTest : public GameWorldFixture {
protected:
    // Clears what would draw the camera away from the party, a boss floor or a hero remembered as
    // the last to die, so that followPoint() starts from the one placed hero.
    CameraTest() {
        for (auto& hero : player.heroes) hero->active = false;
        placeHero(0, 10, 10);
        info.bossFloor = false;
        info.lastDeadHero.reset();
        camera.setScale(1);
    }

    // Sets the cell and the pixel position together, at 32 pixels a cell, since nothing here
    // derives one from the other. Cell (10, 10) becomes x = 320, y = 320.
    void placeHero(int index, int column, int row) {
        Hero& hero = *player.heroes[static_cast<std::size_t>(index)];
        hero.active = true;
        hero.dead = false;
        hero.life = hero.lifeMax;
        hero.posX = column;
        hero.posY = row;
        hero.x = column * 32;
        hero.y = row * 32;
    }

    void updates(int count) {
        for (int i = 0; i < count; ++i) camera.update();
    }

    // Initialised in the order written, so game has to stay above camera, which is read from it.
    Game& game = harness.game();
    Camera& camera = *game.camera;
    Player& player = *director().player;
    LevelInfo& info = *director().levelManager->levelInfo;
};

}  // namespace

// The hero at (320, 320) gives (336, 356), an offset of 16 across and 36 down. With the third hero
// at x = 384 the middle is (320 + 384) / 2 = 352, and 352 + 16 = 368. On level 0 that hero is left
// out although active.
TEST_F(CameraTest, followPointIsTheCentreOfTheCountedHeroes) {
    struct Case {
        const char* name;
        int resetLevel;
        double x;
        double y;
    };
    // The third hero stands two cells to the right of the first.
    const Case cases[] = {{"level 0 ignores the third hero", 0, 336, 356},
                          {"level 1 counts it", 1, 368, 356}};
    placeHero(2, 12, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.resetLevel = c.resetLevel;
        Camera::Point point = camera.followPoint().value();
        EXPECT_DOUBLE_EQ(point.x, c.x);
        EXPECT_DOUBLE_EQ(point.y, c.y);
    }
    player.heroes[2]->active = false;
    director().state = Director::STATE_DUNGEON;
    game.settings->zoom = false;
    camera.update();
    // The destination is the shift that brings the followed point to the middle of the screen,
    // here at scale 1 because zoom is off.
    EXPECT_DOUBLE_EQ(camera.dx, game.screen->width / 2 - 336);
    EXPECT_DOUBLE_EQ(camera.dy, game.screen->height / 2 - 356);
}

TEST_F(CameraTest, dungeonScaleFollowsTheZoomOptionEveryFrame) {
    director().state = Director::STATE_DUNGEON;
    game.settings->zoom = true;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.layer->scaleX, Camera::ZOOM_SCALE);
    EXPECT_DOUBLE_EQ(camera.layer->scaleY, Camera::ZOOM_SCALE);
    game.settings->zoom = false;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.layer->scaleX, 1);
    // A scale set by hand does not last: the next update in the hub puts it back to 1.
    camera.setScale(2);
    director().state = Director::STATE_HUB;
    camera.update();
    EXPECT_DOUBLE_EQ(camera.layer->scaleX, 1);
}

// Tick 89 is the last that shows the boss, and from tick 90 the party is followed again. The
// boss's own x and y are used as they stand, without the offset added for heroes.
TEST_F(CameraTest, bossFloorShowsTheBossForItsFirstNinetyFrames) {
    layFloor(0, 0, 30, 30);
    auto boss = monster(25, 25);
    boss->x = 800;
    boss->y = 900;
    info.bossFloor = true;
    LevelManager& level = *director().levelManager;
    level.tick = 89;
    EXPECT_DOUBLE_EQ(camera.followPoint()->x, 800);
    EXPECT_DOUBLE_EQ(camera.followPoint()->y, 900);
    level.tick = 90;
    EXPECT_DOUBLE_EQ(camera.followPoint()->x, 336);
}

TEST_F(CameraTest, aWipedPartyShowsTheHeroWhoDiedLast) {
    for (auto& hero : player.heroes) hero->dead = true;
    Hero& last = *player.heroes[1];
    last.x = 123;
    last.y = 456;
    info.lastDeadHero = std::static_pointer_cast<Hero>(player.heroes[1]);
    EXPECT_DOUBLE_EQ(camera.followPoint()->x, 123);
    EXPECT_DOUBLE_EQ(camera.followPoint()->y, 456);
}

TEST_F(CameraTest, shakeObeysTheOptionButARunningShakeKeepsItsOffsets) {
    game.settings->screenshake = false;
    camera.shake(6);
    EXPECT_EQ(camera.shakeCountdown, 0);
    game.settings->screenshake = true;
    // Started while the option is on. Switching it off afterwards leaves the offsets as they are,
    // but the countdown still runs out: 6, then 3 after three updates, then 0.
    camera.shake(6, 10);
    double x = camera.shakeX;
    double y = camera.shakeY;
    game.settings->screenshake = false;
    updates(3);
    EXPECT_EQ(camera.shakeCountdown, 3);
    EXPECT_DOUBLE_EQ(camera.shakeX, x);
    EXPECT_DOUBLE_EQ(camera.shakeY, y);
    updates(3);
    EXPECT_EQ(camera.shakeCountdown, 0);
}

TEST_F(CameraTest, shakeCountdownWaitsWhileTheWorldSleeps) {
    // A sleep of -1 holds the countdown through all twenty updates, and at 0 it runs one step per
    // update.
    game.sleep = -1;
    camera.shake(3);
    updates(20);
    EXPECT_EQ(camera.shakeCountdown, 3);
    game.sleep = 0;
    updates(3);
    EXPECT_EQ(camera.shakeCountdown, 0);
}

TEST_F(CameraTest, hubRestsAtZeroOnAMapNarrowerThanTheScreen) {
    // A map of 5 x 30 cells whose first column and row are left empty.
    auto map = std::make_shared<Quad>(4 * 32, 29 * 32, 0x808080);
    map->x = 32;
    map->y = 32;
    camera.layer->addChild(map);
    placeHero(0, 4, 20);
    director().state = Director::STATE_HUB;
    camera.updateLayerSize();
    // The size is measured from the layer's origin and not from the quad's left edge: 32 + 4 * 32
    // = 160, which is 5 * 32. The empty first column and row therefore count.
    EXPECT_EQ(camera.layerWidth, 5 * 32);
    EXPECT_EQ(camera.layerHeight, 30 * 32);
    camera.setFrame();
    EXPECT_DOUBLE_EQ(camera.px, 0);
    EXPECT_DOUBLE_EQ(camera.layer->x, 0);
    // The hero's point is 20 * 32 + 36 = 676 down, and the resting place has a further 2 pixels
    // added. Vertically the hub still follows the hero, while x stays at 0.
    EXPECT_DOUBLE_EQ(camera.layer->y, std::round(game.screen->height / 2 - (20 * 32 + 36) + 2));
    map->removeFromParent();
}

TEST_F(CameraTest, redFlashEasesInForItsFramesAndOnlyWithTheOption) {
    Bg& bg = *game.bg;
    director().state = Director::STATE_DUNGEON;
    game.settings->screenflash = false;
    bg.flash();
    for (int i = 0; i < 5; ++i) bg.update();
    EXPECT_DOUBLE_EQ(bg.bgRojo->alpha, 0);
    // With the option off the timer does not run down, so the full 14 frames are still to come
    // once it is switched on.
    EXPECT_EQ(bg.flashTimer, 14);
    game.settings->screenflash = true;
    double expected = 0;
    for (int i = 0; i < 14; ++i) {
        bg.update();
        // Each frame closes 40% of the gap to full: 0.4, 0.64, 0.784 and so on. After the timer
        // ends, a frame takes 40% of the alpha away, hence the factor 0.6 below.
        expected += (1 - expected) * 0.4;
    }
    EXPECT_NEAR(bg.bgRojo->alpha, expected, 1e-9);
    EXPECT_EQ(bg.flashTimer, 0);
    bg.update();
    EXPECT_NEAR(bg.bgRojo->alpha, expected * 0.6, 1e-9);
}

TEST_F(CameraTest, titleScreenPulsesTheRedOverlay) {
    Bg& bg = *game.bg;
    director().state = Director::STATE_MENU;
    // Lets the overlay settle into its pulse first. The 126 updates that follow must then pass a
    // low and a high and end close to where they began.
    for (int i = 0; i < 300; ++i) bg.update();
    double low = 1, high = 0, before = bg.bgRojo->alpha;
    for (int i = 0; i < 126; ++i) {
        bg.update();
        low = std::min(low, bg.bgRojo->alpha);
        high = std::max(high, bg.bgRojo->alpha);
    }
    EXPECT_LT(low, 0.2);
    EXPECT_GT(high, 0.9);
    EXPECT_NEAR(bg.bgRojo->alpha, before, 0.03);
}

TEST_F(CameraTest, theFastestHerosFightSpansTheBox) {
    layFloor(0, 0, 30, 30);
    Hero& hero = *player.heroes[0];
    ASSERT_TRUE(hero.ai);
    auto target = monster(15, 12);
    target->x = 480.7;
    target->y = 400.2;
    hero.ai->attackTarget = target;
    Camera::Point point = camera.followPoint().value();
    // Halfway between hero and target is (400.35, 360.1). The point loses its fraction and lies 20
    // lower, which gives (400, 380).
    EXPECT_DOUBLE_EQ(point.x, 400);
    EXPECT_DOUBLE_EQ(point.y, 380);
    // A dead target no longer counts: the party box is back.
    target->dead = true;
    EXPECT_DOUBLE_EQ(camera.followPoint()->x, 336);
}

TEST_F(CameraTest, nobodyToFollowKeepsTheLastDestination) {
    director().state = Director::STATE_DUNGEON;
    game.settings->zoom = false;
    camera.update();
    double dx = camera.dx;
    double dy = camera.dy;
    for (auto& hero : player.heroes) hero->active = false;
    EXPECT_FALSE(camera.followPoint());
    // With no follow point, updates must leave the destination alone and not drift to some
    // default.
    for (int i = 0; i < 30; ++i) camera.update();
    EXPECT_DOUBLE_EQ(camera.dx, dx);
    EXPECT_DOUBLE_EQ(camera.dy, dy);
}
