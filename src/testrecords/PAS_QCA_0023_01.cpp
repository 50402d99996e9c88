/*
 * Runs the cement density test through its definition on the base form.
 */
#include "testrecords/PAS_QCA_0023_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0023_01::TFQCA_0023_01(QWidget* parent) : TestRecordForm(CementDensityDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0023_01"));
}
