/*
 * Gives the base form the definition for the Vicat test.
 */
#include "testrecords/PAS_QCA_0028_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0028_01::TFQCA_0028_01(QWidget* parent) : TestRecordForm(VicatSetDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0028_01"));
}
