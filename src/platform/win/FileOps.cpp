/*
 * Carries out Windows-style file calls on a POSIX tree below the machine root. Each public call
 * resolves its Windows path through ResolveInsideRoot, either following a final link or keeping
 * it. It then applies the emulated rules using stat data, flock probes and the owner's write bit,
 * makes the POSIX call, and turns errno into a Windows code through ErrorFromErrno. The
 * machine-file helpers take native paths and refuse any whose real path leaves the root.
 * FileTimeFrom and TimespecFrom convert between timespec and FILETIME ticks.
 */
#include "platform/win/FileOps.h"

#include "platform/win/FileDescriptor.h"
#include "platform/win/Files.h"
#include "platform/win/MachineRoot.h"
#include "platform/win/WinError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <iterator>
#include <system_error>

namespace win {
namespace fs = std::filesystem;

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600LL;
// FILETIME counts in 100-nanosecond ticks.
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// Device plus inode identifies a file, whichever path or hard link reached it.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsRunningExecutable(const struct stat& st) {
    struct stat self {};
    // stat follows the procfs link, so this compares against the executable file itself.
    return ::stat("/proc/self/exe", &self) == 0 && SameFile(st, self);
}

bool IsCurrentDirectory(const struct stat& st) {
    struct stat cwd {};
    return ::stat(".", &cwd) == 0 && SameFile(st, cwd);
}

// Only the owner's bit counts: mode 0577 is read-only, while 0200 is not.
bool ReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// lstat of the entry a Windows path names; the Windows error when it fails.
long Stat(std::string_view windowsPath, fs::path& native, struct stat& st) {
    // The final link is kept, so the lstat below describes the link rather than its target.
    if (const long e = ResolveWindowsEntry(windowsPath, native)) return e;
    if (::lstat(native.c_str(), &st) != 0) return ErrorFromErrno(errno, native);
    return ERROR_SUCCESS;
}

// The machine root's components are taken as they are; below it each one is
// matched ignoring case, and a link is followed only to a real path that lies
// inside the root again. So no folder outside the root is ever listed, opened
// or changed through a Windows path.
long ResolveInsideRoot(std::string_view windowsPath, bool followLast, fs::path& out) {
    fs::path mapped;
    if (const long e = MapWindowsPath(windowsPath, mapped)) return e;
    const fs::path base = MachineRoot();
    std::error_code ec;
    // The root is canonicalized so that LiesInside compares real paths; if the root does not
    // exist, every path fails.
    const fs::path root = fs::canonical(base, ec);
    if (ec) return ERROR_PATH_NOT_FOUND;
    const fs::path relative = mapped.lexically_relative(base);
    // left is the number of components after the current one, so left == 0 marks the last one.
    auto left = std::distance(relative.begin(), relative.end());
    fs::path current = root;
    bool missing = false;  // from here on the names are kept as written
    for (const fs::path& component : relative) {
        --left;
        if (missing) {
            current /= component;
            continue;
        }
        fs::path next = ResolveCaseInsensitive(current / component);
        struct stat st {};
        // After the first missing component nothing further can be looked up. The rest is appended
        // as written, and the caller's later POSIX call reports ENOENT.
        if (::lstat(next.c_str(), &st) != 0) {
            missing = true;
        } else if (S_ISLNK(st.st_mode) && (left > 0 || followLast)) {
            fs::path real = fs::canonical(next, ec);
            // A dangling link fails canonical, and a link leading outside fails LiesInside. Both
            // count as missing: a file error in the last place, a path error above it.
            if (ec || !LiesInside(root, real)) return left > 0 ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
            next = std::move(real);
        }
        current = std::move(next);
    }
    out = std::move(current);
    return ERROR_SUCCESS;
}

std::uint64_t FileTimeFrom(const struct timespec& t) {
    const std::int64_t seconds = static_cast<std::int64_t>(t.tv_sec) + kEpochDifference;
    // Times before 1601 clamp to 0. For example, tv_sec 0 and tv_nsec 500 give 11644473600 * 10^7
    // + 5 = 116444736000000005.
    if (seconds < 0) return 0;
    return static_cast<std::uint64_t>(seconds) * kTicksPerSecond + static_cast<std::uint64_t>(t.tv_nsec) / 100;
}

