#include <gtest/gtest.h>

#include <filesystem>

#include "base/DataCheckCache.h"
#include "base/Embed.h"
#include "support/ScratchFolder.h"
#include "support/TestDataFolder.h"

// The data's version follows its bytes: the same files pass again, any edit, a file the
// build did not ship or a missing table needs the check once more.
TEST(DataCheckCache, aVersionPassesOnlyForTheFilesThatPassed) {
    ScratchFolder scratch;
    std::string data = scratch.file("data");
    writeTestDataFolder(data);
    DataCheckCache cache(scratch.file(DataCheckCache::FILE_NAME));
    uint64_t shipped = DataCheckCache::versionOf(data);
    EXPECT_FALSE(cache.passed(shipped)) << "nothing was remembered yet";
    cache.remember(shipped);
    EXPECT_TRUE(cache.passed(shipped));
    EXPECT_EQ(DataCheckCache::versionOf(data), shipped) << "the same bytes, the same version";

    std::string items = Embed::filePath(data, "items");
    std::string text = ScratchFolder::read(items);
    ScratchFolder::write(items, text + " ");
    EXPECT_NE(DataCheckCache::versionOf(data), shipped) << "one byte more";
    ScratchFolder::write(items, text);
    EXPECT_EQ(DataCheckCache::versionOf(data), shipped);

    std::filesystem::remove(Embed::filePath(data, "quests"));
    EXPECT_FALSE(cache.passed(DataCheckCache::versionOf(data))) << "a missing table";
    ScratchFolder::write(scratch.file(DataCheckCache::FILE_NAME), "not a version");
    EXPECT_FALSE(cache.passed(shipped)) << "a damaged file passes nothing";
}
