#include "testrecords/PAS_QCA_0013_01.h"

#include "framework/core/GridAccess.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestGrids.h"
#include "widgets/QcGrid.h"

TFQCA_0013_01::TFQCA_0013_01(QWidget* parent) : FractionTestForm(AbrasionDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0013_01"));
    // After the base wrote the class and calculated (which shows the class's rows): its first mass takes the cursor.
    connect(d_gr, &ChoiceStrip::radioClicked, this, [this](int) { editFirstReading(); });
}

void TFQCA_0013_01::layoutGrids()
{
    AbrasionGrid_Setup(*c_gr->model());
}

void TFQCA_0013_01::savePrepare()
{
    // The standard shown becomes the record's, and the record is judged against it before it is saved: a first save
    // stores the verdict that the reloaded record shows.
    Abrasion_PrepareSave(*a_gr->model(), *c_gr->model(), shownStandard());
    // That judgement stands on every mass of the class, as the calculation's does.
    if (!readingGaps().missing.isEmpty())
        resultsWithdraw();
}

void TFQCA_0013_01::editFirstReading()
{
    QcGridModel& c = *c_gr->model();
    const AbrasionClass* cls = Abrasion_ClassOf(Grid_GetNamed(*a_gr->model(), QStringLiteral("IPDO_SECTION")));
    if (cls && !cls->fractions.isEmpty())
        c_gr->editCell(Grid_ColByName(c, QStringLiteral("M1")), Grid_RowByName(c, cls->fractions.first().row));
    else
        c_gr->editCell(Grid_ColByName(c, QStringLiteral("M2")), Grid_RowByName(c, QStringLiteral("합계")));
}

void TFQCA_0013_01::testCalc()
{
    Abrasion_GridCalc(*a_gr->model(), *c_gr->model());
}

void TFQCA_0013_01::computedClear()
{
    QcGridModel& c = *c_gr->model();
    Grid_SetCellByNames(c, QStringLiteral("M1"), QStringLiteral("합계"), QString());
    Grid_SetCellByNames(c, QStringLiteral("M2"), QStringLiteral("마모감량"), QString());
}
