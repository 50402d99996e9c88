/*
 * Opens the shared record form on ActivityIndexDef and adds nothing else.
 */
#include "testrecords/PAS_QCA_0037_01.h"

#include "testrecords/core/MineralAdmixtureTests.h"

TFQCA_0037_01::TFQCA_0037_01(QWidget* parent) : TestRecordForm(ActivityIndexDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0037_01"));
}
