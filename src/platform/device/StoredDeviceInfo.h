#pragma once

#include "platform/device/DeviceInfo.h"

class DeviceIdCopy;
class Log;
class Storage;

// A device id made of 16 random hexadecimal digits, created on the first run and kept in
// two places of the save folder: the storage record "device" and a second copy (the local
// back-end store), so it stays the same from run to run. A missing or damaged copy is
// restored from the other, the record winning when both hold a sound id; a new id (and so a
// new back-end account) is made only when neither does, and the log says so. The advertising
// id is another 16 random digits, kept in the record "advertising" and made anew when that
// record is missing or damaged; it is never the login id.
class StoredDeviceInfo : public DeviceInfo {
public:
    // copy may be null when there is no second place.
    StoredDeviceInfo(Storage& storage, DeviceIdCopy* copy, Log& log);
    const std::string& deviceId() const override { return id; }
    const std::string& advertisingId() const override { return advertising; }

    static constexpr const char* RECORD_NAME = "device";
    static constexpr const char* ADVERTISING_RECORD = "advertising";
    static bool isValidId(const std::string& text);

private:
    static std::string randomId();
    std::string id;
    std::string advertising;
};
