/*
 * Tests the column-header editor TChangeHeaderForm against a TListHeaderFormat read from kTitle.
 * It checks which controls each column position enables, how width, precision and factor values
 * typed on OK are clamped or refused, that moves and check marks stay with their columns, and that
 * Cancel or Escape restores the format and writes nothing. It also checks how TListHeader runs the
 * editor through a replaced modal runner and rebuilds its bound list. The fixture installs fixed
 * font metrics and a one-language list, and its destructor restores both. Each test opens the
 * dialog on the fixture's own `format`, which the dialog edits in place, and compares the result
 * with `before`, the format as first read.
 */
#include "listheader/ChangeHeader.h"

#include "lang/Languages.h"
#include "listheader/ListHeader.h"
#include "listheader/ListViewWithHeader.h"
#include "listheader/Listheaderformat.h"
#include "listheader/TitleResources.h"
#include "platform/base/Registry.h"
#include "platform/base/SysUtils.h"
#include "platform/win/RegistryStore.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QImage>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Columns with ids 1, 2, 3, 4: text, integer, hidden real, real.
constexpr char kTitle[] =
    "2\r\n4\r\n10\r\nSll1\r\nName\r\n\r\n8\r\nIrr2\r\nCount\r\npcs\r\n-12\r\n5.2fcc3\r\nHidden\r\n\r\n"
    "14\r\n3.1Fcr4\r\nd\\u2\r\nmm\r\n";

// Finds a descendant widget by object name and type. Throwing with the name makes a renamed or
// retyped control fail the test with that name, instead of returning a null reference.
template <class T>
T& Child(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (!child) throw std::runtime_error(name);
    return *child;
}

class ChangeHeaderTest : public ::testing::Test {
protected:
    // The hook returns line height 13, average character width 6 and leading 0 for every font, so
    // the pixel sizes checked below are fixed. The hook it replaces is kept in metrics_ and
    // reinstalled by the destructor.
    ChangeHeaderTest() : metrics_(SetHeaderMetricsHook([](const QFont&) { return THeaderMetrics{13, 6, 0}; })) {
        // The languages and CompressedOnly are saved because the fixture replaces them, and
        // EnglishTranslationAndOwnFont loads real files. The single language T maps 32000 to
        // "first stays", the message FirstColumnStaysVisible expects.
        saved_ = std::move(LanguageList->Languages);
        compressedOnly_ = LanguageList->CompressedOnly;
        LanguageList->Languages = {ReadLanguage(
            "<language id=\"T\" UserInterface=\"yes\"></language><strings>"
            "<item id=\"32000\" value=\"first stays\"></item><item id=\"IDS_PROGRAMTITLE\" value=\"P\"></item>"
            "<item id=\"IDS_WRONGVALUE\" value=\"bad\"></item></strings>")};
        LanguageList->SetLanguage("T");
        format.ReadTitleText(kTitle);
        // `before` is the reference for the Cancel checks, and the starting point each table row
        // restores `format` from.
        before = format;
    }
    // Restores the language list, the CompressedOnly flag and the metrics hook the constructor
    // replaced.
    ~ChangeHeaderTest() override {
        LanguageList->Languages = std::move(saved_);
        LanguageList->CompressedOnly = compressedOnly_;
        LanguageList->SetLanguage("");
        SetHeaderMetricsHook(std::move(metrics_));
    }

    // The dialog receives a pointer to the fixture's format, so OK changes `format` directly. With
    // "Items", the layout goes under the Headers\Items key that LayoutStored checks; an empty name
    // is tried in WithoutARegistryNameOnlyTheFormatChanges.
    std::unique_ptr<TChangeHeaderForm> Open(std::string registryName = "Items") {
        return std::make_unique<TChangeHeaderForm>(nullptr, &format, QFont(QStringLiteral("Arial"), 10), "TESTPROG",
                                                   std::move(registryName));
    }
    static void Select(TChangeHeaderForm& form, int row) { Child<QListWidget>(form, "ColumnsList").setCurrentRow(row); }
    // The field is cleared first so that the text replaces the old value. keyClicks sends real key
    // presses, which pass through the field's validator, unlike setText.
    static void Type(TChangeHeaderForm& form, const char* edit, const char* text) {
        QLineEdit& line = Child<QLineEdit>(form, edit);
        line.clear();
        QTest::keyClicks(&line, QString::fromUtf8(text));
    }
    // Only checks that the key exists, which is enough to tell whether OK wrote any layout.
    static bool LayoutStored() {
        return win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\TESTPROG\\Headers\\Items");
    }

