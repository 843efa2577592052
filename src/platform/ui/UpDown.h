#pragma once
// The component library's up-down control: two arrow buttons that step a
// position within minimum .. maximum, the up arrow raising it, without
// wrapping. Associated with an edit, it starts each step from the number the
// edit shows, writes its position there, and the edit's Up and Down keys step
// it too.

#include <QAbstractSlider>

class QLineEdit;
class QToolButton;

class TUpDown : public QAbstractSlider {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The edit (not owned; null for none) must outlive the control.
    void SetAssociate(QLineEdit* edit);
    // One step up (+1) or down (-1) from the associated edit's number.
    void Step(int direction);

    // A scroll bar's width; as high as the row it stands in.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* associate_ = nullptr;
};
