/*
 * Replaces the base calculation with one that depends on the aggregate class, looked up from the
 * root of the item code in tree TV1 at each run, so a changed material takes effect at the next
 * calculation.
 */
#include "testrecords/PAS_QCA_0011_01.h"

#include "framework/FormUtils.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestRecords.h"
#include "widgets/QcGrid.h"

TFQCA_0011_01::TFQCA_0011_01(QWidget* parent) : TestRecordForm(LightweightPieceDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0011_01"));
}

void TFQCA_0011_01::testCalc()
{
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed();
    LightweightPiece_GridCalc(*a_gr->model(), *c_gr->model(), AggregateClass_OfRoot(Tree_RootNameById(TV1, itemCd)));
}
