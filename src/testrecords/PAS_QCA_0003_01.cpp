/*
 * Builds the shared record form from CoarseDensityDef, adding only its object name.
 */
#include "testrecords/PAS_QCA_0003_01.h"

#include "testrecords/core/TestRecordDef.h"

TFQCA_0003_01::TFQCA_0003_01(QWidget* parent) : TestRecordForm(CoarseDensityDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0003_01"));
}
