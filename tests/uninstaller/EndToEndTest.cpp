// The built OrbeloUninstaller, run as its own process on a temporary machine.
#include "support/TestSupport.h"
#include "uninstaller/UninstallEncoder.h"
#include "uninstaller/UninstallFixture.h"

#include "platform/win/FileOps.h"
#include "platform/win/Files.h"
#include "platform/win/Mutex.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/Restart.h"
#include "platform/win/WinError.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// environ holds the test process's own variables, which RunProgram passes on except where
// overridden.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Shared DLL counts are kept as DWORD values under this key, one per file path.
constexpr char kSharedDlls[] = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const std::string kFolder = "C:\\Program Files\\Example";

// The program's exit code, or -1 when it didn't end normally. extraEnvironment
// entries ("NAME=value") come before ours, so they win; directory: where it
// starts; errors: a file that takes its standard error.
int RunProgram(const std::vector<std::string>& args, std::vector<std::string> extraEnvironment = {},
               const fs::path& directory = {}, const fs::path& errors = {}) {
    std::vector<char*> argv;
    // argv needs mutable char* pointers; copy keeps those strings alive until posix_spawn reads
    // them, and argv ends in nullptr as exec requires.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    // A silent run must create no Qt object: a platform that doesn't exist
    // would make any QApplication abort.
    extraEnvironment.push_back("QT_QPA_PLATFORM=no-such-platform");
    std::vector<char*> envp;
    for (std::string& e : extraEnvironment) envp.push_back(e.data());
    // An inherited variable is dropped when an extra entry has the same name (the text before
    // '='). For example, "DISPLAY=" replaces an inherited DISPLAY=:0 with an empty value.
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        const std::string_view name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& x : extraEnvironment)
            overridden = overridden || std::string_view(x).substr(0, x.find('=')) == name;
        if (!overridden) envp.push_back(*e);
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // This glibc extension makes the child change directory before it execs, leaving the test's
    // own directory as it is.
    if (!directory.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // O_TRUNC empties the file on every run, so it holds only the last run's standard error.
    if (!errors.empty())
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so args[0] must be a path to the program.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A failed wait or a child ended by a signal gives -1, the same as a failed spawn.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The run's fixture: a fresh machine with files, folders and registry helpers.
class EndToEnd : public UninstallFixture {
protected:
    // Installs the product and an uninstaller with its data appended by the tool.
    void Install() {
        MakeFile(kFolder + "\\Valdorine.exe");
        MakeFile(kFolder + "\\data\\media.xml");
        MakeFile(kFolder + "\\readme.txt");
        // readme.txt is read-only and listed below as README.TXT, so the run must remove it
        // despite the attribute and the different case.
        ASSERT_EQ(win::SetFileAttributes(kFolder + "\\readme.txt", win::FILE_ATTRIBUTE_READONLY), win::ERROR_SUCCESS);
        MakeFile(kFolder + "\\in use.dll");
        MakeFile("C:\\WINDOWS\\SYSTEM\\shared.dll");
        MakeFile("C:\\WINDOWS\\SYSTEM\\common.dll");
        MakeFile("C:\\WINDOWS\\backup\\sys.dl_");
        // shared.dll is counted once and common.dll three times; the silent run expects the first
        // removed and the second's count lowered to 2.
        SetDword(win::HKey::LocalMachine, kSharedDlls, "C:\\WINDOWS\\SYSTEM\\shared.dll", 1);
        SetDword(win::HKey::LocalMachine, kSharedDlls, "C:\\WINDOWS\\SYSTEM\\common.dll", 3);
        SetDword(win::HKey::CurrentUser, "Software\\Lumivar\\KELVARIN\\ProgramOptions", "Precision", 2);
        SetDword(win::HKey::CurrentUser, "Software\\Lumivar\\Other", "Keep", 1);

        encoder::Description d;
        d.shared = {"C:\\WINDOWS\\SYSTEM\\shared.dll", "C:\\WINDOWS\\SYSTEM\\common.dll"};
        d.backups = {{"C:\\WINDOWS\\backup\\sys.dl_", "C:\\WINDOWS\\SYSTEM\\sys.dll", 1, 0, 0, 0}};
        // "never installed.txt" has no file, so an already missing listed file must not stop the
        // run.
        d.files = {kFolder + "\\Valdorine.exe", kFolder + "\\data\\media.xml", kFolder + "\\README.TXT",
                   kFolder + "\\in use.dll", kFolder + "\\never installed.txt"};
        d.directories = {kFolder + "\\data", kFolder};
        // The registry expectations are that KELVARIN is removed while Software and Lumivar\Other
        // stay.
        d.roots[1].subkeys = {{0, "Software", {}, {{1, "Lumivar", {}, {{1, "KELVARIN", {}, {
                                  {1, "ProgramOptions", {{"Precision", 1}}, {}}}}}}}}};
        Package(d);
    }

    // The uninstaller of the product "Valdorine" with this data.
    void Package(encoder::Description d) {
        d.name = "Valdorine";
        // EncodeData turns the description into the bytes the append tool attaches to the
        // uninstaller copy.
        testing_support::WriteFile(dir_.Path() / "data.bin", encoder::EncodeData(d));

        fs::create_directories(Native(kFolder));
        fs::copy_file(ORBELO_UNINSTALLER, Native(kUninstaller));
        // The copy only works as this uninstaller once the tool has appended the data, and the
        // tool must exit 0.
        ASSERT_EQ(RunProgram({ORBELO_APPEND_DATA, Native(kUninstaller).string(), (dir_.Path() / "data.bin").string()}),
                  0);
    }

    // A folder outside the machine root for data.bin, error output and packaged copies.
    testing_support::TempDir dir_;
};

}  // namespace

