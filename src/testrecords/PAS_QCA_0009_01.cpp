/*
 * Runs a test on two grids, where the TEST_SECTION text of the record decides which grid takes
 * input and which one is judged: e_gr for 질량백분율, c_gr for 개수백분율, both for other text. A choice in
 * d_gr applies this and then places the cursor. A calculation blanks the computed cells of both
 * grids before working them out again from the readings and the shown standard.
 */
#include "testrecords/PAS_QCA_0009_01.h"

#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/MaterialTestGrids.h"
#include "testrecords/core/TestReport.h"
#include "widgets/QcGrid.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* gridTitle(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Blanks derived cells by name. Rows 체1 to 체5 keep their masses and other readings; in the 합계 row
// these columns are totals, so they go as well.
void clearComputed(QcGridModel& g)
{
    for (const char* row : {"체1", "체2", "체3", "체4", "체5"})
        for (const char* col : {"PW", "P1", "P2"})
            Grid_SetCellByNames(g, QString::fromUtf8(col), QString::fromUtf8(row), QString());
    for (const char* col : {"각무더기의질량", "PW", "M1", "M2", "P1", "P2"})
        Grid_SetCellByNames(g, QString::fromUtf8(col), QStringLiteral("합계"), QString());
}

} // namespace

TFQCA_0009_01::TFQCA_0009_01(QWidget* parent) : FractionTestForm(SoftParticleDef(), parent)
{
    setObjectName(QStringLiteral("TFQCA_0009_01"));
    auto* page = static_cast<QVBoxLayout*>(AdvTabSheet2->layout());
    T_gr1 = gridTitle(QStringLiteral("T_gr1"), QStringLiteral("골재연석 질량 백분율 시험"), AdvTabSheet2);
    e_gr = new QcGrid(QStringLiteral("e_gr"), AdvTabSheet2);
    T_gr2 = gridTitle(QStringLiteral("T_gr2"), QStringLiteral("골재연석 개수 백분율 시험"), AdvTabSheet2);
    page->insertWidget(0, T_gr1);
    page->insertWidget(1, e_gr, 1);
    page->insertWidget(2, T_gr2);
    wireTestGrid(e_gr);
    connect(d_gr, &ChoiceStrip::radioClicked, this, [this](int index) {
        // After the base wrote the method and calculated: the grid of the method takes the cursor.
        enableByMethod();
        // Index 0 still updates the grids but leaves the cursor where it is.
        if (index > 0)
            editFirstReading();
    });
}

void TFQCA_0009_01::layoutGrids()
{
    SoftParticleGrid_Setup(*e_gr->model(), false);
    SoftParticleGrid_Setup(*c_gr->model(), true);
}

void TFQCA_0009_01::enableByMethod()
{
    // With a_gr disabled nothing changes here, so the state set by editEnable stands and the
    // method cannot reopen a grid.
    if (!a_gr->isEnabled())
        return;
    const QString section = Grid_GetNamed(*a_gr->model(), QStringLiteral("TEST_SECTION"));
    // Each grid is closed only by the other method's text: 질량백분율 leaves e_gr open and closes c_gr,
    // while an empty section leaves both open.
    e_gr->setEnabled(!section.contains(QStringLiteral("개수백분율")));
    c_gr->setEnabled(!section.contains(QStringLiteral("질량백분율")));
}

QList<QcGrid*> TFQCA_0009_01::judgedGrids() const
{
    // The method chosen names the grids the result is worked out from ("전체": both, the larger percentage).
    const QString section = Grid_GetNamed(*a_gr->model(), QStringLiteral("TEST_SECTION"));
    if (section.contains(QStringLiteral("질량백분율")))
        return {e_gr};
    if (section.contains(QStringLiteral("개수백분율")))
        return {c_gr};
    return {e_gr, c_gr};
}

void TFQCA_0009_01::recordFieldsShown()
{
    enableByMethod();
}

void TFQCA_0009_01::editEnable(bool on)
{
    FractionTestForm::editEnable(on);
    // The general state comes first and the method then narrows it; in the reverse order the grid
    // just closed would be opened again.
    e_gr->setEnabled(on);
    enableByMethod();
}

void TFQCA_0009_01::editFirstReading()
{
    // With both grids open the mass grid comes first; c_gr is also the fallback when neither is
    // enabled.
    QcGrid* g = e_gr->isEnabled() ? e_gr : c_gr;
    QcGridModel& m = *g->model();
    g->editCell(Grid_ColByName(m, QStringLiteral("각무더기의질량")), Grid_RowByName(m, QStringLiteral("체1")));
}

void TFQCA_0009_01::savePrepare()
{
    // The record keeps the standard it was judged against.
    Grid_SetNamed(*a_gr->model(), QStringLiteral("INSPTITEM_ST1"), shownStandard());
}

void TFQCA_0009_01::testCalc()
{
    // Clearing first keeps a result from outliving the readings that gave it.
    computedClear();
    SoftParticle_GridCalc(*a_gr->model(), *e_gr->model(), *c_gr->model(), shownStandard());
}

void TFQCA_0009_01::computedClear()
{
    clearComputed(*e_gr->model());
    clearComputed(*c_gr->model());
}

void TFQCA_0009_01::reportFill(Report& report)
{
    FractionTestForm::reportFill(report);
    // The mass grid's memos name "E_GR" by column and row.
    const QcGridModel& e = *e_gr->model();
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        // Memos bound to another grid, or whose binding does not parse, keep the text they already
        // have.
        if (m->tag == 1 && TestReport_ParseBinding(m->tagStr, &col, &row, &grid) && grid == QStringLiteral("E_GR"))
            m->text = Grid_GetCellByRow(e, Grid_ColByName(e, col), row);
    }
}
