#include "platform/device/StoredDeviceInfo.h"

#include "platform/RandomId.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

StoredDeviceInfo::StoredDeviceInfo(Storage& storage, Log& log) {
    nlohmann::json record = storage.read(RECORD_NAME);
    if (record.is_object() && record.contains("id") && record["id"].is_string() &&
        isValidId(record["id"].get<std::string>())) {
        id = record["id"].get<std::string>();
        return;
    }
    id = randomId();
    storage.write(RECORD_NAME, {{"id", id}});
    if (!storage.flush()) log.line("DEVICE: the new device id could not be kept; it lasts for this run only");
}

bool StoredDeviceInfo::isValidId(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string StoredDeviceInfo::randomId() {
    return RandomId::hex(16);
}
