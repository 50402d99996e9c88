/*
 * Passes SludgeConcentrationDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0053_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0053_01::TFQCA_0053_01(QWidget* parent) : TestRecordForm(SludgeConcentrationDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0053_01"));
}
