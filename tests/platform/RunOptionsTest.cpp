/*
 * Checks the command line parser from both sides: what each flag stores, and the message thrown
 * for input it refuses. Accepted lines are read back field by field, including the values a run
 * without flags starts from. Refused lines sit in a table that pairs the arguments with a piece of
 * the expected error, so a new rule needs just one more row.
 */
#include <gtest/gtest.h>

#include "platform/RunOptions.h"

TEST(RunOptions, readsEveryFlag) {
    // One flag can take two values: --screenshot-every is followed by a count and then a folder.
    RunOptions o = RunOptions::parse({"--headless", "--frames", "120", "--script", "s.txt", "--screenshot",
                                      "end.png", "--screenshot-every", "30", "shots", "--save-dir", "saves",
                                      "--seed", "42", "--device-model", "iPhone10,3"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "end.png");
    EXPECT_EQ(o.screenshotEvery, 30u);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.saveDir, "saves");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.deviceModel, "iPhone10,3");
    // 999 and 100000000 are the highest values these flags accept; the table in the next test
    // refuses 100000001 frames.
    RunOptions floor = RunOptions::parse({"--show-floor", "sandy", "999", "--frames", "100000000"});
    EXPECT_EQ(floor.showFloorDungeon, "sandy");
    EXPECT_EQ(floor.showFloorNumber, 999);
    EXPECT_EQ(floor.frames, 100000000u);
    RunOptions backend = RunOptions::parse(
        {"--backend-latency", "100000", "--backend-offline", "--backend-reset-statistic", "Arena wave"});
    // The highest latency allowed; 100001 is refused below.
    EXPECT_EQ(backend.backendLatency, 100000);
    EXPECT_TRUE(backend.backendOffline);
    EXPECT_EQ(backend.resetStatistic, "Arena wave");
    EXPECT_EQ(RunOptions::parse({"--backend", "http://192.0.2.7:8420"}).backendUrl, "http://192.0.2.7:8420");
    // The spelled-out type makes this plainly an empty argument list, which must parse without an
    // error.
    RunOptions plain = RunOptions::parse(std::vector<std::string>{});
    EXPECT_EQ(plain.backendLatency, 0);
    EXPECT_FALSE(plain.backendOffline);
    EXPECT_FALSE(plain.headless);
    // The seed is optional, so a run given no seed can be told from one given --seed 0.
    EXPECT_FALSE(plain.seed.has_value());
    EXPECT_TRUE(RunOptions::parse({"--help"}).showHelp);
    EXPECT_TRUE(RunOptions::parse({"--version"}).showVersion);
    EXPECT_TRUE(RunOptions::parse({"--demo"}).demo);
    EXPECT_FALSE(plain.demo);
    EXPECT_NE(RunOptions::versionText().find(QUILLMERE_VERSION), std::string::npos);
    EXPECT_NE(RunOptions::helpText("quillmere").find("--screenshot-every N DIR"), std::string::npos);
}

TEST(RunOptions, badCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // A piece of the message, not the whole of it, so a row can leave out the upper limit or
        // the quoted input.
        const char* expected;
    };
    // Several numbers would turn valid if they were cut to a smaller type: 4294967297 is 2^32 + 1
    // and would become floor 1 in 32 bits, and 18446744073709551616 is 2^64, one more than 64
    // unsigned bits hold. "12x" and "1e3" start with good digits, so parsing must reach the end of
    // the text. A flag short of its last value is refused too, as in --show-floor with a name but
    // no number.
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number from 1 to 100000000, not \"0\""},
        {{"--frames", "100000001"}, "--frames needs a whole number from 1 to 100000000"},
        {{"--frames", "18446744073709551616"}, "--frames needs a whole number"},
        {{"--frames", "1e3"}, "--frames needs a whole number"},
        {{"--screenshot-every", "2147483648", "shots"}, "--screenshot-every needs a whole number from 1 to"},
        {{"--screenshot-every", "0", "shots"}, "--screenshot-every needs a whole number from 1 to"},
        {{"--show-floor", "sandy", "99999"},
         "--show-floor needs a whole number from 1 to 999, not \"99999\""},
        {{"--show-floor", "sandy", "4294967297"}, "--show-floor needs a whole number from 1 to 999"},
        {{"--show-floor", "sandy", "0"}, "--show-floor needs a whole number from 1 to 999"},
        {{"--show-floor", "sandy"}, "--show-floor needs a value"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--screenshot-every", "10"}, "--screenshot-every needs a value"},
        {{"--backend-latency", "100001"}, "--backend-latency needs a whole number from 0 to 100000"},
        {{"--backend-latency", "-1"}, "--backend-latency needs a whole number"},
        {{"--backend-latency"}, "--backend-latency needs a value"},
        {{"--backend", "ftp://host:21"}, "--backend: the back end must be an address like http://HOST:8420"},
        {{"--backend", "http://host:8420/v1; rm -rf"}, "--backend: the back end must be an address"},
        {{"--backend"}, "--backend needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            RunOptions::parse(c.args);
            // Reached only when parse throws nothing, which is a failure for every row here.
            ADD_FAILURE() << "accepted";
        } catch (const RunOptions::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
