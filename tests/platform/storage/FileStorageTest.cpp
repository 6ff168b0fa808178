#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Log.h"
#include "platform/storage/FileStorage.h"
#include "platform/storage/MemoryStorage.h"
#include "support/ScratchFolder.h"

using nlohmann::json;

namespace {

struct SimulatedCrash {};

// Dies, as a killed process would, after the new record is in its temporary file and
// before it replaces the old one.
class CrashingFileStorage : public FileStorage {
public:
    using FileStorage::FileStorage;

protected:
    void beforeRename(const std::string&) override { throw SimulatedCrash{}; }
};

class FileStorageTest : public testing::Test {
protected:
    ScratchFolder folder;
    Log log{"", false};
};

const json SAVE = {{"game", {{"gold", 12.5}, {"reset", 3}, {"agree", true}, {"bag", {1, "two", nullptr}}}}};

}  // namespace

TEST_F(FileStorageTest, recordRoundTripsWithItsNativeTypes) {
    FileStorage first(folder.path, log);
    EXPECT_TRUE(first.read("quillmeretest").is_null());
    ASSERT_TRUE(first.write("quillmeretest", SAVE));
    EXPECT_EQ(first.read("quillmeretest"), SAVE);
    ASSERT_TRUE(first.flush());
    EXPECT_FALSE(std::filesystem::exists(first.tempPath("quillmeretest")));

    FileStorage second(folder.path, log);
    json back = second.read("quillmeretest");
    EXPECT_EQ(back, SAVE);
    EXPECT_TRUE(back["game"]["gold"].is_number_float());
    EXPECT_TRUE(back["game"]["agree"].is_boolean());
}

TEST_F(FileStorageTest, crashBetweenWriteAndRenameLeavesTheOldRecord) {
    {
        FileStorage storage(folder.path, log);
        storage.write("quillmeretest", SAVE);
        ASSERT_TRUE(storage.flush());
    }
    {
        CrashingFileStorage dying(folder.path, log);
        dying.write("quillmeretest", json{{"game", "half-written replacement"}});
        EXPECT_THROW(dying.flush(), SimulatedCrash);
    }
    FileStorage afterRestart(folder.path, log);
    EXPECT_EQ(afterRestart.read("quillmeretest"), SAVE);
    afterRestart.write("quillmeretest", json{{"game", 2}});
    EXPECT_TRUE(afterRestart.flush()) << "a leftover temporary file must not block the next save";
    EXPECT_EQ(FileStorage(folder.path, log).read("quillmeretest"), (json{{"game", 2}}));
}

TEST_F(FileStorageTest, flushFailureIsReportedAndTheRecordStaysPending) {
    // A folder where the record's file should be: the rename can never succeed (also as root).
    FileStorage storage(folder.path, log);
    std::filesystem::create_directory(storage.recordPath("quillmeretest"));
    storage.write("quillmeretest", SAVE);
    EXPECT_FALSE(storage.flush());
    EXPECT_NE(storage.lastError().find("quillmeretest"), std::string::npos);
    EXPECT_EQ(storage.read("quillmeretest"), SAVE) << "the game keeps its record in memory";

    std::filesystem::remove(storage.recordPath("quillmeretest"));
    EXPECT_TRUE(storage.flush()) << "the pending record is written by the next flush";
    EXPECT_TRUE(storage.lastError().empty());
    EXPECT_EQ(FileStorage(folder.path, log).read("quillmeretest"), SAVE);
}

TEST_F(FileStorageTest, flushIntoAMissingFolderFails) {
    FileStorage storage(folder.file("gone/deeper"), log);
    storage.write("record", SAVE);
    EXPECT_FALSE(storage.flush());
    EXPECT_FALSE(storage.lastError().empty());
}

TEST_F(FileStorageTest, namesThatCouldLeaveTheSaveFolderAreRefused) {
    FileStorage storage(folder.path, log);
    for (const std::string& name : std::vector<std::string>{"", "..", "../outside", "a/b", "/etc/passwd",
                                                            "a\\b", ".hidden", "name.json", "with space",
                                                            std::string("nul\0x", 5), std::string(65, 'a')}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Storage::isValidName(name));
        EXPECT_FALSE(storage.write(name, SAVE));
        EXPECT_TRUE(storage.read(name).is_null());
    }
    EXPECT_TRUE(storage.flush());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
    EXPECT_TRUE(Storage::isValidName("quillmeretest"));
    EXPECT_TRUE(Storage::isValidName("save_2-b"));
}

TEST_F(FileStorageTest, unreadableRecordReadsAsNothingAndIsNotOverwrittenByReading) {
    ScratchFolder::write(folder.file("quillmeretest.json"), "{\"game\": tru");
    FileStorage storage(folder.path, log);
    EXPECT_TRUE(storage.read("quillmeretest").is_null());
    EXPECT_TRUE(storage.flush());
    EXPECT_EQ(ScratchFolder::read(folder.file("quillmeretest.json")), "{\"game\": tru");
}

TEST(MemoryStorage, keepsFlushedRecordsAndCanFailOnDemand) {
    MemoryStorage storage;
    storage.write("quillmeretest", SAVE);
    storage.failFlushes = true;
    EXPECT_FALSE(storage.flush());
    EXPECT_FALSE(storage.lastError().empty());
    EXPECT_TRUE(storage.stored.empty());
    storage.failFlushes = false;
    EXPECT_TRUE(storage.flush());
    EXPECT_EQ(storage.stored.at("quillmeretest"), SAVE);
}
