/*
 * Checks how a screen size and a device model become a stage size and a viewport, first as a table
 * of plain results, then on a live stage. Stage::layoutFor works the layout out without needing a
 * stage; applyLayout puts it into effect, announces EVENT_RESIZE and sets the mapping that
 * screenToStage uses.
 */
#include <gtest/gtest.h>

#include "platform/engine/Stage.h"

TEST(Stage, sizingRuleTable) {
    struct Case {
        int w, h;
        const char* model;
        int stageW, stageH;
        Rect viewport;
    };
    // At 960 x 1440 the scale is 3, so 1440 / 3 = 480 rows; 1280 / 3 = 426.67 is cut to 426. The
    // two models with a shortened viewport get 1362 / 3 = 454 rows.
    const Case cases[] = {
        {640, 960, "", 320, 480, {0, 0, 640, 960}},
        {960, 1440, "", 320, 480, {0, 0, 960, 1440}},
        {1280, 1920, "", 320, 480, {0, 0, 1280, 1920}},
        {1280, 1440, "", 426, 480, {0, 0, 1280, 1440}},
        {600, 900, "", 600, 900, {0, 0, 600, 900}},
        {960, 1440, "iPhone10,3", 320, 454, {0, 44, 960, 1362}},
        {960, 1440, "iPhone10,6", 320, 454, {0, 44, 960, 1362}},
        {960, 1440, "iPhone10,4", 320, 480, {0, 0, 960, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.model);
        Stage::Layout l = Stage::layoutFor(c.w, c.h, c.model);
        EXPECT_EQ(l.stageWidth, c.stageW);
        EXPECT_EQ(l.stageHeight, c.stageH);
        EXPECT_EQ(l.viewport.x, c.viewport.x);
        EXPECT_EQ(l.viewport.y, c.viewport.y);
        EXPECT_EQ(l.viewport.width, c.viewport.width);
        EXPECT_EQ(l.viewport.height, c.viewport.height);
    }
}

TEST(Stage, applyLayoutMapsScreenPointsAndAnnouncesResize) {
    auto stage = std::make_shared<Stage>(1, 1);
    int resizes = 0;
    stage->addEventListener(EVENT_RESIZE, [&](Event&) { ++resizes; });
    stage->applyLayout(Stage::layoutFor(960, 1440, "iPhone10,3"));
    EXPECT_EQ(resizes, 1);
    // The viewport's top offset comes off before the scale: (1406 - 44) / 3 = 454, and 480 / 3 =
    // 160.
    Point p = stage->screenToStage(480, 44 + 1362);
    EXPECT_NEAR(p.x, 160, 1e-9);
    EXPECT_NEAR(p.y, 454, 1e-9);
}
