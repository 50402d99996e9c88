#include "charts/core/WeighingErrors.h"

#include "framework/core/DigitRules.h"
#include "plant/weighing/core/WeighingError.h"
#include "plant/weighing/core/WeighingFills.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QRegularExpression>

namespace charts {

namespace {

using weighing::kGroupCount;
using weighing::WeighingAnalysis;

const QString kMessageNoSize = QStringLiteral("시료수가 입력되있지 않습니다.");
const QString kMessageSizeRange = QStringLiteral("시료수는 1에서 5 사이로 입력하세요.");

// The chart's names and their slots; the spacing is part of the names.
const QList<QPair<QString, QString>>& materialTable()
{
    static const QList<QPair<QString, QString>> table = [] {
        QList<QPair<QString, QString>> t;
        for (int i = 1; i <= 3; ++i)
            t.append({QStringLiteral("시멘트 %1").arg(i), QStringLiteral("C%1").arg(i)});
        for (int i = 1; i <= 3; ++i)
            t.append({QStringLiteral("혼화재료%1").arg(i), QStringLiteral("B%1").arg(i)});
        for (int i = 1; i <= 3; ++i)
            t.append({QStringLiteral("사용수 %1").arg(i), QStringLiteral("W%1").arg(i)});
        for (int i = 1; i <= 4; ++i)
            t.append({QStringLiteral("잔골재 %1").arg(i), QStringLiteral("S%1").arg(i)});
        for (int i = 1; i <= 4; ++i)
            t.append({QStringLiteral("굵은골재%1").arg(i), QStringLiteral("G%1").arg(i)});
        for (int i = 1; i <= 10; ++i)
            t.append({QStringLiteral("혼화제 %1").arg(i), QStringLiteral("AD%1").arg(i)});
        return t;
    }();
    return table;
}

int groupIndexOf(int slot)
{
    const auto& groups = weighing::judgeGroups();
    for (int g = 0; g < kGroupCount; ++g)
        if (slot >= groups[g].first && slot < groups[g].first + groups[g].count)
            return g;
    return -1;
}

// As Error_Judge decides which slots of a group it judges: a material with a batch quantity, a water with a field mix.
bool judged(const WeighingAnalysis& a, int slot)
{
    const bool water = weighing::groupOf(slot) == weighing::SlotGroup::W;
    return !(water ? a.slot[slot].field : a.slot[slot].batch).trimmed().isEmpty();
}

int procedureRows(qcdb::QcDatabase& db, qcdb::ProcContext& ctx)
{
    const QString startLot = qcdb::procArg(ctx, QStringLiteral("START_LOT"), 4);
    QVariantList binds{
        qcdb::procArg(ctx, QStringLiteral("부문코드"), 0), qcdb::procArg(ctx, QStringLiteral("SUBSITE_CD"), 1),
        qcdb::procArg(ctx, QStringLiteral("START_DT"), 2), qcdb::procArg(ctx, QStringLiteral("END_DT"), 3)};
    const bool withLot = !startLot.isEmpty();
    if (withLot)
        binds << startLot;
    ctx.setRows(db.select(weighingChartSql(withLot), binds));
    return 0;
}

} // namespace

namespace {

// The checks of the period, then their weighings with `detailColumns` of each.
QString periodWeighingsSql(const QString& detailColumns, bool withStartLot)
{
    // Only the checks the chart can take are read: the first 40 of the period and the one after them, whose lot the
    // chart names when it cuts the list (a year of checks would otherwise bring every weighing of the year).
    return QStringLiteral("SELECT ") + detailColumns +
           QStringLiteral(
               ", H.INSPT_DT, H.LOTNO, H.OPTION_CD AS REC_OPTION_CD FROM "
               "(SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, OPTION_CD FROM QM_QCC_0009 "
               "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT BETWEEN ? AND ?") +
           (withStartLot ? QStringLiteral(" AND LOTNO >= ?") : QString()) +
           QStringLiteral(" ORDER BY INSPT_DT, LOTNO, IN_CD LIMIT %1) H "
                          "JOIN QM_QCC_0009_DETAIL D ON D.부문코드 = H.부문코드 AND D.SUBSITE_CD = H.SUBSITE_CD AND "
                          "D.PRODUCT_CD = H.PRODUCT_CD AND D.IN_CD = H.IN_CD "
                          "ORDER BY H.INSPT_DT, H.LOTNO, H.IN_CD, CASE WHEN D.ORDNO IS NULL THEN 1 ELSE 0 END, "
                          "D.ORDNO, D.SUB_IN_CD")
               .arg(kWeighingRowCap + 1);
}

} // namespace

QString weighingChartSql(bool withStartLot)
{
    return periodWeighingsSql(QStringLiteral("D.*"), withStartLot);
}

const QStringList& weighingRecomputeColumns()
{
    static const QStringList columns = [] {
        QStringList c{"SERKE_NO", "SERKE_CD", "M3", "AD_WATER", "SOLID_C", "SG_MILDO", "BG_MILDO", "SG_FM"};
        // The aggregate rows: item and group of each, 5-mm values, moistures, their print marks, cross contents,
        // usage ratios.
        for (int n = 1; n <= 4; ++n)
            for (const QString& prefix : {QStringLiteral("S%1").arg(n), QStringLiteral("BG%1").arg(n)})
                for (const char* part : {"_ITEM_CD", "_ITEM_NM", "_ITEMG_CD", "_ITEMG_NM"})
                    c << prefix + QLatin1String(part);
        for (int k = 0; k < 4; ++k)
            for (const char* letter : {"A", "B", "C", "D"})
                c << QLatin1String(letter) + QString::number(k)
                  << QStringLiteral("LBL_") + QLatin1String(letter) + QString::number(k);
        for (int m = 1; m <= 4; ++m)
            for (int n = 1; n <= 4; ++n)
                c << QStringLiteral("G%1_IN_S%2").arg(m).arg(n) << QStringLiteral("S%1_IN_G%2").arg(m).arg(n);
        for (int n = 1; n <= 4; ++n)
            c << QStringLiteral("SG%1_BI").arg(n) << QStringLiteral("BG%1_BI").arg(n);
        for (int n = 1; n <= 3; ++n)
            c << QStringLiteral("W%1_BI").arg(n);
        // The analysis: the design's mix per m3, the symbol and the weighed mass of every slot.
        for (int s = 0; s < weighing::kSlotCount; ++s)
            c << QStringLiteral("CB1_") + weighing::slotName(s) << weighing::symbolField(s).toUpper()
              << QStringLiteral("MS_") + weighing::slotName(s);
        return c;
    }();
    return columns;
}

QString weighingChartReadSql(bool withStartLot)
{
    static const QString columns = [] {
        QStringList c{QStringLiteral("D.IN_CD")};
        for (const QString& name : weighingRecomputeColumns())
            c << QStringLiteral("D.") + name;
        return c.join(QStringLiteral(", "));
    }();
    return periodWeighingsSql(columns, withStartLot);
}

void registerWeighingChartProcedures()
{
    qcdb::ProcRegistry::add(
        kWeighingChartProcedure, [](qcdb::ProcContext& ctx) { return procedureRows(ctx.db, ctx); }, true);
}

const QStringList& weighingMaterialNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const auto& [name, slot] : materialTable())
            n << name;
        return n;
    }();
    return names;
}