TEST_F(EndToEnd, SilentRunRemovesTheInstallation) {
    Install();
    // Another program has one of the files open.
    const int fd = ::open(Native(kFolder + "\\in use.dll").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The lock holds in use.dll open during the run; the file is expected to survive and be
    // scheduled for deletion.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    // Exit code 1 is what a completed silent run returns in these tests; 0 is seen when a run
    // stops before changing anything.
    EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}), 1);
    ::close(fd);

    for (const char* gone : {"\\Valdorine.exe", "\\data\\media.xml", "\\readme.txt", "\\data"})
        EXPECT_FALSE(Exists(kFolder + gone)) << gone;
    EXPECT_TRUE(Exists(kFolder + "\\in use.dll"));
    EXPECT_TRUE(Exists(kUninstaller));
    EXPECT_FALSE(Exists("C:\\WINDOWS\\SYSTEM\\shared.dll"));
    EXPECT_FALSE(HasValue(win::HKey::LocalMachine, kSharedDlls, "C:\\WINDOWS\\SYSTEM\\shared.dll"));
    EXPECT_TRUE(Exists("C:\\WINDOWS\\SYSTEM\\common.dll"));
    EXPECT_FALSE(Exists("C:\\WINDOWS\\backup\\sys.dl_"));
    EXPECT_FALSE(Exists("C:\\WINDOWS\\SYSTEM\\sys.dll"));  // silent mode restores nothing
    EXPECT_FALSE(win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\KELVARIN"));
    EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\Other"));
    EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, "Software"));
    // The uninstaller itself and the held file can't go during the run, so both are recorded for
    // deletion, in this order.
    EXPECT_EQ(win::PendingDeletions(), (std::vector<std::string>{kUninstaller, kFolder + "\\in use.dll"}));
    EXPECT_FALSE(win::RestartRequested());

    std::uint32_t type = 0;
    std::vector<std::uint8_t> count;
    ASSERT_EQ(win::RegQueryValue(win::HKey::LocalMachine, kSharedDlls, "C:\\WINDOWS\\SYSTEM\\common.dll", type, count),
              win::ERROR_SUCCESS);
    // The DWORD is stored little-endian: 3 lowered by one reads as bytes 2, 0, 0, 0.
    EXPECT_EQ(count, (std::vector<std::uint8_t>{2, 0, 0, 0}));
}

// Every file and folder below `folder`, links not followed: its bytes (a
// link: its target) and its mode.
std::map<std::string, std::pair<std::string, fs::perms>> Snapshot(const fs::path& folder) {
    // Keyed by full path, so an added or removed entry changes the map just as changed bytes or a
    // changed mode do.
    std::map<std::string, std::pair<std::string, fs::perms>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& p = entry.path();
        const std::string bytes = entry.is_symlink()        ? fs::read_symlink(p).string()
                                  : entry.is_regular_file() ? testing_support::ReadFile(p)
                                                            : "<folder>";
        // symlink_status reports the link's own mode, so no link is followed here either.
        entries[p.string()] = {bytes, fs::symlink_status(p).permissions()};
    }
    return entries;
}

