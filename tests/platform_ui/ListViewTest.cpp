/*
 * Tests TListView, which shows one item model either in a list view (icon, small icon and list
 * styles) or in a tree view (report style) sharing a single selection model. The fixture builds a
 * shown 400×300 list with two columns and three rows, so geometry and hit-testing work. The tests
 * cover selection and click signals, caption editing by F2, EditCaption and EndEditing, the
 * Shift+F10 popup menu, column management and how the report header is painted.
 */
#include "platform/ui/ListView.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class ListViewTest : public ::testing::Test {
protected:
    // Row 0 is "Pipe 1"/"cellar", row 1 is "Pipe 2"/"roof", and row 2 is "Tank" with no sub-items.
    // Multi-select lets several rows be selected at once.
    void SetUp() override {
        list.resize(400, 300);
        list.AddColumn(QStringLiteral("Name"), 150);
        list.AddColumn(QStringLiteral("Comment"), 120);
        list.SetMultiSelect(true);
        list.AddItem(QStringLiteral("Pipe 1"), {QStringLiteral("cellar")});
        list.AddItem(QStringLiteral("Pipe 2"), {QStringLiteral("roof")});
        list.AddItem(QStringLiteral("Tank"), {});
        list.show();
        // Without exposure visualRect gives empty rectangles, so the fixture stops the test here
        // instead of clicking nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // Returns viewport coordinates of a row's caption cell in whichever view is current, as needed
    // by QTest mouse calls on the viewport.
    QPoint CentreOf(int row) const {
        QAbstractItemView& view = list.CurrentView();
        return view.visualRect(list.Model().index(row, 0)).center();
    }

    TListView list;
};

}  // namespace

TEST_F(ListViewTest, ItemsCaptionsAndSubItems) {
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Caption(1), QStringLiteral("Pipe 2"));
    EXPECT_EQ(list.SubItem(0, 0), QStringLiteral("cellar"));
    // A row without sub-items and a row that does not exist (9) both give a null string rather
    // than an error.
    EXPECT_EQ(list.SubItem(2, 0), QString());
    EXPECT_EQ(list.SubItem(9, 0), QString());
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnWidth(0), 150);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ColumnCount(), 2);  // the columns stay
}

TEST_F(ListViewTest, FourStylesShareOneModelAndSelection) {
    EXPECT_EQ(list.ViewStyle(), TViewStyle::Icon);
    EXPECT_EQ(list.ItemView().viewMode(), QListView::IconMode);
    EXPECT_EQ(list.ItemView().iconSize(), QSize(32, 32));
    // A selection made in icon style survives every style change, because the views share one
    // selection model.
    list.SetSelected(2, true);
    list.SetSelected(0, true);

    list.SetViewStyle(TViewStyle::SmallIcon);
    EXPECT_EQ(list.ItemView().viewMode(), QListView::ListMode);
    EXPECT_EQ(list.ItemView().flow(), QListView::LeftToRight);
    EXPECT_EQ(list.ItemView().iconSize(), QSize(16, 16));
    list.SetViewStyle(TViewStyle::List);
    EXPECT_EQ(list.ItemView().flow(), QListView::TopToBottom);
    EXPECT_EQ(&list.CurrentView(), &list.ItemView());
    list.SetViewStyle(TViewStyle::Report);
    EXPECT_EQ(&list.CurrentView(), &list.ReportView());
    EXPECT_EQ(list.ReportView().model(), list.ItemView().model());
    EXPECT_EQ(list.ReportView().selectionModel(), list.ItemView().selectionModel());

    EXPECT_TRUE(list.IsSelected(0));
    EXPECT_FALSE(list.IsSelected(1));
    EXPECT_TRUE(list.IsSelected(2));
    // SelectedIndex gives 0 although row 2 was selected first.
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(list.SelCount(), 2);
}

// Every left click emits Click, even on empty space. A double click emits DblClick without
// starting an edit.
TEST_F(ListViewTest, ClicksSelectAndReport) {
    QSignalSpy clicks(&list, &TListView::Click);
    QSignalSpy doubles(&list, &TListView::DblClick);
    QWidget* viewport = list.CurrentView().viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, CentreOf(1));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(list.SelCount(), 1);
    // A click on empty space is a click too, and clears the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_EQ(clicks.count(), 2);
    // -1 means that nothing is selected.
    EXPECT_EQ(list.SelectedIndex(), -1);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, CentreOf(0));
    EXPECT_EQ(doubles.count(), 1);
    // Events are flushed so that any edit a double click might trigger would already have started.
    QApplication::processEvents();
    EXPECT_FALSE(list.IsEditing());  // a double click never edits
}

