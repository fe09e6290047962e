#include "card/OutputFile.h"

#include "card/CardFailure.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ballistics {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void fail(std::string_view what, const std::string& path, int errorNumber,
                       int status) {
    throw CardFailure{std::string(what) + " " + path + ": " + std::strerror(errorNumber), status};
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void replaceFile(const std::string& path, std::string_view contents, std::string_view what) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        fail(what, path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL, exitUsage);
    std::string temporary = folderOf(path) + "/." + nameOf(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) fail(what, path, errno, exitUsage);
    // mkstemp makes the file readable by its owner only; a card is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool written = writeAll(fd, contents);
    const int writeError = errno;
    if (!written || ::close(fd) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        fail(what, path, error, exitStreamFailed);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail(what, path, error, exitUsage);
    }
}

}  // namespace ballistics
