// The rewarded-video offers: choosing a row, accepting, the rewards and the ad sickness, the
// double-gold request, the advertising service's reports and the house video's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "actors/ActorBuffs.h"
#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "app/InputManager.h"
#include "base/LayerManager.h"
#include "base/Settings.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/clock/TestClock.h"
#include "platform/engine/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/webview/ScriptedWebView.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "player/Roster.h"
#include "services/AdOffer.h"
#include "services/AdOfferItem.h"
#include "services/AdVideo.h"
#include "services/OfflineEarn.h"
#include "services/WebPage.h"
#include "support/GameHarness.h"

namespace {

// Takes an offer from the opened panel through a chosen row and its acceptance to a video, then
// checks what was paid. The video comes from the scripted advertising service or from a scripted
// web view, and the test itself sends the reports that a real one would. Frames run after such
// reports before the results are read. Payment shows in the heroes' buffs, the bag or the purse;
// the ad sickness is checked beside it, both where it must come and where it must not.
class AdOfferTest : public ::testing::Test {
protected:
    // Must stay the first member, since the references below are initialised from it in
    // declaration order.
    GameHarness harness{false, 9};
    Director& director = harness.director();
    Player& player = *director.player;
    AdOffer& offers = *director.ui->adOffer;
    ScriptedAds& ads = static_cast<ScriptedAds&>(harness.platform->ads());
    ScriptedWebView& webView = static_cast<ScriptedWebView&>(harness.platform->webView());
    Hero& warrior = *player.heroes[0];

    void SetUp() override { harness.enterHub(); }

    // Finds a row by its reward, not its position. An unknown name throws, which ends the test
    // with a message instead of returning a bad reference.
    AdOfferItem& row(const std::string& reward) {
        for (auto& item : offers.offerList)
            if (item->data.reward == reward) return *item;
        throw std::runtime_error("no row " + reward);
    }

    // Adds up the amounts of the stacks, not the number of slots. The soulbound flag must match
    // exactly, so the default call leaves soulbound items out.
    int bagCount(const std::string& id, bool soulbound = false) {
        int count = 0;
        player.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
            if (!view->isEmpty() && view->data.text("id") == id && view->data.flag("soulbound") == soulbound)
                count += view->data.amount();
        });
        return count;
    }

    // The advertising service's video for the chosen row, watched to its reward.
    void watchServiceVideo(const std::string& reward) {
        // Opening clears the earlier choice, so the row has to be selected after it.
        offers.open();
        row(reward).select();
        offers.accept();
        ads.triggerReward();
        harness.frames(1);
    }

    // The house video shown where the device has a web view.
    void useWebView() {
        // The house video keeps a support flag of its own beside the web view's, so both are set.
        webView.supported = true;
        offers.adVideo->supported = true;
    }
};

TEST_F(AdOfferTest, theSixRowsOfTheTableAreShownInOrder) {
    ASSERT_EQ(offers.offerList.size(), 6u);
    EXPECT_EQ(offers.offerList[1]->data.txt, "+60% DAMAGE\nFOR 20 MINUTES");
    EXPECT_EQ(offers.offerList[1]->data.x, 145);
    EXPECT_EQ(offers.offerList[5]->data.reward, "lamps");
}

TEST_F(AdOfferTest, acceptingAsksForAVideoOnlyWithARowChosenSinceTheOpening) {
    offers.open();
    // Without a chosen row, accepting neither asks for a video nor closes the panel.
    offers.accept();
    EXPECT_EQ(ads.showRequests, 0);
    EXPECT_TRUE(offers.opened);
    row("fury").select();
    // Only one row can be chosen: selecting the second one releases the first.
    row("master").select();
    EXPECT_FALSE(row("fury").selected);
    EXPECT_EQ(offers.currentOffer, &row("master"));
    offers.close();
    // The choice does not outlive the panel. After reopening, a row must be selected again before
    // accepting leads to the first and only request.
    offers.open();
    EXPECT_EQ(offers.currentOffer, nullptr);
    EXPECT_FALSE(row("master").selected);
    row("master").select();
    offers.accept();
    EXPECT_EQ(ads.showRequests, 1);
    EXPECT_FALSE(offers.opened);
}

