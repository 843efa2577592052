/*
 * Checks the project data dialog against a TProject. The constructor fills the memos and the date
 * line edit from the project, OK copies every field back and always marks the project modified,
 * and Cancel leaves the project as it was. Controls are found by object name, and Child defaults
 * to QPlainTextEdit because four of the five fields are memos.
 */
#include "app/ProjektData.h"

#include "app/AppFixture.h"
#include "app/Main.h"
#include "project/Project.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

class ProjektDataTest : public AppFixture {
protected:
    template <class T = QPlainTextEdit>
    static T& Child(TForm& form, const char* name) {
        return *form.findChild<T*>(QString::fromLatin1(name));
    }
    static void Click(TForm& form, const char* name) { Child<QPushButton>(form, name).click(); }
};

}  // namespace

// The rows include an empty list and lists with empty lines, the first and the middle line among
// them. Each row goes through OK twice, the second time from what the first wrote back, so gaining
// or losing a line would show. An empty document still has one block, which is why the empty row
// expects 1.
TEST_F(ProjektDataTest, MemoLinesComeBackExactlyAfterEachOk) {
    const std::vector<std::vector<std::string>> rows = {
        {"Budapest", "F\xF5 utca 1.", "II. emelet"}, {}, {"first", "", "after an empty line"}, {"", "x"}};
    TMainForm& main = Start();
    TProject& project = main.Project();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size());
        // Lines are assigned directly, bypassing the dialog, so the constructor is the only way
        // they reach the memo.
        project.Address.Lines() = row;
        for (int ok = 0; ok < 2; ++ok) {
            TProjektDataForm form(&main, project);
            EXPECT_EQ(static_cast<std::size_t>(Child(form, "Address").document()->blockCount()),
                      std::max<std::size_t>(1, row.size()));
            Click(form, "OK");
            EXPECT_EQ(form.ModalResult(), mrOk);
            EXPECT_EQ(project.Address.Lines(), row);
        }
    }
}

TEST_F(ProjektDataTest, OkTakesEveryFieldAndAlwaysMarksTheProjectModified) {
    TMainForm& main = Start();
    TProject& project = main.Project();
    {
        TProjektDataForm form(&main, project);
        Child(form, "Address").setPlainText(QStringLiteral("Pécs"));
        Child(form, "Customer").setPlainText(QStringLiteral("Nyírő Kft.\nGyőr"));
        // A trailing newline typed by the user adds no empty last line: one line is stored and
        // shown back without the newline.
        Child(form, "Planer").setPlainText(QStringLiteral("Kovács Éva\n"));  // no empty last line
        Child(form, "Comment").setPlainText(QStringLiteral("-"));
        Child<QLineEdit>(form, "Date").setText(QStringLiteral("2004. 03. 01."));
        Click(form, "OK");
    }
    // Memo lines are stored in Cp1250, and the date as typed.
    EXPECT_EQ(project.Address.Lines(), std::vector<std::string>{Cp1250("Pécs")});
    EXPECT_EQ(project.Customer.Lines(), (std::vector<std::string>{Cp1250("Nyírő Kft."), Cp1250("Győr")}));
    EXPECT_EQ(project.Planer.Lines(), std::vector<std::string>{Cp1250("Kovács Éva")});
    EXPECT_EQ(project.Comment.Lines(), std::vector<std::string>{"-"});
    EXPECT_EQ(project.Date, "2004. 03. 01.");
    {
        // Each back in its own control.
        TProjektDataForm form(&main, project);
        const QStringList shown{Child(form, "Address").toPlainText(), Child(form, "Customer").toPlainText(),
                                Child(form, "Planer").toPlainText(), Child(form, "Comment").toPlainText(),
                                Child<QLineEdit>(form, "Date").text()};
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Pécs"), QStringLiteral("Nyírő Kft.\nGyőr"),
                                      QStringLiteral("Kovács Éva"), QStringLiteral("-"),
                                      QStringLiteral("2004. 03. 01.")}));
    }

    // Through the command, OK without a change: modified, Save enabled.
    project.Modified = false;
    main.UpdateActionStates();
    // The runner clicks OK without changing anything. The project must still come back modified.
    const testing_support::ScopedHook runner(SetModalRunner, [](TForm& form) {
        Click(form, "OK");
        return form.ModalResult();
    });
    main.FindComponentAs<QAction>(QStringLiteral("ProjectDataAction"))->trigger();
    EXPECT_TRUE(project.Modified);
    EXPECT_TRUE(main.FindComponentAs<QAction>(QStringLiteral("FileSave"))->isEnabled());
}

TEST_F(ProjektDataTest, CancelLeavesTheProject) {
    SelectLanguage("English");
    TMainForm& main = Start();
    TProject& project = main.Project();
    // Copy taken before the dialog opens. After Cancel, the edited Address and Date must equal it
    // and Modified must stay false.
    const TProject before = project;
    TProjektDataForm form(&main, project);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Project data"));
    Child(form, "Address").setPlainText(QStringLiteral("new"));
    Child<QLineEdit>(form, "Date").setText(QStringLiteral("never"));
    Click(form, "Cancel");
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_EQ(project.Address, before.Address);
    EXPECT_EQ(project.Date, before.Date);
    EXPECT_FALSE(project.Modified);
}
