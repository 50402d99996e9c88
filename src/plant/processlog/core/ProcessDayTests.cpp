#include "plant/processlog/core/ProcessDayTests.h"

#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace processCheck {

SourceMode sourceMode(const QString& option241)
{
    return option241 == kLotMode ? SourceMode::ByLot : SourceMode::ByDate;
}

const QStringList& dayAggregateMarks()
{
    static const QStringList marks = {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"25G"_s, u"40G"_s, u"20G"_s, u"13G"_s};
    return marks;
}

QString DayTestMaterial::sizeName() const
{
    return itemNm == itemgNm ? itemNm : itemNm + u"/"_s + itemgNm;
}

namespace {

// Times are "hh:mm" texts: the morning is every time below this one, compared as text.
const QString kNoon = u"12:00"_s;

int aggregateOf(const QString& mark)
{
    return dayAggregateMarks().indexOf(mark);
}

// Rows of one table for a set of values of one column (INSPT_DT, LOTNO or IN_CD), newest first within each value,
// with the rows of each value at hand. Rows without a time belong to neither half day.
struct ValueRows
{
    qcdb::RowSet rs;
    QHash<QString, QList<int>> at;
    int mark = -1, time = -1;

    // The rows of `value` in the morning (time before noon) or the afternoon, in the query's order.
    QList<int> half(const QString& value, bool morning) const
    {
        QList<int> out;
        for (int r : at.value(value))
            if ((QString::compare(rs.text(r, time), kNoon) < 0) == morning)
                out << r;
        return out;
    }
    // The first row of each aggregate among `rows`: the latest of that aggregate.
    std::array<int, kDayAggregates> firstPerAggregate(const QList<int>& rows) const
    {
        std::array<int, kDayAggregates> first;
        first.fill(-1);
        for (int r : rows) {
            const int n = aggregateOf(rs.text(r, mark));
            if (n >= 0 && first[size_t(n)] < 0)
                first[size_t(n)] = r;
        }
        return first;
    }
};

QString marksFor(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

ValueRows readRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& select,
                   const QString& table, const QString& column, const QStringList& values, const QString& order)
{
    ValueRows out;
    if (values.isEmpty())
        return out;
    QVariantList binds{dept, site};
    for (const QString& v : values)
        binds << v;
    out.rs =
        db.select(u"SELECT "_s + column + u" AS KEY_VAL, "_s + select + u" FROM "_s + table +
                      u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "_s + column + u" IN ("_s + marksFor(values.size()) +
                      u") AND INSPT_TIME IS NOT NULL ORDER BY "_s + column + u", "_s + order,
                  binds);
    const int key = out.rs.indexOf(u"KEY_VAL"_s);
    out.mark = out.rs.indexOf(u"AGG_MARK"_s);
    out.time = out.rs.indexOf(u"INSPT_TIME"_s);
    for (int r = 0; r < out.rs.size(); ++r)
        out.at[out.rs.text(r, key)].append(r);
    return out;
}

// The grading rows and the moisture rows of the fine and the coarse aggregates for a set of values.
struct DayRows
{
    ValueRows grading, fineMoisture, coarseMoisture;
};

ValueRows gradingRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& column,
                      const QStringList& values)
{
    return readRows(db, dept, site, u"AGG_MARK, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA"_s,
                    u"QM_QCC_0005_SIEVE_WATER"_s, column, values, u"INSPT_TIME DESC, SUB_IN_CD DESC"_s);
}

// Two measurements of one row may share a time: the later number wins, so that every database shows the same.
ValueRows moistureRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& table,
                       const QString& column, const QStringList& values)
{
    return readRows(db, dept, site, u"AGG_MARK, IN_CD, SUB_IN_CD, INSPT_TIME, BP_H"_s, table, column, values,
                    u"INSPT_TIME DESC, SUB_IN_CD DESC, SUB_NO DESC"_s);
}

DayTestMaterial materialOf(const qcdb::RowSet& rs, int r)
{
    return {rs.text(r, u"ITEM_CD"_s), rs.text(r, u"ITEM_NM"_s), rs.text(r, u"ITEMG_CD"_s), rs.text(r, u"ITEMG_NM"_s)};
}

// A material still to be found: that of the grading row the afternoon moisture row of aggregate `n` belongs to.
struct MaterialLookup
{
    int log = 0, n = 0;
    QString inCd, subInCd;
};

