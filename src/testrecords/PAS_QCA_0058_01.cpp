/*
 * Passes RecoveredWaterDef to TestRecordForm, which lays out and runs it.
 */
#include "testrecords/PAS_QCA_0058_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0058_01::TFQCA_0058_01(QWidget* parent) : TestRecordForm(RecoveredWaterDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0058_01"));
}
