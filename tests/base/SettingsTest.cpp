/*
 * Pins the starting values of the settings and the error category derived from the two platform
 * flags, so a changed default fails here.
 */
#include <gtest/gtest.h>

#include "base/Settings.h"

TEST(Settings, buildValuesAndOptionsStartAsGiven) {
    Settings settings;
    EXPECT_EQ(settings.version, "0.99");
    // These constants are C strings, so their characters are compared and not their addresses.
    EXPECT_STREQ(Settings::ADS_APP_KEY, "41827034");
    EXPECT_STREQ(Settings::STORE_ID, "5094338021");
    EXPECT_STREQ(Settings::ANALYTICS_PROPERTY, "UA-41058226-3");
    EXPECT_TRUE(settings.isMobile && settings.isAndroid);
    EXPECT_EQ(settings.clickDamage, 20);
    EXPECT_EQ(settings.clickHeal, 85);
    EXPECT_TRUE(settings.zoom && settings.soundEnabled && settings.musicEnabled);
    EXPECT_TRUE(settings.screenshake && settings.screenflash && settings.godPowers && settings.tapUpgrades);
    EXPECT_FALSE(settings.inventoryPause || settings.optedOut);
}

TEST(Settings, errorCategoryFollowsTheBuildFlags) {
    Settings settings;
    EXPECT_EQ(settings.errorCategory(), "GAME_ERROR_ANDROID");
    // The flags are cleared one after the other on the same object: the default is Android,
    // without isAndroid it becomes iOS, and without isMobile as well it is PC.
    settings.isAndroid = false;
    EXPECT_EQ(settings.errorCategory(), "GAME_ERROR_IOS");
    settings.isMobile = false;
    EXPECT_EQ(settings.errorCategory(), "GAME_ERROR_PC");
}
