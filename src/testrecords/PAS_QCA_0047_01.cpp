/*
 * Passes WaterReductionDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0047_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0047_01::TFQCA_0047_01(QWidget* parent) : TestRecordForm(WaterReductionDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0047_01"));
}