    // Registry reads and writes of the test go to files under this object's Path, as PlacementTest
    // reads back.
    testing_support::ScopedMachineRoot machine_;
    // Records each message box in Shown, with its Text and Flags, so refusals can be counted.
    testing_support::ScopedMessageBoxRecorder boxes_;
    HeaderMetricsHook metrics_;
    std::vector<TLanguage> saved_;
    bool compressedOnly_ = true;
    TListHeaderFormat format;
    TListHeaderFormat before;
};

// Each string holds seven flags, in the order of the names at the loop below. Position 0 disables
// all seven. Position 1 (integer) cannot move up, because nothing moves into position 0, and has
// no precision or factor. Position 2 (hidden real) has everything but the factor. Position 3 (last
// real) cannot move down.
TEST_F(ChangeHeaderTest, ControlsFollowThePosition) {
    // Enabled: title and data alignment, up, down, ShowZero, Precision, Factor.
    const char* const rows[] = {"0000000", "1101100", "1111110", "1110111"};
    auto form = Open();
    // The column read as hidden appears unchecked in the list.
    EXPECT_EQ(Child<QListWidget>(*form, "ColumnsList").item(2)->checkState(), Qt::Unchecked);
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        Select(*form, position);
        // Only position 3 checks UserDefined, so at position 2 the factor stays disabled despite
        // the column being real.
        if (position == 3) Child<QCheckBox>(*form, "UserDefined").setChecked(true);  // the factor needs it
        std::string enabled;
        for (const char* name : {"TitleAlignment", "DataAlignment", "MoveUpButton", "MoveDownButton", "ShowZero",
                                 "Precision", "Factor"})
            enabled += Child<QWidget>(*form, name).isEnabled() ? '1' : '0';
        EXPECT_EQ(enabled, rows[position]);
        EXPECT_EQ(form->CurrentPosition(), position);
    }
}

