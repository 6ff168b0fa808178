#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/storage/Storage.h"

class Log;

// Storage as one JSON file per record (<name>.json) in the save folder. A flush writes a
// temporary file of this process's own (<name>.json.tmp-<pid>), syncs it, renames it over the record and
// syncs the folder, so a crash at any moment leaves either the old record or the new one, never half of one.
// A record file that cannot be read is kept aside as <name>.damaged-<n>.json (the first n not yet taken)
// before a flush replaces it, so nothing the player had is lost to a new record.
class FileStorage : public Storage {
public:
    FileStorage(const std::string& folder, Log& log);

    nlohmann::json read(const std::string& name) override;
    RecordState state(const std::string& name) override;
    bool write(const std::string& name, const nlohmann::json& value) override;
    bool flush() override;
    const std::string& lastError() const override { return error; }
    std::string setAside(const std::string& name) override;

    std::string recordPath(const std::string& name) const;
    std::string tempPath(const std::string& name) const;
    // Removes the temporary files a killed game left in the folder; called once the folder
    // is this game's alone.
    void removeStaleTemps();
    // Where the n-th unreadable copy of the record is kept.
    std::string damagedPath(const std::string& name, int n) const;

protected:
    // The step between the synced temporary file and the rename; tests override it to
    // simulate a crash at that moment.
    virtual void beforeRename(const std::string& name);

private:
    // What is where the record is kept, with its value when it is readable.
    RecordState examine(const std::string& name, nlohmann::json& value);
    bool store(const std::string& name, const nlohmann::json& value);
    bool writeTemp(const std::string& path, const std::string& text);
    // Keeps the unreadable record file under the first free damaged name, never replacing
    // an older copy.
    bool keepAside(const std::string& name, std::string* kept = nullptr);
    bool copyExclusively(const std::string& from, const std::string& to, int& error);
    bool fail(const std::string& name, const std::string& what);

    std::string folder;
    Log& log;
    std::map<std::string, nlohmann::json> records;
    std::map<std::string, RecordState> states;
    // Unreadable record files not yet kept aside.
    std::set<std::string> damaged;
    std::set<std::string> pending;
    std::string error;
    std::string reason;  // the last failure, without the file's path
};
