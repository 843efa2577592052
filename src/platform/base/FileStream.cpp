#include "platform/base/FileStream.h"

#include "platform/base/Exception.h"
#include "platform/base/LibraryTexts.h"
#include "platform/base/StringStream.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileOps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FileMessage(std::string_view key, const std::filesystem::path& path, const std::string& reason) {
    return LibraryText(key, {win::FromUtf8(win::CodePage::Cp1250, path.string()), reason});
}

[[noreturn]] void RaiseOpen(const std::filesystem::path& path, int error) {
    throw EFOpenError(FileMessage("IDS_FOPENERROR", path, SystemErrorText(error)));
}

[[noreturn]] void RaiseCreate(const std::filesystem::path& path, const std::string& reason) {
    throw EFCreateError(FileMessage("IDS_FCREATEERROR", path, reason));
}

[[noreturn]] void RaiseCreate(const std::filesystem::path& path, int error) {
    RaiseCreate(path, SystemErrorText(error));
}

[[noreturn]] void RaiseWrite(const std::filesystem::path& path, int error) {
    throw EWriteError(FileMessage("IDS_FWRITEERROR", path, SystemErrorText(error)));
}

bool IsAccessError(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

WriteFailureHook& FailureHook() {
    static WriteFailureHook hook;
    return hook;
}

int& CreateBesideError() {
    static int error = 0;
    return error;
}

int OpenFile(const std::filesystem::path& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A new file beside `target`, named after it, for this process alone; -1
// with `error` set when it can't be made.
int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temp, int& error) {
    if (CreateBesideError() != 0) {
        error = CreateBesideError();
        return -1;
    }
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp.replace_filename("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++));
        const int fd = OpenFile(temp, O_RDWR | O_CREAT | O_EXCL);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = errno;
    return -1;
}

// Writes the whole file in blocks, flushes it to the disk and closes it; 0,
// or the system's error number. In place, the space is taken first, so that
// a full disk is found before the old content is touched, and the file is
// cut to its new length.
int WriteAndClose(int fd, const std::string& bytes, bool inPlace) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    int error = 0;
    if (inPlace && size > 0) {
        const int reserved = ::posix_fallocate(fd, 0, size);
        if (reserved == ENOSPC || reserved == EDQUOT) error = reserved;
    }
    for (std::int64_t offset = 0; offset < size && !error; offset += kWriteBlockSize) {
        if (FailureHook() && FailureHook()(offset)) {
            error = ENOSPC;
            break;
        }
        const auto count = static_cast<std::size_t>(std::min(kWriteBlockSize, size - offset));
        for (std::size_t done = 0; done < count && !error;) {
            const ssize_t n = ::pwrite(fd, bytes.data() + offset + done, count - done, offset + static_cast<std::int64_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error = n < 0 ? errno : ENOSPC;
            else done += static_cast<std::size_t>(n);
        }
    }
    if (!error && inPlace && ::ftruncate(fd, size) != 0) error = errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    return error;
}

// Opening a folder for reading succeeds on POSIX; a file stream on one is no file.
bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TFileStream::TFileStream(const std::filesystem::path& path, std::uint16_t mode) : path_(path) {
    if (mode == fmCreate) {
        fd_ = OpenFile(path, O_RDWR | O_CREAT | O_TRUNC);
        if (fd_ < 0) RaiseCreate(path, errno);
        return;
    }
    int flags = 0;
    switch (mode & 3) {
        case fmOpenRead:
            // Only a regular file: a pipe or device would block or never end.
            fd_ = win::OpenRegularFile(path);
            if (fd_ < 0) RaiseOpen(path, errno);
            return;
        case fmOpenWrite: flags = O_WRONLY; break;
        case fmOpenReadWrite: flags = O_RDWR; break;
        default: RaiseOpen(path, EINVAL);
    }
    fd_ = OpenFile(path, flags);
    if (fd_ < 0) RaiseOpen(path, errno);
    if (IsFolder(fd_)) {
        ::close(fd_);
        fd_ = -1;
        RaiseOpen(path, EISDIR);
    }
}

TFileStream::~TFileStream() {
    if (fd_ >= 0) ::close(fd_);
}

int TFileStream::Read(void* buffer, int count) {
    int done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int TFileStream::Write(const void* buffer, int count) {
    int done = 0;
    while (done < count) {
        const ssize_t n =
            ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET : origin == TSeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return ::lseek(fd_, offset, whence);  // -1 and no move for a target before the start
}

std::int64_t TFileStream::Size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

void TFileStream::SetSize(std::int64_t newSize) {
    if (newSize < 0 || ::ftruncate(fd_, newSize) != 0) throw EWriteError(LibraryText("IDS_STREAMWRITEERROR"));
    if (Position() > newSize) Seek(0, TSeekOrigin::End);
}

std::int64_t TFileStream::Position() const {
    return ::lseek(fd_, 0, SEEK_CUR);
}

void TFileStream::ReplaceFile(const std::filesystem::path& path, const std::function<void(TStream&)>& write) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Through a link the file it names is replaced, not the link.
    fs::path target = path;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) target = resolved;
    }
    if (target.filename().empty()) RaiseCreate(path, EISDIR);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A folder, a device or a pipe is refused before anything is written to it or in its place.
    if (exists && !S_ISREG(old.st_mode)) RaiseCreate(path, NotAFileText());
    if (exists && ::access(target.c_str(), W_OK) != 0) RaiseCreate(path, errno);

    // The whole image first: a failure while it is made touches no file.
    TStringStream image;
    write(image);
    const std::string& bytes = image.DataString();

    fs::path temp;
    int error = 0;
    const int fd = CreateBeside(target, temp, error);
    if (fd < 0) {
        // A folder the user may not write that holds a file they may: the
        // file is rewritten where it is, still flushed and checked.
        if (!exists || !IsAccessError(error)) RaiseCreate(path, error);
        const int file = OpenFile(target, O_WRONLY);
        if (file < 0) RaiseCreate(path, errno);
        if (const int failed = WriteAndClose(file, bytes, true)) RaiseWrite(path, failed);
        return;
    }
    struct TempGuard {
        const fs::path& temp;
        bool keep = false;
        ~TempGuard() {
            std::error_code ignored;
            if (!keep) fs::remove(temp, ignored);
        }
    } guard{temp};
    if (exists) ::fchmod(fd, old.st_mode & 07777);
    if (const int failed = WriteAndClose(fd, bytes, false)) RaiseWrite(path, failed);
    if (::rename(temp.c_str(), target.c_str()) != 0) RaiseCreate(path, errno);
    guard.keep = true;
}

WriteFailureHook SetWriteFailureHook(WriteFailureHook hook) {
    return std::exchange(FailureHook(), std::move(hook));
}

void SetCreateBesideErrorForTesting(int error) {
    CreateBesideError() = error;
}
