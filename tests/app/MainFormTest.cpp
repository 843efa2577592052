/*
 * Drives the main window through the application fixture and checks its start-up order, file
 * commands, enable rules, close questions, translation and built layout. Each test calls Start()
 * to build the window, queues answers for message boxes and file dialogs in BoxAnswers and
 * DialogAnswers, and then inspects what the fixture recorded in Boxes, Dialogs, ModalForms and
 * OpenedUrls. Project files are made in memory by ProjectFile and written to work files. Write
 * failures and start-up observation are injected through scoped hooks. Commands, menus and
 * components are reached by object name, so the tests also fix the names the form gives them.
 */
#include "app/AppFixture.h"

#include "app/Main.h"
#include "data/Mediumdbitem.h"
#include "data/Price.h"
#include "lang/Languages.h"
#include "platform/base/Controls.h"
#include "platform/base/FileStream.h"
#include "platform/base/LibraryTexts.h"
#include "platform/base/MemoryStream.h"
#include "platform/ui/CommandGuard.h"
#include "platform/ui/ComponentProperties.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/QtText.h"
#include "platform/win/Files.h"
#include "project/ProgramOptions.h"
#include "project/Project.h"
#include "support/StreamBytes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::ReadFile;
using testing_support::WriteFile;

// A project file holding items with these names.
std::string ProjectFile(const std::vector<std::string>& names) {
    // Builds a fresh project so the file holds only the given items, in the given order.
    TProject project;
    for (const std::string& name : names) {
        TItem item;
        item.Name = name;
        // The comment is derived from the name so tests can check the list's first subitem, for
        // example "comment of three" for the third item.
        item.Comment = "comment of " + name;
        project.Items.push_back(item);
    }
    // Serializes through the project's own SaveToStream, so the bytes are exactly what the program
    // writes and reads.
    MyMemoryStream stream;
    project.SaveToStream(stream);
    return testing_support::StreamBytes(stream);
}

// Every write fails while it lives.
class FailingWrites : public testing_support::ScopedHook<WriteFailureHook> {
public:
    // The lambda ignores its 64-bit argument and always answers true, so every write is reported
    // as failing whatever its size.
    FailingWrites() : ScopedHook(SetWriteFailureHook, [](std::int64_t) { return true; }) {}
};

class MainFormTest : public AppFixture {
protected:
    QAction& ActionOf(TMainForm& form, const char* name) {
        // Looks the action up by object name among the form's components; the failure message
        // carries the name so a renamed action is easy to spot.
        auto* action = form.FindComponentAs<QAction>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return *action;
    }
    bool Enabled(TMainForm& form, const char* name) { return ActionOf(form, name).isEnabled(); }
    void Trigger(TMainForm& form, const char* name) { ActionOf(form, name).trigger(); }

    // Opens a file through the open command; the dialog answers `path`.
    void Open(TMainForm& form, const std::filesystem::path& path) {
        // Pushed to the back, so answers queued earlier, such as a save dialog answer for a
        // preceding question, are used first.
        DialogAnswers.push_back(path);
        Trigger(form, "FileOpen");
    }
};

}  // namespace

TEST_F(MainFormTest, StartUpRunsInItsOrderWithAPriceList) {
    // With the picture shipped, start-up shows the logo form modally; this is what puts
    // LogoPictureForm into ModalForms.
    ShipPicture();
    // A price file with one valid entry and the END marker, so the prices step succeeds and
    // PriceList is set.
    WriteFile(ProgramFolder() / "PRICE.TXT", "2031 12 31\n\"Ft\"\n\"mwshell_15_20\" 1000\n\"END\" 0\n");
    std::vector<std::string> steps;
    std::vector<std::string> facts;
    // The observer runs at the start of each step and records a fact that an earlier step must
    // already have produced. For example, at "prices" the databases step must have set
    // MediumTypes, and at "project" the prices step must have set PriceList.
    const testing_support::ScopedHook observer(SetStartupObserver, [&](std::string_view step) {
        steps.emplace_back(step);
        // What the earlier steps must have done when this one begins.
        if (step == "options") facts.push_back("languages " + std::to_string(LanguageList->Languages.size()));
        if (step == "translation") facts.push_back("language " + LanguageList->GetLanguageID());
        if (step == "prices") facts.push_back(MediumTypes ? "databases loaded" : "no databases");
        if (step == "project") facts.push_back(PriceList ? "price list" : "no price list");
    });
    TMainForm& form = Start();
    // All nine steps in this exact order; moving any step breaks both this list and the facts
    // below.
    EXPECT_EQ(steps, (std::vector<std::string>{"picture", "languages", "options", "translation", "help", "databases",
                                               "prices", "project", "states"}));
    // The two languages shipped by the fixture are loaded before options, and the translation step
    // has already chosen Magyar by the time it reports.
    EXPECT_EQ(facts, (std::vector<std::string>{"languages 2", "language Magyar", "databases loaded", "price list"}));
    EXPECT_EQ(ModalForms, (std::vector<QString>{QStringLiteral("LogoPictureForm")}));
    ASSERT_NE(PriceList, nullptr);
    EXPECT_EQ(PriceList->Currency, "Ft");
    EXPECT_NE(AppOptions, nullptr);
    EXPECT_EQ(MainForm, &form);
    // A good start raises no message box.
    EXPECT_TRUE(Boxes.empty());
    // Stop tears the window down; the globals it created must be reset to null afterwards.
    Stop();
    // The window frees what it created, except the standard tubes.
    EXPECT_EQ(PriceList, nullptr);
    EXPECT_EQ(AppOptions, nullptr);
    EXPECT_EQ(MediumTypes, nullptr);
    EXPECT_EQ(MainForm, nullptr);
}

