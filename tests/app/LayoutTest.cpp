// Every form of both programs in both languages, as a user sees it: each
// label, check box, radio button and push button shows its whole text, so
// does each closed combo box its current entry, and no other control lies
// over it.

#include "app/ItemModifyFixture.h"

#include "app/About.h"
#include "app/BigChart.h"
#include "app/Main.h"
#include "app/ProgramOptions.h"
#include "app/ProjektData.h"
#include "app/StandardTubes.h"
#include "listheader/ChangeHeader.h"
#include "listheader/Listheaderformat.h"
#include "platform/ui/OwnerDrawComboBox.h"
#include "platform/ui/QtPrinter.h"
#include "project/ProgramOptions.h"
#include "project/Project.h"
#include "report/GotoPage.h"
#include "report/PrintPreview.h"
#include "report/PrinterSetup.h"
#include "report/Printing.h"
#include "report/Report.h"
#include "uninstaller/QtDialogs.h"
#include "uninstaller/UninstallDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Returns what a user reads on the control: a label's text, a button's caption (check boxes, radio
// buttons and push buttons are all QAbstractButton), or a combo box's current entry. Any other
// widget gives an empty string, which CarriesText treats as nothing to check.
QString TextOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return box->currentText();
    return {};
}

// Only labels, check boxes, radio buttons, push buttons and non-editable combo boxes are checked,
// and only when their text is not empty. Editable combo boxes and other button kinds, such as tool
// buttons, are skipped even when they show text.
bool CarriesText(const QWidget& widget) {
    const auto* box = qobject_cast<const QComboBox*>(&widget);
    const bool kind = qobject_cast<const QLabel*>(&widget) || qobject_cast<const QCheckBox*>(&widget) ||
                      qobject_cast<const QRadioButton*>(&widget) || qobject_cast<const QPushButton*>(&widget) ||
                      (box && !box->isEditable());
    return kind && !TextOf(widget).isEmpty();
}

// The size the control needs to show its text whole.
QSize Needed(const QWidget& widget) {
    // For a combo box, the needed width is the control's width minus its text field's width plus
    // the text's width. For example, a 120 px box with a 95 px field and a 100 px entry needs 120
    // - 95 + 100 + 4 = 129 px, so it is reported. The height is taken as it is, so a combo box is
    // never reported as too low.
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        // The face's field, with the margin an entry is drawn with, must take the text.
        QStyleOptionComboBox option;
        option.initFrom(box);
        QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // An owner-drawn box paints its own face, so its FaceRect replaces the field the style
        // would give.
        if (const auto* drawn = qobject_cast<const TOwnerDrawComboBox*>(box)) field = drawn->FaceRect();
        const int text = QFontMetrics(box->font()).horizontalAdvance(box->currentText()) + 4;
        return {widget.width() - field.width() + text, widget.height()};
    }
    if (qobject_cast<const QPushButton*>(&widget)) {
        const QFontMetrics metrics(widget.font());
        QString text = TextOf(widget);
        // The ampersand only marks the mnemonic and is not drawn as a character, so it must not
        // count toward the width. The needed size covers the text plus 4 px, not the button's
        // frame.
        text.remove(QLatin1Char('&'));
        return {metrics.horizontalAdvance(text) + 4, metrics.height()};
    }
    const auto* label = qobject_cast<const QLabel*>(&widget);
    // A wrapping label's longest word stands on a line of its own.
    if (label && label->wordWrap())
        return {std::max(widget.width(), label->minimumSizeHint().width()), label->heightForWidth(widget.width())};
    // Every other control is measured by its own size hint.
    return widget.sizeHint();
}

// Where the text goes inside the control, by its alignment.
QRect TextRect(const QWidget& widget, const QSize& needed) {
    // The rectangle never grows beyond the control. It is given in the parent's coordinates,
    // because geometry() is, and layoutDirection mirrors a left or right alignment.
    const QSize size = needed.boundedTo(widget.size());
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) alignment = label->alignment();
    // A push button's text is always treated as centred, whatever the style does.
    if (qobject_cast<const QPushButton*>(&widget)) alignment = Qt::AlignCenter;
    return QStyle::alignedRect(widget.layoutDirection(), alignment, size, widget.geometry());
}

// Names the control in a fault line, for example `OkButton "OK" 75x23`.
QString Describe(const QWidget& widget) {
    return QStringLiteral("%1 \"%2\" %3x%4")
        .arg(widget.objectName(), TextOf(widget))
        .arg(widget.width())
        .arg(widget.height());
}

