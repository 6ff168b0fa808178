// The cross-promotion, the offerwall, the permanent boosts and the interstitial request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "actors/LootRules.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/LayerManager.h"
#include "base/Settings.h"
#include "interface/QuestManager.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/browser/RecordingBrowser.h"
#include "platform/clock/TestClock.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Container.h"
#include "platform/engine/Image.h"
#include "platform/webview/ScriptedWebView.h"
#include "player/Gems.h"
#include "player/Inventory.h"
#include "player/ItemUI.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/EarnGear.h"
#include "services/GodPowers.h"
#include "services/Interstitial.h"
#include "services/Offerwall.h"
#include "services/SaveData.h"
#include "services/WebPage.h"
#include "support/GameHarness.h"

namespace {

// The accessors look their object up on each call and keep no reference, so a test that relaunches
// the game does not go on with objects from before.
class OffersTest : public ::testing::Test {
public:
    GameHarness harness{false, 13};

    Director& director() { return harness.director(); }
    Player& player() { return *director().player; }
    UI& ui() { return *director().ui; }
    TestClock& clock() { return *harness.platform->testClock(); }

    // In the hub at ascension level 1 with gems shown.
    void enterWithGems(double gems) {
        // Entering the hub comes first because setGems needs the back-end id of the player.
        harness.enterHub();
        player().resetLevel = 1;
        setGems(gems);
    }

    // The balance the back end holds and the one shown.
    void setGems(double gems) {
        auto& backend = static_cast<ScriptedBackend&>(harness.platform->backend());
        backend.setGems(harness.game().apis->backendId, static_cast<int64_t>(gems));
        player().gems().setAmount(gems);
    }

