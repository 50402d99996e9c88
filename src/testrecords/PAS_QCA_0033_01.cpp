/*
 * Gives the base form the definition for the fly ash moisture test.
 */
#include "testrecords/PAS_QCA_0033_01.h"

#include "testrecords/core/MineralAdmixtureTests.h"

TFQCA_0033_01::TFQCA_0033_01(QWidget* parent) : TestRecordForm(FlyAshMoistureDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0033_01"));
}
