/*
 * Drives the program options dialog through its named child controls and checks what OK and Cancel
 * leave in AppOptions and in the registry files under the machine root. Each test fills controls,
 * clicks buttons by object name, then compares the status bar message, the modal result, the
 * message boxes collected in Boxes, and the values read back through a fresh TRegistry. A failing
 * OK must leave AppOptions and every registry file byte for byte as they were. A successful OK
 * stores every field, and a new start reads them back. Hooks stand in for the font dialog and the
 * modal runner, so the font choice and the menu command run without user input.
 */
#include "app/ProgramOptions.h"

#include "app/AppFixture.h"
#include "app/Main.h"
#include "platform/base/Registry.h"
#include "platform/ui/FontDialog.h"
#include "platform/win/MachineRoot.h"
#include "platform/win/RegistryStore.h"
#include "project/ProgramOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every registry file's bytes, by name.
std::map<std::filesystem::path, std::string> RegistryFiles() {
    // Keyed by full path, so comparing two snapshots shows any changed byte and any file added or
    // removed.
    std::map<std::filesystem::path, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(win::MachineRoot() / "registry")) {
        files[entry.path()] = testing_support::ReadFile(entry.path());
    }
    return files;
}

// A stored value's text ("" when absent), integers in decimal.
std::string Stored(const char* key, const char* name, bool integer = true) {
    // Returns "" when the program key, the subkey or the value is missing, so an absent integer is
    // "" rather than "0". Integers become decimal text, so "7" and "-5" compare as strings.
    TRegistry registry;
    if (!OpenProgramKey(registry) || !registry.OpenKey(key, false) || !registry.ValueExists(name)) return "";
    return integer ? std::to_string(registry.ReadInteger(name)) : registry.ReadString(name);
}

// Child dereferences what findChild returns without a check, so the named child must exist and
// have that type.
class ProgramOptionsTest : public AppFixture {
protected:
    // T defaults to QLineEdit because the margin fields, the most used, are line edits.
    template <class T = QLineEdit>
    static T& Child(TForm& form, const char* name) {
        return *form.findChild<T*>(QString::fromLatin1(name));
    }
    // Goes through QPushButton::click, so the form's own handler for that button runs, as it would
    // for a user.
    static void Click(TForm& form, const char* name) { Child<QPushButton>(form, name).click(); }
};

}  // namespace

// OK with one bad integer ("abc" in TopMargin) must keep the dialog open, show one status message,
// show no box and take nothing at all, not even the valid LeftMargin typed before it. Fixing that
// one field then lets OK store everything.
TEST_F(ProgramOptionsTest, AFailedOkChangesNothingAndCancelThenCancels) {
    TMainForm& main = Start();
    TProgramOptionsForm form(&main, *AppOptions);
    // 15 is the margin the form was filled with from AppOptions at construction.
    EXPECT_EQ(Child(form, "RightMargin").text(), QStringLiteral("15"));
    // Snapshot taken before any OK, so the comparison at the end of this part covers every write
    // the failing OK might make.
    const auto before = RegistryFiles();
    Child<QPlainTextEdit>(form, "Planer").setPlainText(QStringLiteral("Új tervező"));
    Child<QCheckBox>(form, "InitDate").setChecked(false);
    Child(form, "LeftMargin").setText(QStringLiteral("33"));
    Child(form, "TopMargin").setText(QStringLiteral("abc"));
    Child(form, "RightMargin").setText(QStringLiteral("-5"));
    Click(form, "OK");
    // Only "abc" is reported. "-5" parses as an integer and is accepted, as the stored value
    // checked below confirms.
    EXPECT_EQ(Child<QStatusBar>(form, "StatusBar").currentMessage(), QStringLiteral("„abc” nem érvényes egész szám."));
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(RegistryFiles(), before);
    // Nothing taken before the failing margin either: Cancel now cancels all.
    EXPECT_TRUE(AppOptions->Planer.Lines().empty());
    // InitDate is still true and LeftMargin is still 20 although both were edited. Together these
    // show that validation finishes before any field is copied.
    EXPECT_TRUE(AppOptions->InitDate);
    EXPECT_EQ(AppOptions->LeftMargin, 20);

    // Corrected: stored, negative margin included, and closed.
    Child(form, "TopMargin").setText(QStringLiteral("7"));
    Click(form, "OK");
    EXPECT_EQ(form.ModalResult(), mrOk);
    // A successful OK clears the message left by the failed one.
    EXPECT_EQ(Child<QStatusBar>(form, "StatusBar").currentMessage(), QString());
    EXPECT_EQ(AppOptions->LeftMargin, 33);
    EXPECT_EQ(Stored("ProgramOptions", "TopMargin"), "7");
    EXPECT_EQ(Stored("ProgramOptions", "RightMargin"), "-5");
    // Planer is stored as one string in which every line, the last included, ends with CRLF, in
    // the Cp1250 encoding.
    EXPECT_EQ(Stored("ProgramOptions", "Planer", false), Cp1250("Új tervező\r\n"));
}

