/*
 * Runs the Windows-style file operations against a private machine root and checks that each one
 * returns the Windows error code that a Windows program would expect. The operations covered are
 * delete, attributes, copy, file times, current directory, short names and path conversion. Each
 * test creates its files at NativePath of a Windows path, calls the win:: function with the
 * Windows path, and then checks the native result with std::filesystem. Lock acts as another
 * program that holds a file open. It makes a sharing violation happen, and the violation clears
 * when the Lock leaves its scope.
 */
#include "platform/win/FileOps.h"

#include "support/TestSupport.h"

#include "platform/win/Files.h"
#include "platform/win/WinError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using testing_support::NativePath;

// root_ exists before any test body runs, so every drive path used in these tests resolves under
// it.
class FileOpsTest : public ::testing::Test {
protected:
    // Parent folders are created as needed, which MakeFile("C:\\a\\full\\f.txt") relies on. The
    // default single byte gives a non-empty file when the content does not matter.
    void MakeFile(const std::string& windowsPath, const std::string& bytes = "x") const {
        testing_support::WriteFile(NativePath(windowsPath), bytes);
    }
    testing_support::ScopedMachineRoot root_;
};

// Holds a flock on a file for the object's lifetime, as another program's open file.
class Lock {
public:
    // Opens the file read-only and takes a flock of kind how, either LOCK_SH or LOCK_EX. If open
    // fails, fd_ is -1 and flock fails too. EXPECT records that failure without aborting, so the
    // checks after it still run.
    Lock(const fs::path& file, int how) : fd_(::open(file.c_str(), O_RDONLY)) { EXPECT_EQ(::flock(fd_, how), 0); }
    // Closing the descriptor drops the flock, which is why the same call made after the Lock's
    // scope succeeds.
    ~Lock() { ::close(fd_); }

private:
    int fd_;
};

}  // namespace

