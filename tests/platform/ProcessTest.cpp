/*
 * Checks that Windows-style command lines start native programs from the machine root. Scripts
 * with an interpreter line run directly, .bat files run through the shell without an execute bit,
 * and failures to start come back as Windows error codes. ExitCode folds both outcomes into one
 * number, negating start errors to keep them apart from exit codes. Other tests cover waits with
 * timeouts, named mutexes that are shared across processes but not inherited by started programs,
 * and loading libraries by Windows path.
 */
#include "platform/win/Process.h"

#include "support/TestSupport.h"

#include "platform/win/Files.h"
#include "platform/win/Mutex.h"
#include "platform/win/SharedLibrary.h"
#include "platform/win/WinError.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using testing_support::NativePath;

class ProcessTest : public ::testing::Test {
protected:
    // Passing false for executable leaves the file without an execute bit, to show that batch
    // files do not need one. 0755 makes the other scripts runnable.
    void MakeScript(const std::string& windowsPath, const std::string& body, bool executable = true) const {
        testing_support::WriteFile(NativePath(windowsPath), body);
        if (executable) ::chmod(NativePath(windowsPath).c_str(), 0755);
    }
    // Runs the command line to its end: its exit code, or the error of starting it as a negative number.
    static long ExitCode(const std::string& commandLine) {
        win::ProcessHandle process;
        // A non-zero result means starting failed and no process exists to wait on.
        if (const long e = win::CreateProcess(commandLine, process)) return -e;
        EXPECT_EQ(win::WaitForProcess(process, win::INFINITE), win::WAIT_OBJECT_0);
        std::uint32_t code = 0;
        EXPECT_TRUE(win::GetExitCodeProcess(process, code));
        return code;
    }
    // Scripts write this file through the machine-root environment variable they inherit, so that
    // variable must name the same folder as root_.
    std::string Output() const { return testing_support::ReadFile(root_.Path() / "out.txt"); }
    // The file whose removal ends a waiting script.
    std::filesystem::path Gate() const { return root_.Path() / "gate"; }

    testing_support::ScopedMachineRoot root_;
};

}  // namespace

