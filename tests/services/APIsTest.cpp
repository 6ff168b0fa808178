// The back-end gateway in the running game: the login and its retry questions, guest play,
// gems, server time, the silent relogin and the cloud read of a login.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Director.h"
#include "app/Game.h"
#include "interface/Confirm.h"
#include "interface/InfoBox.h"
#include "interface/TitleAndPause.h"
#include "interface/UI.h"
#include "platform/Platform.h"
#include "platform/backend/ScriptedBackend.h"
#include "platform/storage/Storage.h"
#include "player/Gems.h"
#include "player/Player.h"
#include "services/APIs.h"
#include "services/ArenaShowdown.h"
#include "services/CloudSync.h"
#include "services/GemWallet.h"
#include "services/SaveData.h"
#include "support/GameHarness.h"

namespace {

// Runs a whole headless game frame by frame against a scripted back end, then compares the game's
// state, the question on screen and the back end's record of requests. A test scripts failures and
// latencies before the call they are meant for, starts the login with play() or enterHub(), and
// lets frames pass so that answers can arrive. The request record covers the harness's whole life,
// so the login's own calls are part of the totals that the tests compare.
class APIsTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    GameHarness harness;
    Director& director = harness.director();
    APIs& apis = *harness.game().apis;
    Confirm& confirm = *director.ui->confirm;
    ScriptedBackend& backend = static_cast<ScriptedBackend&>(harness.platform->backend());

    void play() {
        director.ui->titleAndPause->play();
        harness.frames(1);
    }
    // Stops at the first frame in the hub, so no extra frames pass. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    void untilHub(int most = 50) {
        for (int i = 0; i < most && director.state != Director::STATE_HUB; ++i) harness.frames(1);
        ASSERT_EQ(director.state, Director::STATE_HUB);
    }
    // Matches the whole request name. Scripts run on the server are recorded in a list of their
    // own, which scripts() counts.
    int count(const std::string& request) const {
        return static_cast<int>(std::count(backend.requests.begin(), backend.requests.end(), request));
    }
    int scripts(const std::string& name) const {
        return static_cast<int>(std::count(backend.scriptsRun.begin(), backend.scriptsRun.end(), name));
    }
    double gems() { return director.player->gems().amount; }
};

}  // namespace

// The no takes effect inside the call: no frame runs between it and the checks for the hub. The
// account id stays empty because no login succeeded.
TEST_F(APIsTest, aLoginErrorAsksToRetryAndNoPlaysOnAsAGuest) {
    backend.failNext("loginWithDeviceId", 1005);
    play();
    harness.frames(1);
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, APIs::LOGIN_QUESTION);
    EXPECT_TRUE(director.ui->infoBox->isLoading) << "Loading... stays up";
    EXPECT_EQ(director.state, Director::STATE_LOGIN);
    confirm.no();
    EXPECT_TRUE(apis.isGuest);
    EXPECT_EQ(director.state, Director::STATE_HUB);
    EXPECT_FALSE(director.ui->infoBox->isLoading);
    EXPECT_EQ(apis.backendId, "");
}

TEST_F(APIsTest, aRetryKeepsTheTickSoTheOfflineQuestionComesAt721AndANoReturnsNextFrame) {
    // A lasting failure brings the login question back after each yes, so the game stays in the
    // login state up to tick 700.
    backend.fail("loginWithDeviceId", 1005, ScriptedBackend::ALWAYS);
    play();
    // The counter rises by one per frame, and yes is pressed only at its multiples of 50. If a
    // retry set the tick back, the loop would not reach 700 this way.
    for (int retries = 0; director.tick < 700; ++retries) {
        harness.frames(1);
        if (!confirm.hidden && confirm.text == APIs::LOGIN_QUESTION && retries % 50 == 0) confirm.yes();
    }
    EXPECT_EQ(director.state, Director::STATE_LOGIN);
    // The last retry gets no answer at all. Another login error would put its own question up
    // before tick 721 and hide what is tested here.
    backend.setLatencyFor("loginWithDeviceId", EmbeddedBackend::NEVER);
    confirm.yes();
    while (director.tick < 720) harness.frames(1);
    EXPECT_TRUE(confirm.hidden);
    // The step from tick 720 to 721 is the one that brings the question, so the limit itself still
    // passes quietly.
    harness.frames(1);
    ASSERT_FALSE(confirm.hidden);
    EXPECT_EQ(confirm.text, Director::OFFLINE_QUESTION);
    // The answers are the reverse of the login question's: here no keeps waiting and is asked
    // again a frame later, while yes goes on as a guest.
    confirm.no();
    harness.frames(1);
    EXPECT_EQ(confirm.text, Director::OFFLINE_QUESTION);
    EXPECT_FALSE(confirm.hidden);
    confirm.yes();
    EXPECT_TRUE(apis.isGuest);
    EXPECT_EQ(director.state, Director::STATE_HUB);
}

