/*
 * Shows one QStandardItemModel through a QListView for the icon, small-icon and list styles and a
 * QTreeView for the report style, stacked so that only the current style's view is visible. Both
 * views use the report view's selection model, so every selection query and change goes through
 * reportView_ whatever the style. Each view has its own caption delegate, which reports an opened
 * editor and a committed caption back to the list. An event filter on both views and their
 * viewports turns mouse events into Click and DblClick, drops Copy and maps Shift+F10 to the popup
 * menu. columns_ counts the declared columns; model columns beyond it hold sub-item texts but stay
 * hidden.
 */
#include "platform/ui/ListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr QSize kLargeIconSize(32, 32);
constexpr QSize kSmallIconSize(16, 16);
// F2 or a click on an already selected item starts an edit; there is no double-click trigger.
constexpr auto kEditTriggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked;

// The report view's header: beyond the last column it shows one more, empty
// section, not the window's colour.
class TReportHeader : public QHeaderView {
public:
    explicit TReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // As a tree view sets up its own header.
        setSectionsMovable(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        // end is the right edge of the last section in viewport coordinates. Example: sections 300
        // wide, scrolled by 50, in a 400-wide viewport give end 250, so a filler section is drawn
        // from 250 to 400.
        const int end = length() - offset();
        if (end >= viewport()->width()) return;
        QPainter painter(viewport());
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
        // Drawn as the header's last section.
        option.position = QStyleOptionHeader::End;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
};

}  // namespace

// Reports a finished in-place edit; Escape never gets here.
class TListView::TCaptionDelegate : public QStyledItemDelegate {
public:
    explicit TCaptionDelegate(TListView& list) : QStyledItemDelegate(&list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        // A limit of 0 leaves the line edit's own maximum.
        if (line && list_.maxEditLength_ > 0) line->setMaxLength(list_.maxEditLength_);
        // Opening is reported here; closing is reported by the closeEditor connection made in the
        // constructor.
        list_.EmitEditingChanged(true);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        QStyledItemDelegate::setModelData(editor, model, index);
        // Reads the text back from the model after it is stored, so Edited carries what the item
        // now holds.
        list_.EmitEdited(index.row(), model->data(index, Qt::EditRole).toString());
    }

    // Commit: what leaving the editor does; Discard: what Escape does.
    void Commit(QWidget* editor) {
        emit commitData(editor);
        // NoHint closes the editor without moving it to another item.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // RevertModelCache without commitData never reaches setModelData, so no Edited follows.
    void Discard(QWidget* editor) { emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

protected:
    // The report view aligns each column's texts as the column's header says.
    // Asked also while the list is being destroyed, so the list stays out of it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the report view aligns by column. The null-model check covers calls made during
        // destruction.
        if (!qobject_cast<const QTreeView*>(option->widget) || !index.model()) return;
        const QVariant alignment = index.model()->headerData(index.column(), Qt::Horizontal, Qt::TextAlignmentRole);
        const auto horizontal = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
        // A header with no horizontal flag falls back to left alignment.
        option->displayAlignment = (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter;
    }

private:
    TListView& list_;
};

TListView::TListView(QWidget* parent)
    : QWidget(parent),
      model_(new QStandardItemModel(this)),
      itemView_(new QListView(this)),
      reportView_(new QTreeView(this)),
      stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
    reportView_->setHeader(new TReportHeader(reportView_));
    reportView_->setModel(model_);
    reportView_->setRootIsDecorated(false);
    reportView_->setItemsExpandable(false);
    reportView_->setUniformRowHeights(true);
    // Columns keep the widths they were given, and TReportHeader fills the space after them.
    reportView_->header()->setStretchLastSection(false);
    itemView_->setModel(model_);
    // One selection for both views, so a style change keeps it.
    QItemSelectionModel* own = itemView_->selectionModel();
    // The report view's selection model now serves both views; the list view's own one is deleted
    // here, because replacing it does not remove it.
    itemView_->setSelectionModel(reportView_->selectionModel());
    delete own;

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(itemView_), static_cast<QAbstractItemView*>(reportView_)}) {
        // One delegate per view: a view takes every editor its delegate reports.
        view->setItemDelegate(new TCaptionDelegate(*this));
        view->setEditTriggers(kEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The viewport receives the mouse events and the view receives the key presses, so the
        // filter watches both.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& pos) { ShowPopupMenu(*view, pos); });
        // After the view's own handling, so the editor is gone when it is told.
        connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { emit EditingChanged(false); });
        stack_->addWidget(view);
    }
    connect(reportView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // With SelectRows every column of a row is selected, so only column 0 is used to
                // report each row once; deselections are reported before selections.
                for (const QModelIndex& index : deselected.indexes())
                    if (index.column() == 0) emit SelectItem(index.row(), false);
                for (const QModelIndex& index : selected.indexes())
                    if (index.column() == 0) emit SelectItem(index.row(), true);
                emit SelectionChanged();
            });
    // The list starts single-select in the icon style.
    SetMultiSelect(false);
    SetViewStyle(TViewStyle::Icon);
}

