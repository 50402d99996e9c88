/*
 * Passes SlumpAirChangeDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0046_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0046_01::TFQCA_0046_01(QWidget* parent) : TestRecordForm(SlumpAirChangeDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0046_01"));
}
