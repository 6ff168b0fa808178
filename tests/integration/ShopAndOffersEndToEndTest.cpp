// The gem shop and the offers played as a player would, from the title screen: a box bought
// with gems, a video watched for a boost, the cross-promotion followed, and its cooldown kept
// across a new start of the game. A screenshot per step under QUILLMERE_KEEP_SHOTS when set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "actors/ActorBuffs.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/webview/ScriptedWebView.h"
#include "player/Gems.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/APIs.h"
#include "services/AdOffer.h"
#include "services/AdOfferItem.h"
#include "services/AdVideo.h"
#include "services/EarnGear.h"
#include "services/SaveData.h"
#include "services/Shop.h"
#include "services/ShopItem.h"
#include "services/WebPage.h"
#include "support/GameHarness.h"

namespace {

class ShopAndOffersEndToEnd : public ::testing::Test {
protected:
    GameHarness harness{false, 2525};

    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    UI& ui() { return *director().ui; }

    // Without the variable no picture is taken, so the steps cost nothing in a normal run.
    void shot(const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->screenshot().savePng(
                (std::filesystem::path(keep) / ("shop-" + name + ".png")).string());
    }
    // A saved game at ascension level 1.
    void writeSave() {
        // The level is set only once the hub is entered and a player exists, then saved. The
        // relaunch ends on the title with the game read back from disk, so anything fetched
        // earlier is out of date.
        harness.enterHub();
        player().resetLevel = 1;
        director().savedata->save();
        harness.relaunch();
    }
    // A player past the story's opening plays from the title screen into the hub.
    void playAsReturningPlayer() {
        // Expects to begin at the title, hence the check after 40 frames. Its assertions end only
        // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        harness.frames(40);
        ASSERT_EQ(director().state, Director::STATE_MENU);
        harness.returningPlayer();
        ASSERT_TRUE(harness.playFromTitle(0)) << director().state;
        harness.frames(60);
    }
    // Answers the showing question by a tap on its left (yes) half.
    void answerYes() {
        harness.frames(15);
        // A question must be showing by now; otherwise the tap would land on whatever lies beneath
        // it.
        Confirm& confirm = *ui().confirm;
        ASSERT_FALSE(confirm.hidden);
        harness.answer(true);
    }
    void toNextCheck() {
        EarnGear& gear = *ui().earnGear;
        // Steps just far enough for the counter to reach the next multiple of CHECK_FRAMES. With a
        // period of 60 and a tick of 130 that is 50 frames, up to 180; a counter already on a
        // multiple runs one full period.
        harness.frames(EarnGear::CHECK_FRAMES - gear.tick % EarnGear::CHECK_FRAMES);
    }
};

TEST_F(ShopAndOffersEndToEnd, aBoxForGemsABoostForAVideoAndTheCrossPromotion) {
    writeSave();
    ASSERT_NO_FATAL_FAILURE(playAsReturningPlayer());
    // Shows that the game came from the file written above and not from a fresh start.
    ASSERT_EQ(player().resetLevel, 1);
    // The back end holds the gems; the shown balance follows it.
    auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
    // Both sides are set to the same amount: the back end answers the spend, while the player's
    // balance is the one on show.
    backend.setGems(harness.game().apis->backendId, 20000);
    player().gems().setAmount(20000);

    // The shop: the common box for 5000 gems.
    Shop& shop = player().shop();
    ASSERT_FALSE(shop.hidden);
    harness.tapOn(*shop.icon);
    harness.frames(20);
    ASSERT_TRUE(shop.opened);
    shot("1-shop");
    // Taken before the purchase, so that the bag can be searched for this very item afterwards.
    ItemRecord box = shop.slot(3)->data;
    harness.tapOn(*shop.slot(3)->box);
    EXPECT_EQ(ui().confirm->text, "BUY COMMON TIER EQUIPMENT BOX FOR 5000 GEMS?");
    ASSERT_NO_FATAL_FAILURE(answerYes());
    // Checked before any frame is stepped: the yes only sends the spend, and the box arrives with
    // the answer, within the two frames below.
    EXPECT_FALSE(player().inventory().viewOf(box)) << "the goods wait for the spend's answer";
    harness.frames(2);
    ASSERT_TRUE(player().inventory().viewOf(box));
    EXPECT_EQ(box.price(), 5000);
    EXPECT_TRUE(box.flag("soulbound"));
    // 20000 less the 5000 for the box.
    EXPECT_EQ(player().gems().amount, 15000);
    EXPECT_TRUE(harness.analyticsHas("event", "SHOP", "5000 " + box.name() + " " + box.text("id"), ""));
    Rect panel = shop.bg->getBounds(nullptr);
    // A tap at the top middle of the panel, 15 below its edge, closes the shop. The point is
    // worked out from the panel's bounds, so it follows the panel if that moves.
    harness.tap(panel.x + panel.width / 2, panel.y + 15);
    harness.frames(20);
    EXPECT_FALSE(shop.opened);

    // The offers: a video is ready; the damage boost.
    auto& ads = static_cast<ScriptedAds&>(harness.platform->ads());
    ads.setAvailable(true);
    AdOffer& offers = *ui().adOffer;
    // Gives the icon time to fade in once a video is available; the alpha is checked before the
    // tap.
    harness.frames(20);
    ASSERT_GT(offers.icon->alpha, 0.9);
    harness.tapOn(*offers.icon);
    harness.frames(20);
    ASSERT_TRUE(offers.opened);
    AdOfferItem& damage = *offers.offerList[1];
    // Makes sure that index 1 really is the damage offer, so a reordered list fails here and not
    // at the buff checks.
    ASSERT_EQ(damage.data.txt, "+60% DAMAGE\nFOR 20 MINUTES");
    harness.tapOn(*damage.text);
    harness.frames(10);
    EXPECT_TRUE(damage.selected);
    shot("2-offers");
    Rect offerPanel = offers.bg->getBounds(nullptr);
    // The start button sits at the bottom middle of the panel, 12 above its lower edge.
    harness.tap(offerPanel.x + offerPanel.width / 2, offerPanel.y + offerPanel.height - 12);
    EXPECT_EQ(ads.showRequests, 1);
    EXPECT_FALSE(offers.opened);
    // The ad's life is played by hand in its natural order: opened, reward earned, closed. The
    // game is still paused afterwards, and the buffs are checked only once it is back in the hub.
    ads.triggerOpened();
    ads.triggerReward();
    ads.triggerClosed();
    harness.frames(1);
    EXPECT_EQ(director().state, Director::STATE_PAUSE);
    harness.frames(30);
    harness.tap(160, 470);  // the pause screen is left as usual
    harness.frames(30);
    ASSERT_EQ(director().state, Director::STATE_HUB);
    Hero& warrior = *player().heroes[0];
    const nlohmann::json& names = (*harness.game().json)["Buffs"];
    EXPECT_TRUE(warrior.buffs->isActive("damage"));
    // The offer's +60% is held as a fraction.
    EXPECT_DOUBLE_EQ(warrior.buffs->amount("damage"), 0.6);
    EXPECT_EQ(names["damage"], "+Damage");
    // Watching also puts this second buff on the hero, and the offers icon fades out again.
    EXPECT_TRUE(warrior.buffs->isActive(AdOffer::SICKNESS));
    EXPECT_EQ(names[AdOffer::SICKNESS], "Ad Sickness");
    EXPECT_LT(offers.icon->alpha, 0.1);

    // The cross-promotion: the store link and 500 gems.
    toNextCheck();
    EarnGear& gear = *ui().earnGear;
    // The icon depends on a check that runs only every CHECK_FRAMES, which is why the test steps
    // to one first.
    ASSERT_TRUE(gear.icon->visible);
    harness.tapOn(*gear.icon);
    harness.frames(2);
    ASSERT_TRUE(gear.visible);
    shot("3-cross-promotion");
    Rect gearPanel = gear.bg->getBounds(nullptr);
    harness.tap(gearPanel.x + gearPanel.width / 2, gearPanel.y + 200);
    harness.frames(30);
    auto& browser = static_cast<RecordingBrowser&>(harness.platform->browser());
    ASSERT_EQ(browser.opened.size(), 1u);
    // 15000 left after the box, plus 500 for following the link.
    EXPECT_EQ(player().gems().amount, 15500);
    EXPECT_FALSE(gear.icon->visible);
    shot("4-the-party-after");

    harness.relaunch();
    ASSERT_NO_FATAL_FAILURE(playAsReturningPlayer());
    // The check has to run before the icon is looked at; otherwise it could be hidden merely
    // because nothing had been decided yet.
    toNextCheck();
    EXPECT_FALSE(harness.director().ui->earnGear->icon->visible);
    // The test asks for no save after the purchase, yet the box must come back.
    EXPECT_TRUE(harness.director().player->inventory().find(box.name()));
}

TEST_F(ShopAndOffersEndToEnd, theHouseVideoCountsDownOverThePausedGameAndPaysOnItsClose) {
    // A device with a web view, known to the offers from their start.
    auto& view = static_cast<ScriptedWebView&>(harness.platform->webView());
    view.supported = true;
    AdOffer& offers = *ui().adOffer;
    // The offers were built with the game, before the view was marked as supported, so their own
    // flag has to be set as well.
    offers.adVideo->supported = true;
    ASSERT_NO_FATAL_FAILURE(playAsReturningPlayer());
    harness.frames(20);
    harness.tapOn(*offers.icon);
    harness.frames(20);
    harness.tapOn(*offers.offerList[4]->text);  // two charge stones
    Rect panel = offers.bg->getBounds(nullptr);
    harness.tap(panel.x + panel.width / 2, panel.y + panel.height - 12);
    // No ad was made available in this test, and the start button opens the web view instead.
    ASSERT_TRUE(view.showing);
    EXPECT_EQ(director().state, Director::STATE_PAUSE);
    // The page speaks to the game through address changes that begin with the bridge prefix; this
    // one reports that the video is playing, and the countdown is read after it.
    view.triggerAddressChange(std::string(WebPage::BRIDGE_PREFIX) + "play");
    harness.frames(600);
    EXPECT_EQ(offers.adVideo->countdown->text, "20");
    shot("5-house-video");
    // The remainder after the 600 frames above, so the total is exactly WATCH_FRAMES, at which the
    // close button must be showing.
    harness.frames(AdVideo::WATCH_FRAMES - 600);
    ASSERT_TRUE(offers.adVideo->closeButton->visible);
    shot("6-house-video-watched");
    harness.tapOn(*offers.adVideo->closeButton);
    harness.frames(20);
    EXPECT_FALSE(view.showing);
    EXPECT_EQ(director().state, Director::STATE_HUB);
    // The reward is looked for only after the close, together with the same sickness buff that an
    // ordinary ad leaves.
    EXPECT_TRUE(player().inventory().find("Charge Stone"));
    EXPECT_TRUE(player().roster().buffActive(AdOffer::SICKNESS));
    shot("7-after-the-house-video");
}

}  // namespace
