#include "shipping/dayplan/core/DayPlanMerge.h"

#include "framework/core/CodeNumber.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "master/core/Customers.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/DayPlanRules.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>
#include <optional>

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
            codes::sameCode(cell(plan, "SERKE_CD", r), designCode))
            return r;
    return -1;
}

// How a design code is kept among a design number's codes: codes compare as the numbers they spell (a source's "0012"
// is the lab's design "12"), other codes as their text.
QString designKey(const QString& code)
{
    const std::optional<qint64> n = codes::wholeNumber(code);
    return n ? QStringLiteral("#") + QString::number(*n) : QStringLiteral("$") + code.trimmed();
}

// The QC mix design of the design number and code: its own design code and its mix code (BEAHAPBI of its first row);
// nullopt when there is none. A design row whose design header is gone is no design; the header is the row's own,
// found by its whole key. The design number's rows are read once for the import (ctx.designs).
std::optional<QPair<QString, QString>> qcDesign(qcdb::QcDatabase& qc, const DayPlanContext& ctx,
                                                const QString& designNo, const QString& designCode)
{
    auto found = ctx.designs.find(designNo);
    if (found == ctx.designs.end()) {
        const qcdb::RowSet rs =
            qc.select(QStringLiteral("SELECT B.SERKE_CD, B.BEAHAPBI FROM QM_QCG_0001_TABLE B JOIN QM_QCG_0001 A "
                                     "ON A.부문코드 = B.부문코드 AND A.SUBSITE_CD = B.SUBSITE_CD AND "
                                     "A.PRODUCT_CD = B.PRODUCT_CD AND A.IN_CD = B.IN_CD "
                                     "WHERE B.부문코드 = ? AND B.SUBSITE_CD = ? AND B.SERKE_NO = ? "
                                     "ORDER BY B.IN_CD, B.I_NO"),
                      {ctx.buMunCode, ctx.siteCode, designNo});
        QHash<QString, QPair<QString, QString>> byCode;
        byCode.reserve(rs.size());
        for (int i = 0; i < rs.size(); ++i) {
            const QString code = rs.text(i, QStringLiteral("SERKE_CD"));
            const QString key = designKey(code);
            if (!byCode.contains(key)) // the first row of a code in the design's order is the one taken
                byCode.insert(key, qMakePair(code, rs.text(i, QStringLiteral("BEAHAPBI"))));
        }
        found = ctx.designs.insert(designNo, byCode);
    }
    const auto design = found->constFind(designKey(designCode));
    if (design == found->cend())
        return std::nullopt;
    return *design;
}

// The four standards of the row from a mix code (none for an empty one): those the row had before are the old mix's.
void fillStandards(QcGridModel& plan, int row, const QString& mixCode)
{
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
        out.shippedOnly = true;
        out.planNo = cell(plan, kOrdNo, row);
        out.customer = cell(plan, "CUST_NM", row);
        out.site = cell(plan, "FILD_NM", row);
        return out;
    }
    out.added = row < 0;
    if (row < 0)
        row = dayPlanTargetRow(plan);
    out.row = row;
    // What the row held before, for the account of the import: a found row (and the free first row an earlier edit
    // left) may be a confirmed delivery with its customer, site and air standard.
    const bool confirmed = cell(plan, kChkStr, row).trimmed() == QStringLiteral("Y");
    const QString oldCustomer = cell(plan, "CUST_NM", row);
    const QString oldSite = cell(plan, "FILD_NM", row);
    const QString keptAir = cell(plan, "AIR_GM", row);
    plan.setChangedMark(row, true);
    setBox(plan, "CHK", row, false);
    setBox(plan, "삭제", row, false);
    setCell(plan, kChkStr, row, QStringLiteral("N"));
    if (cell(plan, kOrdNo, row).trimmed().isEmpty())
        setCell(plan, kOrdNo, row, planNo.isEmpty() ? dayPlanNextPlanNo(plan) : planNo);
    setCell(plan, "SERKE_NO", row, designNo);
    const std::optional<QPair<QString, QString>> design =
        qcDesign(qc, ctx, designNo, in.designCode.isEmpty() ? QStringLiteral("0") : in.designCode);
    // The plan keeps the design code as the lab's design writes it ("0001" from the ERP is the design "1"): the field
    // mix, the product inspection and the weighing inspection find the design by the plan's code.
    setCell(plan, "SERKE_CD", row, design && !in.designCode.isEmpty() ? design->first : in.designCode);
    if (in.mixFromQc) {
        const QString qcMix = design ? design->second : QString();
        setCell(plan, "BEAHAPBI", row, !in.designCode.isEmpty() && !qcMix.isEmpty() ? qcMix : in.mixCode);
        fillStandards(plan, row, qcMix);
    } else {
        setCell(plan, "BEAHAPBI", row, in.mixCode);
        fillStandards(plan, row, in.mixCode);
    }
    setCell(plan, "ORD_QT", row, in.plannedQt);
    setCell(plan, "ORDOUT_QT", row, in.shippedQt);
    // A customer or site met for the first time keeps an empty code here: the save registers it in the same write as
    // the day, so that an import left without saving leaves the customers as they were.
    const QString custCd = Cust_Find(qc, ctx.buMunCode, ctx.siteCode, customer);
    const QString fildCd = CustFild_Find(qc, ctx.buMunCode, ctx.siteCode, custCd, site);
    // A numbering that cannot give the new customer a code is told now, as the registration would: the save then
    // keeps the name without a code (and the site, which needs the customer's code, is not registered either).
    if (!customer.isEmpty() && custCd.isEmpty()) {
        if (const QString m = Cust_NumberingMessage(qc, false); !m.isEmpty())
            out.messages << m;
        else if (const QString n = Cust_NumberingMessage(qc, true); !n.isEmpty())
            out.messages << n;
    } else if (!custCd.isEmpty() && fildCd.isEmpty() && !site.isEmpty()) {
        if (const QString n = Cust_NumberingMessage(qc, true); !n.isEmpty())
            out.messages << n;
    }
    setCell(plan, "CUST_CD", row, custCd);
    setCell(plan, "FILD_CD", row, fildCd);
    setCell(plan, "CUST_NM", row, customer);
    setCell(plan, "FILD_NM", row, site);
    setCell(plan, "B1", row, in.binder1);
    for (const auto& [column, value] : in.cells) {
        // A source's air standard without a tolerance keeps the tolerance the row or its mix code knows, so that the
        // product inspection can still judge the readings.
        if (column == QStringLiteral("AIR_GM"))
            setCell(plan, column, row, dayPlanAirStandard(value, keptAir, cell(plan, "BEAHAPBI", row)));
        else
            setCell(plan, column, row, value);
    }
    out.planNo = cell(plan, kOrdNo, row);
    out.customer = customer;
    out.site = site;
    out.unconfirmed = confirmed;
    if (!out.added && (oldCustomer != customer || oldSite != site) && !(oldCustomer.isEmpty() && oldSite.isEmpty())) {
        out.namesChanged = true;
        out.oldCustomer = oldCustomer;
        out.oldSite = oldSite;
    }
    if (!customer.isEmpty() && custCd.isEmpty())
        out.newCustomer = customer;
    if (!customer.isEmpty() && fildCd.isEmpty() && (custCd.isEmpty() || !site.isEmpty()))
        out.newSite = customer + QStringLiteral("/") + site;
    out.airStandard = cell(plan, "AIR_GM", row);
    return out;
}

