// The print dialog: options kept in the registry, the item choice, and what
// OK and Preview start.
#include "report/ReportTestSupport.h"

#include "app/Main.h"
#include "lang/Languages.h"
#include "platform/base/Registry.h"
#include "platform/ui/ListView.h"
#include "project/ProgramOptions.h"
#include "report/GotoPage.h"
#include "report/PrintPreview.h"
#include "report/Printing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace report_testing;

namespace {

// Each test works on a three-item project. SetUp clears the global option set and title, because
// the dialog reads and writes them, and a test would otherwise inherit the last one's choices.
class PrintingTest : public ReportFixture {
protected:
    PrintingTest() : project(MakeProject(3)) {}
    void SetUp() override {
        ReportFixture::SetUp();
        // The print dialog's own state, as at program start.
        PrintingOptionSet = TPrintingOptionSet();
        ReportTitle.clear();
    }
    template <class T>
    static T& Find(TPrintingForm& form, const char* name) {
        T* widget = form.FindComponentAs<T>(QString::fromLatin1(name));
        // A missing widget is reported by its name in the failure message.
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    static bool Checked(TPrintingForm& form, const char* name) { return Find<QCheckBox>(form, name).isChecked(); }

    TProject project;
};

// Index i here is the check box of the i-th registry value in EachOptionLandsInItsOwnValueAndBox,
// so both arrays keep one order.
const char* const kBoxes[] = {"ProjektDataCheckBox", "ProjektNameCheckBox", "PageNumberCheckBox", "DateCheckBox"};

}  // namespace

TEST_F(PrintingTest, FirstRunHasEveryOptionOn) {
    TPrintingForm form(nullptr, project);
    for (const char* box : kBoxes) EXPECT_TRUE(Checked(form, box)) << box;
    EXPECT_TRUE(Find<QRadioButton>(form, "All").isChecked());
    EXPECT_EQ(Find<QLabel>(form, "PrinterName").text(), QStringLiteral("Fake printer"));
    EXPECT_EQ(Find<TListView>(form, "ListView").Count(), 3);
    EXPECT_EQ(Find<QLineEdit>(form, "Title").maxLength(), 60);
}

TEST_F(PrintingTest, EachOptionLandsInItsOwnValueAndBox) {
    const char* const values[] = {"ProjektData", "ProjektName", "PageNumber", "Date"};
    // Each pass turns only one option off. For example, off = 2 leaves PageNumber false and the
    // other three true, so a value stored under the wrong name or shown in the wrong box fails.
    for (int off = 0; off < 4; ++off) {
        SCOPED_TRACE(values[off]);
        {
            TPrintingForm form(nullptr, project);
            for (int i = 0; i < 4; ++i) Find<QCheckBox>(form, kBoxes[i]).setChecked(i != off);
            // Preview stores the options, and the form's block closes before the registry is read.
            Find<QPushButton>(form, "Preview").click();
        }
        TRegistry registry;
        ASSERT_TRUE(OpenProgramKey(registry) && registry.OpenKey("PrintingOptions", false));
        // With the in-memory set cleared, the new dialog's boxes can come only from the registry.
        PrintingOptionSet = TPrintingOptionSet();
        TPrintingForm next(nullptr, project);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(registry.ReadBool(values[i]), i != off) << values[i];
            EXPECT_EQ(Checked(next, kBoxes[i]), i != off) << kBoxes[i];
        }
    }
}

TEST_F(PrintingTest, OptionsAreStoredByOkAndPreviewNotByCancel) {
    struct Case {
        const char* button;
        bool stored;
        std::size_t printed;
    };
    // Cancel stores and prints nothing. Preview stores but prints no pages. OK stores and prints
    // this project's three pages.
    for (const Case& c : {Case{"Cancel", false, 0}, Case{"Preview", true, 0}, Case{"OK", true, 3}}) {
        SCOPED_TRACE(c.button);
        // Clears the fake printer's record so each case counts only its own pages.
        printer.pages.clear();
        printer.ended = false;
        {
            TPrintingForm form(nullptr, project);
            Find<QCheckBox>(form, "DateCheckBox").setChecked(false);
            Find<QLineEdit>(form, "Title").setText(QStringLiteral("Boiler house"));
            Find<QPushButton>(form, c.button).click();
        }
        EXPECT_EQ(printer.pages.size(), c.printed);
        // The printed report follows the dialog: its title, the file name, no date.
        for (const auto& page : printer.pages) {
            EXPECT_NE(page->AllText().find("Boiler house"), std::string::npos);
            EXPECT_NE(page->AllText().find("plant.kvr"), std::string::npos);
            EXPECT_EQ(page->AllText().find("2004-02-03"), std::string::npos);
        }
        // A new dialog reads the registry again.
        PrintingOptionSet = TPrintingOptionSet();
        ReportTitle.clear();
        TPrintingForm next(nullptr, project);
        // Date comes back unchecked only when the button stored the dialog's state; PageNumber
        // stays on in every case.
        EXPECT_EQ(Checked(next, "DateCheckBox"), !c.stored);
        EXPECT_TRUE(Checked(next, "PageNumberCheckBox"));
        // Turns Date back on and stores it, so the next case starts from every option on and can
        // tell storing from not storing.
        PrintingOptionSet.Set(TPrintingOption::Date, true);
        PrintingOptionSet.Store();
    }
    // Across the three cases only Preview opened a modal form; OK printed without showing the
    // preview.
    EXPECT_EQ(ModalForms, (std::vector<QString>{QStringLiteral("PrintPreviewForm")}));
}

