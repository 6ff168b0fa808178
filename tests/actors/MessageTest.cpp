/*
 * Checks the floating numbers and texts that rise over actors when they are hurt or healed. A
 * report to the director either grows a number that the same actor already has for that kind of
 * event or adds a new one to the message list. Each number carries its own remaining life, which
 * the frames count down until it leaves both the list and its layer. The tests therefore switch
 * between reporting events and running whole frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/Enemy.h"
#include "actors/Message.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/LayerManager.h"
#include "base/Settings.h"
#include "platform/engine/Container.h"
#include "platform/engine/TextField.h"
#include "support/GameWorldFixture.h"

namespace {

class MessageTest : public GameWorldFixture {
protected:
    std::shared_ptr<Enemy> target;

    void SetUp() override {
        layFloor(0, 0, 6, 6);
        target = monster(2, 2, 1000);
    }
    // Returned by reference, so the tests see the live list change as frames run.
    WorldContext::Messages& messages() { return director().messageList; }
    // Whole game frames: the director moves the numbers on as it does in play.
    void frames(int count) { harness.frames(count); }
};

}  // namespace

TEST_F(MessageTest, aBurstOfHitsGrowsOneNumberThatRestartsItsLife) {
    director().damageMsg(*target, 10);
    ASSERT_EQ(messages().size(), 1u);
    // This refers to the message and not to its place in the list, so it stays valid while the
    // number lives.
    Message& number = *messages().front();
    EXPECT_EQ(number.field->text, "10");
    EXPECT_EQ(number.color(), Message::COLOR_DAMAGE);
    // The life varies by number, from 19 to 24 frames, so the later checks compare with maxLife
    // instead of a fixed count.
    EXPECT_GE(number.maxLife, 17 + 2);
    EXPECT_LE(number.maxLife, 17 + 7);
    EXPECT_EQ(number.field->parent, director().game->layer->message.get());
    frames(5);
    director().damageMsg(*target, 15);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(number.field->text, "25");
    // A hit that changes the text gives the number its full life back and makes it pop to double
    // size.
    EXPECT_EQ(number.life, number.maxLife);
    EXPECT_DOUBLE_EQ(number.field->scaleX, 2);
    // A hit that does not change the rounded total neither pops nor renews the number.
    frames(3);
    director().damageMsg(*target, 0.2);
    // 25.2 still rounds to 25, so the three frames that have passed stay counted.
    EXPECT_EQ(number.field->text, "25");
    EXPECT_EQ(number.life, number.maxLife - 3);
}

TEST_F(MessageTest, aHitOnAFadingNumberStartsANewOne) {
    director().damageMsg(*target, 10);
    // With 5 frames left the number takes no more hits, whereas one with at least 14 left still
    // grew in the test above.
    messages().front()->life = 5;
    director().damageMsg(*target, 7);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0]->field->text, "10");
    EXPECT_EQ(messages()[1]->field->text, "7");
    // The fading one is past its window, so further hits grow the new one.
    director().damageMsg(*target, 3);
    EXPECT_EQ(messages()[1]->field->text, "10");
}

TEST_F(MessageTest, healAndHitOnOneActorShowTwoNumbersAndOtherActorsTheirOwn) {
    auto other = monster(4, 4, 1000);
    director().healMsg(*target, 12.6);
    director().damageMsg(*target, 4);
    director().damageMsg(*other, 9);
    // The damage reported in between does not break the heal's total: the match goes by actor and
    // kind, not by the latest message. 12.6 + 2 = 14.6 is shown as 15.
    director().healMsg(*target, 2);
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0]->color(), Message::COLOR_HEAL);
    EXPECT_EQ(messages()[0]->field->text, "15");
    EXPECT_GE(messages()[0]->maxLife, 20 + 2);
    EXPECT_EQ(messages()[1]->color(), Message::COLOR_DAMAGE);
    EXPECT_EQ(messages()[1]->field->text, "4");
    EXPECT_TRUE(messages()[2]->belongsTo(*other));
}

TEST_F(MessageTest, aNumberExpiresByItselfAndLeavesItsLayer) {
    director().damageMsg(*target, 10);
    // Sharing ownership keeps the message alive after the list has dropped it, so its field can
    // still be examined.
    std::shared_ptr<Message> number = messages().front();
    int life = number->maxLife;
    frames(life - 1);
    EXPECT_EQ(messages().size(), 1u);
    // By its last frame the number has begun to fade.
    EXPECT_LT(number->field->alpha, 1);
    frames(1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(number->field->parent, nullptr);
}

TEST_F(MessageTest, numbersLeavingInOneFrameLetTheOthersRunTheirFullLife) {
    auto second = monster(3, 3, 1000);
    auto third = monster(4, 4, 1000);
    director().damageMsg(*target, 10);
    director().damageMsg(*second, 20);
    director().damageMsg(*third, 30);
    ASSERT_EQ(messages().size(), 3u);
    std::shared_ptr<Message> first = messages()[0], middle = messages()[1], last = messages()[2];
    // The two short lives lie on either side of the longer one, so removing them during the walk
    // must not skip or end the middle number.
    first->life = 3;
    middle->life = 6;
    last->life = 3;
    frames(2);
    EXPECT_EQ(messages().size(), 3u);
    frames(1);
    // The first and the newest leave in one walk; the one between them still ages that frame.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages().front(), middle);
    EXPECT_EQ(first->field->parent, nullptr);
    EXPECT_EQ(last->field->parent, nullptr);
    // 6 - 3 = 3: the frame that removed its neighbours counted for it too.
    EXPECT_EQ(middle->life, 3);
    frames(2);
    EXPECT_EQ(messages().size(), 1u);
    frames(1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(middle->field->parent, nullptr);
}

TEST_F(MessageTest, damageAndHealOfTheActorRaiseNumbers) {
    // Half of the 1000 life leaves room for the heal to take effect.
    target->life = 500;
    target->damage(30);
    // A heal of zero raises no number, so only two messages are expected.
    target->heal(0);
    target->heal(20, false, false);
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0]->field->text, "30");
    EXPECT_EQ(messages()[1]->field->text, "20");
}

TEST_F(MessageTest, threeHitsOfTenShowTheRunningTotal) {
    const char* shown[] = {"10", "20", "30"};
    for (const char* text : shown) {
        director().damageMsg(*target, 10);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front()->field->text, text);
        frames(3);
    }
    // A tenth of a point more changes nothing on screen; six tenths show the next number.
    Message& number = *messages().front();
    number.increaseAmount(0.3);
    EXPECT_EQ(number.field->text, "30");
    // The total of 30.3 still reads 30, so the three frames from the end of the loop remain spent;
    // the next 0.6 makes 30.9, and the change to 31 renews the life.
    EXPECT_EQ(number.life, number.maxLife - 3);
    number.increaseAmount(0.6);
    EXPECT_EQ(number.field->text, "31");
    EXPECT_EQ(number.life, number.maxLife);
}

TEST_F(MessageTest, aTotalWhoseActorIsGoneStopsFollowingIt) {
    director().damageMsg(*target, 10);
    std::shared_ptr<Message> number = messages().front();
    target->remove();
    // The map and the fixture both let go of the actor, so the number must cope without it: the
    // total still grows, but its drift is left as it was.
    target.reset();
    double velocityX = number->velocityX;
    number->increaseAmount(15);
    EXPECT_EQ(number->field->text, "25");
    EXPECT_DOUBLE_EQ(number->velocityX, velocityX);
    // 40 frames are more than the longest damage life of 24, so even a renewed number has run out.
    frames(40);
    EXPECT_TRUE(messages().empty());
}

TEST_F(MessageTest, zoomedTextsPopAtTwoAndSettleAtNearlyTwoThirds) {
    director().game->settings->zoom = true;
    auto text = Message::make(director().world(), "miss", 10, 10, 24, 30);
    frames(7);
    // After 7 frames the text is still above twice its resting scale of 0.64, and 20 frames later
    // it has settled there.
    EXPECT_GT(text->field->scaleX, 1.28);
    frames(20);
    EXPECT_NEAR(text->field->scaleX, 0.64, 0.01);
    // The setting belongs to the game and not to the message, so the test switches it back itself.
    director().game->settings->zoom = false;
}
