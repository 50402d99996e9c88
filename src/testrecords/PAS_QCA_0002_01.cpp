/*
 * Sets up the fine aggregate density record from FineDensityDef and hooks the reference action to
 * a modal summary dialog.
 */
#include "testrecords/PAS_QCA_0002_01.h"

#include "testrecords/TFQM_REFMEMO2.h"
#include "testrecords/core/TestRecordDef.h"

TFQCA_0002_01::TFQCA_0002_01(QWidget* parent) : TestRecordForm(FineDensityDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0002_01"));
    hooks.reference = [this] { showProcedureSummary(); };
}

void TFQCA_0002_01::showProcedureSummary()
{
    TFQM_REFMEMO2 dialog(this);
    dialog.exec();
}
