/*
 * Tests the layer below the file operations. That includes where the machine root lives, how
 * Windows paths map onto it, case-insensitive name lookup, wildcard listing, Windows-1250 text
 * conversion, the per-process temporary folder and the date hook. Tests that change environment
 * variables go through ScopedEnv, so each variable returns to its earlier state when its scope
 * ends and nested scopes unwind in reverse order. Temporary-folder tests fork children, because
 * the folder's lifetime is tied to its process and the parent checks afterwards what is left.
 */
#include "platform/win/Files.h"

#include "platform/win/Clock.h"
#include "platform/win/MachineRoot.h"
#include "platform/win/WinError.h"
#include "support/TestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace fs = std::filesystem;
using testing_support::WriteFile;

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into old_ before setenv runs, because the pointer that getenv
    // returns may not stay valid after the variable changes. name_ keeps only the pointer, so the
    // name must outlive the object; the tests pass string literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // Restores the earlier value, or unsets the variable if it had none before this object set it.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Reduces listed paths to their last parts, so expected orders can be written as plain names.
std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& p : paths) names.push_back(p.filename().string());
    return names;
}

// The explicit root variable wins outright. Without it, an absolute XDG_DATA_HOME is used with the
// program's subfolder appended, and a relative or absent one falls back to HOME/.local/share.
TEST(MachineRoot, EnvironmentFirstThenXdgThenHome) {
    {
        ScopedEnv root("VALDORINE_MACHINE_ROOT", "/somewhere/machine");
        EXPECT_EQ(win::MachineRoot(), fs::path("/somewhere/machine"));
    }
    // The root variable stays unset for the rest of the test, so the later blocks see only the XDG
    // and HOME fallbacks.
    ScopedEnv root("VALDORINE_MACHINE_ROOT", std::nullopt);
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(win::MachineRoot(), fs::path("/data/valdorine/machine"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative");  // invalid by the XDG rules
        EXPECT_EQ(win::MachineRoot(), fs::path("/home/tester/.local/share/valdorine/machine"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(win::MachineRoot(), fs::path("/home/tester/.local/share/valdorine/machine"));
}

// Both slash kinds act as separators, repeats collapse, a trailing separator is dropped, the drive
// letter becomes a lower-case folder under drives, and UNC paths land under unc. Dot-dot stops at
// the drive or share root. For C:\a\.\b\..\..\..\..\etc\passwd, two steps climb out of b and a,
// the next two stay at C:\, and the result is drives/c/etc/passwd. The last case shows that 8-bit
// Windows text becomes a UTF-8 name.
TEST(Files, WindowsPathsMapOntoTheMachineRoot) {
    testing_support::ScopedMachineRoot machine;
    const fs::path drives = machine.Path() / "drives";
    struct Case {
        const char* windows;
        fs::path expected;
    } cases[] = {
        {"C:\\Dir\\f.txt", drives / "c" / "Dir" / "f.txt"},
        {"c:/Dir/f.txt", drives / "c" / "Dir" / "f.txt"},
        {"D:\\a/b\\\\c\\", drives / "d" / "a" / "b" / "c"},
        {"C:\\", drives / "c"},
        {"C:\\a\\.\\b\\..\\..\\..\\..\\etc\\passwd", drives / "c" / "etc" / "passwd"},
        {"\\\\server\\share\\x\\..\\..\\y", machine.Path() / "unc" / "server" / "share" / "y"},
        {"C:\\Program Files\\\xC1rv\xEDzt\xFBr\xF5.txt", drives / "c" / "Program Files" / "Árvíztűrő.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        fs::path out;
        ASSERT_EQ(win::MapWindowsPath(c.windows, out), win::ERROR_SUCCESS);
        EXPECT_EQ(out, c.expected);
    }
}

// Refused forms include empty, native, relative and rooted paths, a drive without a path or with a
// relative one, a digit drive, UNC without a share or with .. as the share, device and long-path
// prefixes, a stream colon, a wildcard and a control character. In each case out must keep its old
// value.
TEST(Files, NonWindowsPathsAreRefused) {
    testing_support::ScopedMachineRoot machine;
    for (const char* bad : {"", "/etc/passwd", "relative\\f.txt", "\\rooted\\f.txt", "C:", "C:f.txt", "1:\\x",
                            "\\\\server", "\\\\server\\..\\x", "\\\\.\\pipe", "\\\\?\\C:\\x", "C:\\a:stream",
                            "C:\\a*b", "C:\\a\x01"}) {
        SCOPED_TRACE(bad);
        fs::path out = "unchanged";
        EXPECT_EQ(win::MapWindowsPath(bad, out), win::ERROR_BAD_PATHNAME);
        EXPECT_EQ(out, fs::path("unchanged"));
    }
    fs::path out;
    // The length six is given explicitly so the string_view includes the embedded NUL instead of
    // stopping at it; the mapper must still refuse the path.
    EXPECT_EQ(win::MapWindowsPath(std::string_view("C:\\a\0b", 6), out), win::ERROR_BAD_PATHNAME);
}

// Each part that does not exist is matched against its folder's entries without regard to case,
// including the accented letter. A name that matches nothing is returned as given.
TEST(Files, MissingNamesResolveIgnoringCase) {
    testing_support::TempDir dir;
    WriteFile(dir.Path() / "Data" / "Media.XML", "x");
    WriteFile(dir.Path() / "Data" / "\xC3\x81rv.xml", "x");  // Árv.xml
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "data" / "media.xml"), dir.Path() / "Data" / "Media.XML");
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "DATA" / "\xC3\xA1RV.XML"),  // áRV.XML
              dir.Path() / "Data" / "\xC3\x81rv.xml");
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "Data" / "Media.XML"), dir.Path() / "Data" / "Media.XML");
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "data" / "none.xml"), dir.Path() / "data" / "none.xml");
    // Exact matches win; among names that differ only in case the smallest is taken.
    WriteFile(dir.Path() / "Data" / "media.xml", "y");
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "Data" / "media.xml"), dir.Path() / "Data" / "media.xml");
    // MEDIA.xml matches both files, and Media.XML wins because 'M' sorts before 'm' in byte order.
    EXPECT_EQ(win::ResolveCaseInsensitive(dir.Path() / "Data" / "MEDIA.xml"), dir.Path() / "Data" / "Media.XML");
}

