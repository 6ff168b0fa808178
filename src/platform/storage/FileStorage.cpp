#include "platform/storage/FileStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/SafeName.h"
#include "platform/runtime/Log.h"

FileStorage::FileStorage(const std::string& folder, Log& log) : folder(folder), log(log) {}

std::string FileStorage::recordPath(const std::string& name) const {
    return folder + "/" + name + ".json";
}

std::string FileStorage::tempPath(const std::string& name) const {
    return recordPath(name) + ".tmp";
}

nlohmann::json FileStorage::read(const std::string& name) {
    if (!isValidName(name)) {
        log.line("STORAGE: refused record name \"" + SafeName::printable(name) + "\"");
        return nullptr;
    }
    auto found = records.find(name);
    if (found != records.end()) return found->second;
    nlohmann::json value = nullptr;
    std::ifstream in(recordPath(name), std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        value = nlohmann::json::parse(text.str(), nullptr, false);
        if (value.is_discarded()) {
            log.line("STORAGE: record " + name + " is unreadable and is left as it is");
            value = nullptr;
        }
    }
    records[name] = value;
    return value;
}

bool FileStorage::write(const std::string& name, const nlohmann::json& value) {
    if (!isValidName(name)) {
        log.line("STORAGE: refused record name \"" + SafeName::printable(name) + "\"");
        return false;
    }
    records[name] = value;
    pending.insert(name);
    return true;
}

bool FileStorage::flush() {
    bool ok = true;
    for (auto it = pending.begin(); it != pending.end();) {
        if (store(*it, records[*it])) {
            it = pending.erase(it);
        } else {
            ok = false;
            ++it;
        }
    }
    if (ok) error.clear();
    return ok;
}

void FileStorage::beforeRename(const std::string&) {}

bool FileStorage::store(const std::string& name, const nlohmann::json& value) {
    std::string text;
    try {
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        return fail(name, std::string("cannot encode: ") + e.what());
    }
    std::string temp = tempPath(name);
    if (!writeTemp(temp, text)) return false;
    beforeRename(name);
    if (std::rename(temp.c_str(), recordPath(name).c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        return fail(name, "cannot replace the record: " + why);
    }
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0) {
        std::string why = std::strerror(errno);
        if (dir >= 0) ::close(dir);
        return fail(name, "cannot sync the save folder: " + why);
    }
    ::close(dir);
    return true;
}

bool FileStorage::writeTemp(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(path, std::string("cannot create: ") + std::strerror(errno));
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            std::remove(path.c_str());
            return fail(path, "cannot write: " + why);
        }
        done += static_cast<size_t>(n);
    }
    int syncError = ::fsync(fd) == 0 ? 0 : errno;
    int closeError = ::close(fd) == 0 ? 0 : errno;
    if (syncError != 0 || closeError != 0) {
        std::remove(path.c_str());
        return fail(path, std::string("cannot sync: ") + std::strerror(syncError ? syncError : closeError));
    }
    return true;
}

bool FileStorage::fail(const std::string& what, const std::string& why) {
    error = "storage flush failed for " + what + ": " + why;
    log.line("STORAGE: " + error);
    return false;
}
