/*
 * Checks that the event-binding helpers (OnChange, OnClick, OnExecute, OnPopup, OnTimer, OnEdited,
 * OnExit, OnDblClick, OnDrawItem) call their callbacks only for the cases each test expects. Some
 * widgets report only the user's own actions, while others also report changes the program makes.
 * Each test builds widgets locally, binds a lambda that counts or records, then drives the widget
 * through its API, a direct signal emission or QTest input. The fixture records message boxes
 * instead of showing them, so tests can confirm that a throwing callback is caught and its message
 * reported.
 */
#include "platform/ui/ComponentEvents.h"

#include "platform/ui/QtControls.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Members are initialised in declaration order, so recorder_ must stay above shown_, which binds a
// reference to the recorder's Shown vector.
class ComponentEvents : public ::testing::Test {
protected:
    testing_support::ScopedMessageBoxRecorder recorder_;
    std::vector<testing_support::TShownBox>& shown_ = recorder_.Shown;
};

}  // namespace

// A plain combo counts only activated, and an editable one counts only typed text; setCurrentIndex
// and setEditText stay silent.
TEST_F(ComponentEvents, ComboChangeIsTheUsersChoiceOnly) {
    QComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    int changes = 0;
    OnChange(box, &box, [&] { ++changes; });
    box.setCurrentIndex(2);  // the program's own change
    EXPECT_EQ(changes, 0);
    // Emitting activated directly imitates a pick from the list without opening the popup.
    emit box.activated(1);  // what a choice from the list emits
    EXPECT_EQ(changes, 1);

    QComboBox editable;
    editable.setEditable(true);
    // Both combos share one counter, so after the first combo it already stands at 1 and typing
    // must take it to 2.
    OnChange(editable, &editable, [&] { ++changes; });
    editable.setEditText(QStringLiteral("program"));
    EXPECT_EQ(changes, 1);
    QTest::keyClicks(editable.lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(changes, 2);
}

// Unlike the combo, these widgets report programmatic changes as well, but only real changes of
// state.
TEST_F(ComponentEvents, EditChangeAndCheckBoxClickFollowTheProgramToo) {
    QLineEdit edit;
    int edits = 0;
    OnChange(edit, &edit, [&] { ++edits; });
    edit.setText(QStringLiteral("10"));
    EXPECT_EQ(edits, 1);

    QCheckBox check;
    int clicks = 0;
    OnClick(check, &check, [&] { ++clicks; });
    check.setChecked(true);
    EXPECT_EQ(clicks, 1);
    check.setChecked(true);  // no change, no event
    EXPECT_EQ(clicks, 1);

    QWidget group;
    auto* first = new QRadioButton(&group);
    auto* second = new QRadioButton(&group);
    int radioClicks = 0;
    OnClick(*first, first, [&] { ++radioClicks; });
    first->setChecked(true);
    // The two radio buttons share a parent, so they are auto-exclusive; checking the second
    // unchecks the first, which must not count as a second click.
    second->setChecked(true);  // first goes off: no click for it
    EXPECT_EQ(radioClicks, 1);
}

TEST_F(ComponentEvents, ButtonClickIsTheUsers) {
    QPushButton button;
    int clicks = 0;
    // Casting to QAbstractButton& steers overload resolution to the button form of OnClick.
    OnClick(static_cast<QAbstractButton&>(button), &button, [&] { ++clicks; });
    // Pressing and releasing through setDown, without a mouse event, must not count as a click.
    button.setDown(true);
    button.setDown(false);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// Only a left-button release inside the label counts, so a right click and a release outside are
// both ignored.
TEST_F(ComponentEvents, LabelClicksAreReleasesOverTheLabel) {
    QLabel label(QStringLiteral("www.example.com"));
    label.resize(120, 20);
    int clicks = 0;
    OnClick(label, &label, [&] { ++clicks; });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&label, Qt::RightButton, {}, QPoint(10, 10));
    // x = 500 lies outside the label's 120-pixel width.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(500, 10));
    EXPECT_EQ(clicks, 1);
}

// A callback's exception, whether the program's Exception or a std exception, ends up as one
// recorded message box holding its text.
TEST_F(ComponentEvents, AnExceptionStopsAtTheBarrier) {
    QAction action;
    OnExecute(action, &action, [] { throw Exception("Hib\xE1s \xE9rt\xE9k!"); });
    action.trigger();
    // The recorded text must match the thrown message byte for byte, with no re-encoding.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Text, "Hib\xE1s \xE9rt\xE9k!");

    QLabel label;
    label.resize(50, 20);
    OnClick(label, &label, [] { throw std::runtime_error("boom"); });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    // The second failure appends a box whose text is what() of the runtime_error.
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].Text, "boom");
}

// The menu callback fires on aboutToShow, the timer callback on timeout, and OnEdited passes on
// the list's row and new text unchanged.
TEST_F(ComponentEvents, MenusTimersAndLists) {
    QMenu menu;
    int popups = 0;
    OnPopup(menu, &menu, [&] { ++popups; });
    emit menu.aboutToShow();
    EXPECT_EQ(popups, 1);

    QTimer timer;
    int ticks = 0;
    OnTimer(timer, &timer, [&] { ++ticks; });
    timer.setSingleShot(true);
    timer.start(1);
    // qWaitFor keeps the event loop running until the single shot has ticked or kEventWaitMs runs
    // out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, testing_support::kEventWaitMs));

    TListView list;
    int edits = 0;
    OnEdited(list, &list, [&](int index, const QString& text) {
        EXPECT_EQ(index, 3);
        EXPECT_EQ(text, QStringLiteral("x"));
        ++edits;
    });
    emit list.Edited(3, QStringLiteral("x"));
    EXPECT_EQ(edits, 1);
}