TEST_F(AdOfferTest, eachRewardComesWithTheAdSickness) {
    struct Case {
        const char* reward;
        const char* buff;
        double amount;
        const char* item;
        int count;
        bool soulbound;
    };
    // A row pays either a buff or an item; the null pointer marks the half that is not checked.
    // For example, "charge" gives no buff but two soulbound souls, while "lamps" gives four that
    // are not soulbound.
    const Case cases[] = {
        {"master", nullptr, 0, "usable_master", 1, false}, {"damage", "damage", 0.6, nullptr, 0, false},
        {"fury", "fury", 0.5, nullptr, 0, false},          {"speed", "speed", 8, nullptr, 0, false},
        {"charge", nullptr, 0, "usable_soul", 2, true},    {"lamps", nullptr, 0, "usable_lamp", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // A fresh game for each reward, because the sickness, buffs and items of one case would
        // otherwise carry over into the next.
        GameHarness game{false, 9};
        game.enterHub();
        Player& p = *game.director().player;
        AdOffer& o = *game.director().ui->adOffer;
        ScriptedAds& service = static_cast<ScriptedAds&>(game.platform->ads());
        o.open();
        for (auto& item : o.offerList)
            if (item->data.reward == c.reward) item->select();
        o.accept();
        service.triggerReward();
        game.frames(1);
        // The first hero stands for the party here. The sickness is checked for every row, before
        // the reward itself.
        ActorBuffs& buffs = *p.heroes[0]->buffs;
        EXPECT_EQ(buffs.framesLeft(AdOffer::SICKNESS), AdOffer::SICKNESS_FRAMES);
        if (c.buff) {
            EXPECT_EQ(buffs.framesLeft(c.buff), AdOffer::BUFF_FRAMES);
            EXPECT_DOUBLE_EQ(buffs.amount(c.buff), c.amount);
        }
        if (c.item) {
            int count = 0;
            // Counts in this case's own game; the fixture's bagCount() reads the bag of the other
            // harness.
            p.inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
                if (!view->isEmpty() && view->data.text("id") == c.item &&
                    view->data.flag("soulbound") == c.soulbound)
                    count += view->data.amount();
            });
            EXPECT_EQ(count, c.count);
        }
    }
}

TEST_F(AdOfferTest, aSecondDamageRewardAddsItsTimeAndKeepsTheAmount) {
    Hero& outside = *player.heroes[5];
    // Has to happen before the rewards, which go only to heroes that are active at that moment.
    outside.active = false;
    watchServiceVideo("damage");
    // The helper opens the panel directly, so the sickness from the first video does not stop the
    // second, as it would at the icon. Times add up to twice the length, but the damage stays at
    // 0.6 and does not become 1.2.
    watchServiceVideo("damage");
    EXPECT_EQ(warrior.buffs->framesLeft("damage"), 2 * AdOffer::BUFF_FRAMES);
    EXPECT_DOUBLE_EQ(warrior.buffs->amount("damage"), 0.6);
    EXPECT_EQ(warrior.buffs->framesLeft(AdOffer::SICKNESS), 2 * AdOffer::SICKNESS_FRAMES);
    // Heroes outside the party get nothing.
    EXPECT_FALSE(outside.buffs->isActive("damage"));
}

TEST_F(AdOfferTest, theDoubleGoldRequestPaysTheOfflineGoldWithoutSickness) {
    OfflineEarn& earn = player.offlineEarn();
    earn.gold = 50;
    earn.hidden = false;
    double purse = player.gold().amount;
    // With this request set, accepting asks for a video although no row is chosen.
    offers.isDoubleGold = true;
    offers.open();
    offers.accept();
    EXPECT_EQ(ads.showRequests, 1);
    ads.triggerReward();
    harness.frames(1);
    // The offline gold of 50 is paid twice over, hence 100 more in the purse.
    EXPECT_DOUBLE_EQ(player.gold().amount, purse + 100);
    EXPECT_FALSE(player.roster().buffActive(AdOffer::SICKNESS));
    // Every return to the game clears the request.
    offers.show();
    EXPECT_FALSE(offers.isDoubleGold);
}

