#pragma once
// The program as the user has it after start, for the benchmarks of its
// windows: the main window built through its whole start-up on the shipped
// languages (Magyar, the default), data bases and price list, with its
// settings in a machine root of its own. Message boxes are answered OK.
// Made once, after the application object, and gone before it.

#include <filesystem>
#include <memory>

class TMainForm;

namespace bench_support {

class TProgramWorld {
public:
    TProgramWorld();
    ~TProgramWorld();
    TProgramWorld(const TProgramWorld&) = delete;
    TProgramWorld& operator=(const TProgramWorld&) = delete;

    // The one main has made.
    static TProgramWorld& Current();

    TMainForm& MainForm() { return *form_; }
    // A folder for the benchmark's own files (the machine root), removed at
    // the end.
    const std::filesystem::path& Scratch() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<TMainForm> form_;
};

// The main of a window benchmark: the application object (offscreen unless
// QT_QPA_PLATFORM says otherwise), the program, then the benchmarks.
int RunProgramBenchmarks(int argc, char** argv);

}  // namespace bench_support
