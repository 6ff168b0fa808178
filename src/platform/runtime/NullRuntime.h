#pragma once

#include "platform/runtime/AppRuntime.h"

// The runtime of headless runs and tests: keep-awake is only remembered.
class NullRuntime : public AppRuntime {
public:
    explicit NullRuntime(const std::string& model) : AppRuntime("Headless", model) {}
    void keepAwake(bool on) override { awake = on; }
    bool awake = false;
};
