/*
 * Passes EvaporationResidueDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0050_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0050_01::TFQCA_0050_01(QWidget* parent) : TestRecordForm(EvaporationResidueDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0050_01"));
}