// OnExit counts focus moving from the edit to another control in the same window, by Tab or by
// setFocus. Losing focus to another window, a popup or a hidden window does not count.
TEST_F(ComponentEvents, ExitIsFocusMovingWithinTheWindow) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus events arrive only once the window is active, so the test stops here if activation
    // never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int exits = 0;
    OnExit(*edit, edit, [&] { ++exits; });

    // Each step's exits value is the cumulative count expected after it runs.
    struct Step {
        const char* what;
        std::function<void()> act;
        int exits;
    };
    QWidget elsewhere;
    QMenu popup;
    popup.addAction(QStringLiteral("entry"));
    const std::vector<Step> steps = {
        {"tab to the next control", [&] { QTest::keyClick(edit, Qt::Key_Tab); }, 1},
        {"program focuses the other control", [&] { edit->setFocus(); other->setFocus(); }, 2},
        {"another window takes the focus",
         [&] {
             // The edit gets focus back first, so this step tests leaving the edit by a change of
             // window.
             edit->setFocus();
             elsewhere.show();
             QApplication::setActiveWindow(&elsewhere);
         },
         2},
        {"a popup opens",
         [&] {
             // The window is activated again so that setFocus lands on the edit before the popup
             // takes focus.
             QApplication::setActiveWindow(&window);
             edit->setFocus();
             popup.popup(QPoint(0, 0));
             popup.close();
         },
         2},
        {"the window closes", [&] { window.hide(); }, 2},
    };
    for (const Step& step : steps) {
        // SCOPED_TRACE tags any failure inside the loop with the step's description.
        SCOPED_TRACE(step.what);
        step.act();
        // Focus and activation changes arrive as queued events, so they are flushed before the
        // count is checked.
        QApplication::processEvents();
        EXPECT_EQ(exits, step.exits);
    }
}

// For a menu item, the callback receives the triggered QAction itself, while the menu is passed as
// the second argument.
TEST_F(ComponentEvents, LeafMenuItemClickPassesTheItem) {
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("Acél 50."));
    QString caption;
    OnClick(*item, &menu, [&](QAction& clicked) { caption = clicked.text(); });
    item->trigger();
    EXPECT_EQ(caption, QStringLiteral("Acél 50."));
}

// SetActivePage and SetTabVisible move the current page without an event; only the tab click
// counts.
TEST_F(ComponentEvents, PageChangeIsTheUsersOnly) {
    QTabWidget pages;
    for (const char* title : {"a", "b", "c"}) pages.addTab(new QWidget, QString::fromLatin1(title));
    pages.resize(300, 200);
    pages.show();
    int changes = 0;
    OnChange(pages, &pages, [&] { ++changes; });
    SetActivePage(pages, 1);
    SetTabVisible(pages, 1, false);  // the active page's tab goes: the next one shows
    EXPECT_EQ(pages.currentIndex(), 2);
    SetTabVisible(pages, 1, true);
    EXPECT_EQ(changes, 0);
    // Clicking the centre of tab 0's rectangle is a user change, which selects page 0 and brings
    // the count to 1.
    QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(0).center());
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_EQ(changes, 1);
}

// A tree reports a change for the program's setCurrentItem too, but a double click only through
// itemDoubleClicked.
TEST_F(ComponentEvents, TreeChangeFollowsTheSelectionAndDoubleClickTheUser) {
    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("type")});
    auto* size = new QTreeWidgetItem(top, QStringList{QStringLiteral("size")});
    int changes = 0;
    int doubleClicks = 0;
    OnChange(tree, &tree, [&] { ++changes; });
    OnDblClick(tree, &tree, [&] { ++doubleClicks; });
    tree.setCurrentItem(size);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doubleClicks, 0);
    emit tree.itemDoubleClicked(size, 0);
    EXPECT_EQ(doubleClicks, 1);
}

// The owner-draw combo hands painting of its face and entries to the callback and takes its entry
// height from SetItemHeight. A failure in the callback while painting is caught and reported.
TEST_F(ComponentEvents, OwnerDrawnEntriesAndFace) {
    TOwnerDrawComboBox box;
    box.addItems({QStringLiteral("Cső"), QStringLiteral("Tartály")});
    box.SetItemHeight(60);
    box.resize(185, 66);
    std::vector<int> drawn;
    OnDrawItem(box, &box, [&](QPainter& painter, int index, const QRect& rect, QStyle::State) {
        painter.fillRect(rect, painter.brush());
        drawn.push_back(index);
        if (index == 1) throw Exception("drawing failed");
    });
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 185, 20);
    // The height comes from SetItemHeight (60), not from the option's 20-pixel rectangle.
    EXPECT_EQ(box.itemDelegate()->sizeHint(option, box.model()->index(0, 0)).height(), 60);

    box.setCurrentIndex(0);
    QImage face(box.size(), QImage::Format_ARGB32);
    box.render(&face);
    // Rendering the closed combo paints only its current entry, index 0.
    EXPECT_EQ(drawn, std::vector<int>{0});
    QImage entry(185, 60, QImage::Format_ARGB32);
    QPainter painter(&entry);
    option.rect = QRect(0, 0, 185, 60);
    // Calling the delegate directly paints entry 1, whose callback throws while being drawn.
    box.itemDelegate()->paint(&painter, option, box.model()->index(1, 0));
    EXPECT_EQ(drawn, (std::vector<int>{0, 1}));
    ASSERT_EQ(shown_.size(), 1u);  // the failure stopped at the barrier
    EXPECT_EQ(shown_[0].Text, "drawing failed");
}