TEST_F(EndToEnd, LinksOutOfTheMachineRootLeaveEverythingOutsideAlone) {
    const testing_support::TempDir outside;
    const fs::path o = outside.Path();
    for (const char* name : {"victim.txt", "ro.txt", "private.txt", "shared.dll", "backup.dl_", "dir/inner.txt"})
        testing_support::WriteFile(o / name, std::string("outside ") + name);
    fs::create_directory(o / "empty");
    // Restricted modes give the snapshot something to catch if a mode is changed through a link.
    fs::permissions(o / "ro.txt", fs::perms::owner_read);
    fs::permissions(o / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
    const auto before = Snapshot(o);

    const struct {
        const char* name;
        std::vector<std::pair<std::string, fs::path>> links;  // Windows path -> target outside
        std::vector<std::string> shared;
        std::vector<encoder::Backup> backups;
        std::vector<std::string> files, directories, goneLinks;
    } rows[] = {
        {"a linked folder",
         {{kFolder + "\\out", o}},
         {kFolder + "\\out\\shared.dll"},
         {{kFolder + "\\out\\backup.dl_", kFolder + "\\out\\victim.txt", 0, 0, 0, 0}},
         {kFolder + "\\out\\victim.txt", kFolder + "\\out\\ro.txt", kFolder + "\\OUT\\DIR\\inner.txt"},
         {kFolder + "\\out\\empty", kFolder + "\\out\\dir", kFolder + "\\out"},
         {kFolder + "\\out"}},
        {"linked files",
         {{kFolder + "\\private.txt", o / "private.txt"},
          {kFolder + "\\ro.txt", o / "ro.txt"},
          {kFolder + "\\shared.dll", o / "shared.dll"},
          {kFolder + "\\backup.dl_", o / "backup.dl_"},
          {kFolder + "\\empty", o / "empty"}},
         {kFolder + "\\shared.dll"},
         {{kFolder + "\\backup.dl_", kFolder + "\\private.txt", 0, 0, 0, 0}},
         {kFolder + "\\private.txt", kFolder + "\\ro.txt"},
         {kFolder + "\\empty"},
         {kFolder + "\\private.txt", kFolder + "\\ro.txt", kFolder + "\\shared.dll", kFolder + "\\backup.dl_",
          kFolder + "\\empty"}},
    };
    // Each row links part of the installation to o and names the linked paths as shared DLLs, a
    // backup pair, files and folders. It expects the links themselves gone while nothing in o
    // changes.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::create_directories(Native(kFolder));
        for (const auto& [windowsPath, target] : row.links) fs::create_symlink(target, Native(windowsPath));
        // A count of 1 is one the run drops to zero, which in the first test removed the file.
        for (const std::string& path : row.shared) SetDword(win::HKey::LocalMachine, kSharedDlls, path, 1);
        encoder::Description d;
        d.shared = row.shared;
        d.backups = row.backups;
        d.files = row.files;
        d.directories = row.directories;
        Package(d);
        EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}), 1);
        EXPECT_EQ(Snapshot(o), before);
        for (const std::string& link : row.goneLinks) EXPECT_FALSE(fs::is_symlink(Native(link))) << link;
        // Clears the machine's drive between rows; remove_all removes links without following
        // them, so o stays as it is.
        fs::remove_all(Native("C:\\"));
    }
}

TEST_F(EndToEnd, SecondInstanceAndBrokenDataChangeNothing) {
    Install();
    {
        win::NamedMutex running;
        // While this mutex is held, the run exits 0 and the installation stays.
        ASSERT_EQ(win::CreateMutex("vrek_Valdorine_mutex", running), win::ERROR_SUCCESS);
        EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}), 0);
    }
    EXPECT_TRUE(Exists(kFolder + "\\Valdorine.exe"));

    // One byte of the data changed.
    const fs::path exe = Native(kUninstaller);
    std::string bytes = testing_support::ReadFile(exe);
    // Flipping bit 0x40 of the byte 20 bytes before the end corrupts the appended data; the run
    // must stop and change nothing.
    bytes[bytes.size() - 20] = static_cast<char>(bytes[bytes.size() - 20] ^ 0x40);
    testing_support::WriteFile(exe, bytes);
    ::chmod(exe.c_str(), 0755);
    EXPECT_EQ(RunProgram({exe.string(), "/silent"}), 0);
    EXPECT_TRUE(Exists(kFolder + "\\Valdorine.exe"));
    EXPECT_TRUE(HasValue(win::HKey::LocalMachine, kSharedDlls, "C:\\WINDOWS\\SYSTEM\\shared.dll"));
    EXPECT_TRUE(win::PendingDeletions().empty());
}