TEST_F(MainFormTest, StartUpWithoutPriceListOrPicture) {
    // Neither PRICE.TXT nor the picture is shipped here, so both optional steps are skipped
    // quietly.
    TMainForm& form = Start();
    EXPECT_EQ(PriceList, nullptr);
    EXPECT_TRUE(ModalForms.empty());  // no picture: no start-up window
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(form.Project().ItemCount(), 0);
    EXPECT_FALSE(form.Project().Modified);
}

TEST_F(MainFormTest, ABrokenPriceListIsReportedOnceAndLeftOut) {
    // The price "1e" can't be parsed, so the list is rejected as a whole.
    WriteFile(ProgramFolder() / "PRICE.TXT", "2031 12 31\n\"Ft\"\n\"mwshell_15_20\" 1e\n");
    TMainForm& form = Start();
    EXPECT_EQ(PriceList, nullptr);
    // Exactly one box, so the broken list is not reported again by a later step.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Flags, 0x30u);
    // With no file loaded the caption ends in the dash and an empty name.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));
}

TEST_F(MainFormTest, CaptionIsTitleDashFileName) {
    TMainForm& form = Start();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));
    // The name has non-ASCII letters and a space, to check the path survives the conversion to
    // both the caption and the project's FileName.
    const auto path = WorkFile("Két cső.kvr");
    WriteFile(path, ProjectFile({"a"}));
    Open(form, path);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - ") + QString::fromStdString(path.string()));
    EXPECT_EQ(form.Project().FileName, win::TextFromPath(path));
}