int weighingMaterialSlot(const QString& name)
{
    for (const auto& [n, slot] : materialTable())
        if (n == name)
            return weighing::slotOf(slot);
    return -1;
}

WeighingErrorCell weighingErrorOf(WeighingAnalysis a, const std::array<QString, kGroupCount>& switches,
                                  const weighing::JudgeSettings& judge, int slot)
{
    weighing::Error_Judge(a, switches, judge);
    return judgedErrorOf(a, switches, judge, slot);
}

WeighingErrorCell judgedErrorOf(const WeighingAnalysis& a, const std::array<QString, kGroupCount>& switches,
                                const weighing::JudgeSettings& judge, int slot)
{
    const int g = groupIndexOf(slot);
    if (g < 0)
        return {};
    const weighing::SlotGroupRange& group = weighing::judgeGroups()[g];
    int source = -1;
    if (switches[g] == QStringLiteral("Y")) {
        // The group judged by its sum: the sum's error stands for every slot of the group.
        for (int s = group.first; s < group.first + group.count && source < 0; ++s)
            if (judged(a, s))
                source = s;
    } else if (judged(a, slot)) {
        source = slot;
    }
    if (source >= 0) {
        const QString e = a.slot[source].error;
        return {e, e.isEmpty()};
    }
    // Not judged: no quantity of this material, so its field mix is 0.
    double field = 0, mass = 0;
    weighing::cellNumber(a.slot[slot].field, field);
    weighing::cellNumber(a.slot[slot].measured, mass);
    const weighing::Judgement j = weighing::judgeMass(field, mass, QString(), judge);
    return {j.error, j.error.isEmpty()};
}

int weighingSampleSize(const QString& cell)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString t = cell.trimmed();
    if (!whole.match(t).hasMatch())
        return 0;
    return t.toInt();
}

