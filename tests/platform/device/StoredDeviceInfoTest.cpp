#include <gtest/gtest.h>

#include "platform/device/StoredDeviceInfo.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileStorage.h"
#include "support/ScratchFolder.h"

TEST(StoredDeviceInfo, idIsMadeOnceAndKeptAcrossInstancesOnTheSameFolder) {
    ScratchFolder folder, other;
    Log log("", false);
    FileStorage firstStorage(folder.path, log);
    StoredDeviceInfo first(firstStorage, log);
    EXPECT_TRUE(StoredDeviceInfo::isValidId(first.deviceId())) << first.deviceId();

    FileStorage secondStorage(folder.path, log);
    EXPECT_EQ(StoredDeviceInfo(secondStorage, log).deviceId(), first.deviceId());

    FileStorage otherStorage(other.path, log);
    EXPECT_NE(StoredDeviceInfo(otherStorage, log).deviceId(), first.deviceId());
}

TEST(StoredDeviceInfo, damagedRecordIsReplacedByANewId) {
    ScratchFolder folder;
    Log log("", false);
    for (const char* text : {"{\"id\": \"../../x\"}", "{\"id\": 7}", "[]", "not json"}) {
        SCOPED_TRACE(text);
        ScratchFolder::write(folder.file("device.json"), text);
        FileStorage storage(folder.path, log);
        std::string id = StoredDeviceInfo(storage, log).deviceId();
        EXPECT_TRUE(StoredDeviceInfo::isValidId(id));
        FileStorage again(folder.path, log);
        EXPECT_EQ(StoredDeviceInfo(again, log).deviceId(), id);
    }
}
