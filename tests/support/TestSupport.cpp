/*
 * Shared test helpers: guards that change one piece of process or disk state and undo it when they
 * go, plus free functions for files, forked children, heap size and Windows path mapping. The
 * guarded state is a temporary folder, an environment variable, the locale, a message-box hook, a
 * fake xdg-open or an inotify watch. The guards build on each other. ScopedUrlOpener writes its
 * script into its own TempDir, whose bin folder its ScopedEnv member has already put alone on
 * PATH. ScopedMessageBoxRecorder installs its lambda through ScopedHook, which puts the previous
 * hook back afterwards.
 */
#include "support/TestSupport.h"

#include "platform/win/Files.h"
#include "platform/win/WinError.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC marks an address-sanitized build with __SANITIZE_ADDRESS__, while Clang reports it only
// through __has_feature, so both are checked.
#define VALDORINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VALDORINE_ASAN 1
#endif
#endif
#ifdef VALDORINE_ASAN
// Of the sanitizer's allocator interface, whose header GCC doesn't ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace testing_support {

TempDir::TempDir() {
    // mkdtemp fills in the six trailing X's in place, so the template must be a writable string;
    // it returns null on failure.
    std::string tmpl = (std::filesystem::temp_directory_path() / "valdorine-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a folder that can't be removed
    // is left behind unreported.
    std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // previous_ stays empty when the variable was unset, so the destructor unsets it rather than
    // setting an empty value. name_ keeps only the pointer, so name must outlive the object.
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (previous_) ::setenv(name_, previous_->c_str(), 1);
    else ::unsetenv(name_);
}

ScopedHome::ScopedHome() { std::filesystem::create_directories(Documents()); }

ScopedCommaLocale::ScopedCommaLocale() : previous_(::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"hu_HU.UTF-8", "hu_HU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        // Only the first locale that setlocale accepts is tried. If it prints 1.5 as "1,5",
        // active_ becomes true; otherwise the loop still returns with active_ false. With none
        // installed, the locale is left unchanged.
        if (!::setlocale(LC_ALL, name)) continue;
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        active_ = std::string(buffer) == "1,5";
        return;
    }
}

ScopedCommaLocale::~ScopedCommaLocale() { ::setlocale(LC_ALL, previous_.c_str()); }

ScopedMessageBoxRecorder::ScopedMessageBoxRecorder()
    : hook_(win::SetMessageBoxHook, [this](const std::string& text, const std::string& caption, unsigned flags) {
          Shown.push_back({text, caption, flags});
          // With no queued answer, an MB_OK box gets IDOK and any other button set IDCANCEL. For
          // example, Answers {IDYES} answers the first box IDYES and a later yes/no box IDCANCEL.
          if (Answers.empty()) return (flags & win::MB_TYPEMASK) == win::MB_OK ? win::IDOK : win::IDCANCEL;
          const int answer = Answers.front();
          Answers.pop_front();
          return answer;
      }) {}

ScopedUrlOpener::ScopedUrlOpener(int exitCode) {
    std::filesystem::create_directories(dir_.Path() / "bin");
    // The bin folder exists even for kMissing, so PATH names an empty folder and no xdg-open is
    // found.
    if (exitCode == kMissing) return;
    const auto opener = dir_.Path() / "bin" / "xdg-open";
    WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (dir_.Path() / "log").string() + "'\nexit " +
                          std::to_string(exitCode) + "\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
}

std::string ScopedUrlOpener::Log() const { return ReadFile(dir_.Path() / "log"); }

std::optional<std::size_t> LiveHeapBytes() {
#ifdef VALDORINE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}

std::string WaitWhileFileLines(const std::filesystem::path& file) {
    // Polls every 0.1 s at most 600 times, so the loop ends when the file goes or after about a
    // minute.
    return "i=0\nwhile [ -e '" + file.string() + "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n";
}

ScopedOpenWatch::ScopedOpenWatch(const std::vector<std::filesystem::path>& files)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("inotify is not available");
    for (const auto& file : files)
        if (::inotify_add_watch(fd_, file.c_str(), IN_OPEN) < 0) throw std::runtime_error("cannot watch " + file.string());
}

ScopedOpenWatch::~ScopedOpenWatch() {
    ::close(fd_);
}

int ScopedOpenWatch::Opens() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // The descriptor is non-blocking, so an empty queue ends the drain and the running total
        // is returned; opens_ keeps counting across calls.
        if (n <= 0) return opens_;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN) ++opens_;
            // Each record is a fixed header followed by len bytes of name, so the step covers
            // both.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int RunInChildProcess(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // _exit: the child must not run the parent's exit handlers or flush its streams twice.
        int rc = 255;
        // An exception escaping body leaves rc at 255; only the low 8 bits survive, so a body
        // returning 256 reads back as 0.
        try {
            rc = body();
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other failure, a failed fork or a killed
    // child gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path NativePath(const std::string& windowsPath) {
    std::filesystem::path out;
    // EXPECT_EQ is non-fatal, so out is still returned when mapping fails, with the Windows path
    // in the failure message.
    EXPECT_EQ(win::MapWindowsPath(windowsPath, out), win::ERROR_SUCCESS) << windowsPath;
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