    // Runs to the next 120-frame check of the cross-promotion.
    void toNextCheck() {
        EarnGear& gear = *ui().earnGear;
        // From tick 50 this runs 120 - 50 = 70 frames. On an exact multiple it runs a full 120 and
        // never zero, so a check always takes place.
        harness.frames(EarnGear::CHECK_FRAMES - gear.tick % EarnGear::CHECK_FRAMES);
    }
};

TEST_F(OffersTest, theCrossPromotionPaysOnceEveryFourHoursAndKeepsItsTimeAcrossARestart) {
    enterWithGems(15000);
    toNextCheck();
    EarnGear& gear = *ui().earnGear;
    ASSERT_TRUE(gear.icon->visible);
    harness.tapOn(*gear.icon);
    harness.frames(1);
    ASSERT_TRUE(gear.visible);
    Rect panel = gear.bg->getBounds(nullptr);
    harness.tap(panel.x + panel.width / 2, panel.y + 10);  // the top strip closes
    EXPECT_FALSE(gear.visible);
    harness.frames(1);
    harness.tapOn(*gear.icon);
    harness.frames(1);
    harness.tap(panel.x + panel.width / 2, panel.y + 60);  // between the two: nothing
    EXPECT_TRUE(gear.visible);
    // Read before the tap, since the link to expect is that of the ad on show at that moment.
    int shown = gear.currentAd;
    harness.tap(panel.x + panel.width / 2, panel.y + 150);
    harness.frames(2);
    auto& browser = static_cast<RecordingBrowser&>(harness.platform->browser());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], Settings::CROSS_PROMOTION_LINKS[static_cast<std::size_t>(shown)]);
    // The 15000 from the start and a reward of 500.
    EXPECT_EQ(player().gems().amount, 15500);
    EXPECT_NEAR(player().gearEarned, harness.game().apis->serverNow(), 100) << "stamped by the server's time";
    EXPECT_FALSE(gear.icon->visible);
    EXPECT_FALSE(gear.visible);

    harness.relaunch();
    harness.enterHub();
    toNextCheck();
    // Looked up anew, because gear still refers to the game before the relaunch. The icon can stay
    // hidden only if the time of the reward was saved.
    EXPECT_FALSE(harness.director().ui->earnGear->icon->visible);
    // The cooldown counts the server's time: the device clock alone does not end it.
    APIs& apis = *harness.game().apis;
    // The clock moves in three steps around the end of the cooldown: a minute past it without
    // asking the server, then two minutes back, which is a minute short, then two minutes forward
    // to a minute past it again. The server is asked after the second and third steps, and only
    // the third may show the icon.
    harness.platform->testClock()->advance(EarnGear::COOLDOWN_MS + 60'000);
    toNextCheck();
    EXPECT_FALSE(harness.director().ui->earnGear->icon->visible);
    harness.platform->testClock()->advance(-120'000);
    apis.backendGetTimeAndSubmit();
    toNextCheck();
    EXPECT_FALSE(harness.director().ui->earnGear->icon->visible) << "a minute short by the server";
    harness.platform->testClock()->advance(120'000);
    apis.backendGetTimeAndSubmit();
    toNextCheck();
    EXPECT_TRUE(harness.director().ui->earnGear->icon->visible);
    // Only in the hub or a dungeon.
    harness.game().pause();
    // The cooldown is over by now, so the pause alone has to hide the icon.
    toNextCheck();
    EXPECT_FALSE(harness.director().ui->earnGear->icon->visible);
}

TEST_F(OffersTest, theOfferwallPageShowsOverThePausedGameAndItsCloseResumes) {
    enterWithGems(2000);
    auto& view = static_cast<ScriptedWebView&>(harness.platform->webView());
    Offerwall& wall = *ui().offerwall;
    // The icon fades over several frames, so the tests let 20 pass and compare its alpha with 0.1
    // and 0.9 instead of exact ends.
    harness.frames(20);
    EXPECT_LT(wall.icon->alpha, 0.1);  // no web view: dark
    view.supported = true;
    harness.frames(20);
    ASSERT_GT(wall.icon->alpha, 0.9);
    harness.tapOn(*wall.icon);
    EXPECT_TRUE(wall.pageShowing);
    EXPECT_TRUE(view.showing);
    EXPECT_EQ(director().state, Director::STATE_PAUSE);
    EXPECT_FALSE(harness.game().layer->ui->visible);
    // The address joins its parameters with "&", which HTML text writes as an entity, so the page
    // has to be searched for the escaped form.
    EXPECT_NE(view.html.find(WebPage::htmlEscape(wall.address())), std::string::npos);
    EXPECT_NE(view.html.find("Your browser does not support iframes"), std::string::npos);
    harness.tapOn(*wall.closeButton);
    EXPECT_FALSE(view.showing);
    EXPECT_EQ(director().state, Director::STATE_HUB);
    EXPECT_TRUE(harness.game().layer->ui->visible);
    EXPECT_EQ(player().gems().amount, 2000);  // the service rewards its own tasks
}

TEST_F(OffersTest, theOfferwallAddressCarriesTheAdvertisingIdNeverTheLoginId) {
    harness.enterHub();
    // A space and an ampersand, because an id put in unencoded would break the query: the "&"
    // would end playerid and start another parameter.
    harness.game().apis->backendId = "a b&c";
    std::string address = ui().offerwall->address();
    DeviceInfo& device = harness.platform->device();
    EXPECT_EQ(address, std::string(Settings::OFFERWALL_HOST) + "/v1/wall?appid=" +
                           Settings::OFFERWALL_APP_ID + "&playerid=a%20b%26c&gaid=" + device.advertisingId());
    // The two ids must differ for the next check to mean anything, as the address does contain the
    // advertising id.
    EXPECT_NE(device.advertisingId(), device.deviceId());
    EXPECT_EQ(address.find(device.deviceId()), std::string::npos);
}

TEST_F(OffersTest, theOfferwallIconIsDarkWhileTheGemsAreNotShownOptedOutOrCoolingDown) {
    struct Case {
        const char* name;
        std::function<void(OffersTest&)> set;
    };
    // Each case spoils one condition of a lit icon. The functions take the fixture as an argument,
    // so they need no capture.
    const Case cases[] = {
        {"ascension level 0", [](OffersTest& t) { t.player().resetLevel = 0; }},
        {"no gems", [](OffersTest& t) { t.player().gems().setAmount(0); }},
        {"opted out", [](OffersTest& t) { t.harness.game().settings->optedOut = true; }},
        {"after its reward", [](OffersTest& t) { t.ui().offerwall->reward(); }},
    };
    enterWithGems(2000);
    harness.game().settings->isMobile = false;  // the branch that pays at once
    Offerwall& wall = *ui().offerwall;
    // Undoes whatever any of the cases changed, including the rest that reward() starts, so each
    // case begins with a lit icon.
    auto restore = [&] {
        player().resetLevel = 1;
        setGems(2000);
        harness.game().settings->optedOut = false;
        wall.timeout = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        harness.frames(20);
        // Without this a case could pass on an icon still dark from the case before.
        ASSERT_GT(wall.icon->alpha, 0.9);
        c.set(*this);
        harness.frames(20);
        EXPECT_LT(wall.icon->alpha, 0.1);
        // Read after the case is set, since two of the cases change the gems themselves: one
        // clears them and one pays a reward.
        double gems = player().gems().amount;
        harness.tapOn(*wall.icon);
        harness.frames(2);
        EXPECT_EQ(player().gems().amount, gems);
    }
    // Without the device flag a touch pays gems and a soulbound charge stone, then the icon rests;
    // the back end takes one offerwall reward in two minutes, so the case above is let pass.
    restore();
    // One millisecond past the two minutes.
    clock().advance(120'001);
    harness.frames(20);
    int stones = 0;
    harness.tapOn(*wall.icon);
    harness.frames(2);
    EXPECT_EQ(player().gems().amount, 2000 + Offerwall::REWARD_GEMS);
    // Adds up the amounts and not the cells, so it makes no difference whether the two stones
    // share a cell.
    player().inventory().array.forEach([&](int, int, const std::shared_ptr<ItemUI>& view) {
        if (!view->isEmpty() && view->data.text("id") == "usable_soul" && view->data.flag("soulbound"))
            stones += view->data.amount();
    });
    EXPECT_EQ(stones, 2);  // this one and the case above
    // The tap starts the full rest, and the two frames run since then have each taken one off.
    EXPECT_EQ(wall.timeout, Offerwall::COOLDOWN_FRAMES - 2);
}

TEST_F(OffersTest, theBoostsAreAlwaysOwnedAndTheInterstitialShowsNothing) {
    harness.enterHub();
    GodPowers& boosts = *ui().godPowers;
    EXPECT_TRUE(boosts.removeAds && boosts.speedBoost && boosts.coinDoubler && boosts.xpDoubler);
    EXPECT_TRUE(boosts.anyOwned());
    // Taken as a starting value, so requests made on the way into the hub do not matter.
    int requests = ui().interstitial->requests;
    director().goBase(Director::STATE_HUB, false);
    EXPECT_EQ(ui().interstitial->requests, requests + 1);
    ui().interstitial->show(true);
    // Asking for an interstitial must neither pause the game nor hide the main layer.
    EXPECT_EQ(director().state, Director::STATE_HUB);
    EXPECT_TRUE(harness.game().layer->main->visible);
}

TEST(Boosts, pickedUpGoldIsDoubledAndDoubledAgainByTheGoldBuff) {
    for (int dungeon : {0, 3, 9}) {
        SCOPED_TRACE(dungeon);
        // For dungeon 0 this is 500 + 6000 + 144 * 1 = 6644, so 13288 is paid, or 26576 with the
        // buff. The dungeon part stops growing at 6: dungeon 9 counts as 7 cubed = 343, which
        // gives 500 + 6000 + 49392 = 55892.
        double plain = 500 + 2 * 2 * 1500 + 3 * 3 * 16 * std::pow(std::min(dungeon, 6) + 1.0, 3);
        EXPECT_DOUBLE_EQ(LootRules::goldAmount(dungeon, 3, 2, false), 2 * plain);
        EXPECT_DOUBLE_EQ(LootRules::goldAmount(dungeon, 3, 2, true), 4 * plain);
    }
}

}  // namespace
