/*
 * Tests UninstallRun::restoreBackups, which takes lines of backup path, target path, version high
 * and low, and last-write time high and low, all tab-separated; compareVersions and getFileVersion
 * are tested too. The fixture's run_ asks its questions through dialogs_, which logs them and
 * answers from boxAnswers. Most tests create a backup whose contents begin "original" and
 * sometimes a target with a version block and time. They feed one line built by Line(), then check
 * whether the target now begins "original" and whether the backup still exists.
 */
#include "uninstaller/UninstallRun.h"

#include "uninstaller/UninstallFixture.h"

#include "platform/win/FileOps.h"
#include "platform/win/FileVersion.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kBackup = "C:\\WINDOWS\\backup\\x.dl_";
const std::string kTarget = "C:\\WINDOWS\\SYSTEM\\x.dll";
constexpr std::uint32_t kHigh = 0x00050001;  // 5.1
constexpr std::uint32_t kLow = 0x00020003;   // .2.3
// Line() splits this into 0x01D00000 and 0x12345670, both with the top bit clear, so both print as
// positive decimals; NegativeFieldsAreTheirThirtyTwoBits covers a half with it set.
constexpr std::uint64_t kTime = 0x01D0000012345670ull;
// Compared verbatim with the entry the fake dialogs log for the restore question.
const std::string kQuestion =
    "box 4 progress Orbelo Installer has taken backup copies of DLL, VxD, drv and other system files during "
    "installation. Do you want to restore these backups? (This is recommended if the program has caused malicious "
    "functionality.)";

class BackupsTest : public UninstallFixture {
protected:
    // run_ is built on the fixture's dialogs_, so its questions land in dialogs_.log and are
    // answered from dialogs_.boxAnswers.
    BackupsTest() : run_(dialogs_) {}

    // The original file, as the backup copy holds it.
    void MakeBackup() { MakeFile(kBackup, "original " + win::FileVersionBlock(0x00040000, 0)); }
    // The installed file with a version and a last-write time.
    void MakeTarget(std::uint32_t high, std::uint32_t low, std::uint64_t time) {
        MakeFile(kTarget, "installed   " + win::FileVersionBlock(high, low));  // on a 4-byte boundary
        ASSERT_EQ(win::SetFileTime(kTarget, time), win::ERROR_SUCCESS);
    }
    static std::string Line() {
        // With the constants this yields the backup, the target, then 327681, 131075, 30408704 and
        // 305419888, tab-separated and ending in CR LF.
        return kBackup + "\t" + kTarget + "\t" + std::to_string(kHigh) + "\t" + std::to_string(kLow) + "\t" +
               std::to_string(kTime >> 32) + "\t" + std::to_string(kTime & 0xFFFFFFFFu) + "\r\n";
    }
    void Restore(const std::string& lines) {
        run_.restoreBackups(MakeByteString(lines));
    }
    // A starts-with test: the backup's contents begin "original", while an installed target's
    // begin "installed".
    bool Restored() const { return Contents(kTarget).rfind("original", 0) == 0; }

    UninstallRun run_;
};

}  // namespace

