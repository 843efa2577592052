// The main window's item and clipboard commands, with an editor standing in
// for the calculation dialog.

#include "app/AppFixture.h"

#include "app/ItemModify.h"
#include "app/Main.h"
#include "app/ProgramOptions.h"
#include "app/ProjektData.h"
#include "lang/Languages.h"
#include "platform/base/Controls.h"
#include "platform/base/StringList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MemoLines.h"
#include "platform/ui/QtText.h"
#include "project/ProgramOptions.h"
#include "project/Project.h"
#include "project/StreamPrimitives.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Renames what it edits to `NewName` and answers `Answer`.
class TScriptedEditor : public IItemEditor {
public:
    // Records the name it was handed before renaming, so a test sees what a dialog would have
    // shown. Answer plays OK or Cancel.
    bool Edit(TItem& item) override {
        Seen.push_back(item.Name);
        item.Name = NewName;
        return Answer;
    }
    bool Answer = true;
    std::string NewName;
    std::vector<std::string> Seen;
};

class MainCommandsTest : public AppFixture {
protected:
    // The window with items "0" .. "n-1", added through New; not modified.
    TMainForm& StartWith(int count) {
        TMainForm& form = Start();
        auto owned = std::make_unique<TScriptedEditor>();
        editor = owned.get();
        form.SetItemEditor(std::move(owned));
        for (int i = 0; i < count; ++i) {
            editor->NewName = std::to_string(i);
            Trigger(form, "NewItemAction");
        }
        editor->Seen.clear();
        form.Project().Modified = false;
        form.UpdateActionStates();
        return form;
    }
    static void Select(TMainForm& form, std::initializer_list<int> indexes) {
        // Nothing here clears an earlier selection. Click lets the form react as it would to a
        // user's click.
        for (const int index : indexes) form.ItemsList().SetSelected(index, true);
        emit form.ItemsList().Click();
    }
    static QAction& ActionOf(TMainForm& form, const char* name) {
        return *form.FindComponentAs<QAction>(QString::fromLatin1(name));
    }
    static void Trigger(TMainForm& form, const char* name) { ActionOf(form, name).trigger(); }
    // Shows the window, starts renaming item `index` in place and types `text` over its name.
    static QLineEdit& TypeRename(TMainForm& form, int index, const QString& text) {
        // The in-place editor exists only on an exposed window. A missing editor throws, so the
        // test fails instead of using a null pointer. selectAll makes the typed text replace the
        // whole name.
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        Select(form, {index});
        Trigger(form, "RenameItemAction");
        auto* edit = form.ItemsList().CurrentView().viewport()->findChild<QLineEdit*>();
        if (!edit) throw std::logic_error("No rename editor");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return *edit;
    }
    // The project's item names; the list must show the same.
    static std::vector<std::string> Names(TMainForm& form) {
        // Besides returning the names, this fails the test when the list's captions differ from
        // the project's names.
        std::vector<std::string> names;
        std::vector<std::string> shown;
        for (const TItem& item : form.Project().Items) names.push_back(item.Name);
        for (int i = 0; i < form.ItemsList().Count(); ++i) shown.push_back(FromQString(form.ItemsList().Caption(i)));
        EXPECT_EQ(shown, names);
        return names;
    }

    TMemoryClipboard clipboard;
    TScriptedEditor* editor = nullptr;

private:
    // Declared after `clipboard`, so the hook is built after it and restored before it is
    // destroyed. Throughout each test the commands use the in-memory clipboard.
    testing_support::ScopedHook<IClipboard*> clipboard_{SetClipboard, &clipboard};
};

}  // namespace

TEST_F(MainCommandsTest, ACancelledNewItemStaysWithItsTranslatedName) {
    TMainForm& form = StartWith(2);
    editor->Answer = false;
    editor->NewName = "typed, then cancelled";
    Trigger(form, "NewItemAction");
    // The item is stored in Windows-1250, so the expected name is converted the same way.
    const std::string caption = Cp1250("Új tétel");
    // A cancelled New still adds the item, under the translated default name the editor was
    // handed, not under what the editor typed.
    EXPECT_EQ(editor->Seen, std::vector<std::string>{caption});
    EXPECT_EQ(Names(form), (std::vector<std::string>{"0", "1", caption}));
    EXPECT_TRUE(ActionOf(form, "FileSave").isEnabled());
}

