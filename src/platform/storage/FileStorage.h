#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/storage/Storage.h"

class Log;

// Storage as one JSON file per record (<name>.json) in the save folder. A flush writes a
// temporary file, syncs it, renames it over the record and syncs the folder, so a crash at
// any moment leaves either the old record or the new one, never half of one.
class FileStorage : public Storage {
public:
    FileStorage(const std::string& folder, Log& log);

    nlohmann::json read(const std::string& name) override;
    bool write(const std::string& name, const nlohmann::json& value) override;
    bool flush() override;
    const std::string& lastError() const override { return error; }

    std::string recordPath(const std::string& name) const;
    std::string tempPath(const std::string& name) const;

protected:
    // The step between the synced temporary file and the rename; tests override it to
    // simulate a crash at that moment.
    virtual void beforeRename(const std::string& name);

private:
    bool store(const std::string& name, const nlohmann::json& value);
    bool writeTemp(const std::string& path, const std::string& text);
    bool fail(const std::string& name, const std::string& what);

    std::string folder;
    Log& log;
    std::map<std::string, nlohmann::json> records;
    std::set<std::string> pending;
    std::string error;
};