// Spoils the settings store in four ways. Each must give the same single status message, keep the
// dialog open with no box, leave LeftMargin at 20 and the .reg file's bytes unchanged, and create
// nothing in the outside folder.
TEST_F(ProgramOptionsTest, ASettingsStoreThatCannotBeWrittenKeepsTheDialogOpenWithOneMessage) {
    const auto registry = [] { return win::MachineRoot() / "registry"; };
    // Target of the symbolic link row. It must stay empty, which proves the link at the lock's
    // name was not followed.
    const testing_support::TempDir outside;
    const struct {
        const char* name;
        std::function<void()> spoil;
    } rows[] = {
        {"unparseable file",
         [&] { testing_support::WriteFile(registry() / "HKEY_CURRENT_USER.reg", "no registry text\n[HKEY_"); }},
        {"read-only store", [] { win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "", win::RegTestAccess::ReadOnly); }},
        // A folder where the lock file belongs: the lock can't be had.
        {"lock not obtained", [&] { std::filesystem::create_directories(registry() / "HKEY_CURRENT_USER.lock"); }},
        // A link there is never followed, to where it leads or anywhere.
        {"link at the lock's name",
         [&] { std::filesystem::create_symlink(outside.Path() / "lock", registry() / "HKEY_CURRENT_USER.lock"); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The program starts and the form is built before the registry folder is wiped and
        // spoiled. The form is therefore filled normally, and only the save meets the spoiled
        // store.
        TMainForm& main = Start();
        TProgramOptionsForm form(&main, *AppOptions);
        std::filesystem::remove_all(registry());
        std::filesystem::create_directories(registry());
        row.spoil();
        const auto store = registry() / "HKEY_CURRENT_USER.reg";
        // Read after spoiling, so the unparseable row is compared against its own broken text.
        const std::string before = testing_support::ReadFile(store);
        Child(form, "LeftMargin").setText(QStringLiteral("33"));
        Click(form, "OK");
        EXPECT_EQ(Child<QStatusBar>(form, "StatusBar").currentMessage(),
                  QStringLiteral("A beállítások nem menthetők: a beállítások fájlja nem írható, vagy megsérült."));
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(AppOptions->LeftMargin, 20);
        EXPECT_EQ(testing_support::ReadFile(store), before);
        EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
        // Runs for every row, so a read-only store never carries over into the next row or a later
        // test.
        win::RegSetKeyAccessForTesting(win::HKey::CurrentUser, "", win::RegTestAccess::Full);
    }
}

// Two passes with opposite values in every field. A field saved from or loaded into the wrong
// control would then show in one of them. Planer has two lines on one pass and one line on the
// other.
TEST_F(ProgramOptionsTest, EveryFieldComesBackInItsOwnControlAndValue) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        const QString planer = on ? QStringLiteral("Kovács\nÉva") : QStringLiteral("x");
        TMainForm& main = Start();
        {
            // The form lives in its own scope, so it is destroyed before the stored values are
            // read and before Stop.
            TProgramOptionsForm form(&main, *AppOptions);
            Child<QPlainTextEdit>(form, "Planer").setPlainText(planer);
            Child<QCheckBox>(form, "InitDate").setChecked(!on);
            Child(form, "LeftMargin").setText(QStringLiteral("11"));
            Child(form, "TopMargin").setText(QStringLiteral("12"));
            Child(form, "RightMargin").setText(QStringLiteral("13"));
            Child(form, "BottomMargin").setText(QStringLiteral("14"));
            auto& list = Child<QListWidget>(form, "OptionsList");
            // The first two OptionsList items are set opposite to each other. Per the table below,
            // they are stored as ViewMediumData and CalcPrecision, with checked stored as 1.
            list.item(0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            list.item(1)->setCheckState(on ? Qt::Unchecked : Qt::Checked);
            Click(form, "OK");
            ASSERT_EQ(form.ModalResult(), mrOk);
        }
        // InitDate is expected as "0" when on is true, because the checkbox was set to !on.
        const char* const stored[][2] = {{"LeftMargin", "11"},
                                         {"TopMargin", "12"},
                                         {"RightMargin", "13"},
                                         {"BottomMargin", "14"},
                                         {"InitDate", on ? "0" : "1"},
                                         {"ViewMediumData", on ? "1" : "0"},
                                         {"CalcPrecision", on ? "0" : "1"}};
        for (const auto& value : stored) EXPECT_EQ(Stored("ProgramOptions", value[0]), value[1]) << value[0];
        // A new start reads them back into their own controls.
        Stop();
        TMainForm& again = Start();
        TProgramOptionsForm form(&again, *AppOptions);
        EXPECT_EQ(Child<QPlainTextEdit>(form, "Planer").toPlainText(), planer);
        EXPECT_EQ(Child<QCheckBox>(form, "InitDate").isChecked(), !on);
        const QStringList margins{Child(form, "LeftMargin").text(), Child(form, "TopMargin").text(),
                                  Child(form, "RightMargin").text(), Child(form, "BottomMargin").text()};
        EXPECT_EQ(margins, (QStringList{"11", "12", "13", "14"}));
        auto& list = Child<QListWidget>(form, "OptionsList");
        EXPECT_EQ(list.item(0)->checkState() == Qt::Checked, on);
        EXPECT_EQ(list.item(1)->checkState() == Qt::Checked, !on);
    }
}

