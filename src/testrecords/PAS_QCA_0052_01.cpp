/*
 * Passes WaterStrengthRatioDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0052_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0052_01::TFQCA_0052_01(QWidget* parent) : TestRecordForm(WaterStrengthRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0052_01"));
}
