/*
 * Carries out the file operations with POSIX calls and turns each outcome into 0 or an errno
 * value. Opens, reads, writes and flushes go through again, which repeats them after a signal.
 * makeFolders works up to the first folder that exists, then creates downwards, using flushFolder
 * to get each new entry onto disk. Where a descriptor must be closed after a failure, errno is
 * copied first, because close may overwrite it. PosixFileSystem has no fields, so no call depends
 * on an earlier one.
 */
#include "engine/storage/file/file_system.hpp"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {

// A call again while a signal breaks it off.
template <typename Call> auto again(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

int closeChecked(int fd) {
    // Linux frees the descriptor even when close fails: never again.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// "a" gives ".", "/a" gives "/" and "/a/b" gives "/a". "/" and "." give themselves, which is what
// ends the recursion in makeFolders.
std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

int PosixFileSystem::read(const std::string& path, std::string& out, std::size_t most) {
    out.clear();
    const int fd = again([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    // Anything but a regular file gets this same error, a device or a pipe as well as a folder.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return EISDIR;
    }
    // Refused by its size before any memory is taken for it.
    if (static_cast<std::size_t>(info.st_size) > most) {
        ::close(fd);
        return EFBIG;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t at = 0;
    // Whatever the size said, a file that grows meanwhile is read no further
    // than `most`.
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows and reads again until read
        // returns 0. A file of 100 bytes fills the first 100, then the buffer becomes 4196 and the
        // next read ends the loop.
        if (at == out.size()) {
            if (out.size() > most) break;
            out.resize(out.size() + 4096);
        }
        const ssize_t n = again([&] { return ::read(fd, out.data() + at, out.size() - at); });
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            out.clear();
            return error;
        }
        if (n == 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(at);
    if (at > most) {
        out.clear();
        return EFBIG;
    }
    return 0;
}

int PosixFileSystem::makeFolders(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    const std::string parent = parentOf(path);
    // With only "/a" there, "/a/b/c" first makes "/a/b" and flushes "/a", then makes "c" and
    // flushes "/a/b".
    if (parent != path)
        if (const int error = makeFolders(parent)) return error;
    // EEXIST is accepted because another process may have made the folder since the stat above.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return flushFolder(parent);
}

int PosixFileSystem::writeFlushed(const std::string& path, std::string_view bytes) {
    const int fd =
        again([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); });
    if (fd < 0) return errno;
    std::size_t at = 0;
    // write may take fewer bytes than it was given, so the rest is offered again from at.
    while (at < bytes.size()) {
        const ssize_t n = again([&] { return ::write(fd, bytes.data() + at, bytes.size() - at); });
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        at += static_cast<std::size_t>(n);
    }
    if (again([&] { return ::fsync(fd); }) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return closeChecked(fd);
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::exists(const std::string& path, bool& found) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link to nothing still counts as a name taken.
    if (::lstat(path.c_str(), &info) == 0) {
        found = true;
        return 0;
    }
    found = false;
    return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::removeFolder(const std::string& path) {
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::flushFolder(const std::string& path) {
    const int fd = again([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return errno;
    // Some file systems cannot flush a folder and say so; nothing more can be
    // done there.
    if (again([&] { return ::fsync(fd); }) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    return closeChecked(fd);
}

int PosixFileSystem::list(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return errno;
    // readdir returns null both at the end and on failure; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const int error = errno;
    ::closedir(dir);
    return error;
}

} // namespace kv