// The hook checks that the dialog opens on the stored report font and answers Times New Roman 12.
// The Cancel pass runs first, so the stored font is still Arial 9 when the OK pass checks the
// label and the dialog again.
TEST_F(ProgramOptionsTest, TheChosenReportFontIsStoredOnlyOnOk) {
    TMainForm& main = Start();
    const testing_support::ScopedHook fonts(SetFontDialogHook, [](const TFontDialog& dialog) -> std::optional<QFont> {
        // The stored report font, as the system names the family it gets.
        EXPECT_EQ(dialog.Font().family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
        return QFont(QStringLiteral("Times New Roman"), 12);
    });
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TProgramOptionsForm form(&main, *AppOptions);
        EXPECT_EQ(Child<QLabel>(form, "ReportFontName").text(), QStringLiteral("Arial, 9 pont"));
        Click(form, "ChangeReportFont");
        EXPECT_EQ(Child<QLabel>(form, "ReportFontName").text(), QStringLiteral("Times New Roman, 12 pont"));
        // The label is drawn in the chosen font, not just named after it.
        EXPECT_EQ(Child<QLabel>(form, "ReportFontName").font().pointSize(), 12);
        Click(form, ok ? "OK" : "Cancel");
        // After Cancel both values read "", and for ReportSize that can only mean the value is
        // absent. Cancel therefore writes no default either.
        EXPECT_EQ(Stored("Fonts", "ReportName", false), ok ? "Times New Roman" : "");
        EXPECT_EQ(Stored("Fonts", "ReportSize"), ok ? "12" : "");
    }
}

// The hook confirms the font the dialog was given. The stored name is then "Arial" as requested,
// not a family the system might substitute, and the size stays 9.
TEST_F(ProgramOptionsTest, AFontDialogConfirmedUnchangedKeepsTheStoredNameAndSize) {
    TMainForm& main = Start();
    const testing_support::ScopedHook fonts(
        SetFontDialogHook, [](const TFontDialog& dialog) -> std::optional<QFont> { return dialog.Font(); });
    TProgramOptionsForm form(&main, *AppOptions);
    Click(form, "ChangeReportFont");
    EXPECT_EQ(Child<QLabel>(form, "ReportFontName").text(), QStringLiteral("Arial, 9 pont"));
    Click(form, "OK");
    EXPECT_EQ(Stored("Fonts", "ReportName", false), "Arial");
    EXPECT_EQ(Stored("Fonts", "ReportSize"), "9");
}

// At 28 points the name is too wide for the label. The text keeps its start and its ", 28 pont"
// ending, loses its middle to an ellipsis (U+2026), and still fits the label both across and in
// height.
TEST_F(ProgramOptionsTest, ALongReportFontNameLosesItsMiddleNotItsSize) {
    TMainForm& main = Start();
    const testing_support::ScopedHook fonts(SetFontDialogHook, [](const TFontDialog&) -> std::optional<QFont> {
        return QFont(QStringLiteral("DejaVu Serif Condensed"), 28);
    });
    TProgramOptionsForm form(&main, *AppOptions);
    Click(form, "ChangeReportFont");
    const QLabel& label = Child<QLabel>(form, "ReportFontName");
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("Deja"))) << label.text().toStdString();
    EXPECT_TRUE(label.text().contains(QChar(0x2026))) << label.text().toStdString();
    EXPECT_TRUE(label.text().endsWith(QStringLiteral(", 28 pont"))) << label.text().toStdString();
    EXPECT_EQ(label.font().family(), QStringLiteral("DejaVu Serif Condensed"));
    // Measured with the label's own font, so the checks hold for the text as it is drawn.
    const QFontMetrics shown(label.font());
    EXPECT_LE(shown.horizontalAdvance(label.text()), label.contentsRect().width());
    EXPECT_LE(shown.height(), label.contentsRect().height());
}

// The modal runner hook stands in for showing the dialog. It records the title and the second
// option's text, then answers mrCancel so nothing is stored. This shows the dialog is already
// translated before it is shown.
TEST_F(ProgramOptionsTest, TheCommandOpensTheDialogTranslated) {
    SelectLanguage("English");
    TMainForm& main = Start();
    QString entry;
    const testing_support::ScopedHook runner(SetModalRunner, [&](TForm& form) {
        entry = form.windowTitle() + " / " + Child<QListWidget>(form, "OptionsList").item(1)->text();
        return mrCancel;
    });
    main.FindComponentAs<QAction>(QStringLiteral("ProgramOptionsAction"))->trigger();
    EXPECT_EQ(entry, QStringLiteral("Program options / Calculate insulation thicknesses to a tenth of a millimetre"));
}
