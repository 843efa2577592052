/*
 * A modal dialog that asks for a page number from 1 to pageCount. The up-down control is tied to
 * the edit field, and OK accepts only a number in that range, storing it in pageNumber_ before
 * closing with mrOk.
 */
#include "report/GotoPage.h"

#include "lang/Languages.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/ComponentEvents.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UpDown.h"
#include "ui_GotoPage.h"

#include <algorithm>

TGotoPageForm::TGotoPageForm(QWidget* owner, int pageCount, int page)
    : TForm(owner), ui_(std::make_unique<Ui::GotoPageForm>()), pageNumber_(page) {
    ui_->setupUi(this);
    OnClick(*ui_->OK, this, [this] { OKClick(); });
    OnClick(*ui_->Cancel, this, [this] { CancelClick(); });
    LanguageList->TranslateForm(*this);
    ui_->PageUpDown->setMaximum(std::max(1, pageCount));
    ui_->PageUpDown->setValue(page);
    ui_->PageUpDown->SetAssociate(ui_->PageNumber);
    ui_->PageNumber->setText(QString::number(pageNumber_));
    ui_->PageNumber->selectAll();
}

TGotoPageForm::~TGotoPageForm() = default;

void TGotoPageForm::OKClick() {
    const int n = StrToInt(FromQString(ui_->PageNumber->text()));
    // A number out of range keeps the dialog open; with a pageCount of 0 the maximum is still 1.
    if (n < 1 || n > ui_->PageUpDown->maximum()) return;
    pageNumber_ = n;
    SetModalResult(mrOk);
}

void TGotoPageForm::CancelClick() { SetModalResult(mrCancel); }