// F2 opens a QLineEdit in the viewport on the current row. Committing emits Edited with the row
// and new text and updates the caption.
TEST_F(ListViewTest, F2EditsTheCaptionAndReportsTheNewText) {
    QSignalSpy edited(&list, &TListView::Edited);
    list.SetSelected(1, true);
    list.CurrentView().setCurrentIndex(list.Model().index(1, 0));
    list.CurrentView().setFocus();
    QTest::keyClick(&list.CurrentView(), Qt::Key_F2);
    ASSERT_TRUE(list.IsEditing());
    auto* editor = list.CurrentView().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting all makes the typed text replace "Pipe 2" rather than extend it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Main pipe"));
    QTest::keyClick(editor, Qt::Key_Return);  // commits through the event loop
    // The commit arrives through posted events, so the test waits for the signal instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edited.count() == 1; }, testing_support::kEventWaitMs));
    EXPECT_EQ(edited[0][0].toInt(), 1);
    EXPECT_EQ(edited[0][1].toString(), QStringLiteral("Main pipe"));
    EXPECT_EQ(list.Caption(1), QStringLiteral("Main pipe"));
    EXPECT_FALSE(list.IsEditing());
}

// EditCaption starts the editor directly in report style, and Escape throws away the typed text
// without emitting Edited.
TEST_F(ListViewTest, EscapeCancelsTheEdit) {
    QSignalSpy edited(&list, &TListView::Edited);
    list.SetViewStyle(TViewStyle::Report);
    list.EditCaption(2);
    ASSERT_TRUE(list.IsEditing());
    auto* editor = list.CurrentView().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("zzz"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(list.Caption(2), QStringLiteral("Tank"));
}

// In the first pass the list is refilled before EndEditing, so nothing may be committed. The
// second pass commits "typed" into row 0, so there is exactly one Edited signal overall.
TEST_F(ListViewTest, EndEditingCommitsAndARefillDropsTheEdit) {
    QSignalSpy edited(&list, &TListView::Edited);
    for (const bool refill : {true, false}) {
        // The previous editor is removed by deleteLater, so deferred deletes are flushed to make
        // findChild return the new editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last editor
        list.EditCaption(0);
        auto* editor = list.CurrentView().viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("typed"));
        if (refill) list.Clear();  // the row the edit began on goes, and another takes its place
        if (refill) list.AddItem(QStringLiteral("Pipe 2"));
        list.EndEditing();
    }
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(list.Caption(0), QStringLiteral("typed"));
}

// The view's built-in copy must not run, so the clipboard keeps the text placed there beforehand.
TEST_F(ListViewTest, CtrlCCopiesNothingOfItsOwn) {
    list.CurrentView().setCurrentIndex(list.Model().index(1, 0));
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(&list.CurrentView(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));  // not "Pipe 2"
}

// In both view kinds, F10 alone does nothing and Shift+F10 opens the popup menu over the current
// item. The check looks for the point one pixel past the item's centre, in global coordinates.
TEST_F(ListViewTest, ShiftF10OpensThePopupMenuAtTheCurrentItem) {
    QMenu menu;
    menu.addAction(QStringLiteral("Modify"));
    list.SetPopupMenu(&menu);
    for (const TViewStyle style : {TViewStyle::Icon, TViewStyle::Report}) {
        list.SetViewStyle(style);
        QAbstractItemView& view = list.CurrentView();
        view.setCurrentIndex(list.Model().index(1, 0));
        QTest::keyClick(&view, Qt::Key_F10);
        EXPECT_FALSE(menu.isVisible());
        QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_TRUE(menu.isVisible());
        EXPECT_TRUE(menu.geometry().contains(view.viewport()->mapToGlobal(CentreOf(1)) + QPoint(1, 1)));
        // The menu is hidden so that the next style's pass starts with it closed.
        menu.hide();
    }
}