TEST_F(BackupsTest, RestoredOnlyWhenTheTargetIsMissingOrUnchanged) {
    namespace fs = std::filesystem;
    enum Link { kNone, kFileOut, kFolderOut };  // the installed file or its folder links out of the root
    struct Case {
        const char* name;
        bool target;  // installed file present
        std::uint32_t high, low;
        std::uint64_t time;
        bool restored, backupKept;
        Link link = kNone;
    } const cases[] = {
        {"target missing", false, 0, 0, 0, true, false},
        {"same time and version", true, kHigh, kLow, kTime, true, false},
        {"newer time", true, kHigh, kLow, kTime + 10000000, false, false},
        {"same time, other version", true, kHigh, kLow + 1, kTime, false, false},
        {"same time, older version", true, kHigh - 1, kLow, kTime, false, false},
        {"a link out in the target's place: replaced", false, 0, 0, 0, true, false, kFileOut},
        {"the target's folder links out: nothing written", false, 0, 0, 0, false, true, kFolderOut},
    };
    const testing_support::TempDir outside;
    testing_support::WriteFile(outside.Path() / "x.dll", "outside");
    // Every row except the folder link expects the backup deleted whether or not it was restored.
    // The two link rows expect a link at the target to be replaced, not written through, and a
    // linked folder to get nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt each round so the previous case's target or link doesn't carry
        // over.
        fs::remove_all(Native("C:\\WINDOWS\\SYSTEM"));
        if (c.link == kFolderOut) fs::create_directory_symlink(outside.Path(), Native("C:\\WINDOWS\\SYSTEM"));
        else MakeDir("C:\\WINDOWS\\SYSTEM");
        if (c.link == kFileOut) fs::create_symlink(outside.Path() / "x.dll", Native(kTarget));
        MakeBackup();
        if (c.target) MakeTarget(c.high, c.low, c.time);
        dialogs_.boxAnswers = {win::IDYES};
        Restore(Line());
        EXPECT_EQ(Restored(), c.restored);
        EXPECT_EQ(Exists(kBackup), c.backupKept);
        // The outside file keeps its text and stays the only entry there, so nothing went through
        // either link.
        EXPECT_EQ(testing_support::ReadFile(outside.Path() / "x.dll"), "outside");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
    }
}

TEST_F(BackupsTest, NegativeFieldsAreTheirThirtyTwoBits) {
    // An installer that writes the numbers signed: a low time half with its top
    // bit set comes as a negative number and must still match.
    constexpr std::uint64_t time = 0x01D000009ABCDEF0ull;
    MakeBackup();
    MakeTarget(0xFFFE0001, kLow, time);
    // 0xFFFE0001 prints as -131071 and the low time half 0x9ABCDEF0 as -1698898192; both must be
    // read back as their 32-bit patterns to match the target.
    const std::string line = kBackup + "\t" + kTarget + "\t" + std::to_string(static_cast<std::int32_t>(0xFFFE0001)) +
                             "\t" + std::to_string(kLow) + "\t" + std::to_string(time >> 32) + "\t" +
                             std::to_string(static_cast<std::int32_t>(time & 0xFFFFFFFFu)) + "\r\n";
    // Makes sure a negative field really reaches the parser.
    ASSERT_NE(line.find("\t-"), std::string::npos);
    dialogs_.boxAnswers = {win::IDYES};
    Restore(line);
    EXPECT_TRUE(Restored());
    EXPECT_FALSE(Exists(kBackup));
}

TEST_F(BackupsTest, RestoredCopyKeepsTheOriginalTime) {
    MakeDir("C:\\WINDOWS\\SYSTEM");
    MakeBackup();
    // The backup is given a time older than kTime, and the target, absent here, must come out with
    // exactly that time.
    ASSERT_EQ(win::SetFileTime(kBackup, 0x01C0000000000000ull), win::ERROR_SUCCESS);
    dialogs_.boxAnswers = {win::IDYES};
    Restore(Line());
    std::uint64_t time = 0;
    ASSERT_EQ(win::GetFileTime(kTarget, time), win::ERROR_SUCCESS);
    EXPECT_EQ(time, 0x01C0000000000000ull);
}

TEST_F(BackupsTest, UnreadableVersionLeavesTargetAndBackup) {
    MakeBackup();
    MakeFile(kTarget, "no version here");
    ASSERT_EQ(win::SetFileTime(kTarget, kTime), win::ERROR_SUCCESS);
    // The target has the recorded time but no readable version, and both files are expected
    // untouched.
    Restore(Line());
    EXPECT_EQ(Contents(kTarget), "no version here");
    EXPECT_TRUE(Exists(kBackup));
}

