/*
 * Skips the rest of a line, and replaces a file through a temporary one that the caller's function
 * fills. The rename over the target comes only after the write, flush, sync and close have
 * succeeded; an empty string means success, other text is the reason for the failure.
 */
#include "base/FileHelpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

void skipLine(FILE* file) {
    int c;
    do {
        c = std::fgetc(file);
    } while (c != '\n' && c != EOF);
}

std::string writeFileReplacing(const char* path, const std::function<bool(FILE*)>& write) {
    if (!path || !*path) return "no file name";
    // A link is followed, so that the file it names is replaced, not the link.
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat old;
    const bool exists = ::lstat(path, &old) == 0;
    if (exists && S_ISLNK(old.st_mode) && ::realpath(path, resolved)) target = resolved;
    const bool targetExists = ::stat(target.c_str(), &old) == 0;

    // Made in the target's own folder, because rename cannot cross file systems.
    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return std::strerror(errno);
    mode_t mode;
    if (targetExists) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives
        // mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    FILE* file = ::fdopen(fd, "w");
    if (!file) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        std::remove(temp.c_str());
        return why;
    }
    bool ok = write(file);
    std::string why = ok ? "" : "a part of it could not be written";
    if (ok && (std::fflush(file) != 0 || std::ferror(file) || ::fsync(fileno(file)) != 0)) {
        ok = false;
        why = std::strerror(errno ? errno : EIO);
    }
    // Closed even after a failure, but the earlier reason is then kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) std::remove(temp.c_str());
    return ok ? std::string() : why;
}
