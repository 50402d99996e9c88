#pragma once

#include "shipping/erpplan/TFPOPUP_ERP.h"

class QComboBox;
class QWidget;

// The choice dialog of the InterBase plan's blend-material and cement pickers: the ERP plan's list dialog with a top
// panel that shows and chooses the blend-material basis ("SetNo기준" or "규격No기준"); the cement list hides it. When
// shown it is as wide as its columns plus a margin.
class TFPOPUP_GDB : public TFPOPUP_ERP
{
    Q_OBJECT
public:
    explicit TFPOPUP_GDB(QWidget* parent = nullptr);

    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
