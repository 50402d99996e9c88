#include "plant/core/ProcessDayTests.h"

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

// The first row of each aggregate in a result ordered newest first: the latest of that aggregate.
std::array<int, kDayAggregates> firstPerAggregate(const qcdb::RowSet& rs)
{
    std::array<int, kDayAggregates> first;
    first.fill(-1);
    const int mark = rs.indexOf(u"AGG_MARK"_s);
    for (int r = 0; r < rs.size(); ++r) {
        const int n = aggregateOf(rs.text(r, mark));
        if (n >= 0 && first[size_t(n)] < 0)
            first[size_t(n)] = r;
    }
    return first;
}

struct HalfRows
{
    qcdb::RowSet grading, fineMoisture, coarseMoisture;
};

// Where a half day's rows are found: the grading rows and the moisture rows each by one column (INSPT_DT, LOTNO or
// IN_CD) and the half by the time.
struct HalfQuery
{
    QString gradingColumn, gradingValue;
    QString moistureColumn, moistureValue;
    bool morning = true;
};

HalfRows readHalf(qcdb::QcDatabase& db, const QString& dept, const QString& site, const HalfQuery& q)
{
    const QString time = q.morning ? u" AND INSPT_TIME < ?"_s : u" AND INSPT_TIME >= ?"_s;
    HalfRows rows;
    rows.grading = db.select(u"SELECT AGG_MARK, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA "
                             "FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "_s +
                                 q.gradingColumn + u" = ?"_s + time + u" ORDER BY INSPT_TIME DESC, SUB_IN_CD DESC"_s,
                             {dept, site, q.gradingValue, kNoon});
    // Two measurements of one row may share a time: the later number wins, so that every database shows the same.
    auto moisture = [&](const QString& table) {
        return db.select(u"SELECT AGG_MARK, IN_CD, SUB_IN_CD, INSPT_TIME, BP_H FROM "_s + table +
                             u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "_s + q.moistureColumn + u" = ?"_s + time +
                             u" ORDER BY INSPT_TIME DESC, SUB_IN_CD DESC, SUB_NO DESC"_s,
                         {dept, site, q.moistureValue, kNoon});
    };
    rows.fineMoisture = moisture(u"QM_QCC_0005_S_WATER"_s);
    rows.coarseMoisture = moisture(u"QM_QCC_0005_B_WATER"_s);
    return rows;
}

DayTestMaterial materialOf(const qcdb::RowSet& rs, int r)
{
    return {rs.text(r, u"ITEM_CD"_s), rs.text(r, u"ITEM_NM"_s), rs.text(r, u"ITEMG_CD"_s), rs.text(r, u"ITEMG_NM"_s)};
}

// Fills one half day; with `materials` also the material of each aggregate (the afternoon's, which ipdo_gr keeps).
void fillHalf(qcdb::QcDatabase& db, const QString& dept, const QString& site, const HalfRows& rows,
              std::array<DayTestHalf, kDayAggregates>& half, std::array<DayTestMaterial, kDayAggregates>* materials)
{
    const auto grading = firstPerAggregate(rows.grading);
    const auto fine = firstPerAggregate(rows.fineMoisture);
    const auto coarse = firstPerAggregate(rows.coarseMoisture);
    for (int n = 0; n < kDayAggregates; ++n) {
        DayTestHalf& h = half[size_t(n)];
        const int g = grading[size_t(n)];
        const qcdb::RowSet& mrs = isFine(n) ? rows.fineMoisture : rows.coarseMoisture;
        const int m = (isFine(n) ? fine : coarse)[size_t(n)];
        if (g >= 0) {
            h.gradingTime = rows.grading.text(g, u"INSPT_TIME"_s);
            h.fiveMm = rows.grading.text(g, isFine(n) ? u"SIEVE_RM"_s : u"SIEVE_PA"_s);
        }
        if (m >= 0) {
            h.moistureTime = mrs.text(m, u"INSPT_TIME"_s);
            h.moisture = mrs.text(m, u"BP_H"_s);
        }
        if (!materials)
            continue;
        if (g >= 0) {
            (*materials)[size_t(n)] = materialOf(rows.grading, g);
        } else if (m >= 0) {
            // No grading this half day: the material of the grading row the moisture row belongs to.
            const qcdb::RowSet qi = db.select(
                u"SELECT ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND "
                "SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ? AND AGG_MARK = ? LIMIT 1"_s,
                {dept, site, mrs.text(m, u"IN_CD"_s), mrs.text(m, u"SUB_IN_CD"_s), dayAggregateMarks()[n]});
            if (!qi.isEmpty())
                (*materials)[size_t(n)] = materialOf(qi, 0);
        }
    }
}

} // namespace

DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo)
{
    const QString option = SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgSourceMode, QString(), QString());
    return DayTest_Fetch(db, buMunCode, subsiteCd, date, lotNo, sourceMode(option));
}

DayTests DayTest_Fetch(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& date,
                       const QString& lotNo, SourceMode mode)
{
    DayTests out;
    const bool byLot = mode == SourceMode::ByLot;
    // The source test: the newest on or before the log's date (an earlier day when the log's has none), or the newest
    // of the lot; a test counts when it has an aggregate row (as the rows' view joins them). Between tests of one date
    // the larger code, so that every database takes the same.
    const QString test =
        u"SELECT h.IN_CD, COALESCE(h.INSPT_DT, '') AS INSPT_DT, COALESCE(h.LOTNO, '') AS LOTNO FROM QM_QCC_0005 h "
        "WHERE h.부문코드 = ? AND h.SUBSITE_CD = ? AND "_s +
        (byLot ? u"h.LOTNO = ?"_s : u"h.INSPT_DT <= ?"_s) +
        u" AND EXISTS (SELECT 1 FROM QM_QCC_0005_DETAIL d WHERE d.부문코드 = h.부문코드 AND d.SUBSITE_CD = h.SUBSITE_CD "
        "AND d.PRODUCT_CD = h.PRODUCT_CD AND d.IN_CD = h.IN_CD) "_s +
        (byLot ? u"ORDER BY COALESCE(h.INSPT_DT, '') DESC, h.IN_CD DESC LIMIT 1"_s
               : u"ORDER BY h.INSPT_DT DESC, h.IN_CD DESC LIMIT 1"_s);
    const qcdb::RowSet source = db.select(test, {buMunCode, subsiteCd, byLot ? lotNo : date});
    if (source.isEmpty())
        return out;
    const QString code = source.text(0, u"IN_CD"_s);
    const QString sourceDate = source.text(0, u"INSPT_DT"_s);
    const QString sourceLot = source.text(0, u"LOTNO"_s);
    if ((byLot ? sourceLot : sourceDate).isEmpty())
        return out;
    out.sourceDate = sourceDate;

    // Morning: by the source date, or in lot mode the lot's latest morning grading and the test's own moisture.
    HalfQuery morning;
    morning.gradingColumn = byLot ? u"LOTNO"_s : u"INSPT_DT"_s;
    morning.gradingValue = byLot ? sourceLot : sourceDate;
    morning.moistureColumn = byLot ? u"IN_CD"_s : u"INSPT_DT"_s;
    morning.moistureValue = byLot ? code : sourceDate;
    // The morning's material is never shown: ipdo_gr keeps the afternoon's.
    fillHalf(db, buMunCode, subsiteCd, readHalf(db, buMunCode, subsiteCd, morning), out.morning, nullptr);

    // Afternoon: always by the source date.
    const HalfQuery afternoon{u"INSPT_DT"_s, sourceDate, u"INSPT_DT"_s, sourceDate, false};
    fillHalf(db, buMunCode, subsiteCd, readHalf(db, buMunCode, subsiteCd, afternoon), out.afternoon, &out.material);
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
    static const QStringList columns = {u"규격명"_s, u"작업일자"_s, u"입도측정시간"_s, u"표면수측정시간"_s,
                                        u"A"_s,      u"B"_s,        u"C"_s,           u"ITEM_NM"_s,
                                        u"ITEM_CD"_s, u"ITEMG_NM"_s, u"ITEMG_CD"_s};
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
