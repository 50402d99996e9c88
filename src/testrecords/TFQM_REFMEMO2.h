#pragma once

#include <QDialog>

class QTabWidget;
class QToolButton;
class QcGrid;

// The fixed summary of the fine aggregate density test procedure.
class TFQM_REFMEMO2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFQM_REFMEMO2(QWidget* parent = nullptr);

    QToolButton* SpeedButton5 = nullptr;
    QTabWidget* Pages = nullptr;
    QcGrid* c_gr = nullptr;

    void FormShow();
};
