/*
 * Makes a list view work under a separate TListHeader. The view's own header is hidden, and every
 * horizontal scroll change or resize sends the current view's position to the linked header.
 * SetHeaderName finds the header by object name among the enclosing form's components and links
 * the two both ways.
 */
#include "listheader/ListViewWithHeader.h"

#include "listheader/ListHeader.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtText.h"

#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The form the list lies on: the nearest ancestor that is one.
TFormBase* EnclosingForm(QWidget& widget) {
    // Walks up through all parents, so the list may sit inside containers on the form.
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* form = dynamic_cast<TFormBase*>(parent)) return form;
    return nullptr;
}

}  // namespace

TListViewWithHeader::TListViewWithHeader(QWidget* parent) : TListView(parent) {
    ReportView().header()->hide();
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&ReportView()), static_cast<QAbstractItemView*>(&ItemView())}) {
        // Pixel steps, so the header can follow any position.
        view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { RecalcScrollPos(); });
    }
}

TListViewWithHeader::~TListViewWithHeader() = default;

TListHeader* TListViewWithHeader::Header() const {
    return header_;
}

void TListViewWithHeader::SetHeaderName(const std::string& name) {
    // headerName_ stays empty when no form or no matching header is found.
    headerName_.clear();
    TFormBase* form = EnclosingForm(*this);
    if (!form) return;
    const QString wanted = ToQString(name);
    for (QObject* component : form->ComponentObjects()) {
        // The class name must be exactly TListHeader, so a subclass reporting another class name
        // is skipped.
        if (component->objectName() != wanted || qstrcmp(component->metaObject()->className(), "TListHeader") != 0)
            continue;
        header_ = static_cast<TListHeader*>(component);
        header_->SetList(this);
        headerName_ = name;
        return;
    }
}

void TListViewWithHeader::RecalcScrollPos() {
    if (!header_) return;
    const int position = CurrentView().horizontalScrollBar()->value();
    // Values beyond the int16 range are clamped: 40000 becomes 32767.
    header_->SetScrollPos(static_cast<std::int16_t>(
        std::clamp(position, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()})));
}

void TListViewWithHeader::resizeEvent(QResizeEvent* event) {
    TListView::resizeEvent(event);
    // The header is synced after every resize as well as on scroll bar changes.
    RecalcScrollPos();
}
