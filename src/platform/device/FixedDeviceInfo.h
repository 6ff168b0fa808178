#pragma once

#include "platform/device/DeviceInfo.h"

// A device id given by the test that builds it.
class FixedDeviceInfo : public DeviceInfo {
public:
    explicit FixedDeviceInfo(std::string id) : id(std::move(id)) {}
    const std::string& deviceId() const override { return id; }

private:
    std::string id;
};
