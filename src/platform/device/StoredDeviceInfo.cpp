/*
 * Settles both ids in the constructor; the getters then just return them. The login id comes from
 * the record, else from the copy, else from chance, and a place that does not hold it is
 * rewritten. A failed write is logged and the id still serves for this run.
 */
#include "platform/device/StoredDeviceInfo.h"

#include "platform/RandomId.h"
#include "platform/device/DeviceIdCopy.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Storage.h"

namespace {

// A missing, wrongly typed or malformed id gives an empty string, so the constructor treats these
// cases alike.
std::string idOfRecord(const nlohmann::json& record) {
    if (!record.is_object() || !record.contains("id") || !record["id"].is_string()) return std::string();
    std::string text = record["id"].get<std::string>();
    return StoredDeviceInfo::isValidId(text) ? text : std::string();
}

}  // namespace

StoredDeviceInfo::StoredDeviceInfo(Storage& storage, DeviceIdCopy* copy, Log& log) {
    std::string fromRecord = idOfRecord(storage.read(RECORD_NAME));
    std::string fromCopy = copy ? copy->keptDeviceId() : std::string();
    if (!isValidId(fromCopy)) fromCopy.clear();

    if (!fromRecord.empty()) {
        id = fromRecord;
    } else if (!fromCopy.empty()) {
        id = fromCopy;
        log.line("DEVICE: the device record was missing or damaged; restored it from the back-end store");
    } else {
        id = randomId();
        log.line("DEVICE: no device id in the save folder; made a new one (a new back-end account)");
    }
    if (fromRecord != id) {
        storage.write(RECORD_NAME, {{"id", id}});
        if (!storage.flush()) log.line("DEVICE: the device record could not be written");
    }
    // With A in the record and B in the copy, A replaces B. With no sound record and B in the
    // copy, id is B and this step is skipped. When both were empty, the new id is stored without a
    // further message.
    if (copy && fromCopy != id) {
        if (!copy->keepDeviceId(id))
            log.line("DEVICE: the back-end store could not keep the device id");
        else if (!fromCopy.empty())
            log.line("DEVICE: the back-end store held another device id; replaced it by the record's");
        else if (!fromRecord.empty())
            log.line("DEVICE: restored the back-end store's copy of the device id from the record");
    }
    advertising = idOfRecord(storage.read(ADVERTISING_RECORD));
    // An advertising id equal to the login id would give the login id to advertising services, so
    // it is replaced, drawing again until the two differ.
    if (advertising.empty() || advertising == id) {
        do advertising = randomId();
        while (advertising == id);
        storage.write(ADVERTISING_RECORD, {{"id", advertising}});
        if (!storage.flush()) log.line("DEVICE: the advertising id could not be written");
    }
}

bool StoredDeviceInfo::isValidId(const std::string& text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string StoredDeviceInfo::randomId() {
    // Must give text that isValidId accepts, or the next run would take the stored id for damaged.
    return RandomId::hex(16);
}