TEST_F(PrintingTest, SelectedItemsNeedASelection) {
    TPrintingForm form(nullptr, project);
    TListView& list = Find<TListView>(form, "ListView");
    Find<QRadioButton>(form, "SelectedOnly").setChecked(true);
    Find<QPushButton>(form, "OK").click();
    // With SelectedOnly chosen and no row selected, OK shows a single box, prints nothing and
    // leaves the dialog open.
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, LanguageList->GetString("IDS_NEEDSELECTION"));
    EXPECT_EQ(Boxes[0].Flags, 0x30u);
    EXPECT_TRUE(printer.pages.empty());
    EXPECT_EQ(form.ModalResult(), mrNone);

    // Selecting a row switches to the selected items; All then prints every one.
    list.SetSelected(1, true);
    EXPECT_TRUE(Find<QRadioButton>(form, "SelectedOnly").isChecked());
    Find<QRadioButton>(form, "All").setChecked(true);
    Find<QPushButton>(form, "OK").click();
    // All prints every item even though a row is still selected.
    EXPECT_EQ(printer.pages.size(), 3u);
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(PrintingTest, PrintingToAFileAsksItsNameFirst) {
    printer.needsFile = true;
    // The dialog opens in the project's folder, offering its name; for a
    // new project in the user's documents folder.
    const testing_support::ScopedHome home;
    const QString documents = QString::fromStdString(home.Documents().string());
    struct Case {
        std::string project;
        QString folder, name;
    };
    // The offered name is the project file's name with only its last extension replaced by .pdf,
    // so "Kazánház.v1.kvr" gives "Kazánház.v1.pdf". A file at the root gives "/" as the folder,
    // and a project with no file name gives the documents folder and an empty name.
    const Case cases[] = {
        {"/home/anna/Projektek/plant.kvr", "/home/anna/Projektek", "plant.pdf"},
        {"C:\\Projektek\\Kaz\xE1nh\xE1z.v1.kvr", "C:\\Projektek", QStringLiteral("Kazánház.v1.pdf")},
        {"/plant.kvr", "/", "plant.pdf"},
        {"", documents, ""},
    };
    for (const Case& c : cases) {
        project.FileName = c.project;
        TPrintingForm form(nullptr, project);
        QString folder, name;
        {
            // Records what the dialog offered, then answers with no file, as a cancel does.
            const auto ask = [&](const TFileDialog& dialog) -> std::optional<QString> {
                folder = dialog.InitialDir();
                name = dialog.FileName();
                return std::nullopt;
            };
            // The hook lasts only for this block, so the later OK clicks go to DialogAnswers
            // instead.
            const testing_support::ScopedHook dialogs(SetFileDialogHook, ask);
            Find<QPushButton>(form, "OK").click();
        }
        EXPECT_EQ(folder, c.folder) << c.project;
        EXPECT_EQ(name, c.name) << c.project;
    }

    project.FileName = "C:\\Projects\\plant.kvr";
    TPrintingForm form(nullptr, project);
    Find<QPushButton>(form, "OK").click();  // the file dialog is cancelled
    EXPECT_TRUE(printer.pages.empty());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(form.ModalResult(), mrNone);

    // The queued answer becomes the next file dialog's choice. The printer gets that path, and the
    // label shows it after "Fake: ".
    DialogAnswers.push_back(WorkFile("plant.pdf"));
    Find<QPushButton>(form, "OK").click();
    EXPECT_EQ(printer.file, WorkFile("plant.pdf"));
    EXPECT_EQ(Find<QLabel>(form, "PrinterName").text().toStdString(), "Fake: " + WorkFile("plant.pdf").string());
    EXPECT_EQ(printer.pages.size(), 3u);
    EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(PrintingTest, EnglishTranslatesTheReportWindows) {
    LanguageList->CompressedOnly = false;
    LanguageList->Load(ProgramFolder() / "languages" / "*.xm?");
    LanguageList->SetLanguage("English");
    const TLanguage* english = LanguageList->CurrentLanguage();
    ASSERT_NE(english, nullptr);
    TRows rows(3);
    TItemReport job(project, rows, true, {20, 20, 15, 20}, options, title);
    Prepare(job);
    job.Preview(nullptr);
    TPrintingForm printing(nullptr, project);
    TPrintPreviewForm preview(nullptr, job);
    TGotoPageForm gotoPage(nullptr, 3, 1);
    struct Case {
        TForm* form;
        QString caption;
    };
    for (const Case& c : {Case{&printing, QStringLiteral("Print")}, Case{&preview, QStringLiteral("Print preview")},
                          Case{&gotoPage, QStringLiteral("Go to page")}}) {
        SCOPED_TRACE(c.form->objectName().toStdString());
        EXPECT_EQ(c.form->windowTitle(), c.caption);
        int items = 0;
        // Only the language's items for a form of the same Name are counted; a form the language
        // lacks counts 0 and fails the check below.
        for (const TLanguageForm& form : english->Forms) {
            if (form.Name != c.form->Name()) continue;
            for (const TLanguageFormItem& item : form.Items) {
                ++items;
                EXPECT_NE(c.form->FindComponent(item.Name), nullptr) << item.Name;
            }
        }
        EXPECT_GT(items, 2);
    }
    EXPECT_EQ(printing.FindComponentAs<QPushButton>(QStringLiteral("OK"))->text(), QStringLiteral("Print"));
    EXPECT_EQ(preview.FindComponentAs<QPushButton>(QStringLiteral("Cancel"))->text(), QStringLiteral("Back"));
}

TEST_F(PrintingTest, PrintCommandOpensTheDialogWhoseHelpIsPage102) {
    ShipHelp();
    TMainForm& main = Start();
    main.Project().Items.push_back(TItem());
    // The test adds an item and refreshes the action states before requiring the Print action
    // enabled.
    main.UpdateActionStates();
    QAction& print = *main.FindComponentAs<QAction>(QStringLiteral("PrintAction"));
    ASSERT_TRUE(print.isEnabled());
    print.trigger();
    EXPECT_EQ(ModalForms, (std::vector<QString>{QStringLiteral("PrintingForm")}));
    // The triggered dialog ran through the modal runner, which only recorded its name, so a second
    // form is built here to click Help.
    TPrintingForm form(&main, main.Project());
    Find<QPushButton>(form, "Help").click();
    ASSERT_EQ(OpenedUrls.size(), 1u);
    EXPECT_TRUE(OpenedUrls[0].toLocalFile().endsWith(QStringLiteral("help/102.html")));
}

TEST_F(PrintingTest, FailedRunIsShownOnceAndTidiedUp) {
    // The drawer throws. With item 1 as Optimum, the run must end with one box carrying the
    // exception's text, the printer job aborted, no override cursor left, and the dialog still
    // open.
    SetDiagramDrawer([](const TItem&, QWidget*, TCanvas&, const TRect&) { throw Exception("chart failed"); });
    project.Items[1].CalculationType = CalcMode::Optimum;
    TPrintingForm form(nullptr, project);
    Find<QPushButton>(form, "OK").click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "chart failed");
    EXPECT_TRUE(printer.aborted);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(PrintingTest, SetupChoosesWhereTheNextJobGoesAndPrintsNothing) {
    struct Case {
        const char* button;
        const char* where;  // the radio button the user picks
        const char* paper;
        TPrinterChoice chosen;
        QString shown;
    };
    const Case cases[] = {
        {"Cancel", "PrinterRadioButton", "A3", {"Laser", "A4", false}, QStringLiteral("Laser")},
        {"OK", "PrinterRadioButton", "A3", {"Plotter", "A3", true}, QStringLiteral("Plotter")},
        {"OK", "PdfRadioButton", "A5", {"", "A5", true}, QStringLiteral("Fake printer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.where);
        // Each case starts from the Laser printer, A4, portrait, with the fake printer's records
        // emptied.
        printer.choice = {"Laser", "A4", false};
        printer.documents.clear();
        printer.pages.clear();
        printer.ended = false;
        TPrintingForm form(nullptr, project);
        // The runner plays the setup dialog: it picks the second printer, the case's destination,
        // its paper and landscape, then the case's button.
        const testing_support::ScopedHook runner(SetModalRunner, [&](TForm& setup) {
            ModalForms.push_back(setup.objectName());
            auto& printers = *setup.FindComponentAs<QComboBox>(QStringLiteral("PrinterComboBox"));
            printers.setCurrentIndex(1);
            emit printers.activated(1);
            setup.FindComponentAs<QRadioButton>(QString::fromLatin1(c.where))->setChecked(true);
            auto& papers = *setup.FindComponentAs<QComboBox>(QStringLiteral("PaperComboBox"));
            papers.setCurrentIndex(papers.findText(QString::fromLatin1(c.paper)));
            setup.FindComponentAs<QRadioButton>(QStringLiteral("LandscapeRadioButton"))->setChecked(true);
            setup.FindComponentAs<QPushButton>(QString::fromLatin1(c.button))->click();
            return setup.ModalResult();
        });
        Find<QPushButton>(form, "Setup").click();
        EXPECT_EQ(ModalForms.back(), QStringLiteral("PrinterSetupForm"));
        EXPECT_TRUE(printer.pages.empty());
        // Cancel leaves the earlier choice. OK with the printer button takes the picked printer,
        // paper and landscape. OK with the PDF button takes an empty printer name, and the label
        // shows "Fake printer".
        EXPECT_EQ(printer.choice, c.chosen);
        EXPECT_EQ(Find<QLabel>(form, "PrinterName").text(), c.shown);
        // The next job goes where the setup sent it.
        Find<QPushButton>(form, "OK").click();
        ASSERT_EQ(printer.documents.size(), 1u);
        EXPECT_EQ(printer.documents[0], c.chosen);
    }
}