TEST_F(EndToEnd, TheProgramWithoutDataStopsAtOnce) {
    fs::create_directories(Native(kFolder));
    fs::copy_file(ORBELO_UNINSTALLER, Native(kUninstaller));
    // A copy with no appended data exits 0 at once.
    EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}), 0);
}

TEST_F(EndToEnd, RelativeMachineRootHoldsWhileTheRunChangesDirectory) {
    Install();
    // The directory step moves to "C:\\"; the registry step after it must
    // still find the same machine.
    const std::vector<std::string> relative = {"VALDORINE_MACHINE_ROOT=" + root_.Path().filename().string()};
    EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}, relative, root_.Path().parent_path()), 1);
    EXPECT_FALSE(Exists(kFolder + "\\Valdorine.exe"));
    EXPECT_FALSE(win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\KELVARIN"));
    EXPECT_EQ(win::PendingDeletions(), std::vector<std::string>{kUninstaller});
    // Had the relative name been resolved again after the move to C:\, a second machine would
    // appear under it.
    EXPECT_FALSE(fs::exists(Native("C:\\") / root_.Path().filename()));
}

TEST_F(EndToEnd, AnUninstallerOutsideTheDrivesSchedulesItsOwnDeletion) {
    Install();
    // A packed copy in a folder of this machine, as the build's packaged uninstaller lies.
    const fs::path outside = dir_.Path() / "bin" / "OrbeloUninstaller-packaged";
    fs::create_directories(outside.parent_path());
    fs::copy_file(ORBELO_UNINSTALLER, outside);
    ASSERT_EQ(RunProgram({ORBELO_APPEND_DATA, outside.string(), (dir_.Path() / "data.bin").string()}), 0);
    EXPECT_EQ(RunProgram({outside.string(), "/SILENT"}), 1);
    EXPECT_FALSE(Exists(kFolder + "\\Valdorine.exe"));
    // The deletion is recorded under the copy's canonical native path, and the file stays until a
    // restart acts on it.
    EXPECT_EQ(win::PendingDeletions(), std::vector<std::string>{fs::canonical(outside).string()});
    EXPECT_TRUE(fs::exists(outside));  // only recorded: nothing restarts here
}

TEST_F(EndToEnd, WithoutAWindowSystemItStopsWithOneLine) {
    Install();
    const fs::path errors = dir_.Path() / "stderr.txt";
    // Both leave Qt no usable platform: a name that doesn't exist, and xcb with DISPLAY and
    // WAYLAND_DISPLAY cleared.
    const std::vector<std::vector<std::string>> platforms = {
        {"QT_QPA_PLATFORM=no-such-platform"},
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="},  // no display to connect to
    };
    for (const auto& environment : platforms) {
        SCOPED_TRACE(environment.front());
        EXPECT_EQ(RunProgram({Native(kUninstaller).string()}, environment, {}, errors), 0);
        // errors is truncated for each run, so this checks that the run wrote exactly this one
        // line.
        EXPECT_EQ(testing_support::ReadFile(errors), "cannot open a window; run with /SILENT to uninstall without one\n");
        // The installed file, the backup and the registry key stay, and no deletion is pending.
        EXPECT_TRUE(Exists(kFolder + "\\Valdorine.exe"));
        EXPECT_TRUE(Exists("C:\\WINDOWS\\backup\\sys.dl_"));
        EXPECT_TRUE(win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\KELVARIN"));
        EXPECT_TRUE(win::PendingDeletions().empty());
    }
    // The same machine still uninstalls without a window.
    EXPECT_EQ(RunProgram({Native(kUninstaller).string(), "/SILENT"}), 1);
}