TEST_F(MainFormTest, EnableRulesApplyWhenAMenuOpensOrTheListIsClicked) {
    // The in-memory clipboard replaces the system one for the whole test, so rows can set its
    // contents directly.
    TMemoryClipboard clipboard;
    const testing_support::ScopedHook<IClipboard*> installed(SetClipboard, &clipboard);
    TMainForm& form = Start();
    TListView& list = form.ItemsList();
    const auto menu = [&](const char* name) {
        // Emitting aboutToShow is what a menu does just before it opens, which is when the form
        // reapplies its rules.
        emit form.FindComponentAs<QMenu>(QString::fromLatin1(name))->aboutToShow();
    };
    // Fresh project: not modified, no items, no selection, nothing pasteable, so all eight states
    // are off.
    EXPECT_EQ(RuledStates(form), "00000000");
    // Each row changes what a rule depends on behind the window's back; only
    // the event brings the actions up to date.
    const struct {
        const char* event;
        std::function<void()> change;
        std::function<void()> fire;
        const char* states;  // see RuledStates
    } rows[] = {
        {"File1: modified without items", [&] { form.Project().Modified = true; }, [&] { menu("File1"); }, "10000000"},
        {"open: items, not modified", [&] { BoxAnswers = {win::IDNO}; },
         [&] {
             const auto path = WorkFile("two.kvr");
             WriteFile(path, ProjectFile({"first", "second"}));
             Open(form, path);
         },
         "01000000"},
        // A selection however made (keys, the program) needs no click.
        {"selection alone", [&] { list.SetSelected(1, true); }, [] {}, "01111110"},
        {"Edit1: modified", [&] { form.Project().Modified = true; }, [&] { menu("Edit1"); }, "11111110"},
        {"Calculate1: the own format",
         [&] { clipboard.SetBlocks({{form.Project().ClipboardFormat, std::string(2, '\0')}}); },
         [&] { menu("Calculate1"); }, "11111111"},
        {"PopupMenu: RTF alone",
         [&] { clipboard.SetBlocks({{RegisterClipboardFormat("Rich Text Format"), "{\\rtf1 x}"}}); },
         [&] { menu("PopupMenu"); }, "11111110"},
        // Another program's copy: the clipboard tells, no menu or click needed.
        {"clipboard changed: the own format",
         [&] { clipboard.SetBlocks({{form.Project().ClipboardFormat, std::string(2, '\0')}}); },
         [&] { emit QGuiApplication::clipboard()->dataChanged(); }, "11111111"},
        {"activation: RTF alone",
         [&] { clipboard.SetBlocks({{RegisterClipboardFormat("Rich Text Format"), "{\\rtf1 x}"}}); },
         [&] {
             // Activating the window is another point where the rules are reapplied.
             QEvent activation(QEvent::ActivationChange);
             QApplication::sendEvent(&form, &activation);
         },
         "11111110"},
        {"list click: no selection",
         [&] {
             // Deselecting and marking modified at once; the list click then turns the selection
             // states off and the Modified state on.
             list.SetSelected(1, false);
             form.Project().Modified = true;
         },
         [&] { emit list.Click(); }, "11000000"},
        {"File1: no items", [&] { form.Project().Items.clear(); }, [&] { menu("File1"); }, "10000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.event);
        // The change must come before the event, and the states are read only after the event, to
        // show that the change alone does not update them.
        row.change();
        row.fire();
        EXPECT_EQ(RuledStates(form), row.states);
    }
    // These actions don't depend on any rule and stay enabled through all the rows above.
    for (const char* name : {"FileNew", "FileOpen", "FileSaveAs", "FileExit", "NewItemAction", "ViewAction",
                             "ProjectDataAction", "ProgramOptionsAction", "HelpAbout", "HelpContent"}) {
        EXPECT_TRUE(Enabled(form, name)) << name;
    }
}

TEST_F(MainFormTest, OpeningANonProjectFileKeepsTheProject) {
    TMainForm& form = Start();
    const auto good = WorkFile("good.kvr");
    WriteFile(good, ProjectFile({"one", "two", "three"}));
    Open(form, good);
    // The project's address is kept to check that a failed open doesn't replace the project
    // object.
    TProject* before = &form.Project();
    const QString caption = form.windowTitle();

    const auto bad = WorkFile("notes.txt");
    // A text file that is not in the project format.
    WriteFile(bad, "KELVARIN? no, just a text file\n");
    Open(form, bad);
    ASSERT_EQ(Boxes.size(), 1u);
    // The box shows the translated invalid-file text, which must not be empty.
    EXPECT_EQ(Boxes[0].Text, LanguageList->GetString("IDS_INVALIDFILE"));
    EXPECT_FALSE(Boxes[0].Text.empty());
    EXPECT_EQ(Boxes[0].Caption, "Valdorine");
    EXPECT_EQ(Boxes[0].Flags, 48u);
    // The same project object, its three items and the list contents survive the failed open.
    EXPECT_EQ(&form.Project(), before);
    EXPECT_EQ(form.Project().ItemCount(), 3);
    EXPECT_EQ(form.ItemsList().Count(), 3);
    EXPECT_EQ(form.ItemsList().Caption(2), QStringLiteral("three"));
    EXPECT_EQ(form.ItemsList().SubItem(2, 0), QStringLiteral("comment of three"));
    EXPECT_EQ(form.windowTitle(), caption);

    // A file that can't be read at all: the same.
    Open(form, WorkFile("missing.kvr"));
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_EQ(&form.Project(), before);

    // No regular file: refused at once, never read (a pipe would wait for a
    // writer, a device might never end).
    const auto pipe = WorkFile("pipe.kvr");
    // A named pipe in the work folder; opening it for reading would block until some writer
    // appeared.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Three targets that are not regular files: the pipe, WorkFile(""), and a character device
    // that never reaches end of file.
    for (const std::filesystem::path& path : {pipe, WorkFile(""), std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        // Cleared each round, so exactly one box is expected per path.
        Boxes.clear();
        Open(form, path);
        ASSERT_EQ(Boxes.size(), 1u);
        // The box text is the library's open-error message built from the path and the not-a-file
        // reason.
        EXPECT_EQ(Boxes[0].Text, LibraryText("IDS_FOPENERROR", {path.string(), LibraryText("IDS_ERRNOTAFILE")}));
        EXPECT_EQ(&form.Project(), before);
    }
}

TEST_F(MainFormTest, CloseQueryPaths) {
    TMainForm& form = Start();
    // Marking the project modified makes close ask the save question.
    form.Project().Modified = true;

    // Cancel at the question keeps the window open.
    BoxAnswers = {win::IDCANCEL};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, LanguageList->GetString("IDS_SAVEQUESTION"));
    EXPECT_EQ(Boxes[0].Flags, 0x23u);

    // Yes, then the save dialog is cancelled: the window stays, still modified.
    BoxAnswers = {win::IDYES};
    // A queued nullopt cancels the save dialog, so nothing is saved and Modified stays set.
    DialogAnswers = {std::nullopt};
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.Project().Modified);
    EXPECT_EQ(Dialogs.back(), TFileDialog::TKind::Save);

    // Yes, then the save fails: the window stays.
    {
        // Writes fail only inside this block; the dialog names x.kvr, but the save fails, so the
        // file must not exist and a box is shown.
        FailingWrites failing;
        BoxAnswers = {win::IDYES};
        DialogAnswers = {WorkFile("x.kvr")};
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.Project().Modified);
        EXPECT_EQ(Boxes.back().Flags, 48u);
        EXPECT_FALSE(std::filesystem::exists(WorkFile("x.kvr")));
    }

    // Yes with a save that works (the name is known now): closes.
    BoxAnswers = {win::IDYES};
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.Project().Modified);
    EXPECT_TRUE(std::filesystem::exists(WorkFile("x.kvr")));
}