TEST_F(MainCommandsTest, ModifyEditsTheFirstSelectedItemOnly) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TMainForm& form = StartWith(4);
        // Called directly, without the action, so that nothing selected can be tested.
        form.ModifyItemActionExecute();  // nothing selected: no dialog
        EXPECT_TRUE(editor->Seen.empty());
        // Selecting 3 before 1 shows that "first" means first in list order.
        Select(form, {3, 1});
        editor->Answer = ok;
        editor->NewName = "modified";
        Trigger(form, "ModifyItemAction");
        EXPECT_EQ(editor->Seen, std::vector<std::string>{"1"});
        EXPECT_EQ(Names(form), (std::vector<std::string>{"0", ok ? "modified" : "1", "2", "3"}));
        // The project counts as changed only when the editor answers OK.
        EXPECT_EQ(form.Project().Modified, ok);
    }
}

TEST_F(MainCommandsTest, DeleteAsksOnceAndDeletesOnlyOnYes) {
    for (const int answer : {win::IDNO, win::IDYES}) {
        SCOPED_TRACE(answer);
        TMainForm& form = StartWith(5);
        Boxes.clear();
        Select(form, {0, 2});
        // The answer is queued before the command, which asks once and takes it.
        BoxAnswers = {answer};
        Trigger(form, "DeleteItemAction");
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, LanguageList->GetString("IDS_DELETEQUESTION"));
        EXPECT_EQ(Boxes[0].Caption, "Valdorine");
        EXPECT_EQ(Boxes[0].Flags, 0x24u);
        const bool yes = answer == win::IDYES;
        const std::vector<std::string> left = yes ? std::vector<std::string>{"1", "3", "4"}
                                                  : std::vector<std::string>{"0", "1", "2", "3", "4"};
        EXPECT_EQ(Names(form), left);
        EXPECT_EQ(form.Project().Modified, yes);
    }
}

TEST_F(MainCommandsTest, WithoutALanguageFileTheBoxesThatGuardWorkStillSpeak) {
    const std::filesystem::path languages = ProgramFolder() / "languages";
    // The language folder is removed before start-up, so no language file can load.
    std::filesystem::remove_all(languages);
    TMainForm& form = StartWith(2);
    ASSERT_EQ(Boxes.size(), 1u);  // said once, at start-up
    EXPECT_EQ(Boxes[0].Text, "No language file could be loaded from the folder \"" + languages.string() +
                                 "\". The windows keep their built-in Hungarian texts; some messages may be empty.");
    EXPECT_EQ(Boxes[0].Caption, "Valdorine");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Valdorine - "));

    Boxes.clear();
    Select(form, {0});
    // No to the delete question, then no to saving changes so that Open goes on. The non-project
    // file then gives the third box, and the empty path given to Save As the fourth. All four
    // speak English.
    BoxAnswers = {win::IDNO, win::IDNO};
    Trigger(form, "DeleteItemAction");
    testing_support::WriteFile(WorkFile("text.kvr"), "no project");
    DialogAnswers = {WorkFile("text.kvr")};
    form.Project().Modified = true;
    Trigger(form, "FileOpen");
    DialogAnswers = {WorkFile("")};
    Trigger(form, "FileSaveAs");
    ASSERT_EQ(Boxes.size(), 4u);
    EXPECT_EQ(Boxes[0].Text, "Do you want to delete the selected items?");
    EXPECT_EQ(Boxes[1].Text, "The project has been changed. Do you want to save the changes?");
    EXPECT_EQ(Boxes[2].Text, "The file is not a Valdorine project file, or it is damaged.");
    EXPECT_EQ(Boxes[3].Text.rfind("Cannot create file", 0), 0u) << Boxes[3].Text;
    for (const auto& box : Boxes) EXPECT_EQ(box.Caption, "Valdorine");
}