// Matching ignores case. A final ? in the extension may match nothing, so *.xm? takes c.xm, but no
// match extends past the extension, so d.xmlx and e.xml.bak are left out. Folders, a link to a
// folder and dot-names are excluded, so *.* counts 9 of the 10 files. Results come in
// case-insensitive order with the non-ASCII name last, and a missing folder gives an empty list.
TEST(Files, ListFilesFollowsWindowsWildcards) {
    testing_support::TempDir dir;
    for (const char* name : {"b.xml", "A.XMZ", "c.xm", "d.xmlx", "e.xml.bak", "f.txt", "xml", ".hidden.xml",
                             "\xC3\x81.xml", "Z.Xml"})
        WriteFile(dir.Path() / name, "x");
    fs::create_directory(dir.Path() / "folder.xml");
    fs::create_symlink(dir.Path() / "folder.xml", dir.Path() / "link.xml");
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "*.xm?")),
              (std::vector<std::string>{"A.XMZ", "b.xml", "c.xm", "Z.Xml", "\xC3\x81.xml"}));
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "*.XML")), (std::vector<std::string>{"b.xml", "Z.Xml", "\xC3\x81.xml"}));
    // ?.xml matches the accented name, so ? stands for one whole character and not for one byte.
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "?.xml")), (std::vector<std::string>{"b.xml", "Z.Xml", "\xC3\x81.xml"}));
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "x*")), std::vector<std::string>{"xml"});
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "*.*")).size(), 9u);  // "xml" has no dot and still matches
    EXPECT_TRUE(win::ListFiles(dir.Path() / "missing", "*").empty());
}

// Names that are equal without case are ordered by their bytes, upper case first, so a listing
// does not depend on the order in which the directory returns entries.
TEST(Files, NamesDifferingOnlyInCaseKeepAFixedOrder) {
    testing_support::TempDir dir;
    for (const char* name : {"a.xml", "B.xml", "A.xml", "b.xml"}) WriteFile(dir.Path() / name, "x");
    EXPECT_EQ(Names(win::ListFiles(dir.Path(), "*.xm?")),
              (std::vector<std::string>{"A.xml", "a.xml", "B.xml", "b.xml"}));
}

// Only directories are listed, without dot-names, in case-insensitive order: c, Sub1, sub2.
TEST(Files, ListFoldersLeavesOutFilesAndHiddenFolders) {
    testing_support::TempDir dir;
    for (const char* name : {"sub2", "Sub1", ".git", "c"}) fs::create_directory(dir.Path() / name);
    WriteFile(dir.Path() / "file", "x");
    EXPECT_EQ(Names(win::ListFolders(dir.Path())), (std::vector<std::string>{"c", "Sub1", "sub2"}));
}

