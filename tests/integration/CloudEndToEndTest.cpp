// The back end played from the title screen, with answers five frames late: the login into
// the hub, a gem grant shown in the wallet, an autosave that writes the cloud copy, the same
// game found by a second installation over the same back end, and guest play when the back
// end is down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "actors/Hero.h"
#include "app/Director.h"
#include "app/Game.h"
#include "base/Embed.h"
#include "base/ItemRecord.h"
#include "interface/Confirm.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/StoredDeviceInfo.h"
#include "platform/engine/Bitmap.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Image.h"
#include "platform/engine/TextField.h"
#include "platform/storage/Storage.h"
#include "player/Gems.h"
#include "player/Gold.h"
#include "player/Inventory.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/CloudSync.h"
#include "services/GemWallet.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"

namespace {

constexpr uint64_t SEED = 31;

class CloudEndToEnd : public ::testing::Test {
protected:
    ScratchFolder shared;
    std::string store = shared.file("backend.sqlite");

    // An installation over the shared back end, answering five frames late.
    // With a device record, the installation takes that device's id.
    std::unique_ptr<GameHarness> install(bool offline = false, const nlohmann::json& device = nullptr) {
        auto harness = std::make_unique<GameHarness>(false, SEED);
        if (!device.is_null()) {
            harness->platform->storage().write(StoredDeviceInfo::RECORD_NAME, device);
            harness->platform->storage().flush();
        }
        harness->backendFile = offline ? std::string() : store;
        harness->backendLatency = 5;
        harness->backendOffline = offline;
        harness->relaunch();
        return harness;
    }
    static void shot(GameHarness& harness, const std::string& name) {
        if (const char* keep = std::getenv("QUILLMERE_KEEP_SHOTS"))
            harness.runner->screenshot().savePng(
                (std::filesystem::path(keep) / ("cloud-" + name + ".png")).string());
    }
    // The title's PLAY, with pictures of the title and the loading; true once the hub is entered.
    static bool playFromTitleInPictures(GameHarness& harness, const std::string& name) {
        Director& director = harness.director();
        harness.frames(40);
        if (director.state != Director::STATE_MENU) return false;
        shot(harness, name + "-title");
        harness.returningPlayer();
        harness.tapPlay();
        harness.frames(2);
        if (director.state != Director::STATE_LOGIN) return false;
        shot(harness, name + "-loading");
        return harness.runUntil(200, [&] { return director.state == Director::STATE_HUB; });
    }
    static int bows(Player& player) {
        int count = 0;
        for (const auto& cell : player.inventory().save())
            if (cell.value("id", "") == "weapon_bow") ++count;
        return count;
    }
};

}  // namespace

TEST_F(CloudEndToEnd, theSameGameComesBackOnASecondInstallationWithItsGems) {
    std::string account;
    std::string device;
    nlohmann::json deviceRecord;
    {
        auto first = install();
        Director& director = first->director();
        Player& player = *director.player;
        APIs& apis = *first->game().apis;
        ASSERT_TRUE(playFromTitleInPictures(*first, "first"));
        EXPECT_FALSE(apis.isGuest);
        account = apis.backendId;
        device = first->platform->device().deviceId();
        deviceRecord = first->platform->storage().read(StoredDeviceInfo::RECORD_NAME);
        ASSERT_FALSE(account.empty());

        // A game played for a while: an ascension, gold, a levelled warrior, a bow.
        player.resetLevel = 1;
        player.gold().amount = 1500;
        player.gold().update();
        player.heroes[0]->levelUp(3, false);
        player.inventory().add(ItemRecord(*first->game().embed->items.findFirst({"id"}, {"weapon_bow"})),
                               false);
        apis.wallet().backendGrantGems(100, "gemPickup");
        first->frames(8);
        EXPECT_EQ(player.gems().amount, 100);
        first->frames(30);
        EXPECT_EQ(player.gems().amountTxt->text, "100") << "the wallet counts up to the balance";
        shot(*first, "first-hub-gems");

        // The next autosave writes the ten keys of the cloud copy.
        auto& backend = static_cast<ScriptedBackend&>(first->platform->backend());
        int writes = static_cast<int>(
            std::count(backend.requests.begin(), backend.requests.end(), "updatePlayerData"));
        first->frames(SaveData::AUTOSAVE_FRAMES + 10);
        EXPECT_EQ(std::count(backend.requests.begin(), backend.requests.end(), "updatePlayerData"),
                  writes + 1);
        nlohmann::json stored;
        backend.getPlayerData(CloudSync::cloudKeys(),
                              [&](const BackendAnswer& answer) { stored = answer.result["data"]; });
        first->frames(8);
        EXPECT_EQ(stored.size(), 10u);
        EXPECT_TRUE(stored.contains("globalstats"));
    }

    // A second installation: a new save folder over the same back end and device id.
    auto second = install(false, deviceRecord);
    Director& director = second->director();
    Player& player = *director.player;
    EXPECT_EQ(second->platform->device().deviceId(), device);
    EXPECT_EQ(player.gold().amount, 25) << "a new game before the login";
    ASSERT_TRUE(playFromTitleInPictures(*second, "second"));
    EXPECT_EQ(second->game().apis->backendId, account);
    EXPECT_EQ(player.gold().amount, 1500);
    EXPECT_EQ(player.resetLevel, 1);
    EXPECT_EQ(player.heroes[0]->level, 4);
    EXPECT_EQ(bows(player), 1);
    EXPECT_EQ(player.gems().amount, 100);
    EXPECT_NE(second->logText().find("CLOUD RECORD LOADED"), std::string::npos);
    second->frames(30);
    shot(*second, "second-hub-restored");
}

TEST_F(CloudEndToEnd, withTheBackEndDownTheRetryAnsweredNoPlaysAsAGuest) {
    auto harness = install(true);
    Director& director = harness->director();
    Confirm& confirm = *director.ui->confirm;
    harness->frames(40);
    harness->returningPlayer();
    harness->tapPlay();
    for (int i = 0; i < 20 && confirm.hidden; ++i) harness->frames(1);
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, APIs::LOGIN_QUESTION);
    harness->frames(20);
    shot(*harness, "offline-retry");
    // No: the right half of the dialog.
    Rect box = confirm.bg->getBounds(nullptr);
    harness->tap(box.x + box.width * 0.8, box.y + box.height / 2);
    harness->frames(2);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_TRUE(harness->game().apis->isGuest);
    harness->game().apis->wallet().backendGrantGems(100, "gemPickup");
    harness->frames(2);
    EXPECT_EQ(director.player->gems().amount, 100) << "a guest's grant is counted locally";
    harness->frames(40);
    shot(*harness, "offline-guest-hub");
}