// Each row types one value into the column with id 4 and presses OK. Width "1" is raised to 3;
// "40000" is cut to 32767; precision "150" is stored as 99 digits; the factor "2,5" is read with a
// comma as 2.5.
TEST_F(ChangeHeaderTest, TypedValuesAreStoredClampedOrRefused) {
    struct Row {
        const char* edit;
        const char* text;
        const char* stored;  // column 4's width, digits, decimals and factor; "" when refused
    };
    // Position 3 is the real column with id 4: width 14, 3 digits, 1 decimal.
    // Refused rows first: nothing may be stored before them.
    const Row rows[] = {
        {"Width", "abc", ""},         {"Factor", "x", ""},           {"Factor", "1E39", ""},
        {"Width", "1", "3 3 1 1"},    {"Width", "40000", "32767 3 1 1"}, {"Precision", "150", "14 99 1 1"},
        {"Factor", "2,5", "14 3 1 2.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.edit) + " " + row.text);
        // The format is reset for each row but the registry is not. That is why refused rows come
        // first: an earlier stored row would make LayoutStored true.
        format = before;
        boxes_.Shown.clear();
        auto form = Open();
        Select(*form, 3);
        Child<QCheckBox>(*form, "UserDefined").setChecked(true);
        Type(*form, row.edit, row.text);
        Child<QPushButton>(*form, "OK").click();
        // Position 3 holds the column with id 4, since the order is untouched.
        const TListHeaderFormatCol& c = *format.ColumnAt(3);
        if (*row.stored) {
            EXPECT_EQ(std::to_string(c.Width) + " " + std::to_string(c.Digits) + " " + std::to_string(c.Decimals) +
                          " " + FloatToStr(c.Factor),
                      row.stored);
            EXPECT_EQ(c.GetUserLine(0), "d\\u2");  // the user's lines start from the titles
            EXPECT_EQ(form->ModalResult(), mrOk);
        } else {
            EXPECT_EQ(boxes_.Shown.size(), 1u);
            EXPECT_EQ(form->ModalResult(), mrNone);  // the dialog stays open on the field
            // After the message box, focus returns to the refused field so the user can correct
            // it.
            EXPECT_EQ(form->focusWidget(), &Child<QLineEdit>(*form, row.edit));
            EXPECT_FALSE(LayoutStored());
        }
    }
}

// Switching columns with a bad value must show one message and keep column 3 highlighted. After a
// good value, the same click moves to column 1, shows its width 8 and stores the corrected column
// 3.
TEST_F(ChangeHeaderTest, ARefusedStoreLeavesTheHighlightOnTheEditedColumn) {
    struct Row {
        const char* edit;
        const char* bad;
        const char* good;
        const char* stored;  // column 4's width and digits after the good value
    };
    for (const Row row : {Row{"Width", "abc", "20", "20 3"}, Row{"Precision", "x", "5", "14 5"}}) {
        SCOPED_TRACE(row.edit);
        format = before;
        boxes_.Shown.clear();
        auto form = Open();
        QListWidget& list = Child<QListWidget>(*form, "ColumnsList");
        // The user's click on an item, right of its check box.
        const auto click = [&list](int row) {
            // Lays the items out so that visualItemRect is valid while the dialog is not shown.
            list.doItemsLayout();
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
        };
        // The highlighted item, the current one and the column shown, when they agree.
        const auto highlighted = [&list, &form] {
            const QList<QListWidgetItem*> selected = list.selectedItems();
            // A row is returned only when the single selected item, the current row and the form's
            // position agree; any disagreement gives -1, so a list whose highlight moved without
            // the form fails.
            const int row = selected.size() == 1 ? list.row(selected[0]) : -1;
            return row == list.currentRow() && row == form->CurrentPosition() ? row : -1;
        };
        click(3);
        Type(*form, row.edit, row.bad);
        click(1);
        EXPECT_EQ(boxes_.Shown.size(), 1u);
        EXPECT_EQ(highlighted(), 3);
        Type(*form, row.edit, row.good);
        // The same click that was refused before now succeeds, because the field holds a valid
        // value.
        click(1);  // the same column again
        EXPECT_EQ(highlighted(), 1);
        EXPECT_EQ(Child<QLineEdit>(*form, "Width").text(), QStringLiteral("8"));
        const TListHeaderFormatCol& edited = *format.ColumnAt(3);
        EXPECT_EQ(std::to_string(edited.Width) + " " + std::to_string(edited.Digits), row.stored);
        EXPECT_EQ(format.ColumnAt(1)->Width, 8);
    }
}

// '@' separates the fields of a stored column, so the user lines must not contain it.
TEST_F(ChangeHeaderTest, UserLinesRefuseTheFieldSeparator) {
    auto form = Open();
    Select(*form, 1);
    Child<QCheckBox>(*form, "UserDefined").setChecked(true);
    Type(*form, "FirstLine", "a@b");
    EXPECT_EQ(Child<QLineEdit>(*form, "FirstLine").text(), QStringLiteral("ab"));
    // Because setText bypasses the validator, "c@d" reaches OK, and the '@' is removed when
    // stored, giving "cd".
    Child<QLineEdit>(*form, "SecondLine").setText(QStringLiteral("c@d"));  // setText passes the validator
    Child<QPushButton>(*form, "OK").click();
    EXPECT_EQ(format.ColumnAt(1)->GetUserLine(0), "ab");
    EXPECT_EQ(format.ColumnAt(1)->GetUserLine(1), "cd");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("Software\\Lumivar\\TESTPROG\\Headers\\Items", false));
    // Id 2's value holds its width 8 and the two user lines, joined by '@'.
    EXPECT_EQ(registry.ReadString("2"), "8rrI@ab@cd@1");
}