TEST_F(APIsTest, theLoginReadsTheCloudAndBalanceAndLeavesNoOfflineQuestionBehind) {
    // The login is answered quickly but its cloud read is not, so the offline question at tick 721
    // appears while the login is still under way.
    backend.setLatencyFor("getPlayerData", 800);
    play();
    while (director.tick <= 725) harness.frames(1);
    ASSERT_EQ(confirm.text, Director::OFFLINE_QUESTION);
    // From tick 726 an answer due at about 800 needs more than the 50 frames that untilHub waits
    // by default.
    untilHub(200);
    EXPECT_TRUE(confirm.hidden) << "the offline question goes with the login";
    EXPECT_FALSE(apis.isGuest);
    EXPECT_FALSE(apis.backendId.empty());
    EXPECT_EQ(director.player->id, "ghost");
    EXPECT_EQ(apis.characterIds.size(), 6u);
    // One of each for the whole login: a second call would mean that one of its steps ran twice.
    EXPECT_EQ(scripts("grantCharacters"), 1);
    EXPECT_EQ(count("writePlayerEvent"), 1);
    EXPECT_EQ(count("setDisplayName"), 1);
    EXPECT_EQ(count("getLeaderboard"), 1);
    EXPECT_TRUE(harness.logText().find("TOP BOARD: empty") != std::string::npos);
}

TEST_F(APIsTest, aGuestGrantIsLocalAndAGrantAnswerShowsTheBalanceAndWritesTheCloud) {
    backend.failNext("loginWithDeviceId", 1005);
    play();
    harness.frames(1);
    confirm.no();
    // Both counts are taken after the guest has entered the hub, so the checks see only what the
    // grant does: it adds the gems and neither saves nor calls the server.
    int saves = director.savedata->saves;
    std::size_t requests = backend.requests.size();
    apis.wallet().backendGrantGems(100, "gemPickup");
    harness.frames(2);
    EXPECT_EQ(gems(), 100);
    EXPECT_EQ(backend.requests.size(), requests);
    EXPECT_EQ(director.savedata->saves, saves);

    GameHarness online;
    Director& d = online.director();
    online.enterHub();
    auto& service = static_cast<ScriptedBackend&>(online.platform->backend());
    // Changes the balance on the server only. The purse must then show the answer's 1134 + 100 =
    // 1234; adding 100 to the local amount would give another number.
    service.setGems(online.game().apis->backendId, 1134);
    online.game().apis->wallet().backendGrantGems(100, "gemPickup");
    int cloudWrites =
        static_cast<int>(std::count(service.requests.begin(), service.requests.end(), "updatePlayerData"));
    online.frames(1);
    EXPECT_EQ(d.player->gems().amount, 1234);
    EXPECT_LE(d.savedata->lastCloudSave, 1) << "the forced cloud write went out";
    EXPECT_EQ(std::count(service.requests.begin(), service.requests.end(), "updatePlayerData"),
              cloudWrites + 1);
    // The box is shown by hand so that its hiding can be timed. Seven frames after the answer are
    // past the 5-frame hide but short of 10; four more make 11, and it is gone.
    d.ui->infoBox->visible = true;
    online.game().apis->wallet().backendGrantGems(100, "gemPickup");
    online.frames(1);
    online.frames(7);
    EXPECT_TRUE(d.ui->infoBox->visible) << "the loading box's own hide of 5 frames does not win";
    online.frames(4);
    EXPECT_FALSE(d.ui->infoBox->visible) << "hidden 10 frames after the answer";
}

