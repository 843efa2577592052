/*
 * Sets up one running program for the window benchmarks. It creates a fresh temporary machine root
 * and passes it through VALDORINE_MACHINE_ROOT, makes the source tree both the executable's folder
 * and the current directory, and answers every message box with IDOK. It then builds the language
 * list and the main form. Current() reaches the instance through a file-level pointer, which is
 * set last in the constructor and cleared first in the destructor.
 */
#include "bench/ProgramWorld.h"

#include "app/AppFiles.h"
#include "app/Main.h"
#include "lang/Languages.h"
#include "platform/win/MessageBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace bench_support {

namespace {

// Null outside a TProgramWorld's lifetime. Current dereferences it unchecked, so it may only be
// called while one exists.
TProgramWorld* current = nullptr;

}  // namespace

TProgramWorld& TProgramWorld::Current() { return *current; }

TProgramWorld::TProgramWorld() {
    std::string root = (std::filesystem::temp_directory_path() / "valdorine-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder, so root holds the real name
    // afterwards.
    if (!::mkdtemp(root.data())) throw std::runtime_error("no temporary folder for the machine root");
    root_ = root;
    ::setenv("VALDORINE_MACHINE_ROOT", root.c_str(), 1);
    // The source tree is the program's folder ("languages", "PRICE.TXT")
    // and the current directory ("data").
    const std::filesystem::path source(SOURCE_ROOT);
    SetAppExecutableForTesting(source / "Valdorine");
    std::filesystem::current_path(source);
    win::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return win::IDOK; });
    LanguageList = std::make_unique<TLanguages>();
    form_ = std::make_unique<TMainForm>();
    current = this;
}

TProgramWorld::~TProgramWorld() {
    current = nullptr;
    // The main form goes before its machine root folder is removed.
    form_.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

int RunProgramBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Google Benchmark strips the flags it knows. Anything left over ends the run with 1 before
    // the program is built. The program is declared after app, so it is destroyed first.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TProgramWorld program;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
