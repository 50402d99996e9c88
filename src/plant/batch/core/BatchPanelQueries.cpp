#include "plant/batch/core/BatchPanelQueries.h"

#include "erpdb/core/BatchDaySums.h"
#include "framework/core/DigitRules.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDate>

#include <memory>

using namespace Qt::StringLiterals;

namespace batchpanel {

namespace {

const QString kTable = u"배차BP자료"_s;
const QString kProduct = u"3"_s; // 제품구분코드 of ready-mixed concrete

// ", sum(<prefix>P_x) as P_x" for every material column, then ",sum(<prefix>S_x) as S_x".
QString sums(const QString& prefix)
{
    QString s;
    for (const QString& col : batchrecord::materialColumns())
        s += u", sum("_s + prefix + col + u") as "_s + col;
    for (const QString& slot : batchrecord::materialSlots())
        s += u",sum("_s + prefix + u"S_"_s + slot + u") as S_"_s + slot;
    return s;
}

// The period views' source: the day sums, whose columns carry the batch columns' names, or the batches themselves.
QString periodTable(const AnalysisRequest& r)
{
    return r.daySums ? QString::fromUtf8(erpdb::kBatchDaySumsTable) : kTable;
}

// The number of batches with a serial; over day sums the sum of their counts (0, not NULL, where no day has one).
QString countOf(const AnalysisRequest& r)
{
    return r.daySums ? u"COALESCE(SUM(P_COUNT), 0)"_s : u"COUNT(P_NO)"_s;
}

// The fields the per-batch view's rows take from a batch: the analysis grid's own fields, the parts of its combined
// columns and every material's weighed and set value. A batch has some 150 fields and the rows show 66 of them; a busy
// day's 3,000 batches are read without the other values. The per-load and per-plan views name the same fields, so a
// table that serves them serves this one.
QString perBatchFields()
{
    static const QString fields = [] {
        QStringList f;
        for (const char* name : {"P_DATE", "P_YNO", "P_M3", "P_PLANT", "P_PANNAME", "P_NAPNAME", "P_NO", "P_BNO",
                                 "P_TIME", "P_CNO", "P_SNO", "P_TYPE"})
            f << u"b."_s + QLatin1String(name);
        for (const QString& col : batchrecord::materialColumns())
            f << u"b."_s + col;
        for (const QString& slot : batchrecord::materialSlots())
            f << u"b.S_"_s + slot;
        return f.join(u", "_s);
    }();
    return fields;
}

} // namespace

PanelSort panelSortOf(const QString& item)
{
    if (item == u"예정NO"_s)
        return PanelSort::PlanNo;
    if (item == u"차량"_s)
        return PanelSort::Truck;
    if (item == u"설계코드"_s)
        return PanelSort::DesignCode;
    return PanelSort::Time;
}

Query storedBatchesQuery(const QString& day, const QString& plant, const QString& planNo, PanelSort sort)
{
    Query q;
    q.sql = u"SELECT b.* FROM 배차BP자료 b WHERE b.제품구분코드 = ? AND b.P_DATE = ? AND b.P_PLANT = ?"_s;
    q.binds = {kProduct, day, plant};
    const int plan = StrToIntSafe(planNo);
    if (plan > 0) {
        q.sql += u" AND CAST(b.P_YNO AS INTEGER) = ?"_s;
        q.binds << plan;
    }
    switch (sort) {
    case PanelSort::Time:
        q.sql += u" ORDER BY b.P_TIME"_s;
        break;
    case PanelSort::PlanNo:
        q.sql += u" ORDER BY b.P_YNO, b.P_TIME"_s;
        break;
    case PanelSort::Truck:
        q.sql += u" ORDER BY b.P_CNO, b.P_TIME"_s;
        break;
    case PanelSort::DesignCode:
        q.sql += u" ORDER BY b.P_SNO, b.P_TIME"_s;
        break;
    }
    return q;
}

QStringList planNumbers(qcdb::QcDatabase& weighDb, const QString& day, const QString& plant)
{
    const qcdb::RowSet rs = weighDb.select(u"SELECT DISTINCT P_YNO FROM 배차BP자료 WHERE 제품구분코드 = ? "
                                           u"AND P_DATE = ? AND P_PLANT = ? ORDER BY P_YNO"_s,
                                           {kProduct, day, plant});
    QStringList out;
    for (const batchrecord::BatchFields& r : batchRows(rs))
        out << r.value(u"P_YNO"_s);
    return out;
}

QStringList storedDays(qcdb::QcDatabase& weighDb, const QString& month)
{
    // Day by day through the index on (제품구분코드, P_DATE, …): each step the first day after the last one found, some
    // thirty look-ups for a month, where a GROUP BY reads every batch of the month (180,000 at a busy plant).
    const QString from = month + u"01"_s, to = month + u"31"_s;
    const qcdb::RowSet rs = weighDb.select(
        u"WITH RECURSIVE marked(day) AS ("
        u"SELECT MIN(P_DATE) FROM 배차BP자료 WHERE 제품구분코드 = ? AND P_DATE BETWEEN ? AND ? "
        u"UNION ALL SELECT (SELECT MIN(P_DATE) FROM 배차BP자료 WHERE 제품구분코드 = ? AND P_DATE > marked.day "
        u"AND P_DATE <= ?) FROM marked WHERE marked.day IS NOT NULL) "
        u"SELECT day FROM marked WHERE day IS NOT NULL ORDER BY day"_s,
        {kProduct, from, to, kProduct, to});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.text(r, 0);
    return out;
}

AnalysisView analysisViewOf(const QString& item)
{
    if (item == u"차량별"_s)
        return AnalysisView::PerLoad;
    if (item == u"예정NO"_s)
        return AnalysisView::PerPlan;
    if (item == u"일별BP"_s)
        return AnalysisView::PerDay;
    if (item == u"월별BP"_s)
        return AnalysisView::PerMonth;
    return AnalysisView::PerBatch;
}

bool isPeriodView(AnalysisView view)
{
    return view == AnalysisView::PerDay || view == AnalysisView::PerMonth;
}

Query analysisQuery(const AnalysisRequest& r)
{
    Query q;
    switch (r.view) {
    case AnalysisView::PerBatch: {
        q.sql = u"SELECT "_s + perBatchFields() +
                u" FROM 배차BP자료 b WHERE b.제품구분코드 = ? AND b.P_DATE = ? AND b.P_PLANT = ?"_s;
        q.binds = {kProduct, r.day, r.plant};
        const int plan = StrToIntSafe(r.planNo);
        if (plan > 0) {
            q.sql += u" AND CAST(b.P_YNO AS INTEGER) = ?"_s;
            q.binds << plan;
        }
        q.sql += u" ORDER BY b.P_TIME"_s;
        break;
    }
    case AnalysisView::PerLoad:
        // A load is known by the serial of its first batch, P_NO − (P_BNO − 1); its time is that batch's. The bounds
        // on B2.P_NO follow from the equality on its whole part and let the serial index find that batch, which the
        // cast alone cannot (a busy day's loads each went through all of the day's batches).
        q.sql = u"SELECT B1.*, B2.P_TIME FROM (SELECT b.제품구분코드, b.P_DATE, b.P_PLANT, b.P_YNO, b.P_PANNAME, "
                u"b.P_NAPNAME, b.P_SNO, b.P_TYPE, CAST(b.P_NO AS INTEGER) - (CAST(b.P_BNO AS INTEGER) - 1) AS P_NO, "
                u"COUNT(b.P_BNO) AS P_BNO, b.P_CNO, SUM(b.P_M3) AS P_M3"_s +
                sums(u"b."_s) +
                u" FROM 배차BP자료 b WHERE b.제품구분코드 = ? AND b.P_DATE = ? AND b.P_PLANT = ?"
                u" GROUP BY b.제품구분코드, b.P_DATE, b.P_PLANT, b.P_YNO, b.P_PANNAME, b.P_NAPNAME, b.P_SNO, b.P_TYPE, "
                u"CAST(b.P_NO AS INTEGER) - (CAST(b.P_BNO AS INTEGER) - 1), b.P_CNO) B1"
                u" LEFT JOIN 배차BP자료 B2 ON B1.제품구분코드 = B2.제품구분코드 AND B1.P_DATE = B2.P_DATE"
                u" AND B1.P_PLANT = B2.P_PLANT AND B1.P_NO = CAST(B2.P_NO AS INTEGER)"
                u" AND B2.P_NO > B1.P_NO - 1 AND B2.P_NO < B1.P_NO + 1"
                u" WHERE B2.제품구분코드 = ? AND B2.P_DATE = ? AND B2.P_PLANT = ?"
                u" ORDER BY B1.P_DATE, B1.P_NO, B1.P_CNO, B2.P_TIME"_s;
        q.binds = {kProduct, r.day, r.plant, kProduct, r.day, r.plant};
        break;
    case AnalysisView::PerPlan:
        q.sql = u"SELECT b.P_DATE, b.P_PLANT, b.P_YNO, b.P_PANNAME, b.P_NAPNAME, COUNT(b.P_NO) AS P_NO, "
                u"SUM(b.P_M3) AS P_M3"_s +
                sums(u"b."_s) +
                u" FROM 배차BP자료 b WHERE b.제품구분코드 = ? AND b.P_DATE = ? AND b.P_PLANT = ?"
                u" GROUP BY b.P_DATE, b.P_YNO, b.P_PANNAP, b.P_PANNAME, b.P_NAPNAME, b.P_PLANT"
                u" ORDER BY b.P_DATE, b.P_YNO, b.P_PANNAP, b.P_PANNAME, b.P_NAPNAME, b.P_PLANT"_s;
        q.binds = {kProduct, r.day, r.plant};
        break;
    case AnalysisView::PerDay:
    case AnalysisView::PerMonth: {
        const bool day = r.view == AnalysisView::PerDay;
        const QString key = day ? u"P_DATE"_s : u"SUBSTR(P_DATE, 1, 6)"_s;
        const QString plantCol = r.allPlants ? QString() : u", P_PLANT"_s;
        q.sql = u"SELECT "_s + key + u" AS P_DATE, "_s + countOf(r) + u" AS P_NO, SUM(P_M3) AS P_M3"_s + plantCol +
                sums(QString()) + u" FROM "_s + periodTable(r) +
                u" WHERE 제품구분코드 = ? AND P_DATE BETWEEN ? AND ?"_s;
        q.binds = {kProduct, r.from, r.to};
        if (!r.allPlants) {
            q.sql += u" AND P_PLANT = ?"_s;
            q.binds << r.plant;
        }
        q.sql += u" GROUP BY "_s + key + plantCol;
        q.sql += day ? u" ORDER BY P_DATE"_s + plantCol
                     : (r.allPlants ? u" ORDER BY P_DATE"_s : u" ORDER BY P_PLANT, P_DATE"_s);
        break;
    }
    }
    return q;
}

std::optional<Query> totalQuery(const AnalysisRequest& r)
{
    if (!isPeriodView(r.view))
        return std::nullopt;
    Query q;
    const QString plantCol = r.allPlants ? QString() : u", P_PLANT"_s;
    q.sql = u"SELECT "_s + countOf(r) + u" AS P_NO, '합계' AS P_DATE, SUM(P_M3) AS P_M3"_s + plantCol +
            sums(QString()) + u" FROM "_s + periodTable(r) + u" WHERE 제품구분코드 = ? AND P_DATE BETWEEN ? AND ?"_s;
    q.binds = {kProduct, r.from, r.to};
    if (!r.allPlants) {
        q.sql += u" AND P_PLANT = ? GROUP BY P_PLANT ORDER BY P_PLANT"_s;
        q.binds << r.plant;
    }
    return q;
}

QString monthStart(const QString& yearMonth)
{
    return QString(yearMonth).remove(QLatin1Char('-')) + u"01"_s;
}

QString monthEnd(const QString& yearMonth)
{
    return QString(yearMonth).remove(QLatin1Char('-')) + u"31"_s;
}

QList<batchrecord::BatchFields> batchRows(const qcdb::RowSet& rows)
{
    // The read's names indexed once; its rows shared as read (a field becomes a text when it is read).
    auto table = std::make_shared<batchrecord::BatchColumns>();
    for (int c = 0; c < rows.columns.size(); ++c) {
        table->names << rows.columns.at(c).toUpper();
        table->index.insert(table->names.at(c), c);
    }
    table->rows = rows.rows;
    QList<batchrecord::BatchFields> out;
    out.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        out.append(batchrecord::BatchFields(table, r));
    return out;
}

QList<batchrecord::BatchFields> batchRows(qcdb::ColumnSet&& rows)
{
    auto table = std::make_shared<batchrecord::BatchColumns>();
    for (int c = 0; c < rows.columns.size(); ++c) {
        table->names << rows.columns.at(c).toUpper();
        table->index.insert(table->names.at(c), c);
    }
    const int count = rows.size();
    table->byColumn = true;
    table->cells = std::move(rows);
    QList<batchrecord::BatchFields> out;
    out.reserve(count);
    for (int r = 0; r < count; ++r)
        out.append(batchrecord::BatchFields(table, r));
    return out;
}

QStringList monthItems(const QString& yearMonth)
{
    int year = yearMonth.left(4).toInt();
    if (year <= 0)
        year = QDate::currentDate().year();
    QStringList out;
    for (int y = year - 10; y <= year + 10; ++y)
        for (int m = 1; m <= 12; ++m)
            out << u"%1-%2"_s.arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return out;
}

int StoredBatches_Delete(qcdb::QcDatabase& weighDb, const QString& buMunCode, const QString& plant, const QString& from,
                         const QString& to)
{
    qcdb::WriteTransaction tx(weighDb);
    const int removed = weighDb.exec(u"DELETE FROM 배차BP자료 WHERE 제품구분코드 = ? AND 부문코드 = ? AND P_PLANT = ? "
                                     u"AND P_DATE BETWEEN ? AND ?"_s,
                                     {kProduct, buMunCode, plant, from, to});
    erpdb::batchDaySums_Refresh(weighDb, plant, from, to);
    tx.commit();
    return removed;
}

} // namespace batchpanel
