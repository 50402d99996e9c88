#pragma once

#include "testrecords/ChoiceStrip.h"
#include "testrecords/TestRecordForm.h"

#include <QStringList>

class QLabel;

// Chloride content of fine aggregate by the chloride-ion electrode and by silver nitrate titration.
class TFQCA_0005_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0005_01(QWidget* parent = nullptr);

    QLabel* T_gr1 = nullptr;
    QcGrid* e_gr = nullptr;
    QLabel* T_gr2 = nullptr;
    ChoiceStrip* f_gr = nullptr;

    // Solution chosen: the text into SILVER_BATH, calculation, changed mark.
    void f_grRadioClick(int index);

protected:
    void showEvent(QShowEvent* e) override;
    void recordFieldsShown() override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    // The calculation and the report see the electrode grid as well.
    void recordCalc() override;
    void reportFill(Report& report) override;

private:
    void electrodeEdited(int col, int row);
    // The test choice decides which grids take input.
    void applyTestSelect();

    bool m_laidOut = false;
};
