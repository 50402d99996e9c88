/*
 * Gives the base form the definition for the fly ash fineness test.
 */
#include "testrecords/PAS_QCA_0034_01.h"

#include "testrecords/core/MineralAdmixtureTests.h"

TFQCA_0034_01::TFQCA_0034_01(QWidget* parent) : TestRecordForm(FlyAshFinenessDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0034_01"));
}