struct timespec TimespecFrom(std::uint64_t fileTime) {
    struct timespec t {};
    // The reverse of FileTimeFrom: 116444736000000005 gives tv_sec 0 and tv_nsec 500. Precision
    // below 100 ns is lost.
    t.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(fileTime / kTicksPerSecond) - kEpochDifference);
    t.tv_nsec = static_cast<long>(fileTime % kTicksPerSecond) * 100;
    return t;
}

// A write that returns 0 counts as failure, so the inner loop can never spin without progress.
long CopyBytes(int from, int to) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ERROR_CANTREAD;
        if (got == 0) return ERROR_SUCCESS;
        ssize_t done = 0;
        while (done < got) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return ERROR_CANTWRITE;
            done += put;
        }
    }
}

}  // namespace

int OpenRegularFile(const fs::path& native) {
    int fd;
    do {
        // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
        fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Reads of a regular file never wait anyway; the flag only kept the open from waiting.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    // If fstat fails, st stays zeroed, which is not a directory, so ENXIO is reported.
    const int error = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    ::close(fd);
    // errno is set after close, since close may overwrite it.
    errno = error;
    return -1;
}

bool LeadsOutOfMachineRoot(const fs::path& native) {
    struct stat st {};
    // A missing entry does not count as leading out, so CreateMachineFile can still make it.
    return ::lstat(native.c_str(), &st) == 0 && !LiesInside(MachineRoot(), native);
}

bool ReadMachineFile(const fs::path& native, std::string& text) {
    if (LeadsOutOfMachineRoot(native)) return false;
    const FileDescriptor fd(OpenRegularFile(native));
    if (fd.Get() < 0) return false;
    // The text is cleared only after a successful open, so a refused file leaves the caller's text
    // untouched. A read error midway leaves partial text.
    text.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

int CreateMachineFile(const fs::path& native, int flags, unsigned mode) {
    const fs::path folder = native.parent_path();
    std::error_code ec;
    // A link in the folder's place is never made through: mkdir doesn't follow it.
    fs::create_directories(folder, ec);
    if (LeadsOutOfMachineRoot(folder)) {
        errno = ENOTDIR;
        return -1;
    }
    if (ec) {
        errno = ec.value();
        return -1;
    }
    int fd;
    do {
        // O_NOFOLLOW makes a link in the file's place fail with ELOOP instead of being opened.
        fd = ::open(native.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long WriteMachineFile(const fs::path& native, std::string_view text, int flags) {
    // Mode 0644 applies only when the file is created, and the umask may narrow it further.
    const FileDescriptor fd(CreateMachineFile(native, O_WRONLY | flags, 0644));
    if (fd.Get() < 0) return ErrorFromErrno(errno, native);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd.Get(), text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return ERROR_CANTWRITE;
        done += static_cast<std::size_t>(put);
    }
    return ERROR_SUCCESS;
}

long ResolveWindowsPath(std::string_view windowsPath, fs::path& out) {
    return ResolveInsideRoot(windowsPath, true, out);
}

long ResolveWindowsEntry(std::string_view windowsPath, fs::path& out) {
    return ResolveInsideRoot(windowsPath, false, out);
}

long WindowsPathFromNative(const fs::path& native, std::string& out) {
    std::error_code ec;
    // weakly_canonical resolves the existing parts on both sides the same way, so
    // lexically_relative compares like with like.
    const fs::path drives = fs::weakly_canonical(MachineRoot() / "drives", ec);
    if (ec) return ERROR_BAD_PATHNAME;
    const fs::path full = fs::weakly_canonical(native, ec);
    if (ec) return ERROR_BAD_PATHNAME;
    const fs::path relative = full.lexically_relative(drives);
    auto part = relative.begin();
    if (relative.empty() || part == relative.end()) return ERROR_BAD_PATHNAME;
    const std::string letter = part->string();
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return ERROR_BAD_PATHNAME;
    std::string text(1, static_cast<char>(letter[0] - 'a' + 'A'));
    text += ":";
    for (++part; part != relative.end(); ++part) {
        // A trailing slash yields an empty element, which would otherwise add a stray backslash.
        if (part->empty()) continue;
        text += '\\';
        text += TextFromPath(*part);
    }
    if (text.size() == 2) text += '\\';
    out = text;
    return ERROR_SUCCESS;
}

long ErrorFromErrno(int error, const fs::path& path) {
    switch (error) {
        case ENOENT: {
            struct stat st {};
            const fs::path parent = path.parent_path();
            // Tells a missing last name (the parent folder exists) apart from a missing folder on
            // the way.
            return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                            : ERROR_PATH_NOT_FOUND;
        }
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS: return ERROR_ACCESS_DENIED;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case EBUSY:
        case ETXTBSY: return ERROR_SHARING_VIOLATION;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        default: return ERROR_ACCESS_DENIED;
    }
}

bool IsLockedAgainst(const fs::path& native, bool forWriting) {
    // This open creates a separate open file description, so a flock held through any other
    // description conflicts with the probe below.
    const FileDescriptor fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) return false;
    // With LOCK_NB, a conflicting lock fails at once with EWOULDBLOCK. Any other failure counts as
    // not locked.
    return ::flock(fd.Get(), (forWriting ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

long GetFileAttributes(std::string_view path, std::uint32_t& attributes) {
    fs::path native;
    // Both the resolution and stat follow links, so a link reports its target's attributes.
    if (const long e = ResolveWindowsPath(path, native)) return e;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return ErrorFromErrno(errno, native);
    attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (ReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is set only when neither the directory nor the read-only bit is set.
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
    return ERROR_SUCCESS;
}

long SetFileAttributes(std::string_view path, std::uint32_t attributes) {
    fs::path native;
    struct stat st {};
    if (const long e = Stat(path, native, st)) return e;
    // Setting read-only clears all three write bits, while clearing it restores only the owner's:
    // 0664 becomes 0444, then 0644.
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH})
                                                               : (st.st_mode | S_IWUSR);
    // A link is refused here, never followed (even one that took the entry's
    // place just now): it keeps no mode of its own to change.
    if (::fchmodat(AT_FDCWD, native.c_str(), mode & 07777, AT_SYMLINK_NOFOLLOW) == 0) return ERROR_SUCCESS;
    // For a link, Linux fchmodat with AT_SYMLINK_NOFOLLOW reports EOPNOTSUPP. It counts as success
    // with nothing changed.
    return errno == EOPNOTSUPP ? ERROR_SUCCESS : ErrorFromErrno(errno, native);
}

long DeleteFile(std::string_view path) {
    fs::path native;
    struct stat st {};
    if (const long e = Stat(path, native, st)) return e;
    // The checks concern a file's contents, so a link is unlinked without them.
    if (!S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode) || ReadOnly(st) || IsRunningExecutable(st)) return ERROR_ACCESS_DENIED;
        if (IsLockedAgainst(native, true)) return ERROR_SHARING_VIOLATION;
    }
    if (::unlink(native.c_str()) != 0) return ErrorFromErrno(errno, native);
    return ERROR_SUCCESS;
}

long RemoveDirectory(std::string_view path) {
    fs::path native;
    struct stat st {};
    if (const long e = Stat(path, native, st)) return e;
    // A link, even one to a folder, is unlinked; rmdir would refuse it.
    if (S_ISLNK(st.st_mode)) return ::unlink(native.c_str()) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno, native);
    if (!S_ISDIR(st.st_mode)) return ERROR_DIRECTORY;
    if (ReadOnly(st)) return ERROR_ACCESS_DENIED;
    if (IsCurrentDirectory(st)) return ERROR_SHARING_VIOLATION;
    // POSIX allows EEXIST for a non-empty folder, while ENOTEMPTY is mapped in ErrorFromErrno.
    if (::rmdir(native.c_str()) != 0) return errno == EEXIST ? ERROR_DIR_NOT_EMPTY : ErrorFromErrno(errno, native);
    return ERROR_SUCCESS;
}

long CopyFile(std::string_view existing, std::string_view target, bool failIfExists) {
    fs::path from;
    if (const long e = ResolveWindowsPath(existing, from)) return e;
    // A folder or a device source fails here with EISDIR or ENXIO, which both map to
    // ERROR_ACCESS_DENIED.
    const FileDescriptor in(OpenRegularFile(from));
    if (in.Get() < 0) return ErrorFromErrno(errno, from);
    struct stat source {};
    if (::fstat(in.Get(), &source) != 0) return ErrorFromErrno(errno, from);
    // Only an exclusive lock blocks reading the source.
    if (IsLockedAgainst(from, false)) return ERROR_SHARING_VIOLATION;

    fs::path to;
    // The target is resolved without following a final link, so a link there is replaced rather
    // than written through.
    if (const long e = ResolveWindowsEntry(target, to)) return e;
    struct stat existingTarget {};
    if (::lstat(to.c_str(), &existingTarget) == 0) {
        if (failIfExists) return ERROR_FILE_EXISTS;
        if (S_ISLNK(existingTarget.st_mode)) {
            if (::unlink(to.c_str()) != 0) return ErrorFromErrno(errno, to);
        } else {
            if (S_ISDIR(existingTarget.st_mode) || ReadOnly(existingTarget)) return ERROR_ACCESS_DENIED;
            // Refusing the same file keeps O_TRUNC from emptying the source, for example through a
            // hard link.
            if (SameFile(source, existingTarget) || IsLockedAgainst(to, true)) return ERROR_SHARING_VIOLATION;
        }
    }
    const FileDescriptor out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, source.st_mode & 0777));
    if (out.Get() < 0) return ErrorFromErrno(errno, to);
    if (const long e = CopyBytes(in.Get(), out.Get())) return e;
    // The mtime is set after the bytes are written, because writing updates it. UTIME_OMIT leaves
    // the access time as it was.
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (::fchmod(out.Get(), source.st_mode & 07777) != 0 || ::futimens(out.Get(), times) != 0)
        return ErrorFromErrno(errno, to);
    return ERROR_SUCCESS;
}

