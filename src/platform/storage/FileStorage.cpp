/*
 * Serves records from a map in memory, filled from disk at a name's first read and written back by
 * flush. write only changes the map and marks the name pending; flush hands the pending names to
 * store, which encodes the value, writes a temporary file, keeps a damaged record aside, renames
 * and syncs the folder, in that order. What examine found is remembered in `states`, and a name in
 * `damaged` holds up its own replacement until keepAside has taken it out.
 */
#include "platform/storage/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/SafeName.h"
#include "platform/runtime/Log.h"

namespace {

// What ends a record's file name in its temporary files, before the process id.
constexpr const char* TEMP_MARK = ".json.tmp-";

// Copies kept of one unreadable record before the storage stops keeping more.
constexpr int MAX_KEPT_COPIES = 1000;

// Reads the whole file; false with errno set on a read error.
bool readAll(int fd, std::string& text) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<size_t>(n));
    }
}

// Writes all of `text`; false with errno set on a write error.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of what it is offered, so each round goes on at `done`: of 10
        // bytes with 4 taken, the next call offers the 6 from offset 4.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A count of zero sets no errno, so one is set here for callers that build their
            // message from it.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileStorage::FileStorage(const std::string& folder, Log& log) : folder(folder), log(log) {}

std::string FileStorage::recordPath(const std::string& name) const {
    return folder + "/" + name + ".json";
}

// The process id keeps two processes from writing into one temporary file. It lies beside the
// record because rename cannot move a file to another file system.
std::string FileStorage::tempPath(const std::string& name) const {
    return folder + "/" + name + TEMP_MARK + std::to_string(::getpid());
}

// Files are matched by name, whatever process id they carry, so one that another running game is
// still writing would be deleted too.
void FileStorage::removeStaleTemps() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string file = entry.path().filename().string();
        // Older games named their temporary file <name>.json.tmp.
        bool temp = file.find(TEMP_MARK) != std::string::npos || file.ends_with(".json.tmp");
        if (!temp || !entry.is_regular_file(error)) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

std::string FileStorage::damagedPath(const std::string& name, int n) const {
    return folder + "/" + name + ".damaged-" + std::to_string(n) + ".json";
}

nlohmann::json FileStorage::read(const std::string& name) {
    if (!isValidName(name)) {
        log.line("STORAGE: refused record name \"" + SafeName::printable(name) + "\"");
        return nullptr;
    }
    // The map wins over the disk, so a reader gets a value that is written but not yet flushed.
    // Null for a missing or unreadable record is cached as well, so a later change of the file
    // goes unseen.
    auto found = records.find(name);
    if (found != records.end()) return found->second;
    nlohmann::json value = nullptr;
    states[name] = examine(name, value);
    return records[name] = std::move(value);
}

RecordState FileStorage::state(const std::string& name) {
    if (!isValidName(name)) return RecordState::Missing;
    if (!states.count(name)) read(name);
    return states[name];
}

// An empty `why` stands for success: the failing branches fill it, and the code after them goes by
// it. Only ENOENT counts as Missing; a file that is there but cannot be opened is Unreadable, so
// it is not mistaken for a first run.
RecordState FileStorage::examine(const std::string& name, nlohmann::json& value) {
    int fd = ::open(recordPath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return RecordState::Missing;
    std::string why;
    struct stat info {};
    if (fd < 0) {
        why = std::string("cannot open it: ") + std::strerror(errno);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is no file";
    } else if (static_cast<std::size_t>(info.st_size) > MAX_RECORD_BYTES) {
        // Not even read: a record this large is none the game wrote.
        why = "larger than " + std::to_string(MAX_RECORD_BYTES >> 20) + " MB";
    } else {
        std::string text;
        if (!readAll(fd, text))
            why = std::string("cannot read it: ") + std::strerror(errno);
        else if (parse(text, value, why))
            why.clear();
    }
    if (fd >= 0) ::close(fd);
    if (why.empty()) return RecordState::Readable;
    // A file is kept aside before it is replaced; what is no file can only be reported.
    bool file = fd < 0 || S_ISREG(info.st_mode);
    if (file) damaged.insert(name);
    log.line("STORAGE: record " + name + " is unreadable (" + why + ")" +
             (file ? "; it is kept aside before it is replaced" : ""));
    value = nullptr;
    return RecordState::Unreadable;
}

bool FileStorage::write(const std::string& name, const nlohmann::json& value) {
    if (!isValidName(name)) {
        log.line("STORAGE: refused record name \"" + SafeName::printable(name) + "\"");
        return false;
    }
    if (!isShallow(value)) {
        log.line("STORAGE: record " + name + " nests deeper than " + std::to_string(MAX_DEPTH) +
                 " levels and is not written");
        return false;
    }
    records[name] = value;
    pending.insert(name);
    return true;
}

// One failure does not stop the rest: with a, b and c pending and b failing, a and c are stored
// and b stays for the next call. erase returns the next position, so the loop header has no step
// of its own.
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
    flushed(ok, reason);
    return ok;
}