TEST_F(AdOfferTest, theServicesFailureIsReportedUnlessOptedOutOrEmpty) {
    struct Case {
        const char* name;
        std::string payload;
        bool optedOut;
        bool sent;
    };
    // The two well-formed reports have different codes, 508 and 509, so they can be told apart in
    // the analytics afterwards. The last two payloads cannot be read as a report and must do no
    // harm to the game.
    const Case cases[] = {
        {"report", R"({"error_code":508,"error_description":"no fill"})", false, true},
        {"opted out", R"({"error_code":509,"error_description":"no fill"})", true, false},
        {"empty", "", false, false},
        {"no JSON", "not json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every pass because all cases share one game, and the opted-out case would
        // otherwise affect those after it.
        harness.game().settings->optedOut = c.optedOut;
        offers.open();
        row("master").select();
        offers.accept();
        ads.triggerFailure(c.payload);
        harness.frames(1);
        EXPECT_EQ(director.state, Director::STATE_HUB);
        EXPECT_EQ(bagCount("usable_master"), 0);
        EXPECT_FALSE(player.roster().buffActive(AdOffer::SICKNESS));
    }
    // Checked after the loop, since the analytics keep the events of all passes. Code and
    // description are joined into one label, and the game's version goes along.
    std::string version = harness.game().settings->version;
    EXPECT_TRUE(harness.analyticsHas("event", "AD_ERROR", "508 no fill", version));
    EXPECT_FALSE(harness.analyticsHas("event", "AD_ERROR", "509 no fill", version));
}

TEST_F(AdOfferTest, theServicesVideoPausesAndAVideoClosedBeforeItsRewardPaysNothing) {
    offers.open();
    row("lamps").select();
    offers.accept();
    ads.triggerOpened();
    // Closing does not resume the game: it stays in the pause. Payment hangs on the reward report,
    // which is not sent here.
    ads.triggerClosed();
    harness.frames(1);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_EQ(bagCount("usable_lamp"), 0);
    EXPECT_FALSE(player.roster().buffActive(AdOffer::SICKNESS));
}

TEST_F(AdOfferTest, withoutTheDeviceFlagTheRewardIsPaidAtOnce) {
    // No video is requested, so no report is needed: the buff and the sickness are there as soon
    // as accept() returns.
    harness.game().settings->isMobile = false;
    offers.open();
    row("speed").select();
    offers.accept();
    EXPECT_EQ(ads.showRequests, 0);
    EXPECT_EQ(warrior.buffs->framesLeft("speed"), AdOffer::BUFF_FRAMES);
    EXPECT_TRUE(player.roster().buffActive(AdOffer::SICKNESS));
}

TEST_F(AdOfferTest, theIconIsDarkWithoutAVideoAndDuringTheSickness) {
    // The icon's alpha is given 20 frames to settle and is compared with bounds near 0 and 1, not
    // with exact values.
    harness.frames(20);
    EXPECT_LT(offers.icon->alpha, 0.1);  // no video ready and no web view
    ads.setAvailable(true);
    harness.frames(20);
    EXPECT_GT(offers.icon->alpha, 0.9);
    // The service still has a video, so it is the sickness alone that darkens the icon now, and a
    // tap on it no longer opens the panel.
    watchServiceVideo("master");
    harness.frames(20);
    EXPECT_LT(offers.icon->alpha, 0.1);
    harness.tapOn(*offers.icon);
    EXPECT_FALSE(offers.opened);
}

TEST_F(AdOfferTest, theHouseVideoCountsDownFromItsFirstPlaybackReport) {
    useWebView();
    offers.open();
    row("damage").select();
    offers.accept();
    AdVideo& video = *offers.adVideo;
    ASSERT_TRUE(video.showing);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    EXPECT_FALSE(harness.game().layer->main->visible);
    EXPECT_EQ(webView.y, 64);  // the strip over a 640 x 960 viewport
    EXPECT_EQ(webView.height, 960 - 64);
    EXPECT_FALSE(webView.autoScale);
    EXPECT_NE(webView.html.find(video.videoID), std::string::npos);
    // Two seconds' worth of frames without a playback report leave the countdown at its full 30.
    harness.frames(120);
    EXPECT_EQ(video.countdown->text, "30");

    // Reports without the bridge's prefix, or with another word, do not count.
    webView.triggerAddressChange("https://elsewhere.example.com/play");
    // Begins with the right word but goes on, so the word after the prefix has to match as a
    // whole.
    webView.triggerAddressChange(std::string(WebPage::BRIDGE_PREFIX) + "playing");
    webView.triggerScriptMessage("hello");
    harness.frames(2);
    EXPECT_FALSE(video.playing);
    // The countdown starts here and falls by one per 60 frames, so 60 frames later it shows 29.
    webView.triggerAddressChange(std::string(WebPage::BRIDGE_PREFIX) + "play");
    harness.frames(60);
    EXPECT_TRUE(video.playing);
    EXPECT_EQ(video.countdown->text, "29");
    // Opens the video's own address in the browser; the countdown goes on meanwhile.
    webView.triggerAddressChange(std::string(WebPage::BRIDGE_PREFIX) + "link");
    harness.frames(1);
    auto& browser = static_cast<RecordingBrowser&>(harness.platform->browser());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], video.url);

    // 60 + 1 frames have passed since the playback report, so this brings the count to
    // WATCH_FRAMES - 1, with the button still hidden. The next two frames carry it past the limit.
    harness.frames(AdVideo::WATCH_FRAMES - 62);
    EXPECT_FALSE(video.closeButton->visible);
    harness.frames(2);
    ASSERT_TRUE(video.closeButton->visible);
    // The reward is paid on closing after the full watching time. The page goes, the main layer
    // returns and the game resumes.
    harness.tapOn(*video.closeButton);
    EXPECT_FALSE(video.showing);
    EXPECT_FALSE(webView.showing);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_TRUE(harness.game().layer->main->visible);
    EXPECT_EQ(warrior.buffs->framesLeft("damage"), AdOffer::BUFF_FRAMES);
    EXPECT_TRUE(player.roster().buffActive(AdOffer::SICKNESS));
}

