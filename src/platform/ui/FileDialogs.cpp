/*
 * Runs an open or save dialog component through a QFileDialog built from its properties, or
 * through an installed hook that answers in its place. Execute uses the hook whenever one is set,
 * and FileName changes only when a file is chosen. QtNameFilters turns the component's "desc|mask"
 * filter into Qt's name filters, and OwnerWindow finds the window the dialog opens over.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>
#include <QWidget>

#include <utility>

namespace {

// A function-local static, so the hook exists on first use; it stays empty until SetFileDialogHook
// installs one.
FileDialogHook& Hook() {
    static FileDialogHook hook;
    return hook;
}

std::optional<QString> RunQtDialog(const TFileDialog& dialog) {
    QFileDialog qt(OwnerWindow(dialog.parent()), dialog.Title());
    const bool open = dialog.Kind() == TFileDialog::TKind::Open;
    qt.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Save always takes any name; Open is limited to existing files only when FileMustExist is
    // set.
    qt.setFileMode(open && dialog.FileMustExist() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    qt.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt());
    // The descriptions carry their own masks, as the translations write them.
    qt.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = QtNameFilters(dialog.Filter());
    if (!filters.isEmpty()) qt.setNameFilters(filters);
    qt.setDefaultSuffix(dialog.DefaultExt());
    if (!dialog.InitialDir().isEmpty()) qt.setDirectory(dialog.InitialDir());
    if (!dialog.FileName().isEmpty()) qt.selectFile(dialog.FileName());
    // A rejected dialog, or one accepted with nothing selected, counts as Cancel.
    if (qt.exec() != QDialog::Accepted || qt.selectedFiles().isEmpty()) return std::nullopt;
    return qt.selectedFiles().front();
}

}  // namespace

QWidget* OwnerWindow(const QObject* owner) {
    for (; owner; owner = owner->parent()) {
        if (const auto* widget = qobject_cast<const QWidget*>(owner)) return widget->window();
    }
    return nullptr;
}

QStringList QtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Walks description and mask pairs; the i + 1 bound drops a trailing description. Example:
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = mask.trimmed();
            masks << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (masks.isEmpty()) masks << QStringLiteral("*");
        result << parts[i] + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

TFileDialog::TFileDialog(TKind kind, QObject* owner) : QObject(owner), kind_(kind) {}

bool TFileDialog::Execute() {
    const std::optional<QString> chosen = Hook() ? Hook()(*this) : RunQtDialog(*this);
    if (!chosen) return false;
    fileName_ = *chosen;
    return true;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    // Returns the old hook so a test can put it back when it is done.
    return std::exchange(Hook(), std::move(hook));
}
