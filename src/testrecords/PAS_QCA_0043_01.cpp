/*
 * Passes StrengthRatioDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0043_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0043_01::TFQCA_0043_01(QWidget* parent) : TestRecordForm(StrengthRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0043_01"));
}