TListView::~TListView() = default;

void TListView::SetViewStyle(TViewStyle style) {
    viewStyle_ = style;
    // The report style only switches to the tree view; the item view keeps its last settings.
    if (style == TViewStyle::Report) {
        reportView_->setIconSize(kSmallIconSize);
        stack_->setCurrentWidget(reportView_);
        return;
    }
    if (style == TViewStyle::Icon) {
        itemView_->setViewMode(QListView::IconMode);
        itemView_->setIconSize(kLargeIconSize);
        itemView_->setGridSize(QSize(84, 64));
        itemView_->setWordWrap(true);
        itemView_->setFlow(QListView::LeftToRight);
    } else {
        itemView_->setViewMode(QListView::ListMode);
        itemView_->setIconSize(kSmallIconSize);
        itemView_->setGridSize(QSize());
        itemView_->setWordWrap(false);
        // Small icons fill rows, the list fills columns.
        itemView_->setFlow(style == TViewStyle::SmallIcon ? QListView::LeftToRight : QListView::TopToBottom);
    }
    // Items can't be dragged. Wrapping with Adjust lays the items out again whenever the view is
    // resized.
    itemView_->setMovement(QListView::Static);
    itemView_->setWrapping(true);
    itemView_->setResizeMode(QListView::Adjust);
    itemView_->setSpacing(style == TViewStyle::Icon ? 0 : 2);
    stack_->setCurrentWidget(itemView_);
}

int TListView::ColumnCount() const {
    return columns_;
}

void TListView::AddColumn(const QString& caption, int width) {
    AddColumn(caption, width, Qt::AlignLeft);
}

void TListView::AddColumn(const QString& caption, int width, Qt::Alignment alignment) {
    // Post-increment: the new column's index is the old count.
    const int column = columns_++;
    // The model may already hold more columns from sub-items; it only grows.
    if (model_->columnCount() < columns_) model_->setColumnCount(columns_);
    auto* header = new QStandardItem(caption);
    header->setTextAlignment(alignment);
    model_->setHorizontalHeaderItem(column, header);
    // Shows a column that HideUndeclaredColumns hid while it only held sub-item texts.
    reportView_->setColumnHidden(column, false);
    reportView_->setColumnWidth(column, width);
}

