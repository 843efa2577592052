// The preview window and its go-to-page dialog.
#include "report/ReportTestSupport.h"

#include "report/GotoPage.h"
#include "report/PrintPreview.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace report_testing;

namespace {

// Holds the project and rows handed to the latest job, so they live as long as the fixture; each
// Job call replaces both, so a test makes one job.
class PrintPreviewTest : public ReportFixture {
protected:
    // A previewed report of `count` pages.
    std::unique_ptr<TItemReport> Job(int count) {
        project_ = std::make_unique<TProject>(MakeProject(count));
        rows_ = std::make_unique<TRows>(count);
        // Prepare runs before Preview, and each test builds its forms on the job only after both
        // have run.
        auto job = std::make_unique<TItemReport>(*project_, *rows_, true, TRect{20, 20, 15, 20}, options, title);
        Prepare(*job);
        job->Preview(nullptr);
        return job;
    }
    // Precondition: the form has an action of exactly this object name, since the found pointer is
    // dereferenced as it is.
    static QAction& Action(TPrintPreviewForm& form, const char* name) {
        return *form.FindComponentAs<QAction>(QString::fromLatin1(name));
    }
    // The order is First, Previous, Next, Last, so page 1 of five gives {false, false, true, true}
    // and page 3 gives four trues.
    static std::vector<bool> Navigation(TPrintPreviewForm& form) {
        std::vector<bool> enabled;
        for (const char* name : {"First", "Previous", "Next", "Last"}) enabled.push_back(Action(form, name).isEnabled());
        return enabled;
    }
    // The go-to dialog: a text typed over the number unless null, then
    // clicks on the up (+1) and down (-1) arrows and presses of the Up and
    // Down keys in the edit (+2, -2), then OK.
    void AnswerGoTo(const char* typed, std::vector<int> moves = {}) {
        // The runner stands in for showing the dialog and returns its modal result to the caller.
        // It captures typed and moves by value because it runs later, when the Number action opens
        // the dialog.
        SetModalRunner([typed, moves](TForm& form) {
            QLineEdit& edit = *form.FindComponentAs<QLineEdit>(QStringLiteral("PageNumber"));
            // Index 0 is taken as the up arrow and 1 as the down arrow, in the order findChildren
            // returns them inside PageUpDown.
            const QList<QToolButton*> arrows =
                form.FindComponentAs<QWidget>(QStringLiteral("PageUpDown"))->findChildren<QToolButton*>();
            if (typed) {
                // Selecting first makes the typed text replace the shown number, so typing "3"
                // over "1" gives "3" rather than a joined number.
                edit.selectAll();
                QTest::keyClicks(&edit, QString::fromLatin1(typed));
            }
            for (const int move : moves) {
                if (move == 1 || move == -1) QTest::mouseClick(arrows.at(move == 1 ? 0 : 1), Qt::LeftButton);
                if (move == 2 || move == -2) QTest::keyClick(&edit, move == 2 ? Qt::Key_Up : Qt::Key_Down);
            }
            // If OK turns the value down, ModalResult stays mrNone, and the page the preview shows
            // is left as it was.
            QTest::mouseClick(form.FindComponentAs<QPushButton>(QStringLiteral("OK")), Qt::LeftButton);
            return form.ModalResult();
        });
    }

private:
    std::unique_ptr<TProject> project_;
    std::unique_ptr<TRows> rows_;
};

}  // namespace

TEST_F(PrintPreviewTest, OnePageReportDisablesNavigation) {
    const auto job = Job(1);
    TPrintPreviewForm form(nullptr, *job);
    EXPECT_EQ(form.FindComponentAs<QLabel>(QStringLiteral("PageNumber"))->text(), QStringLiteral("  1/1"));
    EXPECT_EQ(Navigation(form), (std::vector<bool>{false, false, false, false}));
}

// The first form sits in its own block, so it is destroyed before the second form reads the zoom
// it left.
TEST_F(PrintPreviewTest, ZoomCarriesOverToTheNextPreview) {
    const auto job = Job(2);
    {
        TPrintPreviewForm form(nullptr, *job);
        EXPECT_EQ(form.Zoom(), 100);
        QComboBox& zoom = *form.FindComponentAs<QComboBox>(QStringLiteral("ZoomComboBox"));
        ASSERT_EQ(zoom.count(), 7);
        EXPECT_EQ(zoom.itemText(6), QStringLiteral("400%"));
        zoom.setCurrentIndex(6);
        // setCurrentIndex does not emit activated, so the test emits it to run the form's handler.
        emit zoom.activated(6);
        EXPECT_EQ(form.Zoom(), 400);
        EXPECT_EQ(form.FindComponentAs<QWidget>(QStringLiteral("PageImage"))->width(), 793 * 4);
    }
    TPrintPreviewForm next(nullptr, *job);
    EXPECT_EQ(next.Zoom(), 400);
    // Puts back index 3, the one the first form showed as 100, so later tests start from it.
    PreviewZoomIndex = 3;
}