// One line per control whose text is cut or covered; the form must be shown.
void CheckTexts(const QWidget& root, const QString& where, QStringList& faults) {
    // findChildren reaches every descendant, not only direct children. isVisible is false when any
    // ancestor is hidden, so the controls on a tab page that is not current are skipped here and
    // reached by LayoutFaults instead.
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !CarriesText(*widget)) continue;
        const QSize needed = Needed(*widget);
        if (widget->width() < needed.width() || widget->height() < needed.height()) {
            faults << QStringLiteral("%1: %2 needs %3x%4")
                          .arg(where, Describe(*widget))
                          .arg(needed.width())
                          .arg(needed.height());
            // A control that is too small gives this one line and no further checks.
            continue;
        }
        const QWidget& parent = *widget->parentWidget();
        const QRect text = TextRect(*widget, needed);
        // The parent's rect() starts at 0,0, the same origin that the child's geometry is measured
        // from.
        if (!parent.rect().contains(text)) {
            faults << QStringLiteral("%1: %2 runs out of %3").arg(where, Describe(*widget), parent.objectName());
        }
        // Later siblings are drawn over earlier ones.
        const QObjectList& siblings = parent.children();
        // Only siblings that come later in the child list are tested, so each overlapping pair is
        // reported once, against the control lying beneath. Only the text's rectangle counts, not
        // the whole control; top-level windows parented here are left out.
        for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
            const auto* other = qobject_cast<const QWidget*>(siblings[i]);
            if (other && other->isVisible() && !other->isWindow() && other->geometry().intersects(text)) {
                faults << QStringLiteral("%1: %2 is covered by %3").arg(where, Describe(*widget), other->objectName());
            }
        }
    }
}

// The form shown off screen with every page of every page control in turn.
QStringList LayoutFaults(QWidget& form, const QString& where) {
    // WA_DontShowOnScreen lets show() lay the form out and make it visible without a window
    // appearing. Posted layout events are delivered before any geometry is read.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    QApplication::sendPostedEvents();
    QStringList faults;
    CheckTexts(form, where, faults);
    // The current page was already checked with the form, so each tab control switches only to its
    // other visible pages. It is then set back, so later tab controls and the next form see it
    // unchanged. A tab control on a hidden page of another is skipped.
    for (QTabWidget* pages : form.findChildren<QTabWidget*>()) {
        if (!pages->isVisible()) continue;
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == current || !pages->isTabVisible(i)) continue;
            pages->setCurrentIndex(i);
            QApplication::sendPostedEvents();
            // Faults on a page are labelled with the form and the page's object name, for example
            // `English AboutBox/Page2`.
            CheckTexts(*pages->widget(i), where + QLatin1Char('/') + pages->widget(i)->objectName(), faults);
        }
        pages->setCurrentIndex(current);
    }
    // Hidden again, so the next form is checked without this one shown.
    form.hide();
    return faults;
}

// A dialog that runs its own loop: checked (and inspected) once it is up, then closed.
QStringList ModalFaults(const std::function<void()>& run, const QString& where,
                        const std::function<void(QDialog&)>& inspect = nullptr) {
    QStringList faults;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        CheckTexts(*dialog, where, faults);
        if (inspect) inspect(*dialog);
        dialog->done(0);
    });
    poll.start(5);
    run();
    return faults;
}

// What the user can read of a label's text: the text it shows, or the whole
// of a shortened one in its tool tip.
std::string Readable(const QLabel& label) {
    // A non-empty tool tip wins over the shown text. The result is UTF-8.
    QString text = label.toolTip().isEmpty() ? label.text() : label.toolTip();
    return text.remove(QChar(0x200B)).toStdString();  // where a line may break
}

// A selection with no rows, so the report built from it has no selected items.
struct TSelection : IItemSelection {
    int Count() const override { return 0; }
    bool Selected(int) const override { return false; }
};

