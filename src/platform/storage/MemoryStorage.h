#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/storage/Storage.h"

// Storage kept in memory, for tests: flushed records land in `stored`, names in `unreadable`
// read as damaged records until they are stored, and a test can make flushes fail to see how
// callers handle it.
class MemoryStorage : public Storage {
public:
    nlohmann::json read(const std::string& name) override;
    RecordState state(const std::string& name) override;
    bool write(const std::string& name, const nlohmann::json& value) override;
    bool flush() override;
    const std::string& lastError() const override { return error; }
    std::string setAside(const std::string& name) override;

    std::map<std::string, nlohmann::json> stored;
    std::set<std::string> unreadable;
    // Records set aside, under their kept names.
    std::map<std::string, nlohmann::json> kept;
    bool failFlushes = false;
    int flushCount = 0;

private:
    std::map<std::string, nlohmann::json> written;
    std::string error;
};
