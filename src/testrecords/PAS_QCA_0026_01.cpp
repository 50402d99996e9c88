/*
 * Gives the base form the definition for the mortar air test.
 */
#include "testrecords/PAS_QCA_0026_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0026_01::TFQCA_0026_01(QWidget* parent) : TestRecordForm(MortarAirDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0026_01"));
}
