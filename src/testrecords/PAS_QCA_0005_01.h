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
    // The cursor goes to the test grid that takes input: the electrode grid when only it does.
    void editFirstReading() override;
    // The electrode readings are judged against the item's standard: it shows in their 품질기준 row.
    void standardsShown() override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    // The calculation and the report see the electrode grid as well.
    void testCalc() override;
    void reportFill(Report& report) override;

private:
    // The test choice decides which grids take input.
    void applyTestSelect();
    // The test chosen: its grids take input and editing starts in the first reading of the chosen grid.
    void testChosen(int index);

    bool m_laidOut = false;
};