// Order starts as ids 1,2,3,4. Moving id 3 up gives 1,3,2,4 with row 1 unchecked. A second Up at
// position 1 does nothing. Two Downs give 1,2,4,3.
TEST_F(ChangeHeaderTest, MovingKeepsCheckMarksWithTheirColumns) {
    auto form = Open();
    QListWidget& list = Child<QListWidget>(*form, "ColumnsList");
    Select(*form, 2);  // the hidden column
    Child<QPushButton>(*form, "MoveUpButton").click();
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    Child<QPushButton>(*form, "MoveUpButton").click();  // nothing moves into position 0
    Child<QPushButton>(*form, "MoveDownButton").click();
    Child<QPushButton>(*form, "MoveDownButton").click();
    Child<QPushButton>(*form, "OK").click();
    EXPECT_EQ(format.OrderText(), "1,2,4,3");
    // Position 3 now holds id 3, still hidden, so visibility followed the column.
    EXPECT_FALSE(format.ColumnAt(3)->Visible);
}

// A width, UserDefined, a move and an unchecked row are all undone by Cancel: the format equals
// `before`, and no layout key is written.
TEST_F(ChangeHeaderTest, CancelPutsEverythingBackAndWritesNothing) {
    auto form = Open();
    Select(*form, 3);
    Type(*form, "Width", "40");
    Child<QCheckBox>(*form, "UserDefined").setChecked(true);
    Child<QPushButton>(*form, "MoveUpButton").click();
    Child<QListWidget>(*form, "ColumnsList").item(1)->setCheckState(Qt::Unchecked);
    Child<QPushButton>(*form, "Cancel").click();
    EXPECT_EQ(form->ModalResult(), mrCancel);
    EXPECT_EQ(format, before);
    EXPECT_FALSE(LayoutStored());

    // The same holds when the dialog closes through Escape.
    auto escaped = Open();
    Select(*escaped, 1);
    Child<QCheckBox>(*escaped, "UserDefined").setChecked(true);
    QTest::keyClick(escaped.get(), Qt::Key_Escape);  // Escape is Cancel
    EXPECT_EQ(format, before);
}

// Unchecking position 0 is refused with the language's message 32000 and flags 0. Unchecking
// position 1 still takes effect, OK still closes the dialog, and the layout is stored.
TEST_F(ChangeHeaderTest, FirstColumnStaysVisible) {
    auto form = Open();
    Child<QListWidget>(*form, "ColumnsList").item(0)->setCheckState(Qt::Unchecked);
    Child<QListWidget>(*form, "ColumnsList").item(1)->setCheckState(Qt::Unchecked);
    Child<QPushButton>(*form, "OK").click();
    ASSERT_EQ(boxes_.Shown.size(), 1u);
    EXPECT_EQ(boxes_.Shown[0].Text, "first stays");
    EXPECT_EQ(boxes_.Shown[0].Flags, 0u);
    EXPECT_TRUE(format.ColumnAt(0)->Visible);
    EXPECT_FALSE(format.ColumnAt(1)->Visible);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_TRUE(LayoutStored());
}

// An empty registry name changes the format only; not even the program's key is created.
TEST_F(ChangeHeaderTest, WithoutARegistryNameOnlyTheFormatChanges) {
    auto form = Open("");
    Type(*form, "Width", "30");
    Child<QPushButton>(*form, "OK").click();
    EXPECT_EQ(format.ColumnAt(0)->Width, 30);
    EXPECT_FALSE(win::RegKeyExists(win::HKey::CurrentUser, "Software\\Lumivar\\TESTPROG"));
}

