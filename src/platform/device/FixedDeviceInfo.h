#pragma once

#include "platform/device/DeviceInfo.h"

// A device id (and advertising id) given by the test that builds it.
class FixedDeviceInfo : public DeviceInfo {
public:
    explicit FixedDeviceInfo(std::string id, std::string advertising = "fixedadvertising")
        : id(std::move(id)), advertising(std::move(advertising)) {}
    const std::string& deviceId() const override { return id; }
    const std::string& advertisingId() const override { return advertising; }

private:
    std::string id;
    std::string advertising;
};