Qt::Alignment TListView::ColumnAlignment(int column) const {
    const QStandardItem* item = column >= 0 && column < columns_ ? model_->horizontalHeaderItem(column) : nullptr;
    return item ? item->textAlignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

void TListView::ClearColumns() {
    columns_ = 0;
    // The model keeps its column count, so sub-item texts survive; only the headers go, and every
    // column is hidden.
    for (int column = 0; column < model_->columnCount(); ++column) model_->setHorizontalHeaderItem(column, nullptr);
    HideUndeclaredColumns();
}

void TListView::HideUndeclaredColumns() {
    for (int column = columns_; column < model_->columnCount(); ++column) reportView_->setColumnHidden(column, true);
}

QString TListView::ColumnCaption(int column) const {
    const QStandardItem* item = column >= 0 && column < columns_ ? model_->horizontalHeaderItem(column) : nullptr;
    return item ? item->text() : QString();
}

bool TListView::SetColumnCaption(int column, const QString& caption) {
    if (column < 0 || column >= columns_) return false;
    auto* header = new QStandardItem(caption);
    // Keeps the column's alignment, which a fresh header item would lose.
    header->setTextAlignment(ColumnAlignment(column));
    model_->setHorizontalHeaderItem(column, header);
    return true;
}

int TListView::ColumnWidth(int column) const {
    return reportView_->columnWidth(column);
}

void TListView::SetLargeImage(const QIcon& icon) {
    largeImage_ = icon;
    ApplyIcons();
}

void TListView::SetSmallImage(const QIcon& icon) {
    smallImage_ = icon;
    ApplyIcons();
}

void TListView::ApplyIcons() {
    // Rebuilt from scratch so a replaced image leaves none of its old pixmaps; both sizes go into
    // one icon that each view draws at its own size.
    itemIcon_ = QIcon();
    for (const QSize size : largeImage_.availableSizes()) itemIcon_.addPixmap(largeImage_.pixmap(size));
    for (const QSize size : smallImage_.availableSizes()) itemIcon_.addPixmap(smallImage_.pixmap(size));
    for (int row = 0; row < model_->rowCount(); ++row) {
        // Only the caption items carry the icon.
        if (QStandardItem* item = model_->item(row, 0)) item->setIcon(itemIcon_);
    }
}

int TListView::Count() const {
    return model_->rowCount();
}

void TListView::Clear() {
    // Removing the edited row would commit the editor into that row first,
    // and its owner would then apply the text to whatever now sits there.
    if (QWidget* editor = OpenEditor()) {
        // Both views' delegates are TCaptionDelegates, set in the constructor.
        static_cast<TCaptionDelegate*>(CurrentView().itemDelegate())->Discard(editor);
    }
    model_->removeRows(0, model_->rowCount());
}

int TListView::AddItem(const QString& caption, const QStringList& subItems) {
    QList<QStandardItem*> row;
    // Only the new item: a refill adds every item, one by one.
    row << new QStandardItem(itemIcon_, caption);
    for (const QString& text : subItems) {
        auto* sub = new QStandardItem(text);
        // Only the caption can be edited in place.
        sub->setFlags(sub->flags() & ~Qt::ItemIsEditable);
        row << sub;
    }
    // Example: two declared columns and an item with three sub-items grow the model to 4 columns,
    // and columns 2 and 3 are hidden at once.
    if (model_->columnCount() < row.size()) {
        model_->setColumnCount(static_cast<int>(row.size()));
        HideUndeclaredColumns();
    }
    model_->appendRow(row);
    // appendRow puts the row last.
    return model_->rowCount() - 1;
}

QString TListView::Caption(int index) const {
    const QStandardItem* item = model_->item(index, 0);
    return item ? item->text() : QString();
}

void TListView::SetCaption(int index, const QString& caption) {
    if (QStandardItem* item = model_->item(index, 0)) item->setText(caption);
}

QString TListView::SubItem(int index, int subIndex) const {
    // Sub-item i lives in model column i + 1; a negative subIndex yields "".
    const QStandardItem* item = subIndex >= 0 ? model_->item(index, subIndex + 1) : nullptr;
    return item ? item->text() : QString();
}

void TListView::SetMultiSelect(bool on) {
    const auto mode = on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    itemView_->setSelectionMode(mode);
    reportView_->setSelectionMode(mode);
}

bool TListView::IsSelected(int index) const {
    if (index < 0 || index >= model_->rowCount()) return false;
    // The shared selection model answers for either style.
    return reportView_->selectionModel()->isSelected(model_->index(index, 0));
}

std::vector<bool> TListView::SelectionMask() const {
    std::vector<bool> mask(static_cast<std::size_t>(model_->rowCount()));
    for (const QItemSelectionRange& range : reportView_->selectionModel()->selection()) {
        // Each range fills its rows once; rows are clamped to the model.
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < model_->rowCount(); ++row)
            mask[static_cast<std::size_t>(row)] = true;
    }
    return mask;
}

