/*
 * Opens the shared TestRecordForm with FlowRatioDef, which supplies everything specific here.
 */
#include "testrecords/PAS_QCA_0036_01.h"

#include "testrecords/core/MineralAdmixtureTests.h"

TFQCA_0036_01::TFQCA_0036_01(QWidget* parent) : TestRecordForm(FlowRatioDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0036_01"));
}
