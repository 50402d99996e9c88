#pragma once

#include "framework/TFmProgram.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The batch change of print items: a form without behaviour of its own. It lists the programs of the menu, each
// name followed by its program id; its only action is "닫기", which closes it like any program form so that its
// tabs go with it.
class TFB_PRINT_ITEM_IN : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_PRINT_ITEM_IN(QWidget* parent = nullptr);

    QPushButton* Btn_Save = nullptr;
    QPushButton* Btn_Change = nullptr;
    QPushButton* Btn_Close = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* Combo_Prog = nullptr;
    QTableWidget* a_gr = nullptr;

    // The menu's programs, "name (program id)", in menu order; empty without a QC connection.
    static QStringList programChoices();

protected:
    void showEvent(QShowEvent* event) override;
};
