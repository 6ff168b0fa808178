/*
 * Imitates a disk with two maps: write fills `written`, and a flush that succeeds moves those
 * values to `stored` and takes their names out of `unreadable`.
 */
#include "platform/storage/MemoryStorage.h"

nlohmann::json MemoryStorage::read(const std::string& name) {
    if (!isValidName(name)) return nullptr;
    if (auto it = written.find(name); it != written.end()) return it->second;
    if (unreadable.count(name)) return nullptr;
    if (auto it = stored.find(name); it != stored.end()) return it->second;
    return nullptr;
}

// Unflushed values are not looked at: a name that was only written is still Missing here, while
// read already returns its value.
RecordState MemoryStorage::state(const std::string& name) {
    if (!isValidName(name)) return RecordState::Missing;
    if (unreadable.count(name)) return RecordState::Unreadable;
    return stored.count(name) ? RecordState::Readable : RecordState::Missing;
}

bool MemoryStorage::write(const std::string& name, const nlohmann::json& value) {
    if (!isValidName(name) || !isShallow(value)) return false;
    written[name] = value;
    return true;
}

bool MemoryStorage::flush() {
    // Failed flushes are counted too, and they leave `written` alone, so a later flush can still
    // store it.
    ++flushCount;
    if (failFlushes) {
        error = "storage flush failed: simulated failure";
        flushed(false, "simulated failure");
        return false;
    }
    for (auto& [name, value] : written) {
        stored[name] = value;
        unreadable.erase(name);
    }
    written.clear();
    error.clear();
    flushed(true, "");
    return true;
}

std::string MemoryStorage::setAside(const std::string& name) {
    if (state(name) == RecordState::Missing) return "";
    // The number counts the copies of all names together: after one copy of "a", the first copy of
    // "b" becomes b.damaged-2.json.
    std::string keptName = name + ".damaged-" + std::to_string(kept.size() + 1) + ".json";
    auto found = stored.find(name);
    kept[keptName] = found == stored.end() ? nlohmann::json() : found->second;
    return keptName;
}
