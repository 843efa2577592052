/*
 * Drives the uninstaller's Qt dialogs through their real event loops. Each test queues an action
 * on a timer, then calls a blocking dialog function, and the action inspects the dialog's named
 * children, sends keys or clicks, and ends it. The tests check which inputs close each dialog and
 * which are ignored, and how the progress window moves from running to its end state. They also
 * check that the backup question from UninstallRun::restoreBackups can't be dismissed without an
 * answer. Children are looked up by object name, so renaming one breaks these tests.
 */
#include "uninstaller/QtDialogs.h"

#include "support/TestSupport.h"
#include "uninstaller/UninstallRun.h"

#include "platform/win/FileOps.h"
#include "platform/win/FileVersion.h"
#include "platform/win/WinError.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs action on the modal dialog once it is up.
void WhenModal(const std::function<void(QWidget*)>& action) {
    // A zero-delay timer fires only once an event loop runs, which for a blocking dialog call
    // means inside that dialog's own modal loop, so the dialog is already up.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

// Runs action on the message box once it is up, however many events come first.
void WhenMessageBox(const std::function<void(QMessageBox*)>& action) {
    // A single zero timer could fire before the box exists when other events are queued first, so
    // this polls every 5 ms until the active modal widget is a QMessageBox.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopping keeps the timer from firing again while the action drives the box; deletion is
        // deferred because the running lambda and its captured action belong to the timer's
        // connection.
        poll->deleteLater();
        poll->stop();
        action(box);
    });
    poll->start(5);
}

void PressKey(QWidget* widget, int key) {
    // sendEvent delivers synchronously, so the key has been handled on return and the dialog's
    // state can be checked on the next line.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

}  // namespace

TEST(QtDialogs, SharedFileQuestionEndsOnlyByItsButtons) {
    bool stillOpen = false;
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("Question")->text().remove(QChar(0x200B)),  // where lines may break
                  "Shared file C:\\W\\s.dll doesn't seem to be used by any programs. Do you want to remove this file?");
        // Neither Escape nor the close box may end the question; only one of its buttons gives an
        // answer, here No to All.
        PressKey(dialog, Qt::Key_Escape);
        dialog->close();
        stillOpen = dialog->isVisible();
        dialog->findChild<QPushButton*>("NoToAllButton")->click();
    });
    EXPECT_EQ(runSharedFileDialog(nullptr, "C:\\W\\s.dll"), kSharedNoToAll);
    EXPECT_TRUE(stillOpen);
}

TEST(QtDialogs, DetailsCloseOnEnterAndShowTheText) {
    QString shown;
    WhenModal([&](QWidget* dialog) {
        shown = dialog->findChild<QPlainTextEdit*>("DetailsText")->toPlainText();
        EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>("DetailsText")->isReadOnly());
        PressKey(dialog, Qt::Key_Return);
    });
    // The details are passed with CRLF line ends and come back from the text box with plain
    // newlines.
    runDetailsDialog(nullptr, "Couldn't delete following files:\r\nC:\\a\r\n");
    EXPECT_EQ(shown, "Couldn't delete following files:\nC:\\a\n");
}

TEST(QtDialogs, DetailsIgnoreEscapeAndCloseByTheCloseBox) {
    bool openAfterEscape = false;
    WhenModal([&](QWidget* dialog) {
        // Unlike Return in the test above, Escape leaves the details dialog open; close() then
        // ends runDetailsDialog.
        PressKey(dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        dialog->close();
    });
    runDetailsDialog(nullptr, "Couldn't delete following files:\r\nC:\\a\r\n");
    EXPECT_TRUE(openAfterEscape);
}

TEST(QtDialogs, ProgressIgnoresTheCloseBoxUntilTheEnd) {
    QtDialogs dialogs;
    dialogs.createProgress("Removing Example from your system...");
    QDialog* progress = dialogs.progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->findChild<QLabel*>("Title")->text(), "Removing Example from your system...");
    // The marks start hidden, and kMarkShared reveals only the label named StepMark1014.
    EXPECT_FALSE(progress->findChild<QLabel*>("StepMark1014")->isVisibleTo(progress));
    dialogs.showStepMark(kMarkShared);
    EXPECT_TRUE(progress->findChild<QLabel*>("StepMark1014")->isVisibleTo(progress));
    EXPECT_FALSE(progress->findChild<QLabel*>("StepMark1010")->isVisibleTo(progress));

    // While the run is going, closing the window is ignored, pumpMessages reports no quit and
    // Close stays disabled.
    progress->close();
    EXPECT_FALSE(dialogs.pumpMessages());
    EXPECT_TRUE(progress->isVisible());
    auto* close = progress->findChild<QPushButton*>("CloseButton");
    auto* details = progress->findChild<QPushButton*>("DetailsButton");
    EXPECT_FALSE(close->isEnabled());

    // Empty details mean nothing failed, so the Details button stays hidden.
    dialogs.showEndState("Uninstallation complete.", ByteString());
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FALSE(details->isVisibleTo(progress));
    EXPECT_EQ(progress->findChild<QLabel*>("Status")->text(), "Uninstallation complete.");
    EXPECT_TRUE(progress->findChild<QLabel*>("Status")->font().bold());

    int closed = 0;
    // Queued before runMessageLoop blocks, so the close box is used inside the loop; after the end
    // state it is obeyed, the callback runs once and the loop returns 1.
    QTimer::singleShot(0, [progress] { progress->close(); });
    EXPECT_EQ(dialogs.runMessageLoop([&] { ++closed; }), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(progress->isVisible());
}

TEST(QtDialogs, DetailsButtonWhenSomethingFailed) {
    QtDialogs dialogs;
    dialogs.createProgress("t");
    dialogs.showEndState("Uninstallation complete.\nSome elements couldn't be removed.",
                         "Couldn't delete following files:\r\nC:\\a\r\n");
    auto* details = dialogs.progress()->findChild<QPushButton*>("DetailsButton");
    EXPECT_TRUE(details->isEnabled());
    EXPECT_TRUE(details->isVisibleTo(dialogs.progress()));
    // This must be queued before details->click(), which blocks in the modal details dialog; the
    // timer then fires inside that dialog and closes it.
    WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("CloseButton")->click(); });
    details->click();
    QTimer::singleShot(0, [&] { dialogs.progress()->findChild<QPushButton*>("CloseButton")->click(); });
    EXPECT_EQ(dialogs.runMessageLoop(nullptr), 1);
}

