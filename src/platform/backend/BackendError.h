#pragma once

#include <string>

// An error answer of the back end: a code (see the ERROR_ constants of Backend) and a
// message for the log.
struct BackendError {
    int code = 0;
    std::string message;
};