void FileStorage::beforeRename(const std::string&) {}

bool FileStorage::store(const std::string& name, const nlohmann::json& value) {
    std::string text;
    try {
        // Encoding comes first because dump throws on text that is not valid UTF-8, and at this
        // point no file has been touched.
        text = value.dump();
    } catch (const nlohmann::json::exception& e) {
        return fail(name, std::string("cannot encode: ") + e.what());
    }
    if (!states.count(name)) {
        // Written before it was ever read: what is there now must not be lost either.
        nlohmann::json unused;
        states[name] = examine(name, unused);
    }
    std::string temp = tempPath(name);
    if (!writeTemp(temp, text)) return false;
    // The rename would drop the damaged contents, so keeping them has to succeed first. If it
    // fails, the temporary file goes, the record stays as it was, and the mark makes the next
    // flush try again.
    if (damaged.count(name) && !keepAside(name)) {
        std::remove(temp.c_str());
        return false;
    }
    beforeRename(name);
    if (std::rename(temp.c_str(), recordPath(name).c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::remove(temp.c_str());
        return fail(name, "cannot replace the record: " + why);
    }
    // Set before the folder sync because the new record is already in place, even if that sync
    // fails and the name stays pending.
    states[name] = RecordState::Readable;
    // A rename changes the folder, not the file, so the folder needs a sync of its own for the new
    // entry to last through a power loss.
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
    if (!writeAll(fd, text)) {
        std::string why = std::strerror(errno);
        ::close(fd);
        std::remove(path.c_str());
        return fail(path, "cannot write: " + why);
    }
    // close runs whatever fsync returned, so the descriptor is not leaked, and its error counts
    // too; when both fail, the sync error is the one reported.
    int syncError = ::fsync(fd) == 0 ? 0 : errno;
    int closeError = ::close(fd) == 0 ? 0 : errno;
    if (syncError != 0 || closeError != 0) {
        std::remove(path.c_str());
        return fail(path, std::string("cannot sync: ") + std::strerror(syncError ? syncError : closeError));
    }
    return true;
}

std::string FileStorage::setAside(const std::string& name) {
    if (!isValidName(name)) return "";
    if (state(name) == RecordState::Missing) return "";
    // A readable record that the caller cannot use is marked as well. The mark goes only when
    // keepAside succeeds, so after a failure the next store of this name tries again.
    damaged.insert(name);
    std::string kept;
    if (!keepAside(name, &kept)) return "";
    return kept;
}

bool FileStorage::keepAside(const std::string& name, std::string* kept) {
    std::string from = recordPath(name);
    // link refuses a name that exists, so the loop finds the first free number without replacing a
    // copy: with .damaged-1 and .damaged-2 taken, it gets EEXIST twice and succeeds at 3.
    for (int n = 1; n <= MAX_KEPT_COPIES; ++n) {
        std::string to = damagedPath(name, n);
        // A second name for the same file keeps every byte, even of a file this process
        // cannot read; where the folder allows no such name, a copy is made.
        int why = ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
        if (why == ENOENT) {
            damaged.erase(name);  // gone since it was read: nothing left to keep
            return true;
        }
        if (why != 0 && why != EEXIST && copyExclusively(from, to, why)) why = 0;
        if (why == EEXIST) continue;
        if (why != 0)
            return fail(name, std::string("cannot keep the unreadable record aside: ") + std::strerror(why));
        damaged.erase(name);
        std::string keptName = name + ".damaged-" + std::to_string(n) + ".json";
        if (kept) *kept = keptName;
        log.line("STORAGE: the unreadable record " + name + " is kept as " + keptName);
        return true;
    }
    return fail(name, "cannot keep the unreadable record aside: " + std::to_string(MAX_KEPT_COPIES) +
                          " copies are kept already");
}

bool FileStorage::copyExclusively(const std::string& from, const std::string& to, int& why) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        why = errno;
        return false;
    }
    std::string text;
    bool ok = readAll(in, text);
    why = ok ? 0 : errno;
    ::close(in);
    if (!ok) return false;
    // O_EXCL makes the call fail when the name exists, so the remove below can only hit a file
    // created here.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        why = errno;
        return false;
    }
    ok = writeAll(out, text) && ::fsync(out) == 0;
    why = ok ? 0 : errno;
    if (::close(out) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (!ok) std::remove(to.c_str());
    return ok;
}

// Returns false so that callers can report and leave in one statement. `what` may be a path and
// goes to the error and the log; `why` alone becomes the reason that flush passes on for the
// player's notice.
bool FileStorage::fail(const std::string& what, const std::string& why) {
    error = "storage flush failed for " + what + ": " + why;
    reason = why;
    log.line("STORAGE: " + error);
    return false;
}
