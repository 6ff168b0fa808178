#pragma once

#include <string>

// A second place in the save folder that keeps the device id besides its own record, so
// that either copy can be restored from the other. The local back-end store is one.
class DeviceIdCopy {
public:
    virtual ~DeviceIdCopy() = default;
    // The id kept here; empty when there is none.
    virtual std::string keptDeviceId() = 0;
    // Keeps the id here; false when it could not be kept.
    virtual bool keepDeviceId(const std::string& id) = 0;
};
