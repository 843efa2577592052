#pragma once
// Helpers every test folder shares.

#include "platform/win/MessageBox.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace testing_support {

// How long a test waits for an event it expects: a net under a broken test,
// never a measure of speed.
constexpr int kEventWaitMs = 60'000;

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An environment variable set for the lifetime of the object; the value it
// had (or its absence) comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// A fresh, empty machine root (registry, drive folders) for the lifetime of
// the object: VALDORINE_MACHINE_ROOT points at it and is restored afterwards.
class ScopedMachineRoot {
public:
    ScopedMachineRoot() = default;
    const std::filesystem::path& Path() const { return dir_.Path(); }

private:
    TempDir dir_;
    ScopedEnv env_{"VALDORINE_MACHINE_ROOT", dir_.Path().string()};
};

// A fresh home folder with a "Documents" folder in it, for the lifetime of
// the object (HOME, and XDG_CONFIG_HOME with no user folders set).
class ScopedHome {
public:
    ScopedHome();
    std::filesystem::path Documents() const { return dir_.Path() / "Documents"; }

private:
    TempDir dir_;
    ScopedEnv home_{"HOME", dir_.Path().string()};
    ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.Path() / ".config").string()};
};

// Switches the process to a comma-decimal locale (Hungarian, German or
// French, whichever is installed) for the object's lifetime. Active() is
// false when none is: the caller skips.
class ScopedCommaLocale {
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// A hook (whatever a `Set...` function takes and gives back as the one it
// replaces) installed for the object's lifetime; the one before comes back
// afterwards.
template <class Hook>
class ScopedHook {
public:
    using Setter = Hook (*)(Hook);
    ScopedHook(Setter set, std::type_identity_t<Hook> hook) : set_(set), previous_(set(std::move(hook))) {}
    ~ScopedHook() { set_(std::move(previous_)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Setter set_;
    Hook previous_;
};

// A message box as it was asked for.
struct TShownBox {
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
};

// Records every message box instead of showing it, for the object's lifetime.
// Answers come from Answers in order; with none left, a box with only an OK
// button answers IDOK and any other IDCANCEL.
class ScopedMessageBoxRecorder {
public:
    ScopedMessageBoxRecorder();

    std::vector<TShownBox> Shown;
    std::deque<int> Answers;

private:
    ScopedHook<win::MessageBoxHook> hook_;
};

// A stand-in for the desktop's URL opener: "xdg-open" alone on PATH for the
// object's lifetime. It appends its first argument and a line end to Log(),
// then ends with the exit code; kMissing: there is no such program at all.
class ScopedUrlOpener {
public:
    static constexpr int kMissing = -1;
    explicit ScopedUrlOpener(int exitCode);
    std::string Log() const;

private:
    TempDir dir_;
    ScopedEnv path_{"PATH", (dir_.Path() / "bin").string()};
};

// Counts the opens of some files, by anyone, from construction on (inotify).
class ScopedOpenWatch {
public:
    explicit ScopedOpenWatch(const std::vector<std::filesystem::path>& files);
    ~ScopedOpenWatch();
    ScopedOpenWatch(const ScopedOpenWatch&) = delete;
    ScopedOpenWatch& operator=(const ScopedOpenWatch&) = delete;
    // Opens seen so far.
    int Opens();

private:
    int fd_ = -1;
    int opens_ = 0;
};

// The bytes the program holds on the heap now, as the address sanitizer
// counts them; none in a build without it, where the C library's figures
// count the freed blocks it keeps for reuse.
std::optional<std::size_t> LiveHeapBytes();

// Shell lines that wait as long as `file` exists: a started script that must
// still run while the test looks ends once the test removes the file, or its
// folder goes with the test. It gives up after a minute, so a failed test
// leaves no program behind for long.
std::string WaitWhileFileLines(const std::filesystem::path& file);

// Runs `body` in a forked child and returns its result (the child's exit
// code, 0..255), or -1 when the child died otherwise.
int RunInChildProcess(const std::function<int()>& body);

// The native path of a Windows path under the current machine root; a path
// that doesn't map is a test failure.
std::filesystem::path NativePath(const std::string& windowsPath);

// Writes bytes to a file, creating its folders.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it can't be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testing_support
