#pragma once

#include <string>

// The device-information service: a stable id for this installation, used as a login id.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    virtual const std::string& deviceId() const = 0;
};
