#pragma once

#include <string>

// The device-information service: a stable id for this installation, used as a login id,
// and a separate advertising id of the installation, given to advertising services only.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual const std::string& deviceId() const = 0;
    virtual const std::string& advertisingId() const = 0;
};