// Fills one half day from the rows of its grading value and moisture value; with `materials` also the material of
// each aggregate (the afternoon's, which ipdo_gr keeps), those without a grading row that half day noted in `lookups`.
void fillHalf(const DayRows& rows, const QString& gradingValue, const QString& moistureValue, bool morning,
              std::array<DayTestHalf, kDayAggregates>& half, std::array<DayTestMaterial, kDayAggregates>* materials,
              int log, QList<MaterialLookup>& lookups)
{
    const auto grading = rows.grading.firstPerAggregate(rows.grading.half(gradingValue, morning));
    const auto fine = rows.fineMoisture.firstPerAggregate(rows.fineMoisture.half(moistureValue, morning));
    const auto coarse = rows.coarseMoisture.firstPerAggregate(rows.coarseMoisture.half(moistureValue, morning));
    const qcdb::RowSet& grs = rows.grading.rs;
    for (int n = 0; n < kDayAggregates; ++n) {
        DayTestHalf& h = half[size_t(n)];
        const int g = grading[size_t(n)];
        const qcdb::RowSet& mrs = isFine(n) ? rows.fineMoisture.rs : rows.coarseMoisture.rs;
        const int m = (isFine(n) ? fine : coarse)[size_t(n)];
        if (g >= 0) {
            h.gradingTime = grs.text(g, u"INSPT_TIME"_s);
            h.fiveMm = grs.text(g, isFine(n) ? u"SIEVE_RM"_s : u"SIEVE_PA"_s);
        }
        if (m >= 0) {
            h.moistureTime = mrs.text(m, u"INSPT_TIME"_s);
            h.moisture = mrs.text(m, u"BP_H"_s);
        }
        if (!materials)
            continue;
        if (g >= 0)
            (*materials)[size_t(n)] = materialOf(grs, g);
        else if (m >= 0)
            lookups.append({log, n, mrs.text(m, u"IN_CD"_s), mrs.text(m, u"SUB_IN_CD"_s)});
    }
}

// The materials of the moisture rows without a grading row in their half day: one read over the tests involved.
void lookUpMaterials(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                     const QList<MaterialLookup>& lookups, QList<DayTests>& out)
{
    if (lookups.isEmpty())
        return;
    QStringList codes;
    for (const MaterialLookup& l : lookups)
        if (!codes.contains(l.inCd))
            codes << l.inCd;
    QVariantList binds{dept, site};
    for (const QString& c : codes)
        binds << c;
    const qcdb::RowSet rs = db.select(u"SELECT IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM FROM "
                                      "QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD IN ("_s +
                                          marksFor(codes.size()) + u")"_s,
                                      binds);
    QHash<QString, int> first;
    for (int r = 0; r < rs.size(); ++r) {
        const QString key = rs.text(r, 0) + u'\x1f' + rs.text(r, 1) + u'\x1f' + rs.text(r, 2);
        if (!first.contains(key))
            first.insert(key, r);
    }
    for (const MaterialLookup& l : lookups) {
        const int r = first.value(l.inCd + u'\x1f' + l.subInCd + u'\x1f' + dayAggregateMarks()[l.n], -1);
        if (r >= 0)
            out[l.log].material[size_t(l.n)] = materialOf(rs, r);
    }
}

} // namespace

qcdb::RowSet newestPerKey(qcdb::QcDatabase& db, const QString& table, const QString& columns, const QString& buMunCode,
                          const QString& subsiteCd, const QString& keyColumn, const QString& op,
                          const QStringList& keys, const QString& condition, const QString& order)
{
    if (keys.isEmpty())
        return {};
    // The keys as a derived table; the newest header of each is found by the same ordered pick a query of one key
    // makes, correlated to the key. A header's IN_CD is its document number, one per department and site.
    QStringList rows;
    QVariantList binds;
    for (int i = 0; i < keys.size(); ++i) {
        rows << u"SELECT %1 AS KEY_NO, CAST(? AS VARCHAR(100)) AS KEY_VAL"_s.arg(i);
        binds << keys[i];
    }
    binds << buMunCode << subsiteCd << buMunCode << subsiteCd;
    QStringList picked;
    for (const QString& c : columns.split(u',', Qt::SkipEmptyParts))
        picked << u"o."_s + c.trimmed();
    return db.select(u"SELECT k.KEY_NO, "_s + picked.join(u", "_s) + u" FROM ("_s + rows.join(u" UNION ALL "_s) +
                         u") k JOIN "_s + table +
                         u" o ON o.부문코드 = ? AND o.SUBSITE_CD = ? AND o.IN_CD = (SELECT h.IN_CD FROM "_s + table +
                         u" h WHERE h.부문코드 = ? AND h.SUBSITE_CD = ? AND h."_s + keyColumn + u' ' + op +
                         u" k.KEY_VAL"_s + (condition.isEmpty() ? QString() : u" AND "_s + condition) +
                         u" ORDER BY "_s + order + u" LIMIT 1) ORDER BY k.KEY_NO"_s,
                     binds);
}

DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo)
{
    const QString option = SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgSourceMode, QString(), QString());
    return DayTest_Fetch(db, buMunCode, subsiteCd, date, lotNo, sourceMode(option));
}

DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo, SourceMode mode)
{
    return DayTest_FetchAll(db, buMunCode, subsiteCd, {LogDay{date, lotNo}}, mode).first();
}

QList<DayTests> DayTest_FetchAll(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QList<LogDay>& days, SourceMode mode)
{
    QList<DayTests> out(days.size());
    const bool byLot = mode == SourceMode::ByLot;
    // The source test of each log: the newest on or before its date (an earlier day when the log's has none), or the
    // newest of its lot; a test counts when it has an aggregate row (as the rows' view joins them). Between tests of
    // one date the larger code, so that every database takes the same.
    QStringList keys;
    QList<int> keyOf;
    for (const LogDay& d : days) {
        const QString key = byLot ? d.lotNo : d.date;
        if (!keys.contains(key))
            keys << key;
        keyOf << keys.indexOf(key);
    }
    const qcdb::RowSet sources = newestPerKey(
        db, u"QM_QCC_0005"_s, u"IN_CD, INSPT_DT, LOTNO"_s, buMunCode, subsiteCd, byLot ? u"LOTNO"_s : u"INSPT_DT"_s,
        byLot ? u"="_s : u"<="_s, keys,
        u"EXISTS (SELECT 1 FROM QM_QCC_0005_DETAIL d WHERE d.부문코드 = h.부문코드 AND d.SUBSITE_CD = h.SUBSITE_CD "
        "AND d.PRODUCT_CD = h.PRODUCT_CD AND d.IN_CD = h.IN_CD)"_s,
        byLot ? u"COALESCE(h.INSPT_DT, '') DESC, h.IN_CD DESC"_s : u"h.INSPT_DT DESC, h.IN_CD DESC"_s);
    struct Source
    {
        QString code, date, lot;
    };
    QHash<int, Source> sourceOf;
    for (int r = 0; r < sources.size(); ++r) {
        const int k = sources.value(r, u"KEY_NO"_s).toInt();
        if (!sourceOf.contains(k))
            sourceOf.insert(k,
                            {sources.text(r, u"IN_CD"_s), sources.text(r, u"INSPT_DT"_s), sources.text(r, u"LOTNO"_s)});
    }

    // Every log that found its source reads the source date's rows; in lot mode its morning grading by the lot and
    // its morning moisture by the test itself.
    QStringList dates, lots, codes;
    QList<int> found;
    for (int i = 0; i < days.size(); ++i) {
        if (!sourceOf.contains(keyOf[i]))
            continue;
        const Source& s = sourceOf[keyOf[i]];
        if ((byLot ? s.lot : s.date).isEmpty())
            continue;
        found << i;
        auto add = [](QStringList& list, const QString& v) {
            if (!list.contains(v))
                list << v;
        };
        add(dates, s.date);
        if (byLot) {
            add(lots, s.lot);
            add(codes, s.code);
        }
    }
    const QString fineTable = u"QM_QCC_0005_S_WATER"_s, coarseTable = u"QM_QCC_0005_B_WATER"_s;
    DayRows byDate{gradingRows(db, buMunCode, subsiteCd, u"INSPT_DT"_s, dates),
                   moistureRows(db, buMunCode, subsiteCd, fineTable, u"INSPT_DT"_s, dates),
                   moistureRows(db, buMunCode, subsiteCd, coarseTable, u"INSPT_DT"_s, dates)};
    DayRows byLotRows;
    if (byLot)
        byLotRows = {gradingRows(db, buMunCode, subsiteCd, u"LOTNO"_s, lots),
                     moistureRows(db, buMunCode, subsiteCd, fineTable, u"IN_CD"_s, codes),
                     moistureRows(db, buMunCode, subsiteCd, coarseTable, u"IN_CD"_s, codes)};

    QList<MaterialLookup> lookups;
    for (int i : found) {
        const Source& s = sourceOf[keyOf[i]];
        DayTests& t = out[i];
        t.sourceDate = s.date;
        // The morning's material is never shown: ipdo_gr keeps the afternoon's.
        if (byLot)
            fillHalf(byLotRows, s.lot, s.code, true, t.morning, nullptr, i, lookups);
        else
            fillHalf(byDate, s.date, s.date, true, t.morning, nullptr, i, lookups);
        fillHalf(byDate, s.date, s.date, false, t.afternoon, &t.material, i, lookups);
    }
    lookUpMaterials(db, buMunCode, subsiteCd, lookups, out);
    return out;
}

