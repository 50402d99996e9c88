#pragma once

#include "framework/TFmProgram.h"
#include "master/core/GridStamps.h"

class QcGrid;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidgetItem;
class QWidget;
class ProdTreePages;
namespace qcdb {
class QcDatabase;
}

// Product grading limits: for the products under the chosen tree node, per sieve whether it applies and the range of
// the percentage passing.
class TFB_QMPROD_SIEVE : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMPROD_SIEVE(QWidget* parent = nullptr);
    ~TFB_QMPROD_SIEVE() override;

    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QTabWidget* AdvPageControl4 = nullptr;
    QcGrid* a_gr = nullptr;
    ProdTreePages* Trees = nullptr;
    // The in-place editor of a limit: Edit3 "-" Edit4.
    QWidget* FormControlEditLink1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;

    void FormShow();
    void LoadGrid();
    bool SpeedButton3Click();
    void Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_shown = false;
    bool m_reverting = false;
    GridStamps m_stamps;
};