TEST_F(MainFormTest, CloseQueryNoDiscards) {
    TMainForm& form = Start();
    form.Project().Modified = true;
    // IDNO discards the changes, so no save dialog is opened and close succeeds.
    BoxAnswers = {win::IDNO};
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(Dialogs.empty());

    // An unmodified project closes without a question.
    TMainForm& again = Start();
    // Cleared so that only boxes raised by this close are counted.
    Boxes.clear();
    EXPECT_TRUE(again.close());
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(MainFormTest, NewAndOpenKeepTheProjectWhenTheQuestionRefuses) {
    TMainForm& form = Start();
    form.Project().Modified = true;
    TProject* before = &form.Project();
    // Yes to the save question, then a cancelled save dialog, keeps the modified project.
    BoxAnswers = {win::IDYES};
    DialogAnswers = {std::nullopt};  // the save dialog is cancelled
    Trigger(form, "FileNew");
    EXPECT_EQ(&form.Project(), before);
    // Cancel at the question stops the open command before its dialog.
    BoxAnswers = {win::IDCANCEL};
    Trigger(form, "FileOpen");
    EXPECT_EQ(&form.Project(), before);
    // The one dialog is the earlier save dialog, so no open dialog appeared after the refusal.
    EXPECT_EQ(Dialogs.size(), 1u);  // no open dialog after the refusal

    // No discards the changes, so New replaces the project with a fresh one and resets the
    // caption.
    BoxAnswers = {win::IDNO};
    Trigger(form, "FileNew");
    EXPECT_NE(&form.Project(), before);
    EXPECT_FALSE(form.Project().Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));
}

