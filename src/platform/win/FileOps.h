#pragma once
// File operations of the Win32 stand-in that take Windows paths (Windows-1250
// text), mapped onto the machine root and matched without case when there is
// no exact match. A text that is not a Windows absolute path is refused with
// ERROR_BAD_PATHNAME and never used as a path of this machine.
//
// Nothing outside the machine root is touched: a path that leads out of it
// through a link counts as missing, and an operation on an entry that is
// itself a link (deleting, removing, attributes, times, the target of a copy)
// works on the link, never on what it points to.
//
// Emulation on a POSIX file system:
// - Read-only attribute: the owner's write permission bit is clear. Checked
//   by these functions themselves, since the tests run as root.
// - A file another program has open: a flock on it. An exclusive lock blocks
//   every use (ERROR_SHARING_VIOLATION); a shared lock blocks deleting and
//   writing, but not reading.
// - The running program's own executable can't be deleted (ERROR_ACCESS_DENIED),
//   and this process's current directory can't be removed (ERROR_SHARING_VIOLATION).
// Every function returns a Windows error code and never throws.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace win {

constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr std::uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// MapWindowsPath, then each component matched ignoring case and every link
// followed: the real path, always inside the machine root. A link that leads
// out of the root or nowhere counts as missing (ERROR_FILE_NOT_FOUND in the
// last place, ERROR_PATH_NOT_FOUND above it). A missing component and what
// follows it are kept as written.
[[nodiscard]] long ResolveWindowsPath(std::string_view windowsPath, std::filesystem::path& out);
// The same, except that a link in the last place stays as it is: the path of
// the entry itself, for operations that must not go through it.
[[nodiscard]] long ResolveWindowsEntry(std::string_view windowsPath, std::filesystem::path& out);
// The reverse for a native path below <MachineRoot>/drives/<letter>: "C:\Dir\f.txt".
// ERROR_BAD_PATHNAME for any other path.
[[nodiscard]] long WindowsPathFromNative(const std::filesystem::path& native, std::string& out);

// Opens a regular file for reading without ever waiting on a pipe or device:
// the descriptor, or -1 with errno set (EISDIR for a folder, ENXIO for a
// pipe, device or socket).
int OpenRegularFile(const std::filesystem::path& native);

// The files of the machine root's own folders (registry, mutex, system). A
// name there whose real path (links and ".." followed) lies outside the root,
// or nowhere, is never read, written or created through.

// Whether the entry `native` exists (a link leading nowhere included) and its
// real path does not lie inside the machine root.
bool LeadsOutOfMachineRoot(const std::filesystem::path& native);
// The whole regular file, when it lies inside the machine root.
bool ReadMachineFile(const std::filesystem::path& native, std::string& text);
// Opens the file `native`, created with `mode` when missing, with `flags` as
// for ::open (the access, O_APPEND, O_TRUNC). Its folder is made first. A link
// in the file's place is never followed (ELOOP); a folder that leads out of
// the machine root is no folder of the root (ENOTDIR) and nothing is made.
// The descriptor, or -1 with errno set.
int CreateMachineFile(const std::filesystem::path& native, int flags, unsigned mode);
// Writes `text` to the file as CreateMachineFile opens it (O_WRONLY and flags).
[[nodiscard]] long WriteMachineFile(const std::filesystem::path& native, std::string_view text, int flags);

// The Windows error for an errno of a call on path: ENOENT gives
// ERROR_FILE_NOT_FOUND when the parent folder exists, else ERROR_PATH_NOT_FOUND.
long ErrorFromErrno(int error, const std::filesystem::path& path);

// A link reports what it points to.
[[nodiscard]] long GetFileAttributes(std::string_view path, std::uint32_t& attributes);
// Only FILE_ATTRIBUTE_READONLY is kept; the other bits are ignored. A link
// keeps no attributes of its own here: nothing changes.
[[nodiscard]] long SetFileAttributes(std::string_view path, std::uint32_t attributes);

// A directory, a read-only file or the running executable: ERROR_ACCESS_DENIED;
// a locked file: ERROR_SHARING_VIOLATION. A link is removed as a link.
[[nodiscard]] long DeleteFile(std::string_view path);
// Must be empty (ERROR_DIR_NOT_EMPTY); a file gives ERROR_DIRECTORY; read-only:
// ERROR_ACCESS_DENIED; our current directory: ERROR_SHARING_VIOLATION. A link
// is removed as a link.
[[nodiscard]] long RemoveDirectory(std::string_view path);
// Copies the bytes of a regular file, the last-write time and the read-only
// attribute, overwriting the target unless failIfExists (ERROR_FILE_EXISTS).
// A link in the target's place is replaced, never written through.
[[nodiscard]] long CopyFile(std::string_view existing, std::string_view target, bool failIfExists);

// Last-write time as a FILETIME: 100-nanosecond units since 1601-01-01 UTC.
[[nodiscard]] long GetFileTime(std::string_view path, std::uint64_t& lastWrite);
// A link gets the time itself.
[[nodiscard]] long SetFileTime(std::string_view path, std::uint64_t lastWrite);

// The process's current directory as a native path, so it can be restored
// exactly even when it lies outside the machine root.
[[nodiscard]] long GetCurrentDirectory(std::filesystem::path& native);
[[nodiscard]] long SetCurrentDirectory(std::string_view windowsPath);
[[nodiscard]] long SetCurrentDirectoryNative(const std::filesystem::path& native);

// There are no 8.3 names here: the short form of an existing path is the path
// itself (ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND when it doesn't exist).
[[nodiscard]] long GetShortPathName(std::string_view longPath, std::string& shortPath);

// Locked-file tests: whether another open file description holds a flock on the
// file that blocks reading (an exclusive lock) or writing (any lock).
bool IsLockedAgainst(const std::filesystem::path& native, bool forWriting);

}  // namespace win