TEST_F(AdOfferTest, theHouseVideosTakeTheirTurnsInOneShuffledOrder) {
    useWebView();
    AdVideo& video = *offers.adVideo;
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        video.show();
        shown.push_back(video.videoID);
        video.hide();
        // Showing a video pauses the game and hiding it does not resume it, so each round ends the
        // pause itself.
        harness.game().resume();
    }
    // Six showings are two rounds of three videos, and the second round must repeat the first in
    // the same order. This has to be compared before the sorting below destroys that order.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              std::vector<std::string>(shown.begin() + 3, shown.end()));
    // std::unique finds only neighbouring duplicates, hence the sort. Getting the end back means
    // that all three videos differ.
    std::sort(shown.begin(), shown.begin() + 3);
    EXPECT_TRUE(std::unique(shown.begin(), shown.begin() + 3) == shown.begin() + 3);
}

TEST_F(AdOfferTest, aVideoThatNeverPlaysCanBeClosedAfterItsTimeOutAndPaysNothing) {
    useWebView();
    offers.open();
    row("master").select();
    offers.accept();
    AdVideo& video = *offers.adVideo;
    harness.frames(10);
    EXPECT_FALSE(video.closeButton->visible);
    // This wait is measured on the clock, not in frames: the countdown never starts without
    // playback, so it could not release the button.
    harness.platform->testClock()->advance(AdVideo::NO_PLAYBACK_CLOSE_MS);
    harness.frames(1);
    ASSERT_TRUE(video.closeButton->visible);
    EXPECT_EQ(video.countdown->text, "30");
    // Closing pays only for a watched video; here the countdown still stands at 30, so neither the
    // item nor the sickness comes.
    harness.tapOn(*video.closeButton);
    EXPECT_FALSE(webView.showing);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_EQ(bagCount("usable_master"), 0);
    EXPECT_FALSE(player.roster().buffActive(AdOffer::SICKNESS));
}

TEST_F(AdOfferTest, theBackKeyTakesTheVideoAwayBeforeTheGameResumes) {
    useWebView();
    offers.open();
    row("master").select();
    offers.accept();
    // A touch on the strip leaves the pause only once the page is gone.
    harness.tap(20, 10);
    EXPECT_EQ(director.state, Director::STATE_PAUSE);
    // Press and release make one full keystroke. The frame after it finds the page gone and the
    // hub back, and leaving this way earns no reward.
    harness.engine->sendKey(InputManager::BACK_KEY, true);
    harness.engine->sendKey(InputManager::BACK_KEY, false);
    harness.frames(1);
    EXPECT_FALSE(webView.showing);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_FALSE(player.roster().buffActive(AdOffer::SICKNESS));
}

}  // namespace
