/*
 * Builds a separate program for each test. The constructor installs scoped hooks that log each
 * modal form, file dialog and opened URL, answer them from the fixture's fields and queues, and
 * fix the date the program sees. SetUp creates a program folder holding the two shipped language
 * files and an empty executable, plus a work folder that becomes the current directory, then makes
 * a fresh language list. TearDown frees the main window, resets shared state and restores the
 * directory and executable. Start and Stop manage the single main window, and the Ship helpers
 * copy source-tree files in place before the next Start.
 */
#include "app/AppFixture.h"

#include "app/AppFiles.h"
#include "app/Main.h"
#include "data/Isolation.h"
#include "data/Mediumdbitem.h"
#include "data/Price.h"
#include "data/StandardTubes.h"
#include "lang/Languages.h"
#include "platform/base/Registry.h"
#include "platform/ui/CommandGuard.h"
#include "platform/win/CodePage.h"
#include "project/ProgramOptions.h"

#include <QAction>

#include <utility>

AppFixture::AppFixture()
    : runner_(SetModalRunner,
              [this](TForm& form) {
                  ModalForms.push_back(form.objectName());
                  return ModalResult;
              }),
      dialogs_(SetFileDialogHook,
               [this](const TFileDialog& dialog) -> std::optional<QString> {
                   Dialogs.push_back(dialog.Kind());
                   // An empty queue answers with no path, and so does a queued empty optional;
                   // otherwise the front path is used once and removed.
                   if (DialogAnswers.empty()) return std::nullopt;
                   auto answer = DialogAnswers.front();
                   DialogAnswers.pop_front();
                   if (!answer) return std::nullopt;
                   return QString::fromStdString(answer->string());
               }),
      urls_(SetOpenUrlHook,
            [this](const QUrl& url) {
                OpenedUrls.push_back(url);
                return true;
            }),
      today_(win::SetTodayHook, [] { return win::TDate{2004, 2, 3}; }) {}

AppFixture::~AppFixture() = default;

void AppFixture::SetUp() {
    program_ = dir_.Path() / "program";
    work_ = dir_.Path() / "work";
    std::filesystem::create_directories(program_ / "languages");
    std::filesystem::create_directories(work_);
    for (const char* name : {"English.xml", "Magyar.xml"}) {
        std::filesystem::copy_file(std::filesystem::path(SOURCE_ROOT) / "languages" / name, program_ / "languages" / name);
    }
    // An empty file is enough: it only gives the program a path, and its folder is the program
    // folder.
    testing_support::WriteFile(Executable(), "");
    SetAppExecutableForTesting(Executable());
    // The data bases come from "data" of the current directory: none here.
    previousCurrent_ = std::filesystem::current_path();
    // With the work folder current and no "data" in it, no data bases are found until ShipData
    // copies them there.
    std::filesystem::current_path(work_);

    LanguageList = std::make_unique<TLanguages>();
}

void AppFixture::TearDown() {
    // The window goes first, so it is freed while the language list and tube types it may use
    // still exist.
    Stop();
    SetProgramTitle("");
    StandardTubeTypes.reset();
    // Tests without this fixture may follow in the same run.
    LanguageList = std::make_unique<TLanguages>();
    std::filesystem::current_path(previousCurrent_);
    SetAppExecutableForTesting({});
}

TMainForm& AppFixture::Start() {
    // One main window at a time: the old one frees the shared objects.
    form_.reset();
    form_ = std::make_unique<TMainForm>();
    return *form_;
}

void AppFixture::Stop() {
    form_.reset();
}

void AppFixture::ShipPicture() {
    std::filesystem::copy_file(std::filesystem::path(SOURCE_ROOT) / "src/app/pictures/Valdorine.jpg",
                               program_ / "Valdorine.jpg");
}

void AppFixture::ShipHelp() {
    std::filesystem::copy(std::filesystem::path(SOURCE_ROOT) / "help", program_ / "help",
                          std::filesystem::copy_options::recursive);
}

void AppFixture::ShipData() {
    // The destination is the work folder because that is the current directory the program reads
    // "data" from.
    std::filesystem::copy(std::filesystem::path(SOURCE_ROOT) / "data", work_ / "data",
                          std::filesystem::copy_options::recursive);
}

void AppFixture::ShipPriceList() {
    std::filesystem::copy_file(std::filesystem::path(SOURCE_ROOT) / "PRICE.TXT", program_ / "PRICE.TXT");
}

void AppFixture::SelectLanguage(const std::string& id) {
    TRegistry registry;
    // ASSERT_TRUE here returns only from this helper on failure; the calling test goes on.
    ASSERT_TRUE(OpenProgramKey(registry));
    ASSERT_TRUE(registry.OpenKey("ProgramOptions", true));
    registry.WriteString("LanguageID", id);
}

std::string Cp1250(const char* utf8) {
    return win::FromUtf8(win::CodePage::Cp1250, utf8);
}

std::string RuledStates(const TMainForm& form) {
    std::string states;
    for (const char* name : {"FileSave", "PrintAction", "ModifyItemAction", "DeleteItemAction", "RenameItemAction",
                             "EditCut", "EditCopy", "EditPaste"}) {
        // One character per action, in the order listed, so the string can be compared as a whole.
        states += form.FindComponentAs<QAction>(QString::fromLatin1(name))->isEnabled() ? '1' : '0';
    }
    return states;
}
