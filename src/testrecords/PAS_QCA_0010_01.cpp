/*
 * Hands the clay lump definition to the shared record form.
 */
#include "testrecords/PAS_QCA_0010_01.h"

#include "testrecords/core/MaterialTestDefs.h"

TFQCA_0010_01::TFQCA_0010_01(QWidget* parent) : TestRecordForm(ClayLumpDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0010_01"));
}
