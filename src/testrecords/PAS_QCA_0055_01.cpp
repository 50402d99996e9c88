/*
 * Adds to the shared record form what the Blaine test needs beyond its definition: a drawn
 * formula, a standard kept in a header cell, and its own calculation. The base form calls the
 * overrides, standardsShown at the end of Standards_Load and testCalc from within recordCalc. The
 * formula on screen and in the report follows the material name in the header.
 */
#include "testrecords/PAS_QCA_0055_01.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "testrecords/BlaineFormula.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestRecords.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/QcGrid.h"

#include <QPainter>

namespace {
// The item key under which standardsShown looks up the standard.
const QString kStandardItem = QStringLiteral("분말도비표면적브레인방법(시멘트)");
}

TFQCA_0055_01::TFQCA_0055_01(QWidget* parent) : TestRecordForm(BlaineDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0055_01"));
}

void TFQCA_0055_01::familySetup()
{
    // Has to run first: it lays out both grids and writes 관련규격 itself, which the next lines
    // replace.
    TestRecordForm::familySetup();
    QcGridModel& a = *a_gr->model();
    Grid_SetNamed(a, QStringLiteral("관련규격"), QStringLiteral("KS L 5106"));
    // Column 6 holds the temperature captions; below the temperatures nothing is typed. The standard comes from the
    // item master.
    a_gr->isFixedCell.add([](int col, int row) { return col == 6 || (col == 7 && row >= 2); });
    a_gr->canEditCell.add([this](int col, int row) {
        return CellTag_NameAt(*a_gr->model(), col, row) != QStringLiteral("INSPTITEM_ST");
    });

    QcGridModel& c = *c_gr->model();
    const int rowS = def().rowIndex(QStringLiteral("S"));
    // Makes room for the drawn formula: a default height of 20 gives a row of 60.
    c.setRowHeight(rowS, 3 * c.options().defaultRowHeight);
    const int colFormula = Grid_ColByName(c, QStringLiteral("계산식"));
    c_gr->drawCell.add([this, rowS, colFormula](QPainter& p, int col, int row, const QRect& r) {
        if (col == colFormula && row == rowS)
            DrawBlaineFormula(p, r, QStringLiteral("화면"), Grid_GetNamed(*a_gr->model(), QStringLiteral("MITEMG_NM")));
    });
}

void TFQCA_0055_01::standardsShown()
{
    QcGridModel& a = *a_gr->model();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
    // Without a material the cell is left as it stands.
    if (!itemCd.isEmpty())
        Grid_SetNamed(a, QStringLiteral("INSPTITEM_ST"),
                      ItemInspt_Standard(db(), MyBuMunCode, MySubsiteCd, itemCd, kStandardItem).standard);
    c_gr->update(); // the drawn formula follows the material
}

void TFQCA_0055_01::testCalc()
{
    QcGridModel& c = *c_gr->model();
    // The mercury density is typed once; the second run uses the same.
    Grid_SetCellByNames(c, QStringLiteral("2회"), QStringLiteral("BD"),
                        Grid_GetCellByRow(c, Grid_ColByName(c, QStringLiteral("1회")), QStringLiteral("BD")));
    const QString problem = Blaine_GridCalc(*a_gr->model(), c);
    if (!problem.isEmpty() && problem != m_problemShown && !isLoading())
        MessageBox::info(this, problem);
    // Kept even when nothing was said, as while loading; an empty problem resets it, so the same
    // trouble can be told again later.
    m_problemShown = problem;
}

void TFQCA_0055_01::reportFill(Report& report)
{
    TestRecordForm::reportFill(report);
    // A report layout without this picture is filled all the same.
    if (ReportPicture* p = report.findPicture(QStringLiteral("Picture1")))
        p->image = BlaineFormula_Picture(Grid_GetNamed(*a_gr->model(), QStringLiteral("MITEMG_NM")));
}