TEST_F(APIsTest, spendsGoOneAtATimeAndAGuestCannotSpendWhatItLacks) {
    harness.enterHub();
    backend.setGems(apis.backendId, 500);
    backend.setLatencyFor("spendGems", 3);
    std::vector<bool> results;
    // The second spend is refused while the first waits for its answer, so its false arrives
    // first. Only one spend is paid: 500 - 200 = 300.
    apis.wallet().backendSpendGems(200, [&](bool ok) { results.push_back(ok); });
    apis.wallet().backendSpendGems(200, [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(apis.wallet().spendPending);
    harness.frames(6);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(gems(), 300);
    // A refused spend calls back with false and leaves the balance at 300.
    backend.fail("spendGems", 1074);
    apis.wallet().backendSpendGems(10, [&](bool ok) { results.push_back(ok); });
    harness.frames(6);
    EXPECT_FALSE(results.back());
    EXPECT_EQ(gems(), 300);
    EXPECT_EQ(count("loginWithDeviceId"), 1) << "a spend starts no relogin";

    apis.isGuest = true;
    // The guest's purse holds 300: 301 is one too many and is refused, then 300 is paid exactly
    // down to zero.
    apis.wallet().backendSpendGems(301, [&](bool ok) { results.push_back(ok); });
    apis.wallet().backendSpendGems(300, [&](bool ok) { results.push_back(ok); });
    harness.frames(1);
    EXPECT_EQ(results.back(), true);
    EXPECT_FALSE(results[results.size() - 2]);
    EXPECT_EQ(gems(), 0);
}

TEST_F(APIsTest, serverTimeAtLoginThenNotFor54000FramesUnlessSubmitted) {
    harness.enterHub();
    EXPECT_EQ(count("getServerTime"), 1);
    apis.backendGetTime();
    harness.frames(1);
    EXPECT_EQ(count("getServerTime"), 1);
    // Two frames short of the limit. One frame later the call is still ignored; after two more the
    // count is past the limit and the request goes out.
    apis.lastGetTime = APIs::TIME_FRAMES - 2;
    harness.frames(1);
    apis.backendGetTime();
    EXPECT_EQ(count("getServerTime"), 1);
    harness.frames(2);
    apis.backendGetTime();
    EXPECT_EQ(count("getServerTime"), 2);
    // Submitting ignores the limit, so both calls ask for the time: 2 + 2 = 4. The top five is
    // read once at login and once per submit, which makes 3.
    apis.backendGetTimeAndSubmit();
    apis.backendGetTimeAndSubmit();
    harness.frames(3);
    EXPECT_EQ(count("getServerTime"), 4);
    EXPECT_EQ(count("updateStatistic"), 2);
    EXPECT_EQ(count("getLeaderboard"), 3) << "each submit reloads the top five";
    EXPECT_EQ(director.player->arena().serverTime, 1'700'000'000'000);
    EXPECT_EQ(apis.serverTimeMs, 1'700'000'000'000);
}

TEST_F(APIsTest, aLostLoginOfACloudWriteRelogsOnceButNotDuringALoginOrForAGuest) {
    harness.enterHub();
    std::string first = apis.backendId;
    backend.fail("updatePlayerData", APIs::LOST_LOGIN, 2);
    // A count of 400 makes the next save write to the cloud. It is set again for the second save
    // because a write starts the count anew.
    director.savedata->lastCloudSave = 400;
    director.savedata->save();
    director.savedata->lastCloudSave = 400;
    director.savedata->save();
    harness.frames(3);
    EXPECT_EQ(count("loginWithDeviceId"), 2) << "one relogin while the first runs";
    EXPECT_NE(harness.logText().find("RELOGGED"), std::string::npos);
    EXPECT_EQ(apis.backendId, first) << "the same installation, the same account";
    EXPECT_FALSE(apis.isLogin);

    // Each call meets one obstacle alone: a guest, a login already running, then an error code
    // that is not the lost login. The flags are put back in between so that one cannot hide
    // another.
    apis.isGuest = true;
    apis.reloginOn({APIs::LOST_LOGIN, "lost"});
    apis.isGuest = false;
    apis.isLogin = true;
    apis.reloginOn({APIs::LOST_LOGIN, "lost"});
    apis.isLogin = false;
    apis.reloginOn({1001, "other"});
    harness.frames(2);
    EXPECT_EQ(count("loginWithDeviceId"), 2);
}

TEST_F(APIsTest, aRetryAfterACloudReadErrorShowsExactlyTheServersBalance) {
    backend.failNext("getPlayerData", 1005);
    play();
    harness.frames(2);
    std::string account = apis.backendId;
    ASSERT_FALSE(account.empty());
    ASSERT_EQ(confirm.text, APIs::LOGIN_QUESTION);
    // After a failed cloud read the loading box is down, whereas a failed login leaves it up.
    EXPECT_FALSE(director.ui->infoBox->isLoading);
    // The balance changes between the failed read and the retry, so 700 can only come from the
    // second answer, with nothing added from the first.
    backend.setGems(account, 700);
    confirm.yes();
    untilHub();
    EXPECT_EQ(gems(), 700);
    EXPECT_FALSE(apis.isGuest);
}

TEST_F(APIsTest, aLateLoginHoldsTheCloudWritesOnlyWhenTheCloudCopyIsNewer) {
    for (bool cloudNewer : {false, true}) {
        SCOPED_TRACE(cloudNewer);
        GameHarness first;
        first.enterHub();
        // Forces a cloud write, so that the account has a cloud copy to compare with.
        first.director().savedata->lastCloudSave = 400;
        first.director().savedata->save();
        auto& service = static_cast<ScriptedBackend&>(first.platform->backend());
        first.frames(1);
        nlohmann::json local = first.director().savedata->stored();
        // The same account plays on: the guest's game is older, or newer, than its cloud copy.
        service.setLatencyFor("getPlayerData", 900);
        // Replays a late login: the device login is answered within two frames, but the game
        // enters the hub with the cloud read still open for 900.
        first.game().apis->isGuest = true;
        first.director().setState(Director::STATE_LOGIN);
        first.game().apis->backendDeviceLogin();
        first.frames(2);
        first.director().ui->confirm->no();
        first.game().start();
        ASSERT_EQ(first.director().state, Director::STATE_HUB);
        EXPECT_FALSE(first.game().apis->isGuest);
        // Only the time of the stored game is moved, 1000 up or down, and it is written straight
        // to storage because save() could send it to the cloud too.
        if (!cloudNewer) {
            local["time"] = local["time"].get<double>() + 1000;
            first.platform->storage().write(SaveData::RECORD_NAME, {{SaveData::GAME_KEY, local}});
        } else {
            local["time"] = local["time"].get<double>() - 1000;
            first.platform->storage().write(SaveData::RECORD_NAME, {{SaveData::GAME_KEY, local}});
        }
        first.frames(901);
        EXPECT_TRUE(first.game().apis->cloud().cloudReadDone);
        EXPECT_EQ(first.game().apis->cloud().cloudWritesHeld, cloudNewer);
        int writes = static_cast<int>(
            std::count(service.requests.begin(), service.requests.end(), "updatePlayerData"));
        // A save that is due for the cloud again: it adds one write when the local game is newer
        // and none while the writes are held, which leaves the newer cloud copy untouched.
        first.director().savedata->lastCloudSave = 400;
        first.director().savedata->save();
        EXPECT_EQ(std::count(service.requests.begin(), service.requests.end(), "updatePlayerData"),
                  writes + (cloudNewer ? 0 : 1));
    }
}

TEST_F(APIsTest, aLoginSuccessAnswersNoOnlyToItsOwnQuestions) {
    backend.setLatencyFor("loginWithDeviceId", 3);
    // Without a cloud read the login never completes, so the game stays in the login state, where
    // the offline question can appear.
    backend.setLatencyFor("getPlayerData", EmbeddedBackend::NEVER);
    play();
    bool otherAnswered = false;
    confirm.show("SOMETHING ELSE?", nullptr, [&] { otherAnswered = true; });
    harness.frames(5);
    EXPECT_FALSE(apis.backendId.empty());
    EXPECT_FALSE(otherAnswered);
    EXPECT_EQ(confirm.text, "SOMETHING ELSE?");
    confirm.hide();
    // Past tick 720, so the very next frame asks the offline question.
    director.tick = 800;
    harness.frames(1);
    ASSERT_EQ(confirm.text, Director::OFFLINE_QUESTION);
    // Its answer comes within the 4 frames and says no to the offline question. The tick is still
    // past the limit, so the question returns, unlike the foreign one above, which was left
    // unanswered.
    apis.backendDeviceLogin();
    harness.frames(4);
    EXPECT_EQ(confirm.text, Director::OFFLINE_QUESTION) << "asked anew after the login's no";
    EXPECT_FALSE(confirm.hidden);
    EXPECT_EQ(director.state, Director::STATE_LOGIN);
}
