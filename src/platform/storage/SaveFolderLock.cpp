/*
 * Takes a flock on a file in the folder without waiting for it, and holds it through the open
 * descriptor until the destructor closes that.
 */
#include "platform/storage/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SaveFolderLock::SaveFolderLock(const std::string& folder) {
    std::string path = folder + "/" + LOCK_FILE;
    // The lock hangs on the descriptor, not on the file's existence, so the file may stay behind.
    // O_CLOEXEC keeps a program started by the game from inheriting the lock.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that nothing can be written to needs no lock: no game can change it.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) return;
    if (fd < 0)
        throw std::runtime_error("cannot lock the save folder " + folder + ": " + std::strerror(errno));
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    // Read before close, which may change errno.
    int why = errno;
    ::close(fd);
    fd = -1;
    if (why == EWOULDBLOCK) throw Busy(std::string(BUSY_TEXT) + " (" + folder + ")");
    throw std::runtime_error("cannot lock the save folder " + folder + ": " + std::strerror(why));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd >= 0) ::close(fd);
}