WeighingChartLoad loadWeighingErrors(qcdb::QcDatabase& db, const WeighingChartQuery& q)
{
    WeighingChartLoad out;
    const QString material = q.material.trimmed();
    const int n = weighingSampleSize(q.size);
    if (n == 0) {
        out.message = kMessageNoSize;
        return out;
    }
    if (material.isEmpty()) {
        out.message = QStringLiteral("재료명이 입력되있지 않습니다.");
        return out;
    }
    if (n < 0 || n > kWeighingMaxSize) {
        out.message = kMessageSizeRange;
        return out;
    }
    out.n = n;

    // The procedure's rows, read with only the columns a recompute takes (bound values as the procedure binds them).
    QVariantList binds{q.dept, q.site, q.startDt, q.endDt};
    const bool withLot = !q.startLot.isEmpty();
    if (withLot)
        binds << q.startLot;
    const qcdb::RowSet rs = db.select(weighingChartReadSql(withLot), binds);
    if (rs.isEmpty())
        return out;
    out.found = true;

    const int slot = weighingMaterialSlot(material);
    const int inCd = rs.indexOf(QStringLiteral("IN_CD"));
    const int date = rs.indexOf(QStringLiteral("INSPT_DT"));
    const int lot = rs.indexOf(QStringLiteral("LOTNO"));
    const int option = rs.indexOf(QStringLiteral("REC_OPTION_CD"));
    // Each weighing's cells keyed as WeighingRow keys them (upper case), the keys made once for the load. A cell is
    // taken as the weighing grid shows it when loaded; which columns that reformats is asked once per column.
    struct Cell
    {
        int column;
        QString key;
        bool asLoaded;
    };
    QVector<Cell> cells;
    for (int c = 0; c < rs.columns.size(); ++c) {
        const QString key = rs.columns[c].toUpper();
        cells.append({c, key, weighing::loadedCellText(key, QStringLiteral("1")) != QStringLiteral("1")});
    }
    struct Setup
    {
        weighing::WeighingSetup setup;
        std::array<QString, kGroupCount> switches;
    };
    QHash<QString, Setup> setups;
    int r = 0;
    while (r < rs.size()) {
        if (out.rows.size() == kWeighingRowCap) {
            out.remark = rs.text(r, lot);
            break;
        }
        WeighingChartRow row;
        row.date = rs.text(r, date);
        row.lot = rs.text(r, lot);
        const QString code = rs.text(r, inCd);
        for (int g = 1; r < rs.size() && rs.text(r, inCd) == code; ++g, ++r) {
            // Weighings beyond the subgroup size are passed over, and never computed.
            if (g > n || slot < 0)
                continue;
            const QString optionCd = rs.text(r, option);
            auto setup = setups.find(optionCd);
            if (setup == setups.end()) {
                Setup s{weighing::Weighing_Setup(db, q.dept, q.site, q.product, optionCd), {}};
                s.switches = weighing::sumSwitches(s.setup.options);
                setup = setups.insert(optionCd, s);
            }
            weighing::WeighingRow w;
            w.cells.reserve(cells.size());
            for (const Cell& c : cells) {
                const QString text = rs.text(r, c.column);
                w.cells.insert(c.key, c.asLoaded ? weighing::loadedCellText(c.key, text) : text);
            }
            weighing::AggregateRows aggregates;
            WeighingAnalysis analysis;
            const weighing::WeighingRecompute rc =
                weighing::Weighing_Recompute(setup->setup, 1, w, aggregates, analysis);
            if (rc.status == weighing::WeighingCalcStatus::BadNumber) {
                out.rows.clear();
                out.message = QStringLiteral("로트 %1: %2의 값 \"%3\"은(는) 숫자가 아닙니다.")
                                  .arg(row.lot, rc.badField, rc.badText);
                return out;
            }
            // Weighing_Recompute has judged the analysis with the set's switches; the chart's cell is read off it.
            const WeighingErrorCell cell = judgedErrorOf(analysis, setup->switches, setup->setup.judge, slot);
            row.values << cell.text;
            row.unmeasured << cell.unmeasured;
        }
        out.rows.append(row);
    }
    out.totalCount = QString::number(static_cast<int>(out.rows.size()) * n);
    return out;
}

ChartResult weighingChart(const WeighingChartInput& in)
{
    ChartResult out;
    const int n = weighingSampleSize(in.size);
    if (n <= 0) {
        out.message = kMessageNoSize;
        return out;
    }
    if (n > kWeighingMaxSize) {
        out.message = kMessageSizeRange;
        return out;
    }
    ChartInput c;
    c.n = n;
    c.purpose = in.purpose;
    c.su = in.su;
    c.sl = in.sl;
    c.suGiven = in.suGiven;
    c.slGiven = in.slGiven;
    c.adoptedLimits = in.adoptedLimits;
    c.rows = in.values;
    out = Kwanrido_Kesan(weighingSettings(), c);
    const int subgroups = static_cast<int>(in.values.size());
    if (subgroups == 1 && out.limitsDone && !out.sigmaDone) {
        // σ of a single subgroup mean is undefined: the limits stand, σ and Cp are written empty.
        out.message.clear();
        out.sigmaDone = true;
    }
    if (!out.limitsDone)
        return out;
    // An empty cell reads as 0 for the means; one left empty for a mass without a field mix is a defect even where
    // 0 lies within the limits.
    int extra = 0;
    const bool zeroInside = !((in.slGiven && 0 < in.sl) || (in.suGiven && 0 > in.su));
    if (!in.suGiven && !in.slGiven)
        return out; // nothing to judge against
    for (int i = 0; i < subgroups && i < in.unmeasured.size(); ++i)
        for (int j = 0; j < n && j < in.unmeasured[i].size(); ++j)
            if (in.unmeasured[i][j] && zeroInside)
                ++extra;
    if (extra > 0) {
        const int defects = out.defects.toInt() + extra;
        const int total = subgroups * n;
        out.defects = QString::number(defects);
        out.defectRate = QString::number(RoundDigits(1, defects * 100.0 / total), 'f', 1);
    }
    return out;
}

} // namespace charts