void TListView::SetSelected(int index, bool selected) {
    if (index < 0 || index >= model_->rowCount()) return;
    const auto flags = (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    reportView_->selectionModel()->select(model_->index(index, 0), flags);
}

int TListView::SelectedIndex() const {
    for (int row = 0; row < model_->rowCount(); ++row) {
        // Scans in row order, so the lowest selected row wins.
        if (IsSelected(row)) return row;
    }
    return -1;
}

int TListView::SelCount() const {
    int count = 0;
    for (int row = 0; row < model_->rowCount(); ++row) count += IsSelected(row) ? 1 : 0;
    return count;
}

void TListView::SetReadOnly(bool on) {
    readOnly_ = on;
    // EditCaption checks readOnly_ as well, so a program-started edit is blocked too.
    const auto triggers = on ? QAbstractItemView::NoEditTriggers : kEditTriggers;
    itemView_->setEditTriggers(triggers);
    reportView_->setEditTriggers(triggers);
}

void TListView::EditCaption(int index) {
    if (readOnly_ || index < 0 || index >= model_->rowCount()) return;
    QAbstractItemView& view = CurrentView();
    view.setFocus();
    const QModelIndex item = model_->index(index, 0);
    // Makes the item current without changing the selection.
    view.selectionModel()->setCurrentIndex(item, QItemSelectionModel::NoUpdate);
    // The edit goes through the delegate, so createEditor reports EditingChanged(true).
    view.edit(item);
}

QWidget* TListView::OpenEditor() const {
    // Editors live on the viewport; a closed one is hidden until it goes.
    for (QLineEdit* editor : CurrentView().viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isHidden()) return editor;
    }
    return nullptr;
}

bool TListView::IsEditing() const {
    return OpenEditor() != nullptr;
}

void TListView::EndEditing() {
    if (QWidget* editor = OpenEditor()) {
        // commitData leads to setModelData, so Edited follows before the editor closes.
        static_cast<TCaptionDelegate*>(CurrentView().itemDelegate())->Commit(editor);
    }
}

QAbstractItemView& TListView::CurrentView() const {
    if (viewStyle_ == TViewStyle::Report) return *reportView_;
    return *itemView_;
}

void TListView::ShowPopupMenu(QAbstractItemView& view, const QPoint& pos) {
    // QPointer is null once the menu is destroyed, so a deleted menu is skipped.
    if (popupMenu_) popupMenu_->popup(view.viewport()->mapToGlobal(pos));
}

bool TListView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == itemView_ || watched == reportView_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true drops the key press before the view handles it.
        if (key->matches(QKeySequence::Copy)) return true;
        // Shift+F10 opens the popup menu as the Menu key does: at the current item.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            auto& view = *static_cast<QAbstractItemView*>(watched);
            const QRect item = view.visualRect(view.currentIndex());
            // Without a current item the rectangle is invalid, and the menu opens at the
            // viewport's top-left corner.
            ShowPopupMenu(view, item.isValid() ? item.center() : QPoint(0, 0));
            return true;
        }
    }
    if (watched == itemView_->viewport() || watched == reportView_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // A release of any button, over an item or over empty space, counts as a click.
            emit Click();
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            emit DblClick();
        }
    }
    // Events continue after the signals, so the views still handle the mouse and keys themselves.
    return QWidget::eventFilter(watched, event);
}
