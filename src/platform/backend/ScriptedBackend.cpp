#include "platform/backend/ScriptedBackend.h"

void ScriptedBackend::failNext(const std::string& request, int code, const std::string& message) {
    failures[request].push_back({code, message});
}

void ScriptedBackend::poll() {
    if (!holding) EmbeddedBackend::poll();
}

std::optional<BackendError> ScriptedBackend::intercept(const std::string& request) {
    requests.push_back(request);
    for (const std::string& key : {request, std::string("*")}) {
        auto it = failures.find(key);
        if (it == failures.end() || it->second.empty()) continue;
        BackendError error = it->second.front();
        it->second.pop_front();
        return error;
    }
    return std::nullopt;
}
