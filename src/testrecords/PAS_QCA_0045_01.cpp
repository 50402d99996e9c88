/*
 * Passes TotalAlkaliDef to TestRecordForm, which lays out and runs the record.
 */
#include "testrecords/PAS_QCA_0045_01.h"

#include "testrecords/core/AdmixtureTests.h"

TFQCA_0045_01::TFQCA_0045_01(QWidget* parent) : TestRecordForm(TotalAlkaliDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0045_01"));
}
