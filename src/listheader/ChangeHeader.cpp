/*
 * Lets the user edit a TListHeaderFormat in place. One checkable list row per column holds that
 * column's visibility, and the other controls show the column at current_. Values move from the
 * controls into the format only through StoreColumn. StoreColumn runs before a row switch, before
 * a move and on OK, and it throws with the offending field focused when a value is refused. Cancel
 * and reject copy back the snapshot taken at construction. OK forces the first column visible and
 * saves to the registry when a name was given.
 */
#include "listheader/ChangeHeader.h"

#include "lang/Languages.h"
#include "listheader/ListHeader.h"
#include "listheader/Listheaderformat.h"
#include "platform/base/Canvas.h"
#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/CommandGuard.h"
#include "platform/ui/ComponentEvents.h"
#include "platform/ui/OwnerDrawList.h"
#include "platform/ui/QtCanvas.h"
#include "platform/ui/QtControls.h"
#include "platform/ui/QtText.h"
#include "platform/win/MessageBox.h"
#include "project/ValueHelpers.h"
#include "ui_ChangeHeader.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHelpContext = 111;
// Smallest column width accepted, counted in average character widths, since the header multiplies
// Width by that.
constexpr int kMinWidth = 3;
// Shown when the user hides the first display column.
constexpr char kFirstColumnText[] = "32000";

int ItemIndex(const QGroupBox& group) {
    const auto radios = group.findChildren<QRadioButton*>();
    // Gives the index of the first checked radio in findChildren order, or 0 when none is checked.
    for (qsizetype i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return static_cast<int>(i);
    return 0;
}

void SetItemIndex(QGroupBox& group, int index) {
    const auto radios = group.findChildren<QRadioButton*>();
    // An index outside the group leaves the current check untouched.
    if (index >= 0 && index < radios.size()) radios[index]->setChecked(true);
}

// A whole number from free text, clamped; the conversion error, with the
// field focused, when it is none.
std::int16_t ReadWhole(QLineEdit& edit, int min, int max) {
    try {
        // Out-of-range text is clamped, not refused: a Width of "1" is stored as 3. Only text that
        // StrToInt cannot read throws.
        return static_cast<std::int16_t>(std::clamp(StrToInt(FromQString(edit.text())), min, max));
    } catch (const Exception&) {
        edit.setFocus();
        throw;
    }
}

std::string WithoutAt(const QString& text) {
    std::string line = FromQString(text);
    // Every '@' is removed, wherever it stands in the line.
    std::erase(line, '@');
    return line;
}

}  // namespace

TChangeHeaderForm::TChangeHeaderForm(QWidget* owner) : TForm(owner), ui_(std::make_unique<Ui::ChangeHeaderForm>()) {
    ui_->setupUi(this);
    SetHelpContext(kHelpContext);
    // The form's own font, over the program's.
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // "@" separates the stored fields of a user line.
    const QRegularExpression noAt(QStringLiteral("[^@]*"));
    // The validators are parented to their line edits, which own them.
    ui_->FirstLine->setValidator(new QRegularExpressionValidator(noAt, ui_->FirstLine));
    ui_->SecondLine->setValidator(new QRegularExpressionValidator(noAt, ui_->SecondLine));
    LanguageList->TranslateForm(*this);
    Connect();
}

TChangeHeaderForm::TChangeHeaderForm(QWidget* owner, TListHeaderFormat* format, const QFont& listFont,
                                     std::string programKey, std::string registryName)
    : TChangeHeaderForm(owner) {
    format_ = format;
    programKey_ = std::move(programKey);
    registryName_ = std::move(registryName);
    listFont_ = listFont;
    ui_->ViewPanel->setFont(listFont_);
    ui_->ColumnsList->setFont(listFont_);
    lineHeight_ = MeasureHeaderFont(listFont_).lineHeight;
    // Rows are four pixels taller than a line of the list font.
    SetItemHeight(*ui_->ColumnsList, lineHeight_ + 4);
    // The snapshot is taken before any edit, so Cancel can put back widths, order and visibility
    // alike.
    if (format_) undo_ = std::make_unique<TListHeaderFormat>(*format_);
    Create();
}

TChangeHeaderForm::~TChangeHeaderForm() = default;

