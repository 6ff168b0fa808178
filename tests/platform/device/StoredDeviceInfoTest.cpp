/*
 * Checks that a device id survives restarts and damage as long as one of its two copies is
 * readable. The id lives in device.json and in the back-end store; each SaveFolderRun opens both
 * on a scratch folder as one run of the program would. The tests make an id in a first run, spoil
 * one copy or both, then start another run and see which copy wins. Log lines, counted over all
 * runs on the folder, tell a restored id from a newly made one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "platform/backend/EmbeddedBackend.h"
#include "platform/clock/TestClock.h"
#include "platform/device/StoredDeviceInfo.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileStorage.h"
#include "support/ScratchFolder.h"

namespace {

// One run's view of a save folder: its storage, its back-end store and its device id.
struct SaveFolderRun {
    // Members are built in the order they are declared, not the order written here: clock and log
    // must come before the storage and store that use them, and device comes last because it uses
    // all but the clock. They are destroyed in reverse, so nothing outlives what it refers to.
    explicit SaveFolderRun(const ScratchFolder& folder)
        : log(folder.file("quillmere.log"), false),
          storage(folder.path, log),
          store(folder.file("backend.sqlite"), clock, log),
          device(storage, &store, log) {}
    TestClock clock;
    Log log;
    FileStorage storage;
    EmbeddedBackend store;
    StoredDeviceInfo device;
};

// The fixed seed gives the same bytes in every test run, so a failure can be repeated.
std::string randomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// The kinds of damage a file can take: random bytes, cut in half, emptied.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};
// The extra 64 bytes keep the first kind from being empty even for an empty file. The last kind is
// readable JSON with an unacceptable id, so parsing alone is not enough to accept a record.
const Damage DAMAGES[] = {
    {"random bytes", [](const std::string& text) { return randomBytes(text.size() + 64); }},
    {"cut in half", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"another kind of id", [](const std::string&) { return std::string("{\"id\": \"../../x\"}"); }},
};

size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

}  // namespace

TEST(StoredDeviceInfo, idIsMadeOnceAndKeptAcrossRunsOnTheSameFolder) {
    ScratchFolder folder, other;
    // The temporary run is destroyed at the end of the statement, so the next line starts a new
    // run on files that are already closed.
    std::string first = SaveFolderRun(folder).device.deviceId();
    EXPECT_TRUE(StoredDeviceInfo::isValidId(first)) << first;
    EXPECT_EQ(SaveFolderRun(folder).device.deviceId(), first);
    EXPECT_NE(SaveFolderRun(other).device.deviceId(), first);
    std::string log = ScratchFolder::read(folder.file("quillmere.log"));
    // Two runs have written to this log by now. A count of 1 shows both that the second made no id
    // and that it kept the first run's lines.
    EXPECT_EQ(count(log, "made a new one"), 1u) << log;
    EXPECT_EQ(SaveFolderRun(folder).store.keptDeviceId(), first) << "the store keeps the second copy";
}

TEST(StoredDeviceInfo, damagedRecordIsRestoredFromTheStoreCopy) {
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        ScratchFolder folder;
        std::string id = SaveFolderRun(folder).device.deviceId();
        std::string record = folder.file("device.json");
        ScratchFolder::write(record, damage.apply(ScratchFolder::read(record)));

        EXPECT_EQ(SaveFolderRun(folder).device.deviceId(), id);
        // Comparing parsed values ignores spacing but allows no key besides "id". The outer
        // parentheses keep the macro from splitting the braces at their comma.
        EXPECT_EQ(nlohmann::json::parse(ScratchFolder::read(record)), (nlohmann::json{{"id", id}}));
        std::string log = ScratchFolder::read(folder.file("quillmere.log"));
        EXPECT_EQ(count(log, "restored it from the back-end store"), 1u) << log;
        EXPECT_EQ(count(log, "made a new one"), 1u) << "only the first run made an id";
    }
}

TEST(StoredDeviceInfo, damagedOrFreshStoreCopyIsRestoredFromTheRecord) {
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        ScratchFolder folder;
        std::string id = SaveFolderRun(folder).device.deviceId();
        std::string store = folder.file("backend.sqlite");
        ScratchFolder::write(store, damage.apply(ScratchFolder::read(store)));
        // With its copy gone too, the store is made anew, without the id.
        std::filesystem::remove(store + ".bak");

        // This run stays open while the log is read below, so its lines must already be in the
        // file by then.
        SaveFolderRun next(folder);
        EXPECT_EQ(next.device.deviceId(), id);
        EXPECT_EQ(next.store.keptDeviceId(), id);
        std::string log = ScratchFolder::read(folder.file("quillmere.log"));
        EXPECT_EQ(count(log, "restored the back-end store's copy"), 1u) << log;
        EXPECT_EQ(count(log, "made a new one"), 1u) << "only the first run made an id";
    }
}

TEST(StoredDeviceInfo, aBadIdInTheStoreGivesWayToTheRecord) {
    ScratchFolder folder;
    std::string id;
    {
        SaveFolderRun first(folder);
        id = first.device.deviceId();
        // Each of the first two runs leaves a wrong value in the store after its last use of the
        // device, so the third run is the first to be asked for an id with the store and the
        // record at odds.
        first.store.keepDeviceId("not-an-id\x01");
    }
    {
        SaveFolderRun second(folder);
        second.store.keepDeviceId("0123456789abcdef");
    }
    SaveFolderRun third(folder);
    EXPECT_EQ(third.device.deviceId(), id);
    EXPECT_EQ(third.store.keptDeviceId(), id);
    EXPECT_EQ(count(ScratchFolder::read(folder.file("quillmere.log")), "held another device id"), 1u);
}

TEST(StoredDeviceInfo, newIdOnlyWhenNeitherCopyIsThereAndTheLogSaysSo) {
    ScratchFolder folder;
    std::string id = SaveFolderRun(folder).device.deviceId();
    ScratchFolder::write(folder.file("device.json"), randomBytes(40));
    ScratchFolder::write(folder.file("backend.sqlite"), randomBytes(4096));
    // A backup left in place could bring the first id back, and no new one would be needed.
    std::filesystem::remove(folder.file("backend.sqlite.bak"));

    std::string fresh = SaveFolderRun(folder).device.deviceId();
    EXPECT_TRUE(StoredDeviceInfo::isValidId(fresh));
    EXPECT_NE(fresh, id);
    EXPECT_EQ(count(ScratchFolder::read(folder.file("quillmere.log")), "made a new one"), 2u);
    // A third run gets the replacement again, so it was saved and not just returned.
    EXPECT_EQ(SaveFolderRun(folder).device.deviceId(), fresh);
}

TEST(StoredDeviceInfo, withoutASecondPlaceTheRecordAloneKeepsTheId) {
    ScratchFolder folder;
    Log log("", false);
    FileStorage storage(folder.path, log);
    std::string id = StoredDeviceInfo(storage, nullptr, log).deviceId();
    // A second FileStorage on the same folder plays the next run. The first is still open, so the
    // record must have reached the folder by the time the id was handed out.
    FileStorage again(folder.path, log);
    EXPECT_EQ(StoredDeviceInfo(again, nullptr, log).deviceId(), id);
}

TEST(StoredDeviceInfo, theAdvertisingIdIsItsOwnAndKeptAcrossRuns) {
    ScratchFolder folder;
    std::string advertising = SaveFolderRun(folder).device.advertisingId();
    EXPECT_TRUE(StoredDeviceInfo::isValidId(advertising)) << advertising;
    SaveFolderRun again(folder);
    EXPECT_EQ(again.device.advertisingId(), advertising);
    EXPECT_NE(again.device.advertisingId(), again.device.deviceId());
    // A damaged record is made anew; the login id stays.
    std::string login = again.device.deviceId();
    std::string record = folder.file(std::string(StoredDeviceInfo::ADVERTISING_RECORD) + ".json");
    // Each round damages the record the round before had to write anew. There is no second copy to
    // check against, so only a valid id that differs from the login id is asked for.
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        ScratchFolder::write(record, damage.apply(ScratchFolder::read(record)));
        SaveFolderRun run(folder);
        EXPECT_TRUE(StoredDeviceInfo::isValidId(run.device.advertisingId()));
        EXPECT_NE(run.device.advertisingId(), login);
        EXPECT_EQ(run.device.deviceId(), login);
    }
}
