/*
 * Runs the soundness test on one grid, with the formula and the printed table following the
 * material's class. The class is looked up from the item code's root in tree TV1 whenever it is
 * needed, so calculation and report follow the current item. Showing a standard also writes it
 * into the record.
 */
#include "testrecords/PAS_QCA_0012_01.h"

#include "framework/FormUtils.h"
#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestGrids.h"
#include "widgets/QcGrid.h"

#include <QLineEdit>

TFQCA_0012_01::TFQCA_0012_01(QWidget* parent) : FractionTestForm(SoundnessDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0012_01"));
}

void TFQCA_0012_01::layoutGrids()
{
    SoundnessGrid_Setup(*c_gr->model());
}

void TFQCA_0012_01::standardsShown()
{
    FractionTestForm::standardsShown();
    // The record is judged against the standard shown, and saved with it.
    QcGridModel& a = *a_gr->model();
    // With no item code the record's stored standard is left untouched.
    if (!Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed().isEmpty())
        Grid_SetNamed(a, QStringLiteral("INSPTITEM_ST1"), shownStandard());
}

// Compares with Coarse, so a class that is neither fine nor coarse counts as fine.
bool TFQCA_0012_01::fineAggregate() const
{
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed();
    return AggregateClass_OfRoot(Tree_RootNameById(TV1, itemCd)) != AggregateClass::Coarse;
}

void TFQCA_0012_01::testCalc()
{
    computedClear();
    const QString itemCd = Grid_GetNamed(*a_gr->model(), QStringLiteral("ITEM_CD")).trimmed();
    Soundness_GridCalc(*a_gr->model(), *c_gr->model(), AggregateClass_OfRoot(Tree_RootNameById(TV1, itemCd)));
}

void TFQCA_0012_01::computedClear()
{
    QcGridModel& c = *c_gr->model();
    // All seven rows are cleared whatever the class, so a change from fine to coarse leaves no old
    // loss behind.
    for (int i = 1; i <= 7; ++i)
        for (const char* col : {"PW", "P1", "P2"})
            Grid_SetCellByNames(c, QString::fromUtf8(col), QStringLiteral("체%1").arg(i), QString());
    for (const char* col : {"각군의질량", "PW", "M1", "M2", "P1", "P2"})
        Grid_SetCellByNames(c, QString::fromUtf8(col), QStringLiteral("합계"), QString());
}

void TFQCA_0012_01::reportPrepare(Report& report)
{
    FractionTestForm::reportPrepare(report);
    // The table of the material's class: fine aggregate (also a material not found in the tree) or coarse.
    const bool fine = fineAggregate();
    // Exactly one band is meant to print: for coarse material Child3 is hidden and Child4 shown. A
    // band the template lacks is skipped.
    if (ReportComponent* band = report.findObject(QStringLiteral("Child3")))
        band->visible = fine;
    if (ReportComponent* band = report.findObject(QStringLiteral("Child4")))
        band->visible = !fine;
}