// Every failure maps one native condition to one Windows code. A read-only attribute, a directory
// and a file locked by another holder each stop deletion, and paths that are not absolute Windows
// paths are refused.
TEST_F(FileOpsTest, DeleteFileErrors) {
    MakeFile("C:\\d\\a.txt");
    MakeFile("C:\\d\\ro.txt");
    MakeFile("C:\\d\\busy.txt");
    fs::create_directories(NativePath("C:\\d\\sub"));
    ASSERT_EQ(win::SetFileAttributes("C:\\d\\ro.txt", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);

    EXPECT_EQ(win::DeleteFile("C:\\D\\A.TXT"), win::ERROR_SUCCESS);  // names match without case
    EXPECT_FALSE(fs::exists(NativePath("C:\\d\\a.txt")));
    // Deleting the same name again gives FILE_NOT_FOUND because C:\d is still there and only the
    // file is gone. On the next line the folder C:\none does not exist, so the code is
    // PATH_NOT_FOUND instead.
    EXPECT_EQ(win::DeleteFile("C:\\d\\a.txt"), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::DeleteFile("C:\\none\\a.txt"), win::ERROR_PATH_NOT_FOUND);
    // The READONLY attribute set above blocks deletion. DeleteFile on a directory is refused with
    // the same ACCESS_DENIED code.
    EXPECT_EQ(win::DeleteFile("C:\\d\\ro.txt"), win::ERROR_ACCESS_DENIED);
    EXPECT_EQ(win::DeleteFile("C:\\d\\sub"), win::ERROR_ACCESS_DENIED);
    // Neither a native path nor a relative one is an absolute Windows path, so both are refused as
    // BAD_PATHNAME.
    EXPECT_EQ(win::DeleteFile("/etc/passwd"), win::ERROR_BAD_PATHNAME);
    EXPECT_EQ(win::DeleteFile("d\\relative.txt"), win::ERROR_BAD_PATHNAME);
    {
        // A shared flock, like the one a reader holds, is enough to turn deletion into a sharing
        // violation. When this scope ends the lock is gone, and the delete below succeeds.
        const Lock reading(NativePath("C:\\d\\busy.txt"), LOCK_SH);
        EXPECT_EQ(win::DeleteFile("C:\\d\\busy.txt"), win::ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(win::DeleteFile("C:\\d\\busy.txt"), win::ERROR_SUCCESS);
}

// The running test program cannot be reached by a Windows path directly. It is hard-linked into
// the root so that C:\bin\self.exe names the executable that is in use.
TEST_F(FileOpsTest, TheRunningProgramCantBeDeleted) {
    std::string self;
    ASSERT_EQ(win::WindowsPathFromNative("/proc/self/exe", self), win::ERROR_BAD_PATHNAME);  // lies outside
    fs::create_directories(NativePath("C:\\bin"));
    std::error_code ec;
    // A hard link shares the inode with the running executable. The error_code overload turns a
    // cross-device failure into a skip instead of an exception.
    fs::create_hard_link(fs::read_symlink("/proc/self/exe"), NativePath("C:\\bin\\self.exe"), ec);
    if (ec) GTEST_SKIP() << "the test program lies on another file system";
    EXPECT_EQ(win::DeleteFile("C:\\bin\\self.exe"), win::ERROR_ACCESS_DENIED);
}

// Each check expects exactly one flag. A plain file is NORMAL, it is READONLY after that flag is
// set, NORMAL again after clearing, and a folder is DIRECTORY. So setting NORMAL replaces
// READONLY; it is not ORed into it.
TEST_F(FileOpsTest, Attributes) {
    MakeFile("C:\\f.txt");
    fs::create_directories(NativePath("C:\\dir"));
    std::uint32_t attributes = 0;
    ASSERT_EQ(win::GetFileAttributes("C:\\f.txt", attributes), win::ERROR_SUCCESS);
    EXPECT_EQ(attributes, win::FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(win::SetFileAttributes("C:\\f.txt", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);
    ASSERT_EQ(win::GetFileAttributes("C:\\f.txt", attributes), win::ERROR_SUCCESS);
    EXPECT_EQ(attributes, win::FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(win::SetFileAttributes("C:\\f.txt", win::FILE_ATTRIBUTE_NORMAL), win::ERROR_SUCCESS);
    ASSERT_EQ(win::GetFileAttributes("C:\\f.txt", attributes), win::ERROR_SUCCESS);
    EXPECT_EQ(attributes, win::FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(win::GetFileAttributes("C:\\dir", attributes), win::ERROR_SUCCESS);
    EXPECT_EQ(attributes, win::FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(win::GetFileAttributes("C:\\nothing", attributes), win::ERROR_FILE_NOT_FOUND);
}

// Three links are made. inside points to a file within the root, file points to a private file
// outside it, and folder points to a directory outside it. Reads through the two outside links
// fail as though nothing were there. Writes through them reach only the link, and the last three
// checks show that the victim's content, permissions and time did not change.
TEST_F(FileOpsTest, LinksAreWorkedOnAsLinksAndNeverFollowedOut) {
    const testing_support::TempDir outside;
    const fs::path victim = outside.Path() / "private.txt";
    testing_support::WriteFile(victim, "private");
    // Fixed permissions and a recorded time give the end of the test exact values to compare. The
    // READONLY attribute set on the link must not reach these permission bits.
    fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
    const auto victimTime = fs::last_write_time(victim);
    MakeFile("C:\\d\\real.txt");
    fs::create_symlink(NativePath("C:\\d\\real.txt"), NativePath("C:\\d\\inside"));
    fs::create_symlink(victim, NativePath("C:\\d\\file"));
    fs::create_directory_symlink(outside.Path(), NativePath("C:\\d\\folder"));

    std::uint32_t attributes = 0;
    EXPECT_EQ(win::GetFileAttributes("C:\\d\\inside", attributes), win::ERROR_SUCCESS);
    // A link of the same kind that leads outside reads as absent; it does not report the victim's
    // attributes.
    EXPECT_EQ(win::GetFileAttributes("C:\\d\\file", attributes), win::ERROR_FILE_NOT_FOUND);
    // A directory link in the middle of a path counts as a missing folder, so nothing beneath it
    // can be reached.
    EXPECT_EQ(win::GetFileAttributes("C:\\d\\FOLDER\\private.txt", attributes), win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(win::SetFileAttributes("C:\\d\\file", win::FILE_ATTRIBUTE_NORMAL), win::ERROR_SUCCESS);
    // Both attribute calls and the time call below succeed, yet the final checks show that none of
    // them changed the target.
    EXPECT_EQ(win::SetFileAttributes("C:\\d\\file", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);
    EXPECT_EQ(win::SetFileTime("C:\\d\\file", 0x01D5000000000000ull), win::ERROR_SUCCESS);
    EXPECT_EQ(win::CopyFile("C:\\d\\file", "C:\\d\\copy.txt", false), win::ERROR_FILE_NOT_FOUND);
    // Copying to a path through the folder link is refused as a missing folder, so no bytes are
    // written outside the root.
    EXPECT_EQ(win::CopyFile("C:\\d\\real.txt", "C:\\d\\folder\\private.txt", false), win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(win::DeleteFile("C:\\d\\folder\\private.txt"), win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(win::SetCurrentDirectory("C:\\d\\folder"), win::ERROR_FILE_NOT_FOUND);
    // Only the link is removed. The outside directory and the file inside it remain, which the
    // victim checks below rely on.
    EXPECT_EQ(win::RemoveDirectory("C:\\d\\folder"), win::ERROR_SUCCESS);  // the link itself
    EXPECT_EQ(win::DeleteFile("C:\\d\\file"), win::ERROR_SUCCESS);

    // symlink_status inspects the link entries themselves, so these checks show that both links
    // are gone. The checks after them show that the targets are untouched.
    EXPECT_FALSE(fs::exists(fs::symlink_status(NativePath("C:\\d\\folder"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(NativePath("C:\\d\\file"))));
    EXPECT_EQ(testing_support::ReadFile(victim), "private");
    EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::last_write_time(victim), victimTime);
}

TEST_F(FileOpsTest, RemoveDirectoryErrors) {
    fs::create_directories(NativePath("C:\\a\\empty"));
    fs::create_directories(NativePath("C:\\a\\ro"));
    fs::create_directories(NativePath("C:\\a\\cwd"));
    MakeFile("C:\\a\\full\\f.txt");
    ASSERT_EQ(win::SetFileAttributes("C:\\a\\ro", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RemoveDirectory("C:\\A\\EMPTY"), win::ERROR_SUCCESS);
    // As with DeleteFile, a missing last part gives FILE_NOT_FOUND and a missing parent folder
    // gives PATH_NOT_FOUND.
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\empty"), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::RemoveDirectory("C:\\b\\empty"), win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\full"), win::ERROR_DIR_NOT_EMPTY);
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\full\\f.txt"), win::ERROR_DIRECTORY);
    // The READONLY attribute on a folder, set above, blocks its removal.
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\ro"), win::ERROR_ACCESS_DENIED);

    // The process's working directory is saved as a native path before the test moves it into the
    // root, and it is restored at the end so later tests start where they did.
    fs::path saved;
    ASSERT_EQ(win::GetCurrentDirectory(saved), win::ERROR_SUCCESS);
    ASSERT_EQ(win::SetCurrentDirectory("C:\\a\\cwd"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\cwd"), win::ERROR_SHARING_VIOLATION);
    ASSERT_EQ(win::SetCurrentDirectory("c:\\"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::RemoveDirectory("C:\\a\\cwd"), win::ERROR_SUCCESS);
    EXPECT_EQ(win::SetCurrentDirectory("C:\\a\\gone"), win::ERROR_FILE_NOT_FOUND);
    // The saved path is native and may lie outside the root, so it is restored through the native
    // setter; SetCurrentDirectory would refuse it.
    ASSERT_EQ(win::SetCurrentDirectoryNative(saved), win::ERROR_SUCCESS);
    EXPECT_EQ(fs::current_path(), saved);
}

TEST_F(FileOpsTest, CopyFileKeepsTimeAndAttributes) {
    MakeFile("C:\\src.bin", "new bytes");
    ASSERT_EQ(win::SetFileTime("C:\\src.bin", 0x01D5000000000000ull), win::ERROR_SUCCESS);
    MakeFile("C:\\dst.bin", "old");
    // When the third argument is true, an existing target is refused. The next call passes false
    // and overwrites the target, matching its name without regard to case.
    EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\dst.bin", true), win::ERROR_FILE_EXISTS);
    EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\DST.BIN", false), win::ERROR_SUCCESS);
    EXPECT_EQ(testing_support::ReadFile(NativePath("C:\\dst.bin")), "new bytes");
    std::uint64_t time = 0;
    // The copy carries over the modified time that was set on the source above.
    ASSERT_EQ(win::GetFileTime("C:\\dst.bin", time), win::ERROR_SUCCESS);
    EXPECT_EQ(time, 0x01D5000000000000ull);

    EXPECT_EQ(win::CopyFile("C:\\missing.bin", "C:\\x.bin", false), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\no\\x.bin", false), win::ERROR_PATH_NOT_FOUND);
    // Copying a file onto itself is refused with a sharing violation.
    EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\src.bin", false), win::ERROR_SHARING_VIOLATION);
    // After the target is marked read-only, overwriting it is refused.
    ASSERT_EQ(win::SetFileAttributes("C:\\dst.bin", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);
    EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\dst.bin", false), win::ERROR_ACCESS_DENIED);
    {
        // An exclusive lock, like a writer's, blocks both reading the bytes for a copy and reading
        // the time. The shared lock in the next block does not block a copy.
        const Lock writing(NativePath("C:\\src.bin"), LOCK_EX);
        EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\y.bin", false), win::ERROR_SHARING_VIOLATION);
        EXPECT_EQ(win::GetFileTime("C:\\src.bin", time), win::ERROR_SHARING_VIOLATION);
    }
    {
        const Lock reading(NativePath("C:\\src.bin"), LOCK_SH);  // reading others don't stop a copy
        EXPECT_EQ(win::CopyFile("C:\\src.bin", "C:\\y.bin", false), win::ERROR_SUCCESS);
    }
}

TEST_F(FileOpsTest, FileTimesAreFileTimes) {
    MakeFile("C:\\t.txt");
    // 2000-01-01 00:00:00 UTC is 125911584000000000 in 100 ns since 1601.
    ASSERT_EQ(win::SetFileTime("C:\\t.txt", 125911584000000000ull), win::ERROR_SUCCESS);
    // 125911584000000000 divided by 10^7 is 12591158400 seconds since 1601. Subtracting the
    // 11644473600 seconds from 1601 to 1970 gives 946684800 Unix seconds with no remainder, so the
    // native mtime must be exactly that with zero nanoseconds.
    struct stat st {};
    ASSERT_EQ(::stat(NativePath("C:\\t.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 946684800);
    EXPECT_EQ(st.st_mtim.tv_nsec, 0);
    std::uint64_t time = 0;
    ASSERT_EQ(win::GetFileTime("C:\\t.txt", time), win::ERROR_SUCCESS);
    EXPECT_EQ(time, 125911584000000000ull);
    // One more tick is 100 ns. Reading back the same value shows that times are kept to the 100 ns
    // tick and are not rounded to whole seconds.
    ASSERT_EQ(win::SetFileTime("C:\\t.txt", 125911584000000001ull), win::ERROR_SUCCESS);
    ASSERT_EQ(win::GetFileTime("C:\\t.txt", time), win::ERROR_SUCCESS);
    EXPECT_EQ(time, 125911584000000001ull);
}

TEST_F(FileOpsTest, WindowsPathFromNative) {
    std::string text;
    ASSERT_EQ(win::WindowsPathFromNative(root_.Path() / "drives" / "c" / "Program Files" / "x.exe", text),
              win::ERROR_SUCCESS);
    EXPECT_EQ(text, "C:\\Program Files\\x.exe");
    ASSERT_EQ(win::WindowsPathFromNative(root_.Path() / "drives" / "d", text), win::ERROR_SUCCESS);
    EXPECT_EQ(text, "D:\\");
    EXPECT_EQ(win::WindowsPathFromNative(root_.Path() / "registry", text), win::ERROR_BAD_PATHNAME);
    EXPECT_EQ(win::WindowsPathFromNative(root_.Path() / "drives" / "cc" / "x", text), win::ERROR_BAD_PATHNAME);
    fs::path back;
    ASSERT_EQ(win::MapWindowsPath("C:\\Program Files\\x.exe", back), win::ERROR_SUCCESS);
    EXPECT_EQ(back, root_.Path() / "drives" / "c" / "Program Files" / "x.exe");
}

// No separate short names exist here. GetShortPathName returns the long path unchanged, but it
// still fails for a missing file and for a path that is not a Windows path.
TEST_F(FileOpsTest, ShortPathIsThePathItself) {
    MakeFile("C:\\Program Files\\Long Name.dll");
    std::string shortPath;
    ASSERT_EQ(win::GetShortPathName("C:\\Program Files\\Long Name.dll", shortPath), win::ERROR_SUCCESS);
    EXPECT_EQ(shortPath, "C:\\Program Files\\Long Name.dll");
    EXPECT_EQ(win::GetShortPathName("C:\\Program Files\\none.dll", shortPath), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::GetShortPathName("/tmp", shortPath), win::ERROR_BAD_PATHNAME);
}
