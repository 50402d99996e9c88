#include "testrecords/PAS_QCA_0006_01.h"

#include "testrecords/core/OrganicImpurityCalc.h"
#include "widgets/QcGrid.h"

TFQCA_0006_01::TFQCA_0006_01(QWidget* parent) : TestRecordForm(OrganicImpurityDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0006_01"));
}

void TFQCA_0006_01::showEvent(QShowEvent* e)
{
    TestRecordForm::showEvent(e);
    if (m_scaleShown)
        return;
    m_scaleShown = true;
    // The test page shows the fixed grade scale; the grade itself is chosen in d_gr.
    OrganicGradeScale_SetupModel(*c_gr->model());
    c_gr->options().editing = false;
    c_gr->widenToHeaders();
    // One header row; the grade letters centred.
    c_gr->getAlignment.add([](int col, int row) -> int {
        return row == 0 || col == 1 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    });
}
