#pragma once

#include <nlohmann/json.hpp>

#include "platform/backend/BackendError.h"

// The answer to one back-end request: either ok with a result record, or an error.
struct BackendAnswer {
    bool ok = false;
    nlohmann::json result = nlohmann::json::object();
    BackendError error;
};
