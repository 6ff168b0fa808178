#include "platform/storage/MemoryStorage.h"

nlohmann::json MemoryStorage::read(const std::string& name) {
    if (!isValidName(name)) return nullptr;
    if (auto it = written.find(name); it != written.end()) return it->second;
    if (auto it = stored.find(name); it != stored.end()) return it->second;
    return nullptr;
}

bool MemoryStorage::write(const std::string& name, const nlohmann::json& value) {
    if (!isValidName(name)) return false;
    written[name] = value;
    return true;
}

bool MemoryStorage::flush() {
    ++flushCount;
    if (failFlushes) {
        error = "storage flush failed: simulated failure";
        return false;
    }
    for (auto& [name, value] : written) stored[name] = value;
    written.clear();
    error.clear();
    return true;
}