TEST_F(MainFormTest, SaveAndReopen) {
    TMainForm& form = Start();
    // Without a name, cancelling the dialog changes nothing.
    form.Project().Modified = true;
    // Setting Modified directly doesn't update the actions, so the states are refreshed here to
    // enable FileSave.
    form.UpdateActionStates();
    // The project has no name, so save opens the dialog; cancelling it leaves the project modified
    // and the caption unchanged.
    DialogAnswers = {std::nullopt};
    Trigger(form, "FileSave");
    EXPECT_TRUE(form.Project().Modified);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));

    // The address contains a byte above 127 to check that single-byte text survives the save and
    // reload.
    form.Project().Address.Add("Budapest, F\xF5 utca 1.");
    const auto path = WorkFile("saved.kvr");
    DialogAnswers = {path};
    Trigger(form, "FileSave");
    EXPECT_FALSE(form.Project().Modified);
    // A successful save clears Modified, which disables FileSave again.
    EXPECT_FALSE(Enabled(form, "FileSave"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - ") + QString::fromStdString(path.string()));
    const std::string saved = ReadFile(path);
    // The file starts with the fixed 24-byte header of the project format.
    EXPECT_EQ(saved.substr(0, 24), std::string("\x16\0KELVARIN_PROJECT_FILE\0", 24));

    // New needs no question here because the project was just saved.
    Trigger(form, "FileNew");
    EXPECT_TRUE(form.Project().Address.Count() == 0);
    Open(form, path);
    ASSERT_EQ(form.Project().Address.Count(), 1);
    EXPECT_EQ(form.Project().Address[0], "Budapest, F\xF5 utca 1.");
    EXPECT_EQ(form.Project().Date, ShortDateText(win::TDate{2004, 2, 3}));
    EXPECT_FALSE(form.Project().Modified);

    // Save as asks again, preset with the current name.
    const auto other = WorkFile("copy.kvr");
    DialogAnswers = {other};
    // Save as asks for a name even though one is known; saving an unchanged project gives
    // byte-for-byte the same file.
    Trigger(form, "FileSaveAs");
    EXPECT_EQ(ReadFile(other), saved);
    EXPECT_EQ(form.Project().FileName, win::TextFromPath(other));
}

TEST_F(MainFormTest, AFailedSaveLeavesTheOldFileAndTheProjectModified) {
    TMainForm& form = Start();
    const auto path = WorkFile("project.kvr");
    const std::string old = ProjectFile({"old item"});
    WriteFile(path, old);
    Open(form, path);
    // An extra item makes the new image differ from the old file, so a partial write would be
    // visible.
    form.Project().Items.push_back(TItem{});
    form.Project().Modified = true;
    form.UpdateActionStates();
    {
        FailingWrites failing;
        Trigger(form, "FileSave");
    }
    // The failed save must leave the old file's bytes untouched.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(form.Project().Modified);
    // Still modified, so FileSave stays enabled for another try.
    EXPECT_TRUE(Enabled(form, "FileSave"));
    ASSERT_EQ(Boxes.size(), 1u);
    // The library's message in the user's language.
    EXPECT_EQ(Boxes[0].Text,
              Cp1250("A(z) „") + win::TextFromPath(path) + Cp1250("” fájl nem írható. Nincs elég hely a lemezen."));
    EXPECT_EQ(Boxes[0].Caption, "Valdorine");
    EXPECT_EQ(Boxes[0].Flags, 48u);

    // Save as that fails: the new name stays, and so does Modified.
    const auto other = WorkFile("other.kvr");
    // Cleared first, to show that the failed save as sets Modified again.
    form.Project().Modified = false;
    DialogAnswers = {other};
    {
        FailingWrites failing;
        Trigger(form, "FileSaveAs");
    }
    // The new name is taken even though writing it failed, and no file is created under it.
    EXPECT_EQ(form.Project().FileName, win::TextFromPath(other));
    EXPECT_TRUE(form.Project().Modified);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(ReadFile(path), old);

    // A folder as the target: refused, and the folder stays as it was.
    const auto folder = WorkFile("folder.kvr");
    // An existing directory under the target name.
    std::filesystem::create_directory(folder);
    Boxes.clear();
    DialogAnswers = {folder};
    Trigger(form, "FileSaveAs");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, Cp1250("A(z) „") + win::TextFromPath(folder) +
                                 Cp1250("” fájl nem hozható létre. A név mappát vagy eszközt jelöl, nem fájlt."));
    EXPECT_TRUE(form.Project().Modified);
    // The refusal leaves the directory empty; nothing is created inside it.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(MainFormTest, AWritableFileInAFolderTheUserMayNotWriteSaves) {
    TMainForm& form = Start();
    const auto path = WorkFile("shared.kvr");
    WriteFile(path, ProjectFile({"old item"}));
    Open(form, path);
    form.Project().Items.push_back(TItem{});
    form.Project().Modified = true;
    form.UpdateActionStates();
    // Forces the step that creates a file beside the target to fail with EACCES, as in a folder
    // the user may not write. The save still succeeds without a box, and the file holds exactly
    // the new image.
    SetCreateBesideErrorForTesting(EACCES);
    Trigger(form, "FileSave");
    // Reset right away so later saves in this process are not affected.
    SetCreateBesideErrorForTesting(0);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_FALSE(form.Project().Modified);
    MyMemoryStream image;
    form.Project().SaveToStream(image);
    EXPECT_EQ(ReadFile(path), testing_support::StreamBytes(image));
}

TEST_F(MainFormTest, ViewCyclesThroughFourStyles) {
    TMainForm& form = Start();
    TListView& list = form.ItemsList();
    // The list starts in the large-icon style; four presses cycle through the other three and back
    // to it.
    EXPECT_EQ(list.ViewStyle(), TViewStyle::Icon);
    const TViewStyle expected[] = {TViewStyle::SmallIcon, TViewStyle::List, TViewStyle::Report, TViewStyle::Icon};
    for (const TViewStyle style : expected) {
        Trigger(form, "ViewAction");
        EXPECT_EQ(list.ViewStyle(), style);
    }
}

TEST_F(MainFormTest, DoubleClickMeansModify) {
    TMainForm& form = Start();
    int modifies = 0;
    // Counts the modify action's triggers directly, independent of what the action itself then
    // does.
    QObject::connect(&ActionOf(form, "ModifyItemAction"), &QAction::triggered, [&] { ++modifies; });
    const auto path = WorkFile("one.kvr");
    WriteFile(path, ProjectFile({"only"}));
    Open(form, path);
    TListView& list = form.ItemsList();
    // Selecting and clicking first lets the click enable the modify action before the double
    // click.
    list.SetSelected(0, true);
    emit list.Click();
    emit list.DblClick();
    // The double click triggers modify exactly once.
    EXPECT_EQ(modifies, 1);
}

