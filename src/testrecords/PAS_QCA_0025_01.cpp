/*
 * Gives the base form the definition for the Gillmore setting test.
 */
#include "testrecords/PAS_QCA_0025_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0025_01::TFQCA_0025_01(QWidget* parent) : TestRecordForm(GillmoreSetDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0025_01"));
}
