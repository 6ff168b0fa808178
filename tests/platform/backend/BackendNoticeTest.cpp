/*
 * Checks that a notice waiting in the back end reaches the player as a confirm box once login
 * ends.
 */
#include <gtest/gtest.h>

#include "app/Director.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/EmbeddedBackend.h"
#include "platform/backend/ScriptedBackend.h"
#include "support/GameHarness.h"

TEST(BackendNotice, thePlayerIsToldOnceWhenTheLoginEnds) {
    GameHarness harness;
    auto& backend = dynamic_cast<ScriptedBackend&>(harness.platform->backend());
    // Queued before enterHub, because the notice is shown on the way into the hub.
    backend.tellPlayer(EmbeddedBackend::NOTICE_STORE_RESET);
    harness.enterHub();
    Confirm& confirm = *harness.director().ui->confirm;
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, "YOUR ACCOUNT FILE WAS DAMAGED. IT WAS KEPT ASIDE AND A NEW ACCOUNT MADE.");
    confirm.yes();
    // Closing the box must leave the player in the hub.
    EXPECT_EQ(harness.director().state, Director::STATE_HUB);
    EXPECT_EQ(backend.takeNotice(), "") << "told once";
}