TEST(Files, PathsAndWindows1250Text) {
    // UTF-8 names become Windows-1250 bytes and convert back. A character with no Windows-1250
    // code becomes ?.
    EXPECT_EQ(win::TextFromPath(fs::path("/tmp/\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91")), "/tmp/\xC1rv\xEDzt\xFBr\xF5");
    EXPECT_EQ(win::TextFromPath(fs::path("\xE2\x82\xAC\xE4\xB8\xAD")), "\x80?");  // the euro sign, then no such letter
    EXPECT_EQ(win::PathFromText("\xC1rv\xEDzt\xFBr\xF5"), fs::path("\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91"));
}

TEST(Files, ProgramFolderHoldsTheRunningTest) {
    const fs::path folder = win::ProgramFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_directory(folder));
}

// The child creates its temporary folder, writes a file into it, sends the path through the pipe
// and exits normally. The parent then finds the folder gone along with its contents.
TEST(TempFolder, PrivateAndRemovedAtExit) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const int rc = testing_support::RunInChildProcess([&] {
        const fs::path temp = win::TempFolder();
        WriteFile(temp / "xmlDecod.tmp", "decoded");
        const std::string text = temp.string();
        // A short write makes the child return 1, which fails the rc check in the parent.
        if (::write(pipeFds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
        std::exit(0);  // a normal exit runs the cleanup
    });
    ::close(pipeFds[1]);
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    ::close(pipeFds[0]);
    ASSERT_EQ(rc, 0);
    ASSERT_GT(n, 0);
    const fs::path childTemp(std::string(buffer, static_cast<std::size_t>(n)));
    // rfind with position 0 can only match at the start, so this checks that the folder name
    // starts with the prefix.
    EXPECT_EQ(childTemp.filename().string().rfind("valdorine-tmp-", 0), 0u);
    EXPECT_FALSE(fs::exists(childTemp));

    const fs::path mine = win::TempFolder();
    // Repeated calls return the same folder, it differs from the child's folder, and masked with
    // perms::all its mode is exactly 0700.
    EXPECT_EQ(win::TempFolder(), mine);
    EXPECT_NE(mine, childTemp);
    EXPECT_EQ(fs::status(mine).permissions() & fs::perms::all, fs::perms::owner_all);
}

// A forked child must not reuse its parent's folder. It gets a different one, and its exit leaves
// the parent's file in place.
TEST(TempFolder, ForkedChildNeverRemovesItsParentsFolder) {
    const fs::path mine = win::TempFolder();
    WriteFile(mine / "xmlDecod.tmp", "x");
    ASSERT_EQ(testing_support::RunInChildProcess([&]() -> int {
                  const fs::path childs = win::TempFolder();
                  std::exit(childs == mine ? 1 : 0);
              }),
              0);
    EXPECT_TRUE(fs::exists(mine / "xmlDecod.tmp"));
}

TEST(TempFolder, FoldersOfKilledProcessesAreSweptAway) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string text = win::TempFolder().string();
        // _exit skips the exit handlers inherited from the parent, so a failed write leaves no
        // cleanup behind either.
        if (::write(pipeFds[1], text.data(), text.size()) < 0) ::_exit(1);
        ::pause();  // killed here: no cleanup runs
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[4096];
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    ::close(pipeFds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const fs::path orphan(std::string(buffer, static_cast<std::size_t>(n)));
    ASSERT_TRUE(fs::exists(orphan));
    // The next process to create its folder clears the leftover.
    win::RemoveTempFolder();
    const fs::path fresh = win::TempFolder();
    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_TRUE(fs::exists(fresh));
}

// ScopedHook installs a replacement for Today through SetTodayHook for one scope. The final check
// compares only the year, so a change of day during the test cannot fail it.
TEST(Clock, HookPinsToday) {
    const win::TDate real = win::Today();
    EXPECT_TRUE(real.Month >= 1 && real.Month <= 12 && real.Day >= 1 && real.Day <= 31);
    {
        const testing_support::ScopedHook pinned(win::SetTodayHook, [] { return win::TDate{2003, 2, 28}; });
        EXPECT_EQ(win::Today(), (win::TDate{2003, 2, 28}));
    }
    EXPECT_EQ(win::Today().Year, real.Year);
}

}  // namespace
