/*
 * Passes SludgeSolidsRatioDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0054_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0054_01::TFQCA_0054_01(QWidget* parent) : TestRecordForm(SludgeSolidsRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0054_01"));
}
