#pragma once

#include <stdexcept>
#include <string>

// Thrown inside the embedded service when a request cannot be served; the service turns
// it into an error answer with the same code and message. Never leaves the back end.
class BackendException : public std::runtime_error {
public:
    BackendException(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};
