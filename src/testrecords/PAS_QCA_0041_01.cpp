/*
 * Passes BleedingRatioDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0041_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0041_01::TFQCA_0041_01(QWidget* parent) : TestRecordForm(BleedingRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0041_01"));
}
