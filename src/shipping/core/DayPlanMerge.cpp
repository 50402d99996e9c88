/*
 * Merges one imported row into the day plan grid. dayPlanMerge looks for the plan row by number or
 * by names, takes a free or new row when it finds none, and writes number, design, mix code,
 * standards, quantities, customer and site, with the import's extra cells last. The mix code may
 * come from the QC design tables, and the customer and site codes are looked up or registered
 * through the QC database.
 */
#include "shipping/core/DayPlanMerge.h"

#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "master/core/Customers.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/core/DayPlanRules.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace shipping {

namespace {

const QString kOrdNo = QStringLiteral("ORD_NO");
const QString kChkStr = QStringLiteral("CHK_STR");

QString cell(const QcGridModel& plan, const QString& column, int row)
{
    return Grid_GetCellByCol(plan, column, row);
}

void setCell(QcGridModel& plan, const QString& column, int row, const QString& text)
{
    Grid_SetCellByCol(plan, column, row, text);
}

void setBox(QcGridModel& plan, const char* column, int row, bool on)
{
    const int col = Grid_ColByName(plan, QString::fromUtf8(column));
    if (col >= 0)
        plan.setChecked(col, row, on);
}

// The first data row whose plan number is the number (letter case ignored); -1 when none.
int rowOfPlanNo(const QcGridModel& plan, const QString& planNo)
{
    const int col = Grid_ColByName(plan, kOrdNo);
    if (col < 0)
        return -1;
    for (int r = plan.fixedRows(); r < plan.rowCount(); ++r)
        if (plan.cellText(col, r).compare(planNo, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

// All three texts must be equal, letter case included, unlike the search by number. dayPlanMerge
// passes names already run through dayPlanName, the form in which it also writes them, so that a
// second import can find the rows of the first.
int rowOfNames(const QcGridModel& plan, const QString& customer, const QString& site, const QString& designCode)
{
    for (int r = plan.fixedRows(); r < plan.rowCount(); ++r)
        if (cell(plan, "CUST_NM", r) == customer && cell(plan, "FILD_NM", r) == site &&
            cell(plan, "SERKE_CD", r) == designCode)
            return r;
    return -1;
}

// The mix code of the QC mix design of the design number and code: BEAHAPBI of its first row, empty when there is none.
// A design row whose design header is gone is no design.
QString qcMixCode(qcdb::QcDatabase& qc, const DayPlanContext& ctx, const QString& designNo, const QString& designCode)
{
    const qcdb::RowSet rs =
        qc.select(QStringLiteral("SELECT B.BEAHAPBI FROM QM_QCG_0001_TABLE B JOIN QM_QCG_0001 A ON A.IN_CD = B.IN_CD "
                                 "WHERE B.부문코드 = ? AND B.SUBSITE_CD = ? AND B.SERKE_NO = ? AND B.SERKE_CD = ? "
                                 "ORDER BY B.IN_CD, B.I_NO"),
                  {ctx.buMunCode, ctx.siteCode, designNo, designCode});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("BEAHAPBI"));
}

// The four standards of the row from a mix code (none for an empty one): those the row had before are the old mix's.
void fillStandards(QcGridModel& plan, int row, const QString& mixCode)
{
    // Blanked first because PlanRow_FillStandards writes only into blank cells and would otherwise
    // leave the old values standing.
    for (const char* column : {"CON_GB", "AIR_GM", "SLUMP_ST", "YUMHWAMUL_ST"})
        setCell(plan, column, row, QString());
    if (!mixCode.trimmed().isEmpty())
        PlanRow_FillStandards(mixCode, plan, row);
}

} // namespace

QString dayPlanName(const QString& name)
{
    return PadText(name, 40, QStringLiteral("L")).trimmed();
}

// Picks the row for a plan the grid does not hold yet. Only the first data row is tested for being
// free, by its blank CHK_STR; otherwise a row is added at the end. With one fixed row and no data,
// the row count grows from 1 to 2 and row 1 is returned.
int dayPlanTargetRow(QcGridModel& plan)
{
    const int first = plan.fixedRows();
    if (plan.rowCount() <= first)
        plan.setRowCount(first + 1);
    else if (!cell(plan, kChkStr, first).trimmed().isEmpty())
        plan.addRow();
    else
        return first;
    const int row = plan.rowCount() - 1;
    setBox(plan, "삭제", row, false);
    setBox(plan, "CHK", row, false);
    return row;
}

// One above the largest number in ORD_NO; texts that are not numbers are skipped. Cells "3", "A7"
// and "12" give "13", and a grid without numbers or without the column gives "1".
QString dayPlanNextPlanNo(const QcGridModel& plan)
{
    const int col = Grid_ColByName(plan, kOrdNo);
    double largest = 0;
    for (int r = plan.fixedRows(); col >= 0 && r < plan.rowCount(); ++r) {
        bool ok = false;
        const double n = plan.cellText(col, r).trimmed().toDouble(&ok);
        if (ok && std::isfinite(n) && n > largest)
            largest = n;
    }
    return QString::number(qint64(std::floor(largest)) + 1);
}

DayPlanMergeResult dayPlanMerge(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx,
                                const DayPlanImportRow& in)
{
    const QString customer = dayPlanName(in.customer);
    const QString site = dayPlanName(in.site);
    const QString designNo = in.designNo.value_or(ctx.referenceDesignNo);

    int row = -1;
    QString planNo = in.planNo;
    if (in.match) {
        if (!in.planNo.isEmpty()) {
            row = rowOfPlanNo(plan, in.planNo);
            if (row < 0 && !in.planNoAgain.isEmpty()) {
                // From here the second number stands for the plan: a new row gets it when this
                // search fails too.
                planNo = in.planNoAgain;
                row = rowOfPlanNo(plan, planNo);
            }
        } else {
            row = rowOfNames(plan, customer, site, in.designCode);
        }
    }
    DayPlanMergeResult out;
    // A shipped import touches just the shipped quantity of a row it finds; without a row it goes
    // on and writes a whole one.
    if (row >= 0 && in.mode == DayPlanImportMode::Shipped) {
        setCell(plan, "ORDOUT_QT", row, in.shippedQt);
        plan.setChangedMark(row, true);
        out.row = row;
        return out;
    }
    if (row < 0)
        row = dayPlanTargetRow(plan);
    out.row = row;
    plan.setChangedMark(row, true);
    setBox(plan, "CHK", row, false);
    setBox(plan, "삭제", row, false);
    // CHK_STR must be filled: dayPlanTargetRow takes a first row with a blank one as free, and the
    // next import could overwrite this row.
    setCell(plan, kChkStr, row, QStringLiteral("N"));
    if (cell(plan, kOrdNo, row).trimmed().isEmpty())
        setCell(plan, kOrdNo, row, planNo.isEmpty() ? dayPlanNextPlanNo(plan) : planNo);
    setCell(plan, "SERKE_NO", row, designNo);
    setCell(plan, "SERKE_CD", row, in.designCode);
    // An import without a design code is looked up under "0", but the mix code found that way
    // serves only the standards; the BEAHAPBI cell keeps the import's own.
    if (in.mixFromQc) {
        const QString qcMix =
            qcMixCode(qc, ctx, designNo, in.designCode.isEmpty() ? QStringLiteral("0") : in.designCode);
        setCell(plan, "BEAHAPBI", row, !in.designCode.isEmpty() && !qcMix.isEmpty() ? qcMix : in.mixCode);
        fillStandards(plan, row, qcMix);
    } else {
        setCell(plan, "BEAHAPBI", row, in.mixCode);
        fillStandards(plan, row, in.mixCode);
    }
    setCell(plan, "ORD_QT", row, in.plannedQt);
    setCell(plan, "ORDOUT_QT", row, in.shippedQt);
    // The customer comes first, because its code is needed to find or register the site.
    const CodeDraw cust = Cust_FindOrRegister(qc, ctx.buMunCode, ctx.siteCode, customer, ctx.today);
    const CodeDraw fild =
        CustFild_FindOrRegister(qc, ctx.buMunCode, ctx.siteCode, cust.code, customer, site, ctx.today);
    for (const QString& m : {cust.message, fild.message})
        if (!m.isEmpty())
            out.messages << m;
    setCell(plan, "CUST_CD", row, cust.code);
    setCell(plan, "FILD_CD", row, fild.code);
    setCell(plan, "CUST_NM", row, customer);
    setCell(plan, "FILD_NM", row, site);
    setCell(plan, "B1", row, in.binder1);
    // Last, so that a column named here overrides what was written above.
    for (const auto& [column, value] : in.cells)
        setCell(plan, column, row, value);
    return out;
}

} // namespace shipping
