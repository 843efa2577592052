/*
 * Runs the program-options dialog. The constructor builds the designer form, wires the buttons,
 * translates the form and fills the controls from the options and the stored report font. OKClick
 * reads the controls into a copy, stores the report font and then the copy, and only after both
 * succeed assigns the copy to the caller's options and closes. The font button changes the
 * `reportFont_` member through the font dialog. ShowReportFont then fits that font's text into its
 * label by lowering the point size and cutting the name in its middle.
 */
#include "app/ProgramOptions.h"

#include "lang/Languages.h"
#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/ComponentEvents.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MemoLines.h"
#include "platform/ui/QtControls.h"
#include "platform/ui/QtText.h"
#include "project/StreamPrimitives.h"
#include "ui_ProgramOptions.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

#include <algorithm>
#include <utility>

namespace {

// Row indexes in OptionsList; they must match the row order of the designer form.
constexpr int kViewMediumDataEntry = 0;
constexpr int kCalcPrecisionEntry = 1;

// Margins are shown as whole millimetres in decimal text.
void ShowMargin(QLineEdit& edit, int millimetres) {
    edit.setText(ToQString(IntToStr(millimetres)));
}

// Raises EConvertError for a text that is not a whole number.
int MarginOf(const QLineEdit& edit) {
    return StrToInt(FromQString(edit.text()));
}

// Makes the row checkable before setting its state; the row must already exist in the list.
void SetTicked(QListWidget& list, int entry, bool ticked) {
    QListWidgetItem* item = list.item(entry);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Only Qt::Checked counts, so a partially checked row reads as not ticked.
bool Ticked(const QListWidget& list, int entry) {
    return list.item(entry)->checkState() == Qt::Checked;
}

}  // namespace

TProgramOptionsForm::TProgramOptionsForm(QWidget* owner, TProgramOptions& options)
    : TForm(owner),
      ui_(std::make_unique<Ui::ProgramOptionsForm>()),
      options_(options),
      reportFont_(TFontSetting::kReportFont) {
    ui_->setupUi(this);
    // The dialog keeps its designer size and can't be resized.
    setFixedSize(size());
    SetHelpContext(105);
    fontDialog_ = new TFontDialog(this);
    fontDialog_->setObjectName(QStringLiteral("FontDialog"));
    fontDialog_->Font().setFamily(QStringLiteral("MS Sans Serif"));
    // OK has no modal result of its own: OKClick closes only after storing.
    OnClick(*ui_->OK, this, [this] { OKClick(); });
    // Cancel closes without touching `options_` or the stored font.
    BindModalResult(*ui_->Cancel, mrCancel);
    OnClick(*ui_->Help, this, [this] { HelpClick(); });
    OnClick(*ui_->ChangeReportFont, this, [this] { ChangeReportFontClick(); });

    LanguageList->TranslateForm(*this);

    // A new project's planner lines: no longer than its file keeps them.
    LimitMemoLines(*ui_->Planer, static_cast<int>(kMaxStoredText));
    SetMemoLines(*ui_->Planer, options_.Planer);
    ui_->InitDate->setChecked(options_.InitDate);
    ShowMargin(*ui_->LeftMargin, options_.LeftMargin);
    ShowMargin(*ui_->TopMargin, options_.TopMargin);
    ShowMargin(*ui_->RightMargin, options_.RightMargin);
    ShowMargin(*ui_->BottomMargin, options_.BottomMargin);
    ShowReportFont();
    SetTicked(*ui_->OptionsList, kViewMediumDataEntry, options_.ViewMediumData);
    SetTicked(*ui_->OptionsList, kCalcPrecisionEntry, options_.CalcPrecision);
}

TProgramOptionsForm::~TProgramOptionsForm() = default;

void TProgramOptionsForm::OKClick() {
    // A copy: a failing step leaves the options as they were, so Cancel
    // after it really cancels.
    TProgramOptions edited = options_;
    try {
        ReadMemoLines(*ui_->Planer, edited.Planer);
        edited.InitDate = ui_->InitDate->isChecked();
        // The first margin that is not a whole number throws and skips every later step. For
        // example, with text "abc" in TopMargin, LeftMargin is already in the copy, but nothing is
        // stored and the copy is dropped.
        edited.LeftMargin = MarginOf(*ui_->LeftMargin);
        edited.TopMargin = MarginOf(*ui_->TopMargin);
        edited.RightMargin = MarginOf(*ui_->RightMargin);
        edited.BottomMargin = MarginOf(*ui_->BottomMargin);
        // An earlier conversion error no longer applies.
        ui_->StatusBar->clearMessage();
        edited.ViewMediumData = Ticked(*ui_->OptionsList, kViewMediumDataEntry);
        edited.CalcPrecision = Ticked(*ui_->OptionsList, kCalcPrecisionEntry);
        // The report font is stored first and the options copy after it.
        reportFont_.Save(TFontSetting::kReportFont);
        edited.Save();
    } catch (const Exception& e) {
        ui_->StatusBar->showMessage(ToQString(e.Message()));
        return;
    }
    // Reached only when every step succeeded; it writes into the caller's options through the
    // reference.
    options_ = std::move(edited);
    SetModalResult(mrOk);
}

void TProgramOptionsForm::ChangeReportFontClick() {
    // The dialog opens on the current report font, and only an accepted choice is taken back into
    // `reportFont_` through `font`.
    TQtFont font(fontDialog_->Font());
    reportFont_.AssignToFont(font);
    if (!fontDialog_->Execute()) return;
    reportFont_.AssignFromFont(font);
    ShowReportFont();
}

void TProgramOptionsForm::ShowReportFont() {
    QLabel& label = *ui_->ReportFontName;
    TQtControl fontName(label);
    // Sets the label's text and face from the report font.
    reportFont_.ShowInControl(fontName);
    // A large size shows its face no higher than the label; the text says the size.
    QFont face = label.font();
    // Lowers the face one point at a time while its line height exceeds the label, but never below
    // 1 point. A font set in pixels reports a point size of -1, so the loop leaves it alone.
    while (face.pointSize() > 1 && QFontMetrics(face).height() > label.contentsRect().height())
        face.setPointSize(face.pointSize() - 1);
    label.setFont(face);
    // A long name loses its middle: both its ends and the size stay readable.
    const QFontMetrics metrics(face);
    const int width = label.contentsRect().width();
    const QString text = label.text();
    // The text already fits, so nothing is cut.
    if (metrics.horizontalAdvance(text) <= width) return;
    const QString name = ToQString(reportFont_.Name);
    // An empty name, or one not found in the text, falls back to cutting the middle of the whole
    // text.
    const qsizetype at = name.isEmpty() ? -1 : text.indexOf(name);
    if (at < 0) {
        label.setText(metrics.elidedText(text, Qt::ElideMiddle, width));
        return;
    }
    const QString before = text.left(at);
    const QString after = text.mid(at + name.size());
    // For example, with a width of 200 px and 60 px for the rest of the text, the name gets 140
    // px; a rest wider than the label clamps the room to 0.
    const int room = width - metrics.horizontalAdvance(before + after);
    label.setText(before + metrics.elidedText(name, Qt::ElideMiddle, std::max(room, 0)) + after);
}

void TProgramOptionsForm::HelpClick() {
    ShowHelp();
}
