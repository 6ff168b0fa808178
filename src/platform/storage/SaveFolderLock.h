#pragma once

#include <stdexcept>
#include <string>

// One game per save folder: the game holds an exclusive lock on a file of its save folder
// (quillmere.lock) for its whole run, so that a second game started on the same folder (a
// second window, a headless run beside a window) refuses to start before it touches any
// file. The lock goes with the process: a killed game leaves none behind. Owned by Platform.
class SaveFolderLock {
public:
    static constexpr const char* LOCK_FILE = "quillmere.lock";
    static constexpr const char* BUSY_TEXT = "already running from this save folder";

    // Another game holds the folder.
    class Busy : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Takes the lock. Throws Busy when another game holds it, std::runtime_error when the
    // lock file cannot be made; a folder that cannot be written at all is not locked.
    explicit SaveFolderLock(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    int fd = -1;
};