TEST_F(BackupsTest, FailedCopyKeepsTheBackup) {
    MakeBackup();
    MakeTarget(kHigh, kLow, kTime);
    // Another program holds the installed file: it can't be opened, so a
    // restore is tried, and the copy over it fails.
    const int fd = ::open(Native(kTarget).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    Restore(Line());
    ::close(fd);
    EXPECT_FALSE(Restored());
    EXPECT_TRUE(Exists(kBackup));
}

TEST_F(BackupsTest, NoOrSilentDeletesTheCopiesOnly) {
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        MakeBackup();
        // The target is removed so that a restore would recreate it; its absence afterwards shows
        // the NO answer or silent mode stopped the copy.
        std::filesystem::remove(Native(kTarget));
        dialogs_.log.clear();
        dialogs_.boxAnswers = {win::IDNO};
        run_.setSilent(silent);
        // A second, short line follows the real one; the backup named on the first line is still
        // expected deleted.
        Restore(Line() + "ab\r\n");
        EXPECT_FALSE(Exists(kBackup));
        EXPECT_FALSE(Exists(kTarget));
        if (silent)
            EXPECT_TRUE(dialogs_.log.empty());
        else
            EXPECT_EQ(dialogs_.log, (std::vector<std::string>{"mark 1013", kQuestion, "mark 1012"}));
    }
}

TEST_F(BackupsTest, TwoBytesOrLessCountAsNoBackups) {
    // Two bytes count as no backups: only the two marks are logged and no question is asked.
    Restore("\r\n");
    EXPECT_EQ(dialogs_.log, (std::vector<std::string>{"mark 1013", "mark 1012"}));
    const int pumps = dialogs_.pumps;
    dialogs_.log.clear();
    MakeBackup();
    dialogs_.boxAnswers = {win::IDYES};
    Restore(Line());
    EXPECT_EQ(dialogs_.log, (std::vector<std::string>{"mark 1013", kQuestion, "mark 1012"}));
    EXPECT_EQ(dialogs_.pumps - pumps, 3);  // after each mark and after restoring
}

TEST_F(BackupsTest, ShortFieldsNeverLoseTheBackup) {
    MakeBackup();
    dialogs_.boxAnswers = {win::IDYES};
    // A line with no target field must neither restore nor delete the backup.
    Restore(kBackup + "\r\n");  // no target to restore to
    EXPECT_TRUE(Exists(kBackup));
}

TEST(CompareVersions, PartByPart) {
    EXPECT_EQ(compareVersions(0x00010002, 0x00030004, 0x00010002, 0x00030004), 0);
    EXPECT_EQ(compareVersions(0x00010002, 0x00030004, 0x00020000, 0x00000000), 1);   // major
    EXPECT_EQ(compareVersions(0x00010002, 0x00030004, 0x00010001, 0xFFFFFFFF), -1);  // minor wins over build
    EXPECT_EQ(compareVersions(0x00010002, 0x00030004, 0x00010002, 0x00040000), 1);   // build
    EXPECT_EQ(compareVersions(0x00010002, 0x00030004, 0x00010002, 0x00030003), -1);  // revision
    // Parts compare unsigned: 65535.0 against 1.0 gives -1.
    EXPECT_EQ(compareVersions(0xFFFF0000, 0, 0x00010000, 0), -1);
}

TEST_F(BackupsTest, GetFileVersionCodes) {
    std::uint32_t high = 0, low = 0;
    // The block starts after 8 bytes, keeping it on a 4-byte boundary.
    MakeFile("C:\\v.dll", std::string(8, 'x') + win::FileVersionBlock(kHigh, kLow));
    EXPECT_EQ(getFileVersion("C:\\v.dll", high, low), 1);
    EXPECT_EQ(high, kHigh);
    EXPECT_EQ(low, kLow);
    MakeFile("C:\\none.dll", "plain");
    // Return codes: 1 for a found version, -1 for a file without a block, -4 for a block cut after
    // 12 bytes, -3 for a missing file.
    EXPECT_EQ(getFileVersion("C:\\none.dll", high, low), -1);
    MakeFile("C:\\cut.dll", win::FileVersionBlock(kHigh, kLow).substr(0, 12));
    EXPECT_EQ(getFileVersion("C:\\cut.dll", high, low), -4);
    EXPECT_EQ(getFileVersion("C:\\missing.dll", high, low), -3);
}
