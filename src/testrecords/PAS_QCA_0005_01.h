#pragma once

#include "testrecords/TestRecordMemberForm.h"

#include <QStringList>

class QLabel;
struct ChlorideFormDef;

// Chloride content of fine aggregate by the chloride-ion electrode and by silver nitrate titration.
class TFQCA_0005_01 : public TestRecordMemberForm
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
    void memberFieldsShown() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    TFQCA_0005_01(ChlorideFormDef* formDef, QWidget* parent);
    void electrodeEdited(int col, int row);
    // The test choice decides which grids take input.
    void applyTestSelect();

    ChlorideFormDef* m_formDef;
    bool m_laidOut = false;
};