TEST_F(MainFormTest, EveryActionAsBuilt) {
    TMainForm& form = Start();
    // The action icons are compared with this list's images, which are indexed as in the table
    // below.
    const TImageList& images = *form.FindComponentAs<TImageList>(QStringLiteral("ImageList1"));
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        int image;  // index into ImageList1, -1 for none
        const char* hint;
    } rows[] = {
        {"FileNew", "Új dok&umentum...", "Ctrl+N", 6, "Új dokumentum|Új dokumentum létrehozása"},
        {"FileOpen", "&Megnyitás...", "Ctrl+O", 7, "Megnyitás|Meglévő dokumentum megnyitása"},
        {"FileSave", "&Mentés", "Ctrl+S", 8, "Mentés|Dokumentum mentése"},
        {"FileSaveAs", "Menté&s másként...", "", -1, "Mentés másként|Mentés más név alatt"},
        {"FileExit", "&Kilépés", "", -1, "Kilépés|Kilépés a programból"},
        {"EditCut", "&Kivágás", "Ctrl+X", 0, "Kivágás|Kiválasztott tétel kivágása és vágólapra helyezése"},
        {"EditCopy", "&Másolás", "Ctrl+C", 1, "Másolás|Kiválasztott tétel vágólapra másolása"},
        {"EditPaste", "&Beillesztés", "Ctrl+V", 2, "Beillesztés|A vágólapon lévő elem beillesztése"},
        {"HelpAbout", "&Névjegy...", "", -1, "Névjegy"},
        {"NewItemAction", "Ú&j számítás...", "Ctrl+J", -1, "Új számítás|Új számítás létrehozása"},
        {"ModifyItemAction", "&Módosítás...", "Ctrl+M", -1, "Módosítás|Számítás módosítása"},
        {"DeleteItemAction", "Tö&rlés", "Ctrl+Del", -1, "Törlés|Számítás(ok) törlése"},
        {"RenameItemAction", "Á&tnevezés", "Ctrl+T", -1, "Átnevezés|Számítás átnevezése"},
        {"PrintAction", "&Nyomtatás...", "Ctrl+P", 14, "Nyomtatás|Számítások nyomtatása"},
        {"ViewAction", "&Nézet", "", 15, "Nézet|Elemek nézetmód váltás"},
        {"ProjectDataAction", "Projekt adatok...", "", -1, "Projekt adatok| Projekt adminisztratív adatok"},
        {"ProgramOptionsAction", "Beállítások", "", -1, "Beállítások|Program beállítások módosítása"},
        {"HelpContent", "Tartalom", "", -1, ""},
        {"HelpIndex", "Témakör keresése...", "", -1, ""},
        {"HelpOnHelp", "Használat", "", -1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QAction& action = ActionOf(form, row.name);
        EXPECT_EQ(action.text(), QString::fromUtf8(row.caption));
        // Shortcuts are compared as portable text, so the result does not depend on the platform's
        // key names.
        EXPECT_EQ(action.shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(row.shortcut));
        if (row.image < 0) {
            EXPECT_TRUE(action.icon().isNull());
        } else {
            // Equal cache keys mean the action shows the same image as the list's entry at that
            // index.
            EXPECT_EQ(action.icon().cacheKey(), images.Image(row.image).cacheKey());
        }
        EXPECT_EQ(ComponentHint(action), QString::fromUtf8(row.hint));
    }
    // The list's first column gets its caption from the same translation.
    EXPECT_EQ(form.ItemsList().ColumnCaption(0), QStringLiteral("Elnevezés"));
}