void DayTest_Clear(QcGridModel& J)
{
    static const QStringList kept = {u"잔골재"_s, u"굵은골재"_s, u"잔골재구분"_s, u"굵은골재구분"_s};
    QList<int> keptCols;
    for (const QString& name : kept)
        keptCols << Grid_ColByName(J, name);
    const int label = Grid_ColByName(J, u"잔골재표면수"_s);
    const int am = Grid_RowByName(J, u"고형분율오전"_s);
    const int pm = Grid_RowByName(J, u"고형분율오후"_s);
    for (int r = 1; r < J.rowCount(); ++r)
        for (int c = 1; c < J.colCount(); ++c) {
            if (keptCols.contains(c) || (c == label && (r == am || r == pm)))
                continue;
            J.setCellText(c, r, QString());
        }
}

namespace {

const QStringList& ipdoColumns()
{
    static const QStringList columns = {
        u"규격명"_s, u"작업일자"_s, u"입도측정시간"_s, u"표면수측정시간"_s, u"A"_s,       u"B"_s,
        u"C"_s,      u"ITEM_NM"_s,  u"ITEM_CD"_s,      u"ITEMG_NM"_s,       u"ITEMG_CD"_s};
    return columns;
}

void writeHalf(QcGridModel& J, int n, const QString& half, const QString& date, const DayTestHalf& h)
{
    const QString row = u"골재"_s + QString::number(n % 4 + 1) + half;
    const QString grading = isFine(n) ? u"남은율"_s : u"통과율"_s;
    const QString moisture = isFine(n) ? u"잔골재표면수"_s : u"굵은골재표면수"_s;
    Grid_SetCellByNames(J, grading + u"작업일자"_s, row, date);
    Grid_SetCellByNames(J, grading + u"작업시간"_s, row, h.gradingTime);
    Grid_SetCellByNames(J, grading, row, h.fiveMm);
    Grid_SetCellByNames(J, moisture + u"작업일자"_s, row, date);
    Grid_SetCellByNames(J, moisture + u"작업시간"_s, row, h.moistureTime);
    Grid_SetCellByNames(J, moisture, row, h.moisture);
}

} // namespace

void DayTests_Show(const DayTests& tests, QcGridModel& J, QcGridModel& ipdo)
{
    DayTest_Clear(J);
    for (int n = 0; n < kDayAggregates; ++n)
        for (const QString& column : ipdoColumns())
            Grid_SetCellByCol(ipdo, column, n + 1, QString());
    if (tests.sourceDate.isEmpty())
        return;
    for (int n = 0; n < kDayAggregates; ++n) {
        writeHalf(J, n, u"오전"_s, tests.sourceDate, tests.morning[size_t(n)]);
        writeHalf(J, n, u"오후"_s, tests.sourceDate, tests.afternoon[size_t(n)]);
        const DayTestHalf& h = tests.afternoon[size_t(n)];
        const DayTestMaterial& m = tests.material[size_t(n)];
        const int row = n + 1;
        Grid_SetCellByCol(ipdo, u"규격명"_s, row, m.sizeName());
        Grid_SetCellByCol(ipdo, u"ITEM_NM"_s, row, m.itemNm);
        Grid_SetCellByCol(ipdo, u"ITEM_CD"_s, row, m.itemCd);
        Grid_SetCellByCol(ipdo, u"ITEMG_NM"_s, row, m.itemgNm);
        Grid_SetCellByCol(ipdo, u"ITEMG_CD"_s, row, m.itemgCd);
        Grid_SetCellByCol(ipdo, u"작업일자"_s, row, tests.sourceDate);
        Grid_SetCellByCol(ipdo, u"입도측정시간"_s, row, h.gradingTime);
        Grid_SetCellByCol(ipdo, isFine(n) ? u"A"_s : u"B"_s, row, h.fiveMm);
        Grid_SetCellByCol(ipdo, u"C"_s, row, h.moisture);
        Grid_SetCellByCol(ipdo, u"표면수측정시간"_s, row, h.moistureTime);
    }
    Grid_SetCellByNames(J, u"작업일자"_s, u"골재1오전"_s, tests.sourceDate);
}

} // namespace processCheck
