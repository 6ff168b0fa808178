/*
 * Checks that both ad services hold their reports back until poll, so a listener never runs inside
 * the call that caused the report. The scripted service is driven by triggers and must keep their
 * order; the desktop one has no video and answers a show request with a failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ads/DesktopAds.h"
#include "platform/ads/ScriptedAds.h"
#include "platform/runtime/Log.h"

TEST(ScriptedAds, reportsReachTheListenerOnlyFromPollInOrder) {
    ScriptedAds ads;
    std::vector<std::string> heard;
    AdsListener listener;
    listener.availabilityChanged = [&](bool available) { heard.push_back(available ? "available" : "gone"); };
    listener.opened = [&] { heard.push_back("opened"); };
    listener.rewarded = [&] { heard.push_back("rewarded"); };
    listener.showFailed = [&](const std::string& payload) { heard.push_back("failed " + payload); };
    ads.setListener(listener);
    ads.start("41827034");
    EXPECT_EQ(ads.startedWith, "41827034");

    ads.setAvailable(true);
    EXPECT_TRUE(ads.isRewardedVideoAvailable());
    ads.showRewardedVideo();
    ads.triggerOpened();
    ads.triggerReward();
    ads.triggerClosed();
    ads.triggerFailure(R"({"error_code":"1","error_description":"x"})");
    // Five triggers and a show request have been made by now, yet the listener has heard nothing.
    EXPECT_TRUE(heard.empty());
    ads.poll();
    EXPECT_EQ(ads.showRequests, 1);
    // The close adds no entry, since the listener above records nothing for it.
    EXPECT_EQ(heard, (std::vector<std::string>{"available", "opened", "rewarded",
                                               R"(failed {"error_code":"1","error_description":"x"})"}));
}

TEST(DesktopAds, hasNoVideoAndAnswersAShowWithAFailure) {
    Log log("", false);
    DesktopAds ads(log);
    std::string failure;
    AdsListener listener;
    listener.showFailed = [&](const std::string& payload) { failure = payload; };
    ads.setListener(listener);
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    ads.showRewardedVideo();
    EXPECT_TRUE(failure.empty());
    ads.poll();
    // parse throws on empty or malformed text, so this line also proves that a failure arrived as
    // JSON.
    auto payload = nlohmann::json::parse(failure);
    EXPECT_TRUE(payload.contains("error_code"));
    EXPECT_TRUE(payload.contains("error_description"));
}
