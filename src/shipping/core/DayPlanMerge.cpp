#include "shipping/core/DayPlanMerge.h"

#include "framework/core/GridAccess.h"
#include "framework/core/TBeahapbi.h"
#include "framework/core/Utilities.h"
#include "master/core/Customers.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>
#include <functional>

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

// The four standards of the row from a mix code; all empty for an empty code.
void fillStandards(QcGridModel& plan, int row, const QString& mixCode)
{
    TBeahapbi parsed;
    if (!mixCode.trimmed().isEmpty())
        parsed = Beahapbi_Parse(mixCode);
    setCell(plan, "CON_GB", row, parsed.ConcreteKind);
    setCell(plan, "AIR_GM", row, parsed.AirStd);
    setCell(plan, "SLUMP_ST", row, parsed.SlumpStd);
    setCell(plan, "YUMHWAMUL_ST", row, parsed.ChlorideStd);
}

struct Registered
{
    QString code;
    QString message;
};

// A code of QM_CUST or QM_CUST_FILD found by its name, or drawn and inserted with the row `insert` gives for it.
// Without a code the message of the failed draw; the import goes on either way.
Registered findOrRegister(qcdb::QcDatabase& qc, const QString& findSql, const QVariantList& findBinds,
                          const QString& progCd, const QString& table, const QString& codeColumn,
                          const QString& insertSql, const std::function<QVariantList(const QString&)>& insert,
                          const QString& today, const QString& noCodeMessage)
{
    const qcdb::RowSet found = qc.select(findSql, findBinds);
    if (!found.isEmpty() && !found.text(0, codeColumn).trimmed().isEmpty())
        return {found.text(0, codeColumn).trimmed(), {}};
    const CodeDraw draw = Cust_DrawCode(qc, progCd, table, codeColumn, today);
    if (draw.code.isEmpty())
        return {{}, draw.message.isEmpty() ? noCodeMessage : draw.message + "\n" + noCodeMessage};
    // A numbering that answered "not set up" may still have handed a number: the user is told, and the delivery is
    // registered with it.
    qc.exec(insertSql, insert(draw.code));
    return {draw.code, draw.message};
}

Registered customerCode(qcdb::QcDatabase& qc, const DayPlanContext& ctx, const QString& name)
{
    if (name.isEmpty())
        return {};
    return findOrRegister(
        qc, QStringLiteral("SELECT CUST_CD FROM QM_CUST WHERE CUST_NM = ? ORDER BY CUST_CD"), {name},
        QStringLiteral("QB_QMCUST"), QStringLiteral("QM_CUST"), QStringLiteral("CUST_CD"),
        QStringLiteral("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, IN_DATE, UYN) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y')"),
        [&](const QString& code) {
            return QVariantList{ctx.buMunCode, ctx.siteCode, code, name, QStringLiteral("영업"), QString(), ctx.today};
        },
        ctx.today, QStringLiteral("거래처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"));
}

Registered siteCode(qcdb::QcDatabase& qc, const DayPlanContext& ctx, const QString& custCd, const QString& custNm,
                    const QString& site)
{
    // A site belongs to its customer: without the customer's code there is nothing to register it under.
    if (site.isEmpty() || custCd.isEmpty())
        return {};
    return findOrRegister(
        qc, QStringLiteral("SELECT FILD_CD FROM QM_CUST_FILD WHERE CUST_CD = ? AND FILD_NM = ? ORDER BY FILD_CD"),
        {custCd, site}, QStringLiteral("QB_QMCUST_FILD"), QStringLiteral("QM_CUST_FILD"), QStringLiteral("FILD_CD"),
        QStringLiteral("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, IN_DATE, "
                       "UYN) VALUES (?, ?, ?, ?, ?, ?, ?, 'Y')"),
        [&](const QString& code) {
            return QVariantList{ctx.buMunCode, ctx.siteCode, custCd, custNm, code, site, ctx.today};
        },
        ctx.today, QStringLiteral("납품처코드가 자동으로 채번하지 못했습니다. 확인후 다시 하세요!"));
}

} // namespace

QString dayPlanName(const QString& name)
{
    return PadText(name, 40, QStringLiteral("L")).trimmed();
}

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
                planNo = in.planNoAgain;
                row = rowOfPlanNo(plan, planNo);
            }
        } else {
            row = rowOfNames(plan, customer, site, in.designCode);
        }
    }
    DayPlanMergeResult out;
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
    setCell(plan, kChkStr, row, QStringLiteral("N"));
    if (cell(plan, kOrdNo, row).trimmed().isEmpty())
        setCell(plan, kOrdNo, row, planNo.isEmpty() ? dayPlanNextPlanNo(plan) : planNo);
    setCell(plan, "SERKE_NO", row, designNo);
    setCell(plan, "SERKE_CD", row, in.designCode);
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
    const Registered cust = customerCode(qc, ctx, customer);
    const Registered fild = siteCode(qc, ctx, cust.code, customer, site);
    for (const QString& m : {cust.message, fild.message})
        if (!m.isEmpty())
            out.messages << m;
    setCell(plan, "CUST_CD", row, cust.code);
    setCell(plan, "FILD_CD", row, fild.code);
    setCell(plan, "CUST_NM", row, customer);
    setCell(plan, "FILD_NM", row, site);
    setCell(plan, "B1", row, in.binder1);
    for (const auto& [column, value] : in.cells)
        setCell(plan, column, row, value);
    return out;
}

} // namespace shipping
