/*
 * Keeps the 오차 cell of each detail row in step with its W_DVAL and W_VAL cells, when a row is
 * loaded and when either cell changes; the two cases differ in the bothRequired flag passed to
 * errorText.
 */
#include "plant/checks/PAS_QCC_0012_01.h"

#include "framework/core/GridAccess.h"
#include "plant/checks/core/StaticLoad.h"
#include "widgets/QcGrid.h"

using namespace Qt::StringLiterals;

TFQCC_0012_01::TFQCC_0012_01(QWidget* parent) : PlantCheckForm(staticLoadDef(), parent) {}

void TFQCC_0012_01::showError(int row, bool bothRequired)
{
    QcGridModel& c = *c_gr->model();
    Grid_SetCellByCol(c, u"오차"_s, row,
                      staticLoad::errorText(Grid_GetCellByCol(c, u"W_DVAL"_s, row),
                                            Grid_GetCellByCol(c, u"W_VAL"_s, row), bothRequired));
}

void TFQCC_0012_01::detailRowChanged(int col, int row)
{
    const QString name = c_gr->model()->columnHeaders().value(col);
    // Writing 오차 matches neither name, so a computed error does not start another computation.
    if (name == u"W_DVAL" || name == u"W_VAL")
        showError(row, false);
}

void TFQCC_0012_01::detailRowLoaded(int row)
{
    showError(row, true);
}
