/*
 * A vertical slider whose position is moved only by two stacked, auto-repeating arrow buttons and,
 * when an edit is associated, by that edit's Up and Down keys. Every way of moving goes through
 * Step, which first takes over the number typed in the edit and then moves by one.
 * QAbstractSlider's own clamping keeps the position inside minimum..maximum. The valueChanged
 * connection and Step both write the position back into the edit. SetAssociate moves the event
 * filter from the old edit to the new one.
 */
#include "platform/ui/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TUpDown::TUpDown(QWidget* parent)
    : QAbstractSlider(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setOrientation(Qt::Vertical);
    // Neither the control nor its buttons take focus, so the keyboard stays in the associated
    // edit, whose key presses the filter turns into steps.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* button : {up_, down_}) {
        button->setArrowType(button == up_ ? Qt::UpArrow : Qt::DownArrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        // As high as the edit beside it, half each, however small that makes the arrows.
        button->setMinimumSize(1, 1);
        // With Ignored, the layout splits the control's height evenly between the buttons and
        // disregards their own size hints.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->addWidget(button);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // Catches changes made from outside Step too, such as setValue from code or clamping after a
    // range change.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (associate_) associate_->setText(QString::number(value));
    });
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    // The old edit's Up and Down keys stop stepping this control.
    if (associate_) associate_->removeEventFilter(this);
    associate_ = edit;
    if (associate_) associate_->installEventFilter(this);
}

void TUpDown::Step(int direction) {
    if (associate_) {
        // What the user typed is where the step starts; a text that is no
        // number leaves the position as it was.
        bool number = false;
        const int typed = associate_->text().trimmed().toInt(&number);
        // setValue clamps: with maximum 100, a typed 150 becomes 100 and the following +1 stays at
        // 100.
        if (number) setValue(typed);
    }
    setValue(value() + direction);
    // Needed even though valueChanged also writes the edit: at a bound the value does not change,
    // so no signal fires and text like 150 or abc would otherwise stay.
    if (associate_) associate_->setText(QString::number(value()));
}

QSize TUpDown::sizeHint() const {
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {width, width};
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the edit never sees it.
            return true;
        }
    }
    return QAbstractSlider::eventFilter(watched, event);
}
