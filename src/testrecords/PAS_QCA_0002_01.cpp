#include "testrecords/PAS_QCA_0002_01.h"

#include "testrecords/core/TestRecordDef.h"

TFQCA_0002_01::TFQCA_0002_01(QWidget* parent) : TestRecordForm(FineDensityDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0002_01"));
}
