#include <gtest/gtest.h>

#include "platform/RunOptions.h"

TEST(RunOptions, readsEveryFlag) {
    RunOptions o = RunOptions::parse({"--headless", "--frames", "120", "--script", "s.txt", "--screenshot",
                                      "end.png", "--screenshot-every", "30", "shots", "--save-dir", "saves",
                                      "--seed", "42", "--device-model", "iPhone10,3"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.screenshotPath, "end.png");
    EXPECT_EQ(o.screenshotEvery, 30);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.saveDir, "saves");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.deviceModel, "iPhone10,3");
    RunOptions plain = RunOptions::parse(std::vector<std::string>{});
    EXPECT_FALSE(plain.headless);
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
        const char* expected;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number above 0"},
        {{"--frames", "12x"}, "not \"12x\""},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--screenshot-every", "10"}, "--screenshot-every needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        try {
            RunOptions::parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const RunOptions::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