TEST_F(PrintPreviewTest, NavigationAndGoToPage) {
    const auto job = Job(5);
    TPrintPreviewForm form(nullptr, *job);
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;  // 1-based
    };
    // Returns a closure so the action fires when the step runs, not when the table is built.
    const auto trigger = [&](const char* name) { return [&form, name] { Action(form, name).trigger(); }; };
    const auto goTo = [&](const char* typed, std::vector<int> moves) {
        return [this, &form, typed, moves] {
            AnswerGoTo(typed, moves);
            Action(form, "Number").trigger();
        };
    };
    // The steps run in order on one form, each from the page the step before left. For example, 2
    // typed then up twice reaches 4; five downs from 4 stop at 1; from 2, two Up keys reach 4; 4,
    // Up, Down, then three ups stops at 5; 9 typed then one down ends on 4.
    const Step steps[] = {
        {"Next", trigger("Next"), 2},
        {"Last", trigger("Last"), 5},
        {"Previous", trigger("Previous"), 4},
        {"Next at 4", trigger("Next"), 5},
        {"Next at the end", trigger("Next"), 5},
        {"First", trigger("First"), 1},
        {"Previous at 1", trigger("Previous"), 1},
        {"3 typed", goTo("3", {}), 3},
        {"3 again", goTo("3", {}), 3},
        {"2 typed, up twice", goTo("2", {1, 1}), 4},
        {"down five times from 4", goTo(nullptr, {-1, -1, -1, -1, -1}), 1},
        {"up on page 1", goTo(nullptr, {1}), 2},
        {"Up key twice", goTo(nullptr, {2, 2}), 4},
        {"4 typed, Up key, Down key, up three times", goTo("4", {2, -2, 1, 1, 1}), 5},
        {"9 typed, down", goTo("9", {-1}), 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // CurrentPage counts from 0 while the label counts from 1. First and Previous are enabled
        // only above page 1, and Next and Last only below page 5.
        EXPECT_EQ(form.CurrentPage(), step.page - 1);
        EXPECT_EQ(form.FindComponentAs<QLabel>(QStringLiteral("PageNumber"))->text(),
                  QStringLiteral("  %1/5").arg(step.page));
        EXPECT_EQ(Navigation(form), (std::vector<bool>{step.page > 1, step.page > 1, step.page < 5, step.page < 5}));
    }
}

TEST_F(PrintPreviewTest, PrintPlacesThePageShownOnTheWholeSheet) {
    // Qt's PDF layout at 1200 dpi: A4 with printable-area offsets of 167 pixels.
    printer.sheet = {9921, 14031, 167, 167, 210, 297, 1200};
    const auto job = Job(3);
    TPrintPreviewForm form(nullptr, *job);
    // Next moves to page 2, and Print must put out just that one page.
    Action(form, "Next").trigger();
    Action(form, "Print").trigger();
    EXPECT_TRUE(printer.ended);
    ASSERT_EQ(printer.pages.size(), 1u);
    ASSERT_EQ(printer.pages[0]->stretches.size(), 1u);
    // The page's rectangle starts at minus the printable offsets, so it covers the whole 9921 by
    // 14031 sheet rather than only the printable area.
    EXPECT_EQ(printer.pages[0]->stretches[0].Rect, (TRect{-167, -167, 9921 - 167, 14031 - 167}));
}

TEST_F(PrintPreviewTest, GoToIgnoresPagesOutOfRangeAndReportsNonNumbers) {
    // The dialog is built with five pages and page 2 current, so the edit starts at "2".
    TGotoPageForm form(nullptr, 5, 2);
    QLineEdit& edit = *form.FindComponentAs<QLineEdit>(QStringLiteral("PageNumber"));
    QPushButton& ok = *form.FindComponentAs<QPushButton>(QStringLiteral("OK"));
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    // Out-of-range numbers keep the dialog open (mrNone) without any message box. Only a
    // non-number raises a box, and PageNumber stays 2 until a valid 4 is accepted.
    for (const char* text : {"0", "6", "-1"}) {
        edit.setText(QString::fromLatin1(text));
        ok.click();
        EXPECT_EQ(form.ModalResult(), mrNone) << text;
    }
    EXPECT_TRUE(Boxes.empty());
    edit.setText(QStringLiteral("x"));
    ok.click();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, "'x' is not a valid integer value");
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(form.PageNumber(), 2);
    edit.setText(QStringLiteral("4"));
    ok.click();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(form.PageNumber(), 4);
}

TEST_F(PrintPreviewTest, PageImageShowsTheCurrentPageAtTheZoom) {
    const TProject project = MakeProject(1);
    TRows rows(1);
    TItemReport job(project, rows, true, {20, 20, 15, 20}, options, title);
    job.ScreenPixelsPerInch = 96;
    job.ProductLineSource = [] { return std::string(); };
    job.Preview(nullptr);
    // The form reads the zoom index when it is built, so the index is set just before construction
    // and restored right after.
    PreviewZoomIndex = 1;  // 50 %
    TPrintPreviewForm form(nullptr, job);
    PreviewZoomIndex = 3;
    QWidget& image = *form.FindComponentAs<QWidget>(QStringLiteral("PageImage"));
    // Integer halves of 793 by 1122 give a size of 396 by 561.
    EXPECT_EQ(image.size(), QSize(793 / 2, 1122 / 2));
    const QImage shown = image.grab().toImage();
    int green = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < shown.width(); ++x) green += shown.pixel(x, y) == qRgb(40, 160, 40);
    EXPECT_GT(green, 100);  // the header band, half size
}
