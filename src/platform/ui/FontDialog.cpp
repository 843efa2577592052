#include "platform/ui/FontDialog.h"

#include "platform/ui/FileDialogs.h"

#include <QFontDialog>
#include <QFontInfo>

#include <utility>

namespace {

FontDialogHook& Hook() {
    static FontDialogHook hook;
    return hook;
}

// What the dialog lets the user change: family, size and style.
bool SameChoice(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() && a.weight() == b.weight() &&
           a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

}  // namespace

TFontDialog::TFontDialog(QObject* owner) : QObject(owner) {}

bool TFontDialog::Execute() {
    // The dialog lists the system's families: a name the system maps to
    // another family ("Arial" to "Liberation Sans") opens on that family,
    // not on whatever the list would fall back to.
    const QFont preset = font_;
    font_.setFamily(QFontInfo(preset).family());
    std::optional<QFont> chosen;
    if (Hook()) {
        chosen = Hook()(*this);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, font_, OwnerWindow(parent()));
        if (ok) chosen = font;
    }
    if (!chosen || SameChoice(*chosen, font_)) {
        // Cancelled, or confirmed as it opened: the preset keeps its own name and size.
        font_ = preset;
        return chosen.has_value();
    }
    font_ = *chosen;
    return true;
}

FontDialogHook SetFontDialogHook(FontDialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}