TEST_F(MainFormTest, EveryMenuEntryInOrder) {
    TMainForm& form = Start();
    // Action names, "-" for a separator.
    const auto entries = [](const QList<QAction*>& actions) {
        QStringList names;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                names << QStringLiteral("-");
            } else {
                // Belltsok1 has no submenu, so it is named by its action's own object name.
                names << (action->menu() ? action->menu()->objectName() : action->objectName());
            }
        }
        return names;
    };
    // The menu bar holds four submenus and the options entry, in this order.
    EXPECT_EQ(entries(form.menuBar()->actions()), (QStringList{"File1", "Edit1", "Calculate1", "Belltsok1", "Help1"}));
    const struct {
        const char* menu;
        const char* title;
        const char* hint;
        QStringList entries;
    } rows[] = {
        {"File1", "&Fájl", "Fájl műveletek",
         {"FileNew", "FileOpen", "FileSave", "FileSaveAs", "-", "ProjectDataAction", "PrintAction", "-", "FileExit"}},
        {"Edit1", "&Szerkesztés", "Vágólap műveletek", {"EditCut", "EditCopy", "EditPaste"}},
        {"Calculate1", "Számítás", "Számítási műveletek",
         {"NewItemAction", "ModifyItemAction", "RenameItemAction", "DeleteItemAction"}},
        {"Help1", "&Súgó", "Súgó elemek", {"HelpContent", "HelpIndex", "-", "HelpOnHelp", "-", "HelpAbout"}},
        {"PopupMenu", "", "",
         {"NewItemAction", "ModifyItemAction", "-", "EditCut", "EditCopy", "EditPaste", "-", "DeleteItemAction",
          "RenameItemAction"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.menu);
        const QMenu& menu = *form.FindComponentAs<QMenu>(QString::fromLatin1(row.menu));
        EXPECT_EQ(menu.title(), QString::fromUtf8(row.title));
        EXPECT_EQ(ComponentHint(menu), QString::fromUtf8(row.hint));
        EXPECT_EQ(entries(menu.actions()), row.entries);
    }
    // The list's context menu is the popup; the options entry runs its action.
    EXPECT_EQ(form.ItemsList().PopupMenu(), form.FindComponentAs<QMenu>(QStringLiteral("PopupMenu")));
    int runs = 0;
    QObject::connect(&ActionOf(form, "ProgramOptionsAction"), &QAction::triggered, [&] { ++runs; });
    // The options dialog is answered with mrCancel so the triggered command returns at once.
    ModalResult = mrCancel;
    // Triggering the menu bar entry runs ProgramOptionsAction once, so the entry forwards to its
    // action.
    form.FindComponentAs<QAction>(QStringLiteral("Belltsok1"))->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFormTest, TranslatedIntoEnglish) {
    // Chosen before Start so the translation step uses the English file.
    SelectLanguage("English");
    TMainForm& form = Start();
    EXPECT_EQ(LanguageList->GetLanguageID(), "English");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));
    QAction& fileNew = ActionOf(form, "FileNew");
    EXPECT_EQ(fileNew.text(), QStringLiteral("&New document..."));
    EXPECT_EQ(fileNew.toolTip(), QStringLiteral("New document"));
    EXPECT_EQ(fileNew.statusTip(), QStringLiteral("Create a new document"));
    // HelpAbout's hint has no long part, so its status tip is the short text.
    EXPECT_EQ(ActionOf(form, "HelpAbout").statusTip(), QStringLiteral("About"));  // no long part
    EXPECT_EQ(ActionOf(form, "HelpOnHelp").text(), QStringLiteral("How to use help"));
    QMenu* file = form.FindComponentAs<QMenu>(QStringLiteral("File1"));
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    EXPECT_EQ(file->menuAction()->statusTip(), QStringLiteral("File operations"));
    EXPECT_EQ(form.FindComponentAs<QMenu>(QStringLiteral("Help1"))->title(), QStringLiteral("&Help"));
    // The options entry of the menu bar follows its action.
    EXPECT_EQ(form.FindComponentAs<QAction>(QStringLiteral("Belltsok1"))->text(), QStringLiteral("Options"));
    EXPECT_EQ(form.ItemsList().ColumnCaption(0), QStringLiteral("Name"));
    EXPECT_EQ(form.ItemsList().ColumnCaption(1), QStringLiteral("Comment"));
    auto* open = form.FindComponentAs<TOpenDialog>(QStringLiteral("OpenDialog"));
    // Filters use the bar-separated form of description and pattern pairs.
    EXPECT_EQ(open->Filter(), QStringLiteral("VALDORINE projects (*.kvr)|*.kvr|All files (*.*)|*.*"));
    // Charset 238 of the English file: the form and the list view take it.
    EXPECT_EQ(FontCharset(form), 238);
    EXPECT_EQ(FontCharset(form.ItemsList()), 238);
    EXPECT_EQ(ProgramTitle(), "Valdorine");
}

TEST_F(MainFormTest, StatusBarShowsTheLongHint) {
    SelectLanguage("English");
    TMainForm& form = Start();
    form.show();
    // The window is shown and exposed first so the status bar and toolbar get real sizes.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Showing the action's status text puts the long part of its hint into the status bar.
    ActionOf(form, "FileOpen").showStatusText(&form);
    EXPECT_EQ(form.statusBar()->currentMessage(), QStringLiteral("Open an existing document"));
    // Fixed pixel heights for the status bar and the toolbar.
    EXPECT_EQ(form.statusBar()->height(), 18);
    EXPECT_EQ(form.findChild<QToolBar*>(QStringLiteral("ToolBar1"))->height(), 30);
}