QString dayPlanImportSummary(const QList<DayPlanMergeResult>& merged)
{
    if (merged.isEmpty())
        return {};
    int added = 0, updated = 0, shipped = 0;
    QStringList unconfirmed, renamed, customers, sites, air;
    auto name = [](const DayPlanMergeResult& r) { return r.planNo + QStringLiteral(" ") + r.customer; };
    for (const DayPlanMergeResult& r : merged) {
        if (r.shippedOnly) {
            ++shipped;
            continue;
        }
        ++(r.added ? added : updated);
        if (r.unconfirmed)
            unconfirmed << name(r);
        if (r.namesChanged)
            renamed << QStringLiteral("%1 %2/%3 → %4/%5").arg(r.planNo, r.oldCustomer, r.oldSite, r.customer, r.site);
        if (!r.newCustomer.isEmpty() && !customers.contains(r.newCustomer))
            customers << r.newCustomer;
        if (!r.newSite.isEmpty() && !sites.contains(r.newSite))
            sites << r.newSite;
        if (!r.airStandard.trimmed().isEmpty() && !dayPlanAirJudgeable(r.airStandard))
            air << QStringLiteral("%1 (%2)").arg(r.planNo, r.airStandard.trimmed());
    }
    QStringList lines;
    QStringList counts;
    if (added + updated > 0)
        counts << QStringLiteral("추가 %1건, 수정 %2건").arg(added).arg(updated);
    if (shipped > 0)
        counts << QStringLiteral("출하량 수정 %1건").arg(shipped);
    lines << QStringLiteral("출하예정표를 가져왔습니다: ") + counts.join(QStringLiteral(", ")) +
                 QStringLiteral(". 저장해야 반영됩니다.");
    if (!unconfirmed.isEmpty())
        lines << QStringLiteral("체크가 해제된 예정(확인 후 다시 체크하세요): ") +
                     unconfirmed.join(QStringLiteral(", "));
    if (!renamed.isEmpty())
        lines << QStringLiteral("거래처/납품처가 바뀐 예정: ") + renamed.join(QStringLiteral(", "));
    if (!customers.isEmpty())
        lines << QStringLiteral("저장할 때 등록할 거래처: ") + customers.join(QStringLiteral(", "));
    if (!sites.isEmpty())
        lines << QStringLiteral("저장할 때 등록할 납품처: ") + sites.join(QStringLiteral(", "));
    if (!air.isEmpty())
        lines << QStringLiteral("공기량기준에 허용차가 없어 판정할 수 없는 예정: ") + air.join(QStringLiteral(", "));
    return lines.join(u'\n');
}

} // namespace shipping
