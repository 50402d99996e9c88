/*
 * Passes LengthChangeRatioDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0044_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0044_01::TFQCA_0044_01(QWidget* parent) : TestRecordForm(LengthChangeRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0044_01"));
}