// The header loads four columns, one hidden, so the bound list shows 3. Cancel leaves the 3
// columns and the one row. OK, with position 1 unchecked, leaves 2 columns and an empty list.
// ChangeColumnsPropertis returns true only for OK.
TEST_F(ChangeHeaderTest, HeaderRunsTheEditorAndRebuildsItsList) {
    RegisterTitleResource("EditorTest", kTitle);
    TForm owner;
    auto* header = new TListHeader(&owner);
    header->setObjectName(QStringLiteral("Header1"));
    auto* list = new TListViewWithHeader(&owner);
    header->SetFormatName("EditorTest");
    header->SetRegistryName("Items");
    header->LoadFromRegistry("TESTPROG");
    list->SetHeaderName("Header1");
    list->AddItem(QStringLiteral("row"));
    // Set to 40 so that the check after the loop shows the editor's OK resetting the scroll
    // position to 0.
    header->SetScrollPos(40);
    EXPECT_EQ(list->ColumnCount(), 3);

    struct Row {
        int result, columns, rows;
    };
    for (const Row row : {Row{mrCancel, 3, 1}, Row{mrOk, 2, 0}}) {
        SCOPED_TRACE(row.result);
        // The replaced modal runner works the dialog instead of a user and returns its result; the
        // ScopedHook restores the previous runner when each pass of the loop ends.
        const testing_support::ScopedHook runner(SetModalRunner, [&](TForm& form) {
            Child<QListWidget>(form, "ColumnsList").item(1)->setCheckState(Qt::Unchecked);
            Child<QPushButton>(form, row.result == mrOk ? "OK" : "Cancel").click();
            return form.ModalResult();
        });
        EXPECT_EQ(header->ChangeColumnsPropertis(), row.result == mrOk);
        EXPECT_EQ(list->ColumnCount(), row.columns);
        EXPECT_EQ(list->Count(), row.rows);
    }
    EXPECT_EQ(header->ScrollPos(), 0);
    TRegistry registry;
    // The editor's placement is stored under the doubled program path that PlacementTest also
    // uses.
    EXPECT_TRUE(registry.OpenKey(
        "Software\\Lumivar\\TESTPROG\\FormMaximalization\\Software\\Lumivar\\TESTPROG\\FormPosition", false));
}

// Dark pixels in rows [from, to) of a widget's picture, right of `left`:
// where text was drawn.
int InkIn(QWidget& widget, int from = 0, int to = 1 << 20, int left = 0) {
    // grab renders the widget off screen. Rows are clamped to the image, so the default `to` means
    // down to the bottom. A pixel counts as ink when its gray value is below 96.
    const QImage image = widget.grab().toImage();
    int ink = 0;
    for (int y = std::max(from, 0); y < std::min(to, image.height()); ++y)
        for (int x = left; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return ink;
}

TEST_F(ChangeHeaderTest, PreviewAndListDrawTheTitles) {
    auto form = Open();
    QWidget& preview = Child<QWidget>(*form, "ViewPanel");
    QListWidget& list = Child<QListWidget>(*form, "ColumnsList");
    // Two rows of 13 pixels centred in the preview's height.
    const int secondRow = (preview.height() - 2 * 13) / 2 + 13;
    // Position 0 is current at first; its second line is empty, so only the first row has ink.
    EXPECT_GT(InkIn(preview, 0, secondRow), 0);  // "Name"
    EXPECT_EQ(InkIn(preview, secondRow, preview.height()), 0);
    // Position 3's second line "mm" puts ink in the lower row.
    Select(*form, 3);  // "d\\u2" over "mm"
    EXPECT_GT(InkIn(preview, secondRow, preview.height()), 0);
    list.doItemsLayout();
    const QRect first = list.visualItemRect(list.item(0));
    // An item is one line of 13 plus 4.
    EXPECT_EQ(first.height(), 13 + 4);
    EXPECT_GT(InkIn(list, 0, 1 << 20, first.left() + 30), 0);  // right of the check boxes
}

// Loads the language files of the source tree and selects English. It checks the dialog's
// translated caption and check box text, the font the dialog sets for itself, and help context
// 111. CompressedOnly is cleared before Load, and the fixture's destructor restores it.
TEST_F(ChangeHeaderTest, EnglishTranslationAndOwnFont) {
    LanguageList->CompressedOnly = false;
    LanguageList->Load(std::filesystem::path(SOURCE_ROOT) / "languages" / "*.xml");
    LanguageList->SetLanguage("English");
    auto form = Open();
    EXPECT_EQ(form->Caption(), "Column header");
    EXPECT_EQ(Child<QCheckBox>(*form, "UserDefined").text(), QStringLiteral("Use own header"));
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->HelpContext(), 111);
    EXPECT_FALSE(LanguageList->GetString("32000").empty());
}

}  // namespace