TEST_F(MainFormTest, AboutAndHelpCommands) {
    // Ships the help folder so the help commands have pages to open.
    ShipHelp();
    TMainForm& form = Start();
    Trigger(form, "HelpAbout");
    // About is shown as a modal form, recorded by name.
    EXPECT_EQ(ModalForms, (std::vector<QString>{QStringLiteral("AboutBox")}));

    Trigger(form, "HelpContent");
    Trigger(form, "HelpIndex");
    Trigger(form, "HelpOnHelp");
    // F1 opens the page named after the form's help context, 100, as the fourth URL.
    EXPECT_TRUE(form.ShowHelp());  // F1
    const QString help = QString::fromStdString((ProgramFolder() / "help").string());
    // Each of the four commands opens exactly one local URL, in call order.
    ASSERT_EQ(OpenedUrls.size(), 4u);
    EXPECT_EQ(OpenedUrls[0], QUrl::fromLocalFile(help + QStringLiteral("/contents.html")));
    EXPECT_EQ(OpenedUrls[1], QUrl::fromLocalFile(help + QStringLiteral("/keywords.html")));
    EXPECT_EQ(OpenedUrls[2], QUrl::fromLocalFile(help + QStringLiteral("/using-help.html")));
    EXPECT_EQ(OpenedUrls[3], QUrl::fromLocalFile(help + QStringLiteral("/100.html")));
}

TEST_F(MainFormTest, HelpThatCantBeShownNamesThePage) {
    ShipHelp();
    SelectLanguage("English");
    TMainForm& form = Start();
    // The hook is emptied so the program starts an external process to open the page.
    SetOpenUrlHook({});  // the real opener, a stand-in on PATH
    const std::string page = (ProgramFolder() / "help" / "contents.html").string();
    // A failing exit code must raise a box naming the page; exit code 0 must not.
    for (const int exitCode : {3, 0}) {
        SCOPED_TRACE(exitCode);
        Boxes.clear();
        // The opener ends with the given exit code and logs its calls.
        testing_support::ScopedUrlOpener opener(exitCode);
        Trigger(form, "HelpContent");
        // Waits until the application has no QProcess children left, so the exit has been handled
        // before the boxes are checked.
        ASSERT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); },
                                    testing_support::kEventWaitMs));
        // The opener ran in both rounds.
        EXPECT_FALSE(opener.Log().empty());
        if (exitCode == 0) {
            EXPECT_TRUE(Boxes.empty());
            continue;
        }
        ASSERT_EQ(Boxes.size(), 1u);
        // The message gives the full path so the user can open the page by hand.
        EXPECT_EQ(Boxes[0].Text, "The help page could not be shown. Open it in your browser: " + page);
        EXPECT_EQ(Boxes[0].Caption, "Valdorine");
        EXPECT_EQ(Boxes[0].Flags, win::MB_OK | win::MB_ICONWARNING);
    }
}

TEST_F(MainFormTest, ExitClosesTheWindow) {
    TMainForm& form = Start();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Exit closes the window, which hides it.
    Trigger(form, "FileExit");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, ComponentsCarryTheFormsNames) {
    TMainForm& form = Start();
    EXPECT_EQ(form.Name(), "MainForm");
    // Help context 100 is also the page F1 opens.
    EXPECT_EQ(form.HelpContext(), 100);
    EXPECT_EQ(form.HelpFile(), "VALDORINE.hlp");
    for (const char* name : {"MainMenu1", "File1", "Edit1", "Calculate1", "Belltsok1", "Help1", "PopupMenu",
                             "ToolBar1", "StatusBar", "ItemsList", "OpenDialog", "SaveDialog", "ImageList1",
                             "LargeImages", "SmallImages", "ActionList1"}) {
        // Each component is reachable by its form name, which the other tests rely on.
        EXPECT_NE(form.FindComponent(name), nullptr) << name;
    }
    // Fixed window size, background colour and font from the form's design.
    EXPECT_EQ(form.geometry().size(), QSize(505, 389));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(208, 224, 192));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.font().family(), QStringLiteral("Arial"));
    // The toolbar's buttons in order, with the separators.
    QStringList toolbar;
    // Separators are written as "-", as in the menu test.
    for (QAction* action : form.findChild<QToolBar*>(QStringLiteral("ToolBar1"))->actions()) {
        toolbar << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    }
    EXPECT_EQ(toolbar, (QStringList{"FileNew", "FileOpen", "FileSave", "-", "EditCut", "EditCopy", "EditPaste", "-",
                                    "ViewAction", "PrintAction"}));
    // Every toolbar button has an icon; the separators are left out of this loop.
    for (const char* name : {"FileNew", "FileOpen", "FileSave", "EditCut", "EditCopy", "EditPaste", "PrintAction",
                             "ViewAction"}) {
        EXPECT_FALSE(ActionOf(form, name).icon().isNull()) << name;
    }
}
