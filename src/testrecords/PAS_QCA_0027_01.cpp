/*
 * Gives the base form the definition for the mortar strength test.
 */
#include "testrecords/PAS_QCA_0027_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0027_01::TFQCA_0027_01(QWidget* parent) : TestRecordForm(MortarStrengthDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0027_01"));
}