TEST_F(MainCommandsTest, CutCopiesAndDeletesWithoutAQuestion) {
    TMainForm& form = StartWith(5);
    Select(form, {4, 1, 2});
    // Items 4, 1 and 2 are cut. Paste then appends them in list order: 1, 2, 4.
    Trigger(form, "EditCut");
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Names(form), (std::vector<std::string>{"0", "3"}));
    EXPECT_FALSE(ActionOf(form, "EditCut").isEnabled());  // the refill drops the selection
    Trigger(form, "EditPaste");
    EXPECT_EQ(Names(form), (std::vector<std::string>{"0", "3", "1", "2", "4"}));
}

TEST_F(MainCommandsTest, CopiedItemsArePastedInListOrderIntoAnotherProject) {
    TMainForm& form = StartWith(5);
    Select(form, {3, 1});
    // Copied in list order, item 1 before 3, whatever order they were selected in.
    Trigger(form, "EditCopy");
    Trigger(form, "FileNew");
    // In the new, empty project Print is off until the paste adds items.
    EXPECT_FALSE(ActionOf(form, "PrintAction").isEnabled());
    Trigger(form, "EditPaste");
    EXPECT_EQ(Names(form), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(form.Project().Modified);
    EXPECT_TRUE(ActionOf(form, "PrintAction").isEnabled());

    // Only RTF on the clipboard: Paste is off, and a stale call changes nothing.
    clipboard.SetBlocks({{RegisterClipboardFormat("Rich Text Format"), "{\\rtf1 x}"}});
    form.Project().Modified = false;
    form.UpdateActionStates();
    EXPECT_FALSE(ActionOf(form, "EditPaste").isEnabled());
    // The direct call bypasses the disabled action and must change nothing.
    form.EditPasteExecute();
    EXPECT_EQ(form.Project().ItemCount(), 2);
    EXPECT_FALSE(form.Project().Modified);
}

TEST_F(MainCommandsTest, RenameEditsInPlaceAndTheProjectTakesTheName) {
    TMainForm& form = StartWith(3);
    QLineEdit& edit = TypeRename(form, 1, QStringLiteral("Main pipe"));
    ASSERT_TRUE(form.ItemsList().IsEditing());
    QTest::keyClick(&edit, Qt::Key_Return);
    // The commit may arrive through events, so the test waits up to kEventWaitMs for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Project().Items[1].Name == "Main pipe"; },
                                testing_support::kEventWaitMs));
    EXPECT_TRUE(ActionOf(form, "FileSave").isEnabled());
    EXPECT_TRUE(ActionOf(form, "RenameItemAction").isEnabled());  // no refill: still selected
}

TEST_F(MainCommandsTest, EveryCommandFirstCommitsARenameStillBeingTyped) {
    struct Row {
        const char* action;
        int answer;
        std::vector<std::string> names;   // then pasted, when the clipboard has items
        std::vector<std::string> edited;  // what the calculation dialog was given
    };
    const std::string renamed = "RENAMED";
    // Each command first commits RENAMED to item 0, and the Paste after it shows what reached the
    // clipboard. An answer of 0 means no box is expected; any other answer means exactly one.
    // IDCANCEL keeps the project unchanged after its question.
    const Row rows[] = {
        {"EditCut", 0, {"1", "2", renamed}, {}},
        {"EditCopy", 0, {renamed, "1", "2", renamed}, {}},
        {"DeleteItemAction", win::IDYES, {"1", "2"}, {}},
        {"ModifyItemAction", 0, {"edited", "1", "2"}, {renamed}},
        {"PrintAction", 0, {renamed, "1", "2"}, {}},
        {"FileSaveAs", 0, {renamed, "1", "2"}, {}},
        // The project is not modified yet: the rename being typed enables Save.
        {"FileSave", 0, {renamed, "1", "2"}, {}},
        // The rename modifies the project: these ask first.
        {"FileNew", win::IDCANCEL, {renamed, "1", "2"}, {}},
        {"FileOpen", win::IDCANCEL, {renamed, "1", "2"}, {}},
        {"", win::IDCANCEL, {renamed, "1", "2"}, {}},  // the window's close box
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        TMainForm& form = StartWith(3);
        // An empty clipboard makes the Paste after each command change nothing unless that command
        // put items there.
        clipboard.SetBlocks({});
        Boxes.clear();
        TypeRename(form, 0, QString::fromStdString(renamed));  // no Return
        editor->NewName = "edited";
        DialogAnswers = {WorkFile("renamed.kvr")};
        BoxAnswers = {row.answer};
        *row.action ? Trigger(form, row.action) : void(form.close());
        Trigger(form, "EditPaste");
        EXPECT_EQ(Names(form), row.names);
        EXPECT_EQ(editor->Seen, row.edited);
        EXPECT_EQ(Boxes.size(), row.answer ? 1u : 0u);
    }
}

