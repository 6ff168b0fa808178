#pragma once

#include "platform/runtime/AppRuntime.h"

// The runtime of the desktop window: the system text names SDL's platform, keep-awake
// turns the screen saver off.
class DesktopRuntime : public AppRuntime {
public:
    explicit DesktopRuntime(const std::string& model);
    void keepAwake(bool on) override;
};