long GetFileTime(std::string_view path, std::uint64_t& lastWrite) {
    fs::path native;
    if (const long e = ResolveWindowsPath(path, native)) return e;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return ErrorFromErrno(errno, native);
    // The lock test comes after stat, so a missing file reports not-found rather than a sharing
    // error.
    if (IsLockedAgainst(native, false)) return ERROR_SHARING_VIOLATION;
    lastWrite = FileTimeFrom(st.st_mtim);
    return ERROR_SUCCESS;
}

long SetFileTime(std::string_view path, std::uint64_t lastWrite) {
    fs::path native;
    if (const long e = ResolveWindowsEntry(path, native)) return e;
    const struct timespec times[2] = {{0, UTIME_OMIT}, TimespecFrom(lastWrite)};
    // AT_SYMLINK_NOFOLLOW gives a link its own time instead of its target's.
    if (::utimensat(AT_FDCWD, native.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromErrno(errno, native);
    return ERROR_SUCCESS;
}

long GetCurrentDirectory(fs::path& native) {
    char buffer[PATH_MAX];
    // With an empty path, ENOENT finds no parent folder and maps to ERROR_PATH_NOT_FOUND.
    if (!::getcwd(buffer, sizeof buffer)) return ErrorFromErrno(errno, fs::path());
    native = buffer;
    return ERROR_SUCCESS;
}

long SetCurrentDirectory(std::string_view windowsPath) {
    fs::path native;
    if (const long e = ResolveWindowsPath(windowsPath, native)) return e;
    // Links are followed, so the directory changed to is a real path inside the root.
    return SetCurrentDirectoryNative(native);
}

long SetCurrentDirectoryNative(const fs::path& native) {
    if (::chdir(native.c_str()) != 0) return ErrorFromErrno(errno, native);
    return ERROR_SUCCESS;
}

long GetShortPathName(std::string_view longPath, std::string& shortPath) {
    fs::path native;
    struct stat st {};
    if (const long e = Stat(longPath, native, st)) return e;
    // Stat only proves that the entry exists (a dangling link counts). The answer is the caller's
    // text unchanged.
    shortPath.assign(longPath);
    return ERROR_SUCCESS;
}

}  // namespace win
