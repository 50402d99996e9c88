/*
 * Passes SuspendedSolidsDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0049_01.h"

#include "testrecords/core/WaterTests.h"

TFQCA_0049_01::TFQCA_0049_01(QWidget* parent) : TestRecordForm(SuspendedSolidsDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0049_01"));
}