void TChangeHeaderForm::Connect() {
    QListWidget& list = *ui_->ColumnsList;
    OnClick(list, this, [this] { ClickEvent(); });
    // As in a list box, the highlight is the current item: a mouse press
    // selects its item after ClickEvent has put the current one back.
    ConnectCommand(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, [&list] {
        const QModelIndex current = list.currentIndex();
        if (current.isValid() && !list.selectionModel()->isSelected(current))
            list.selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    });
    OnDrawItem(list, this,
               [this](QPainter& painter, int index, const QRect& rect) { ColumnsListDrawItem(painter, index, rect); });
    OnClick(*ui_->MoveUpButton, this, [this] { MoveUpButtonClick(); });
    OnClick(*ui_->MoveDownButton, this, [this] { MoveDownButtonClick(); });
    OnPaint(*ui_->ViewPanel, this, [this](QPainter& painter) { ViewPanelPaint(painter); });
    OnClick(*ui_->OK, this, [this] { OKClick(); });
    OnClick(*ui_->Cancel, this, [this] { CancelClick(); });
    OnClick(*ui_->Help, this, [this] { HelpClick(); });
    OnClick(*ui_->UserDefined, this, [this] { UserDefinedClick(); });
}

void TChangeHeaderForm::Create() {
    if (!format_) return;
    QListWidget& list = *ui_->ColumnsList;
    list.clear();
    // Rows carry only a check state, and their text is drawn from the format by index, so row p
    // always stands for column p.
    for (int p = 0; p < format_->ColumnCount(); ++p) {
        auto* item = new QListWidgetItem(&list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(format_->ColumnAt(p)->Visible ? Qt::Checked : Qt::Unchecked);
    }
    // With no columns, current_ is left unchanged and no column is shown.
    if (format_->ColumnCount() == 0) return;
    current_ = 0;
    list.setCurrentRow(0);
    ShowColumn();
}

void TChangeHeaderForm::ClickEvent() {
    QListWidget& list = *ui_->ColumnsList;
    const int selected = list.currentRow();
    // A click on the row already shown does nothing, so its edits are not stored a second time.
    if (selected < 0 || selected == current_) return;
    if (current_ >= 0) {
        // The highlight stays on the column the controls show until its values
        // are stored: a refused value leaves it there, and a click on the
        // other column again is a new selection.
        const QSignalBlocker quiet(list);
        // If StoreColumn throws, the last setCurrentRow is skipped and current_ is not advanced,
        // so the highlight and the controls still agree.
        list.setCurrentRow(current_);
        StoreColumn();
        list.setCurrentRow(selected);
    }
    current_ = selected;
    ShowColumn();
}

void TChangeHeaderForm::ShowColumn() {
    // Does nothing when format_ is null or current_ names no column.
    if (!format_ || !format_->ColumnAt(current_)) return;
    const TListHeaderFormatCol& column = *format_->ColumnAt(current_);
    ui_->Width->setText(ToQString(IntToStr(column.Width)));
    SetItemIndex(*ui_->TitleAlignment, static_cast<int>(column.TitleAlignment));
    SetItemIndex(*ui_->DataAlignment, static_cast<int>(column.DataAlignment));
    // The first display column keeps its alignments.
    ui_->TitleAlignment->setEnabled(current_ > 0);
    ui_->DataAlignment->setEnabled(current_ > 0);

    // Every non-text kind gets the ShowZero option; only Real also gets float format, precision
    // and decimals.
    const bool number = column.ValueKind != TValueKind::Text;
    const bool real = column.ValueKind == TValueKind::Real;
    ui_->NumberPropertis->setEnabled(number);
    ui_->ShowZero->setEnabled(number);
    if (number) ui_->ShowZero->setChecked(column.ShowZero);
    for (QWidget* control : {static_cast<QWidget*>(ui_->FloatFormat), static_cast<QWidget*>(ui_->Label6),
                             static_cast<QWidget*>(ui_->Precision), static_cast<QWidget*>(ui_->Label7),
                             static_cast<QWidget*>(ui_->Digits)})
        control->setEnabled(real);
    if (real) {
        SetItemIndex(*ui_->FloatFormat, static_cast<int>(column.FloatFormat));
        // The Precision control holds column.Digits, and the Digits control holds column.Decimals.
        ui_->Precision->setText(ToQString(IntToStr(column.Digits)));
        ui_->Digits->setText(ToQString(IntToStr(column.Decimals)));
    }

    const bool userDefined = column.UserDefined;
    ui_->UserDefined->setChecked(userDefined);
    // A column that is not user-defined, or not real, shows the factor 1.
    ui_->Factor->setText(QStringLiteral("1."));
    // Ticking UserDefined starts the user's lines from the titles.
    ui_->FirstLine->setText(ToQString(userDefined ? column.GetUserLine(0) : column.GetTitle(0)));
    ui_->SecondLine->setText(ToQString(userDefined ? column.GetUserLine(1) : column.GetTitle(1)));
    if (userDefined && real) ui_->Factor->setText(ToQString(FloatToStrG(column.Factor, 5)));

    // Called here to set the enabled state of the user-line and factor controls for this column;
    // it also writes back the same UserDefined value.
    UserDefinedClick();
    ui_->ViewPanel->update();
    UpdateMoveButtons();
}

void TChangeHeaderForm::StoreColumn() {
    if (!format_ || !format_->ColumnAt(current_)) return;
    TListHeaderFormatCol& column = *format_->ColumnAt(current_);
    // Fields are written in order, so when a later field throws, the earlier ones are already in
    // the format.
    column.Width = ReadWhole(*ui_->Width, kMinWidth, kMaxColumnWidth);
    column.TitleAlignment = static_cast<THeaderAlignment>(ItemIndex(*ui_->TitleAlignment));
    column.DataAlignment = static_cast<THeaderAlignment>(ItemIndex(*ui_->DataAlignment));
    if (column.ValueKind != TValueKind::Text) column.ShowZero = ui_->ShowZero->isChecked();
    if (column.ValueKind == TValueKind::Real) {
        column.FloatFormat = static_cast<TFloatFormat>(ItemIndex(*ui_->FloatFormat));
        column.Digits = ReadWhole(*ui_->Precision, 0, kMaxDigits);
        column.Decimals = ReadWhole(*ui_->Digits, 0, kMaxDigits);
    }
    column.UserDefined = ui_->UserDefined->isChecked();
    // The lines and factor of a column that is not user-defined keep their stored values.
    if (!column.UserDefined) return;
    // The lines may have come in by setText, past the validator.
    column.SetUserLine(0, WithoutAt(ui_->FirstLine->text()));
    column.SetUserLine(1, WithoutAt(ui_->SecondLine->text()));
    TQtControl factor(*ui_->Factor);
    const double value = ControlToValue(factor, kAnyValue);
    // The check is made after narrowing to float: 1e39 is finite as a double but infinite as a
    // float, so it is refused.
    if (!std::isfinite(static_cast<float>(value))) {
        factor.SetFocus();
        throw Exception(LanguageList->GetString("IDS_WRONGVALUE"));
    }
    column.Factor = static_cast<float>(value);
}

void TChangeHeaderForm::UserDefinedClick() {
    const bool checked = ui_->UserDefined->isChecked();
    TListHeaderFormatCol* column = format_ ? format_->ColumnAt(current_) : nullptr;
    // The flag goes into the format at once, so the preview and the list rows show user lines
    // before OK.
    if (column) column->UserDefined = checked;
    for (QWidget* control : {static_cast<QWidget*>(ui_->FirstLine), static_cast<QWidget*>(ui_->Label2),
                             static_cast<QWidget*>(ui_->SecondLine), static_cast<QWidget*>(ui_->Label4)})
        control->setEnabled(checked);
    // The factor applies only to user-defined real columns.
    const bool factor = checked && column && column->ValueKind == TValueKind::Real;
    ui_->Factor->setEnabled(factor);
    ui_->Label5->setEnabled(factor);
    ui_->ViewPanel->update();
}

void TChangeHeaderForm::UpdateMoveButtons() {
    const int count = format_ ? format_->ColumnCount() : 0;
    // Display position 0 never moves, and nothing moves into it.
    ui_->MoveUpButton->setEnabled(current_ > 1);
    ui_->MoveDownButton->setEnabled(current_ > 0 && current_ < count - 1);
}

void TChangeHeaderForm::MoveCurrent(int step) {
    // Storing first carries unsaved edits along with the column. A refused value throws here, and
    // then nothing moves.
    StoreColumn();
    const int target = current_ + step;
    QListWidget& list = *ui_->ColumnsList;
    QListWidgetItem* from = list.item(current_);
    QListWidgetItem* to = list.item(target);
    if (!from || !to) return;
    // Check states are swapped by hand because only the format's columns move, not the rows.
    const Qt::CheckState state = from->checkState();
    from->setCheckState(to->checkState());
    to->setCheckState(state);
    format_->SwapColumns(current_, target);
    current_ = target;
    list.setCurrentRow(target);  // the selection follows; ClickEvent sees nothing new
    list.viewport()->update();
    UpdateMoveButtons();
}

void TChangeHeaderForm::MoveUpButtonClick() {
    if (current_ > 1) MoveCurrent(-1);
}

void TChangeHeaderForm::MoveDownButtonClick() {
    if (format_ && current_ > 0 && current_ < format_->ColumnCount() - 1) MoveCurrent(1);
}

void TChangeHeaderForm::ColumnsListDrawItem(QPainter& painter, int index, const QRect& rect) {
    const TListHeaderFormatCol* column = format_ ? format_->ColumnAt(index) : nullptr;
    if (!column) return;
    std::string text = column->ShownLine(0);
    // At most two lines go into a list row, whatever RowCount is, joined by the "\p " marker that
    // DrawHeaderText receives.
    for (int line = 1; line < std::min(format_->RowCount(), 2); ++line) text += "\\p " + column->ShownLine(line);
    const QListWidgetItem* item = ui_->ColumnsList->item(index);
    const bool selected = item && item->isSelected();
    painter.setPen(ui_->ColumnsList->palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    TQtCanvas canvas(painter);
    AssignQtFont(canvas.Font(), listFont_);
    canvas.Font().SetColor(FromQColor(painter.pen().color()));
    // QRect right and bottom are inclusive, so one is added to reach the exclusive edges that
    // TRect uses in FillRect.
    DrawHeaderText(canvas, text, THeaderAlignment::Left, false,
                   TRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
}

void TChangeHeaderForm::ViewPanelPaint(QPainter& painter) {
    const TListHeaderFormatCol* column = format_ ? format_->ColumnAt(current_) : nullptr;
    if (!column) return;
    TQtCanvas canvas(painter);
    AssignQtFont(canvas.Font(), listFont_);
    canvas.SetBrushColor(clBtnFace);
    const int width = ui_->ViewPanel->width();
    const int height = ui_->ViewPanel->height();
    canvas.FillRect(TRect{0, 0, width, height});
    // The lines are centred vertically: a 60-pixel panel with two 16-pixel lines starts at (60 -
    // 32) / 2 = 14.
    int top = (height - format_->RowCount() * lineHeight_) / 2;
    for (int row = 0; row < format_->RowCount(); ++row) {
        DrawHeaderText(canvas, column->ShownLine(row), THeaderAlignment::Center, false,
                       TRect{0, top, width, top + lineHeight_});
        top += lineHeight_;
    }
}

void TChangeHeaderForm::OKClick() {
    // A refused value throws here, before SetModalResult, so the dialog stays open on that field.
    if (current_ >= 0) StoreColumn();
    if (format_) {
        QListWidget& list = *ui_->ColumnsList;
        for (int p = 0; p < format_->ColumnCount(); ++p) {
            QListWidgetItem* item = list.item(p);
            const bool checked = item && item->checkState() == Qt::Checked;
            // The first display column may not be hidden: unticking it shows a message, and the
            // column is made visible and ticked again.
            if (p > 0) {
                format_->ColumnAt(p)->Visible = checked;
            } else if (!checked) {
                win::MessageBox(LanguageList->GetString(kFirstColumnText), ProgramTitle(), win::MB_OK);
                format_->ColumnAt(0)->Visible = true;
                if (item) item->setCheckState(Qt::Checked);
            }
        }
        // Without a registry name, the edited format is kept only in memory.
        if (!registryName_.empty()) format_->SaveToRegistry(programKey_, registryName_);
    }
    SetModalResult(mrOk);
}

void TChangeHeaderForm::CancelClick() {
    // Restores the snapshot over the format the header uses; with no snapshot, nothing is undone.
    if (format_ && undo_) *format_ = *undo_;
    SetModalResult(mrCancel);
}

void TChangeHeaderForm::reject() {
    // Closing the dialog through reject goes through CancelClick as well, so the edits made so far
    // are rolled back.
    RunCommand([this] { CancelClick(); });
}

void TChangeHeaderForm::HelpClick() {
    ShowHelp();
}
