/*
 * Asks questions through the yes/no dialog in a running hub and answers them by direct calls or by
 * a touch. A question ends with yes, with no, with a release on one side of the stage's middle, or
 * with the next show, which answers no to a question still open. The tests follow the callbacks,
 * the dialog's movement and the director's state through these endings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Director.h"
#include "app/Game.h"
#include "app/ScreenManager.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/TouchProcessor.h"
#include "support/GameHarness.h"

namespace {

class ConfirmTest : public ::testing::Test {
protected:
    GameHarness harness;
    Director& director = harness.director();
    Confirm& confirm = *director.ui->confirm;
    const ScreenManager& screen = *director.game->screen;

    void SetUp() override { harness.enterHub(); }

    // A touch on the dialog's picture, released at (x, y).
    void answerAt(double x, double y) {
        // The dialog gets eight frames to slide in before its bounds are read, since the touch has
        // to begin on the picture where it lies now. The release may be anywhere on the stage.
        harness.frames(8);
        auto bounds = confirm.bg->getBounds(nullptr);
        harness.engine->touches().down(bounds.x + 20, bounds.y + 10);
        harness.engine->touches().up(x, y);
    }
};

TEST_F(ConfirmTest, aSecondQuestionFirstAnswersTheFirstNo) {
    // The answers are appended, so a callback that ran twice or a stray yes would show up in the
    // text.
    std::string said;
    confirm.show(
        "first?", [&] { said += "yes1"; }, [&] { said += "no1"; });
    confirm.show("second?", [&] { said += "yes2"; });
    EXPECT_EQ(said, "no1");
    EXPECT_EQ(confirm.text, "SECOND?");
    EXPECT_FALSE(confirm.hidden);
}

TEST_F(ConfirmTest, theReleaseDecidesAndTheMiddleIsNo) {
    struct Case {
        double x;
        const char* answer;
    };
    double half = screen.width / 2.0;
    // Just the side of the release counts. The middle itself belongs to no, so half - 1 is the
    // last whole pixel that says yes.
    for (const Case& c : {Case{half - 1, "yes"}, Case{half, "no"}, Case{half + 50, "no"}, Case{3, "yes"}}) {
        SCOPED_TRACE(c.x);
        std::string answer;
        confirm.show(
            "sell?", [&] { answer = "yes"; }, [&] { answer = "no"; });
        answerAt(c.x, screen.height / 2.0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(confirm.hidden);
    }
}

TEST_F(ConfirmTest, aYesMayAskAFollowUpThatSimplyShows) {
    bool declined = false;
    bool second = false;
    // The yes callback calls show on the same dialog. The first question must already count as
    // answered by then, or the new one would answer it no and set declined; nor may the dialog be
    // hidden after the callback.
    confirm.show(
        "enter?", [&] { confirm.show("really?", [&] { second = true; }); }, [&] { declined = true; });
    confirm.yes();
    EXPECT_FALSE(declined);
    EXPECT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "REALLY?");
    confirm.yes();
    EXPECT_TRUE(second);
}

TEST_F(ConfirmTest, theDialogSlidesInFromAboveAndSinksAwayWhenDismissed) {
    confirm.show("q", nullptr);
    double y = screen.centerH - Confirm::RISE;
    EXPECT_DOUBLE_EQ(confirm.holder->y, y);
    double target = screen.height / 2.0 - Confirm::REST_ABOVE_CENTRE;
    for (int i = 0; i < 3; ++i) {
        confirm.update();
        // Each step covers 40 percent of the remaining way and rounds to a whole pixel: a gap of
        // 100 shrinks to 60, then 36.
        y = std::round(y + (target - y) * 0.4);
        EXPECT_DOUBLE_EQ(confirm.holder->y, y);
        EXPECT_DOUBLE_EQ(confirm.holder->x, std::round(screen.width / 2.0) - Confirm::HALF_WIDTH);
    }
    EXPECT_TRUE(confirm.holder->touchable);
    confirm.no();
    for (int i = 0; i < 60; ++i) confirm.update();
    EXPECT_NEAR(confirm.holder->y, screen.height / 2.0 - Confirm::SUNK_ABOVE_CENTRE, 0.01);
    EXPECT_LT(confirm.holder->alpha, 0.01);
    EXPECT_FALSE(confirm.holder->touchable);
}

TEST_F(ConfirmTest, aNoLeavesTheWaitOnlyForAQuestionThatOwnsIt) {
    director.setState(Director::STATE_WAIT);
    confirm.show("capture?", nullptr);
    confirm.no();
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    // The last argument makes the question own the wait. Then a no returns to the hub, while a yes
    // leaves the state as it is.
    confirm.show("capture?", nullptr, nullptr, true);
    confirm.yes();
    EXPECT_EQ(director.state, Director::STATE_WAIT);
    confirm.show("capture?", nullptr, nullptr, true);
    confirm.no();
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

}  // namespace
