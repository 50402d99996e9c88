/*
 * Passes WaterSettingDifferenceDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0051_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0051_01::TFQCA_0051_01(QWidget* parent) : TestRecordForm(WaterSettingDifferenceDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0051_01"));
}