TEST(QtDialogs, QuitTakenBeforeTheLoopIsNotLost) {
    QtDialogs dialogs;
    dialogs.createProgress("t");
    dialogs.showEndState("done", ByteString());
    // The click comes before any loop runs; pumpMessages still reports it, and runMessageLoop
    // returns on the stored quit instead of waiting.
    dialogs.progress()->findChild<QPushButton*>("CloseButton")->click();
    EXPECT_TRUE(dialogs.pumpMessages());
    EXPECT_EQ(dialogs.runMessageLoop(nullptr), 1);  // returns at once
}

TEST(QtDialogs, EscapeAndTheCloseBoxDontAnswerTheBackupQuestion) {
    // "No" would delete the copy of the replaced system file for good.
    const testing_support::ScopedMachineRoot root;
    const std::string backup = "C:\\WINDOWS\\backup\\x.dl_";
    const std::string target = "C:\\WINDOWS\\SYSTEM\\x.dll";
    testing_support::WriteFile(testing_support::NativePath(backup), "original");
    // The target gets a version block of 5, 7, and below a file time whose two 32-bit halves are
    // 0x01D00000 and 0x12345670; the section line repeats these numbers after the two paths, tab
    // separated and ended by CRLF.
    testing_support::WriteFile(testing_support::NativePath(target), "installed   " + win::FileVersionBlock(5, 7));
    ASSERT_EQ(win::SetFileTime(target, 0x01D0000012345670ull), win::ERROR_SUCCESS);
    const std::string line = backup + "\t" + target + "\t5\t7\t" + std::to_string(0x01D00000) + "\t" +
                             std::to_string(0x12345670) + "\r\n";

    QtDialogs dialogs;
    dialogs.createProgress("t");
    UninstallRun run(dialogs);
    bool openAfterEscape = false;
    WhenMessageBox([&](QMessageBox* box) {
        EXPECT_TRUE(box->text().startsWith("Orbelo Installer has taken backup copies"));
        // Escape goes to the focused button when there is one, as a real key press would.
        PressKey(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        box->close();
        openAfterEscape = box->isVisible();
        PressKey(box, Qt::Key_Return);  // the default answer, Yes
    });
    ByteString section;
    section.assign(std::string_view(line));
    // restoreBackups blocks in the message box; after Yes the backup's content replaces the target
    // and the backup file is gone.
    run.restoreBackups(section);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(testing_support::ReadFile(testing_support::NativePath(target)), "original");
    EXPECT_FALSE(std::filesystem::exists(testing_support::NativePath(backup)));
}

TEST(Pictures, OwnPicturesHaveTheirSizes) {
    QtDialogs dialogs;
    dialogs.createProgress("t");
    const QLabel* side = dialogs.progress()->findChild<QLabel*>("SideBitmap");
    ASSERT_FALSE(side->pixmap().isNull());
    // The label must be exactly as large as its pixmap, so the side picture is neither cropped nor
    // stretched.
    EXPECT_EQ(side->pixmap().size(), side->size());
    EXPECT_FALSE(dialogs.progress()->findChild<QLabel*>("ProgramIcon")->pixmap().isNull());
}
