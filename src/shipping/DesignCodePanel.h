#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace shipping {

// The "설계코드적용기준" panel both plan editors carry: the digit to set and the position it goes to. The forms keep
// their own names for the two controls and decide where the choice is stored.
struct DesignCodePanel
{
    QWidget* panel = nullptr;
    QLineEdit* digit = nullptr;
    QComboBox* rule = nullptr;
};

DesignCodePanel designCodePanel(QWidget* parent);

} // namespace shipping