// Only the caption column carries ItemIsEditable; sub-item columns never do.
TEST_F(ListViewTest, SubItemsCannotBeEdited) {
    list.SetViewStyle(TViewStyle::Report);
    EXPECT_FALSE(list.Model().flags(list.Model().index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(list.Model().flags(list.Model().index(0, 0)) & Qt::ItemIsEditable);
}

// Read-only blocks both the F2 key and the EditCaption call.
TEST_F(ListViewTest, ReadOnlyListNeverEdits) {
    list.SetReadOnly(true);
    list.SetSelected(1, true);
    list.CurrentView().setCurrentIndex(list.Model().index(1, 0));
    list.CurrentView().setFocus();
    QTest::keyClick(&list.CurrentView(), Qt::Key_F2);
    list.EditCaption(1);
    EXPECT_FALSE(list.IsEditing());
}

// SelectItem reports every row whose state changes, including the program's own SetSelected. The
// click on row 0 deselects 2 and selects 0, giving three entries. SelectionChanged fires once per
// change, so it fires twice.
TEST_F(ListViewTest, SelectItemReportsEveryChangeOfSelection) {
    QSignalSpy changes(&list, &TListView::SelectItem);
    QSignalSpy once(&list, &TListView::SelectionChanged);
    list.SetSelected(2, true);  // the program's own change
    QTest::mouseClick(list.CurrentView().viewport(), Qt::LeftButton, {}, CentreOf(0));
    std::vector<std::pair<int, bool>> seen;
    for (const auto& change : changes) seen.emplace_back(change[0].toInt(), change[1].toBool());
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}, {0, true}}));
    EXPECT_EQ(once.count(), 2);
}

// ClearColumns hides the model's columns and removes their headers but keeps the data. New columns
// take over model columns 0 and 1 with the given caption, width and alignment, while a sub-item
// beyond them stays hidden.
TEST_F(ListViewTest, ClearedColumnsKeepTheItemsTexts) {
    list.SetViewStyle(TViewStyle::Report);
    list.ClearColumns();
    EXPECT_EQ(list.ColumnCount(), 0);
    EXPECT_EQ(list.ColumnCaption(0), QString());
    EXPECT_TRUE(list.ReportView().isColumnHidden(0));
    EXPECT_EQ(list.Caption(0), QStringLiteral("Pipe 1"));

    struct Row {
        const char* caption;
        int width;
        Qt::Alignment alignment;
    };
    const Row rows[] = {{"Comment", 80, Qt::AlignRight}, {"Name", 90, Qt::AlignHCenter}};
    for (const Row& row : rows) list.AddColumn(QString::fromLatin1(row.caption), row.width, row.alignment);
    list.AddItem(QStringLiteral("Duct"), {QStringLiteral("a"), QStringLiteral("b")});  // "b" has no column
    ASSERT_EQ(list.ColumnCount(), 2);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(list.ColumnCaption(c), QString::fromLatin1(rows[c].caption));
        EXPECT_EQ(list.ColumnWidth(c), rows[c].width);
        EXPECT_EQ(list.ColumnAlignment(c), rows[c].alignment);
        EXPECT_FALSE(list.ReportView().isColumnHidden(c));
        // The report view draws the column's texts so aligned.
        QStyleOptionViewItem option;
        option.widget = &list.ReportView();
        struct Probe : QStyledItemDelegate {
            using QStyledItemDelegate::initStyleOption;  // reachable through a member pointer
        };
        // The member pointer taken through Probe names QStyledItemDelegate's own initStyleOption.
        // Calling it on the real delegate fills the option exactly as painting would.
        auto* delegate = static_cast<QStyledItemDelegate*>(list.ReportView().itemDelegate());
        (delegate->*(&Probe::initStyleOption))(&option, list.Model().index(0, c));
        // Only the horizontal bits are compared, since vertical alignment is not set per column.
        EXPECT_EQ(option.displayAlignment & Qt::AlignHorizontal_Mask, rows[c].alignment);
    }
    // Model column 2, holding "b", has no header column, so it stays hidden.
    EXPECT_TRUE(list.ReportView().isColumnHidden(2));
    EXPECT_EQ(list.SubItem(0, 0), QStringLiteral("cellar"));  // texts stayed
    // SetColumnCaption refuses an index at or beyond ColumnCount and returns false.
    EXPECT_FALSE(list.SetColumnCaption(2, QStringLiteral("x")));
}

TEST_F(ListViewTest, ReportHeaderBeyondTheLastColumnIsAnEmptySection) {
    // The main window's green must not show through the header.
    QPalette palette = list.palette();
    palette.setColor(QPalette::Window, QColor(208, 224, 192));
    list.setPalette(palette);
    list.SetViewStyle(TViewStyle::Report);
    QHeaderView& header = *list.ReportView().header();
    // grab() renders the header into a pixmap without needing the screen.
    const QImage image = header.grab().toImage();
    // A column of pixels right of the last column, and one in the empty end of the first.
    const int beyond = header.sectionViewportPosition(1) + header.sectionSize(1) + 20;
    const int inside = header.sectionSize(0) - 10;
    ASSERT_LT(beyond, image.width());
    // Two pixel rows are skipped at the top and bottom so the header's border lines are not
    // compared.
    for (int y = 2; y < image.height() - 2; ++y) {
        EXPECT_EQ(image.pixel(beyond, y), image.pixel(inside, y)) << y;
    }
}
