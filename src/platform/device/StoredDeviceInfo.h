#pragma once

#include "platform/device/DeviceInfo.h"

class Log;
class Storage;

// A device id made of 16 random hexadecimal digits, created on the first run and kept in
// the storage record "device" of the save folder, so it stays the same from run to run.
class StoredDeviceInfo : public DeviceInfo {
public:
    StoredDeviceInfo(Storage& storage, Log& log);
    const std::string& deviceId() const override { return id; }

    static constexpr const char* RECORD_NAME = "device";
    static bool isValidId(const std::string& text);

private:
    static std::string randomId();
    std::string id;
};