TEST_F(ProcessTest, ProgramsAndBatchFiles) {
    MakeScript("C:\\bin\\tool.exe", "#!/bin/sh\nexit 7\n");
    MakeScript("C:\\bin\\job.Bat", "echo \"$1|$2\" > \"$VALDORINE_MACHINE_ROOT/out.txt\"\nexit 3\n", false);
    MakeScript("C:\\bin\\plain.exe", "no interpreter line\n");
    // plain.exe is executable but has no interpreter line, so it cannot be run and starting it
    // gives BAD_EXE_FORMAT. An empty command line counts as a missing file, and a native path is
    // refused.
    EXPECT_EQ(ExitCode("C:\\bin\\tool.exe"), 7);
    // The program is found without regard to case, and /x becomes an argument.
    EXPECT_EQ(ExitCode("c:\\BIN\\TOOL.EXE /x"), 7);
    EXPECT_EQ(ExitCode("C:\\bin\\job.Bat first \"two words\""), 3);  // run by the shell, no execute bit needed
    EXPECT_EQ(Output(), "first|two words\n");
    EXPECT_EQ(ExitCode("C:\\bin\\missing.exe"), -win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ExitCode("C:\\nowhere\\missing.exe"), -win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(ExitCode("/bin/true"), -win::ERROR_BAD_PATHNAME);
    EXPECT_EQ(ExitCode(""), -win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ExitCode("C:\\bin\\plain.exe"), -win::ERROR_BAD_EXE_FORMAT);
}

// The unquoted path keeps its spaces and arg is still the first argument. The quoted form must
// give the same split.
TEST_F(ProcessTest, UnquotedPathsWithSpaces) {
    MakeScript("C:\\Program Files\\My Tool\\run.cmd", "echo \"$1\" > \"$VALDORINE_MACHINE_ROOT/out.txt\"\n");
    EXPECT_EQ(ExitCode("C:\\Program Files\\My Tool\\run.cmd arg"), 0);
    EXPECT_EQ(Output(), "arg\n");
    EXPECT_EQ(ExitCode("\"C:\\Program Files\\My Tool\\run.cmd\" quoted"), 0);
    EXPECT_EQ(Output(), "quoted\n");
}

// While the gate file exists the script keeps running. Both a zero timeout and a short one report
// WAIT_TIMEOUT, and no exit code is available until the process has ended.
TEST_F(ProcessTest, WaitTimesOut) {
    testing_support::WriteFile(Gate(), "");
    MakeScript("C:\\slow.bat", testing_support::WaitWhileFileLines(Gate()));
    win::ProcessHandle process;
    ASSERT_EQ(win::CreateProcess("C:\\slow.bat", process), win::ERROR_SUCCESS);
    std::uint32_t code = 0;
    EXPECT_EQ(win::WaitForProcess(process, 0), win::WAIT_TIMEOUT);
    EXPECT_EQ(win::WaitForProcess(process, 30), win::WAIT_TIMEOUT);
    EXPECT_FALSE(win::GetExitCodeProcess(process, code));
    std::filesystem::remove(Gate());
    EXPECT_EQ(win::WaitForProcess(process, win::INFINITE), win::WAIT_OBJECT_0);
    EXPECT_TRUE(win::GetExitCodeProcess(process, code));
    EXPECT_EQ(code, 0u);
}

// Mutex names are case-sensitive and may contain slashes, backslashes and colons. A handle that
// got ALREADY_EXISTS is not owned, and the same handle later owns the name spelled in different
// case.
TEST_F(ProcessTest, NamedMutexIsHeldPerMachine) {
    win::NamedMutex first;
    ASSERT_EQ(win::CreateMutex("vrek_Some Product/\\:_mutex", first), win::ERROR_SUCCESS);
    EXPECT_TRUE(first.Owned());
    win::NamedMutex second;
    EXPECT_EQ(win::CreateMutex("vrek_Some Product/\\:_mutex", second), win::ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(second.Owned());
    EXPECT_EQ(win::CreateMutex("VREK_Some Product/\\:_mutex", second), win::ERROR_SUCCESS);  // case counts
    second.Release();
    // Another process sees it held.
    EXPECT_EQ(testing_support::RunInChildProcess([] {
                  win::NamedMutex m;
                  // The child returns 1 only if it finds the name held by this process.
                  return static_cast<int>(win::CreateMutex("vrek_Some Product/\\:_mutex", m) == win::ERROR_ALREADY_EXISTS);
              }),
              1);
    // A started program doesn't inherit it: released here, free at once though the program still runs.
    testing_support::WriteFile(Gate(), "");
    MakeScript("C:\\slow.bat", testing_support::WaitWhileFileLines(Gate()));
    win::ProcessHandle process;
    ASSERT_EQ(win::CreateProcess("C:\\slow.bat", process), win::ERROR_SUCCESS);
    // The name is released just after the program starts and is free at once, so the program holds
    // no inherited claim on it.
    first.Release();
    EXPECT_EQ(win::CreateMutex("vrek_Some Product/\\:_mutex", second), win::ERROR_SUCCESS);
    EXPECT_EQ(win::WaitForProcess(process, 0), win::WAIT_TIMEOUT);
    std::filesystem::remove(Gate());
    EXPECT_EQ(win::WaitForProcess(process, win::INFINITE), win::WAIT_OBJECT_0);
}

// A child that ends while holding a mutex leaves the name free for the next creator. A 400-byte
// name of 8-bit characters is also accepted.
TEST_F(ProcessTest, MutexOfAProcessThatEndedWithoutReleasingIsFree) {
    EXPECT_EQ(testing_support::RunInChildProcess([] {
                  static win::NamedMutex m;  // never released by the child itself
                  return static_cast<int>(win::CreateMutex("held", m));
              }),
              0);
    win::NamedMutex mine;
    EXPECT_EQ(win::CreateMutex("held", mine), win::ERROR_SUCCESS);
    const std::string longName(400, '\xE1');
    win::NamedMutex other;
    EXPECT_EQ(win::CreateMutex(longName, other), win::ERROR_SUCCESS);
}

// Each failure leaves the handle unloaded, and GetProcAddress on an unloaded handle returns null.
// A bare library name is not a Windows path and is refused.
TEST_F(ProcessTest, LibrariesLoadByWindowsPath) {
    win::LibraryHandle library;
    testing_support::WriteFile(NativePath("C:\\lib\\bad.dll"), "not a library");
    EXPECT_EQ(win::LoadLibrary("C:\\lib\\bad.dll", library), win::ERROR_BAD_EXE_FORMAT);
    EXPECT_EQ(win::LoadLibrary("C:\\lib\\missing.dll", library), win::ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(win::LoadLibrary("libc.so.6", library), win::ERROR_BAD_PATHNAME);
    EXPECT_FALSE(library.Loaded());
    EXPECT_EQ(win::GetProcAddress(library, "anything"), nullptr);
}