class LayoutTest : public ItemModifyFixture {
protected:
    // Every form of the program, its faults under `language`.
    QStringList ProgramFaults(const QString& language) {
        QStringList faults;
        TMainForm& main = *MainForm;
        faults << LayoutFaults(main, language + QStringLiteral(" MainForm"));
        // Set before any calculation form opens, so those forms are laid out and checked with it
        // on.
        AppOptions->ViewMediumData = true;
        // Four geometries times seven types gives 28 calculation forms. Geometry 3 builds a tank;
        // the others build pipes.
        for (int geometry = 0; geometry < 4; ++geometry) {
            for (int type = 0; type <= 6; ++type) {
                TItem item = geometry == 3 ? Tank(static_cast<CalcMode>(type)) : Pipe(static_cast<CalcMode>(type));
                item.Geometry = static_cast<GeometryType>(geometry);
                // Air in a duct shows its humidity.
                if (geometry == 1 || geometry == 2) item.Medium.ItemID = "air";
                auto form = Open(item);
                faults << LayoutFaults(*form, QStringLiteral("%1 ItemModifyForm geometry %2 type %3")
                                                  .arg(language).arg(geometry).arg(type));
                // One big chart per geometry, taken from that calculation form's chart, so four in
                // all.
                if (type == 6) {
                    TBigChartForm big(form.get(), form->Chart());
                    faults << LayoutFaults(big, language + QStringLiteral(" BigChartForm"));
                }
            }
        }
        TStandardTubesForm tubes(&main, 0);
        faults << LayoutFaults(tubes, language + QStringLiteral(" StandardTubesForm"));
        // A default project serves the project data, printing and report forms alike.
        TProject project;
        TProjektDataForm projectData(&main, project);
        faults << LayoutFaults(projectData, language + QStringLiteral(" ProjektDataForm"));
        TProgramOptionsForm options(&main, *AppOptions);
        faults << LayoutFaults(options, language + QStringLiteral(" ProgramOptionsForm"));
        TAboutBox about(&main);
        faults << LayoutFaults(about, language + QStringLiteral(" AboutBox"));
        TPrintingForm printing(&main, project);
        faults << LayoutFaults(printing, language + QStringLiteral(" PrintingForm"));
        TPrinterSetupForm setup(&main, Printer());
        faults << LayoutFaults(setup, language + QStringLiteral(" PrinterSetupForm"));
        TSelection rows;
        TItemReport job(project, rows, true, {20, 20, 15, 20}, TPrintingOptionSet(), "");
        TPrintPreviewForm preview(&main, job);
        faults << LayoutFaults(preview, language + QStringLiteral(" PrintPreviewForm"));
        TGotoPageForm gotoPage(&main, 5, 2);
        faults << LayoutFaults(gotoPage, language + QStringLiteral(" GotoPageForm"));
        TListHeaderFormat format;
        format.ReadTitleText("2\r\n2\r\n10\r\nSll1\r\nName\r\n\r\n8\r\n3.1Fcr4\r\nd\r\nmm\r\n");
        TChangeHeaderForm header(&main, &format, main.font(), "TESTPROG", "");
        // The header form is checked at this fixed size.
        header.resize(653, 504);
        faults << LayoutFaults(header, language + QStringLiteral(" ChangeHeaderForm"));
        return faults;
    }
};

}  // namespace

// Each language restarts the program with that language selected. The empty name selects the
// built-in texts, which fault lines call Magyar. The uninstaller's dialogs are then checked with
// long names and paths.
TEST_F(LayoutTest, EveryTextShowsWholeAndUncovered) {
    ShipData();
    ShipPriceList();
    for (const char* language : {"", "English"}) {
        Stop();
        SelectLanguage(language);
        Start();
        // The empty language name is labelled "Magyar".
        const QStringList faults = ProgramFaults(QString::fromLatin1(*language ? language : "Magyar"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }

    // A long product name and a 150-character path, beside ordinary ones; a
    // path too long for any window.
    const std::string name = "Valdorine Thermal Insulation of Pipes, Ducts and Tanks, Professional Edition with "
                             "Price Lists, Data Bases and Reports in Nine Languages 2024";
    const std::string path = "C:\\Program Files\\Common Files\\Orbelo Shared Components\\Thermal Insulation "
                             "Libraries\\Version 2.4\\ValdorineInsulationCalculationEngineCoreLib2024x86.dll";
    // Fault lines quote this length, so the path must stay exactly 150 characters.
    ASSERT_EQ(path.size(), 150u);
    const std::string title = "Removing " + name + " from your system...";
    QtDialogs dialogs;
    // The end state is set before checking, so the dialog is measured as it finally looks.
    dialogs.createProgress(ByteString(title.c_str()));
    dialogs.showEndState(ByteString("Uninstallation completed."), ByteString("details"));
    QStringList faults = LayoutFaults(*dialogs.progress(), QStringLiteral("ProgressDialog"));
    // The title must be readable whole, either as shown or in the tool tip of a shortened label.
    EXPECT_EQ(Readable(*dialogs.progress()->findChild<QLabel*>("Title")), title);
    for (const std::string& shared :
         {std::string("C:\\Windows\\System\\shared.dll"), path, "C:\\" + std::string(600, 'x') + ".dll"}) {
        const ByteString file(shared.c_str());
        faults << ModalFaults([&] { runSharedFileDialog(nullptr, file); },
                              QStringLiteral("SharedFileDialog, path of %1").arg(shared.size()),
                              [&](QDialog& dialog) {
                                  // However the label shortens the path, the whole question must
                                  // stay readable.
                                  EXPECT_EQ(Readable(*dialog.findChild<QLabel*>("Question")),
                                            sharedFileQuestion(file).view());
                              });
    }
    // The details dialog is checked for layout only.
    faults << ModalFaults([] { runDetailsDialog(nullptr, ByteString("C:\\Program Files\\Valdorine")); },
                          QStringLiteral("DetailsDialog"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