TEST_F(MainCommandsTest, TextsStopAtWhatAProjectFileKeeps) {
    // L: the list's rename; I, P, O: the calculation, project-data and options dialogs.
    const std::pair<char, const char*> rows[] = {{'L', ""},       {'I', "Name"},    {'I', "Comment"},
                                                 {'P', "Address"}, {'P', "Customer"}, {'P', "Planer"},
                                                 {'P', "Comment"}, {'P', "Date"},     {'O', "Planer"}};
    // Line edits are filled with 40000 characters plus one key press, and must hold exactly
    // kMaxStoredText. Memos are filled with 15000 lines and must store no more than
    // kMaxStoredText, and at most two bytes fewer.
    for (const auto& [kind, name] : rows) {
        SCOPED_TRACE(std::string(1, kind) + name);
        TMainForm& form = StartWith(1);
        TItem item;
        std::unique_ptr<TForm> dialog;
        if (kind == 'I') dialog = std::make_unique<TItemModifyForm>(&form, &item);
        if (kind == 'P') dialog = std::make_unique<TProjektDataForm>(&form, form.Project());
        if (kind == 'O') dialog = std::make_unique<TProgramOptionsForm>(&form, *AppOptions);
        // The list's rename has no dialog. Its in-place editor is used with nothing typed.
        QWidget* control = dialog ? dialog->findChild<QWidget*>(QString::fromLatin1(name)) : &TypeRename(form, 0, {});
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->insert(QString(40000, QLatin1Char('x')));
            // The key press checks that typing also stops at the limit, not only inserting.
            QTest::keyClick(edit, Qt::Key_Y);
            EXPECT_EQ(static_cast<std::size_t>(edit->text().size()), kMaxStoredText);
            continue;
        }
        auto* memo = qobject_cast<QPlainTextEdit*>(control);
        ASSERT_NE(memo, nullptr);
        // Each line stores four bytes: "ab" plus CR LF.
        memo->insertPlainText(QStringLiteral("ab\n").repeated(15000));  // each line end stored as CR LF
        QTest::keyClick(memo, Qt::Key_Y);
        TStringList stored;
        ReadMemoLines(*memo, stored);
        EXPECT_LE(stored.Text().size(), kMaxStoredText);
        EXPECT_GE(stored.Text().size(), kMaxStoredText - 2);
    }
}

TEST_F(MainCommandsTest, RenameStoresWindows1250AndShowsWhatItStored) {
    struct Row {
        const char* typed;
        std::string stored;
    };
    // Text from UTF-8 is stored in Windows-1250. A character that code page lacks, such as ñ, is
    // stored as '?', and the list shows what was stored.
    const Row rows[] = {{"Fő cső", Cp1250("Fő cső")}, {"10 €", Cp1250("10 €")}, {"Peñón", Cp1250("Pe?ón")},
                        {"0", "0"}};  // unchanged still counts as a change
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TMainForm& form = StartWith(1);
        // Sent directly, as the list would send it when an in-place rename ends.
        emit form.ItemsList().Edited(0, QString::fromUtf8(row.typed));
        EXPECT_EQ(Names(form), std::vector<std::string>{row.stored});
        EXPECT_TRUE(form.Project().Modified);
    }
}

