/*
 * Supplies the fines definition that the base form works from.
 */
#include "testrecords/PAS_QCA_0007_01.h"

#include "testrecords/core/FinesCalc.h"

TFQCA_0007_01::TFQCA_0007_01(QWidget* parent) : TestRecordForm(FinesDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0007_01"));
}
