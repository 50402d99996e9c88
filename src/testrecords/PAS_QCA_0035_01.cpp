/*
 * Gives the base form the definition for the silica fume residue test.
 */
#include "testrecords/PAS_QCA_0035_01.h"

#include "testrecords/core/MineralAdmixtureTests.h"

TFQCA_0035_01::TFQCA_0035_01(QWidget* parent) : TestRecordForm(SilicaFumeResidueDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0035_01"));
}