TEST_F(MainCommandsTest, NewAndModifyRunTheCalculationDialogOnACopy) {
    // Without a scripted editor the real calculation form runs through the fixture's modal runner,
    // which records the form's name.
    TMainForm& form = Start();
    ModalResult = mrCancel;
    Trigger(form, "NewItemAction");
    EXPECT_EQ(ModalForms, std::vector<QString>{QStringLiteral("ItemModifyForm")});
    EXPECT_EQ(Names(form), std::vector<std::string>{Cp1250("Új tétel")});
    EXPECT_TRUE(form.Project().Modified);

    for (const int result : {mrCancel, mrOk}) {
        SCOPED_TRACE(result);
        form.Project().Modified = false;
        QString shown;
        // The runner reads what the Name field shows, in Unicode, and returns this pass's result
        // without showing the dialog.
        const testing_support::ScopedHook runner(SetModalRunner, [&](TForm& dialog) {
            shown = dialog.findChild<QLineEdit*>(QStringLiteral("Name"))->text();
            return result;
        });
        Select(form, {0});
        Trigger(form, "ModifyItemAction");
        EXPECT_EQ(shown, QStringLiteral("Új tétel"));
        // Only OK marks the project changed.
        EXPECT_EQ(form.Project().Modified, result == mrOk);
    }
}

TEST_F(MainCommandsTest, EveryCommandAppliesTheEnableRules) {
    TMainForm& form = StartWith(3);
    TListView& list = form.ItemsList();
    std::string own;  // the own format's bytes of the first copy
    // The clipboard changes behind the window's back: only the command's own
    // update brings Paste in line.
    const auto flip = [&] {
        if (clipboard.HasFormat(form.Project().ClipboardFormat)) {
            clipboard.SetBlocks({{RegisterClipboardFormat("Rich Text Format"), "{\\rtf1 x}"}});
        } else {
            clipboard.SetBlocks({{form.Project().ClipboardFormat, own}});
        }
    };
    const auto path = WorkFile("rules.kvr");
    const struct {
        const char* command;
        std::function<void()> before;
        std::function<void()> run;
        const char* states;  // see RuledStates
    } rows[] = {
        {"EditCopy",
         [&] {
             clipboard.SetBlocks({});
             Select(form, {0});
         },
         [&] { Trigger(form, "EditCopy"); }, "01111111"},
        {"EditPaste", [&] { ASSERT_TRUE(clipboard.GetBlock(form.Project().ClipboardFormat, own)); },
         [&] { Trigger(form, "EditPaste"); }, "11000001"},
        {"NewItemAction", flip, [&] { Trigger(form, "NewItemAction"); }, "11000000"},
        {"ModifyItemAction",
         [&] {
             Select(form, {1});
             flip();
         },
         [&] { Trigger(form, "ModifyItemAction"); }, "11000001"},
        {"DeleteItemAction",
         [&] {
             Select(form, {0});
             flip();
             BoxAnswers = {win::IDYES};
         },
         [&] { Trigger(form, "DeleteItemAction"); }, "11000000"},
        {"EditCut", [&] { Select(form, {0}); }, [&] { Trigger(form, "EditCut"); }, "11000001"},
        {"ProjectDataAction", flip, [&] { Trigger(form, "ProjectDataAction"); }, "11000000"},
        {"rename",
         [&] {
             Select(form, {0});
             flip();
         },
         [&] { emit list.Edited(0, QStringLiteral("x")); }, "11111111"},
        {"FileSave",
         [&] {
             flip();
             DialogAnswers = {path};
         },
         [&] { Trigger(form, "FileSave"); }, "01111110"},
        {"FileSaveAs",
         [&] {
             form.Project().Modified = true;
             flip();
             DialogAnswers = {WorkFile("other.kvr")};
         },
         [&] { Trigger(form, "FileSaveAs"); }, "01111111"},
        {"FileOpen",
         [&] {
             flip();
             DialogAnswers = {path};
         },
         [&] { Trigger(form, "FileOpen"); }, "01000000"},
        {"FileNew", flip, [&] { Trigger(form, "FileNew"); }, "00000001"},
    };
    // Each row runs on the state the rows before it left behind. Its states are compared right
    // after its command.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        row.before();
        row.run();
        EXPECT_EQ(RuledStates(form), row.states);
    }
}
