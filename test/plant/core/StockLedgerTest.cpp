// The ERP stock ledger: its formulas and combined stock on value objects, and a period read from the ERP stand-in
// (stock figures, receipts, adjustments and the production usage of loads) on every backend.
#include "plant/usage/core/StockLedger.h"
#include "common/TestDb.h"
#include "plant/usage/core/StockLedgerErp.h"
#include "qcdb/core/QcDatabase.h"

namespace plant_stock_ledger_test {

using namespace Qt::StringLiterals;
using namespace stockLedger;

namespace {

// Returns a pointer into the caller's list, or null when no row carries the material, so the list
// must outlive the pointer. A search result may be passed directly only if the pointer is used
// within the same full expression, as the index test at the end does.
const LedgerRow* find(const QList<LedgerRow>& rows, const QString& material)
{
    for (const LedgerRow& r : rows)
        if (r.material == material)
            return &r;
    return nullptr;
}

} // namespace

// Works one material through by hand, first with the bare formulas and then through Ledger_Build,
// so a failure shows whether the arithmetic or the assembly of the row broke.
TEST(StockLedgerCore, StockBeforeThePeriodAndAtItsEnd)
{
    // The cumulative receipts 15 already contain the period's 5, which are taken off again: 15 − 5
    // + 100 − 3 − 1 = 106.
    EXPECT_DOUBLE_EQ(prevStock(15, 5, 100, 3, -1), 106);
    EXPECT_DOUBLE_EQ(todayStock(0, 106, 2, 0) + 5, 109); // receipts 5, issues 2
    // Figures are shown with at most four decimals, so 1.234567 reads 1.2346. A missing figure
    // becomes an empty text, not a 0.
    EXPECT_EQ(figureText(todayStock(0, 1.234567, 0, 0)), u"1.2346"_s);
    EXPECT_EQ(figureText(std::nullopt), QString());

    // The same numbers as above, now spread over the three sources the ledger joins: stock
    // figures, adjustments and usage lines. They meet on the material code 0100001.
    LedgerInput in;
    in.from = u"2026-11-10"_s;
    in.to = u"2026-11-12"_s;
    Figures f;
    f.classCode = u"01"_s;
    f.material = u"0100001"_s;
    f.cumIn = 15, f.in = 5, f.prevMonth = 100, f.cumOut = 3;
    in.figures << f;
    // Dated before the first day, so it lowers the stock carried in to 106 and does not count as
    // an adjustment of the period. The end stock is then 106 + 5 − 2 = 109.
    in.adjustments << Adjustment{u"2026-11-02"_s, u"01"_s, u"0100001"_s, -1}; // before the period: 누계
    in.usage << UsageLine{u"3"_s, u"일"_s, u"0100001"_s, 2, 0};
    in.kinds << ProductKind{u"3"_s, u"레미콘"_s} << ProductKind{u"4"_s, u"2차제품"_s};
    const QList<LedgerRow> rows = Ledger_Build(in);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(*rows[0].prevStock, 106);
    EXPECT_DOUBLE_EQ(*rows[0].todayStock, 109);
    EXPECT_DOUBLE_EQ(*rows[0].stock, 109);
    // One issue figure per product kind, in the order of in.kinds: the usage of 2 belongs to code
    // 3, and code 4 keeps a 0 in its place.
    EXPECT_EQ(rows[0].kindOut, (QList<double>{2, 0}));
    // A name starting with the digit 2 has it spelled out as 이 in the column name; a name without
    // a digit is only given the suffix.
    EXPECT_EQ(in.kinds[1].columnName(), u"이차제품출고량"_s);
    EXPECT_EQ(in.kinds[0].columnName(), u"레미콘출고량"_s);
}

// A row is kept for a figure of its own that is not zero, not for the net effect. Row B would
// vanish if receipts and adjustment were summed first, since 5 − 5 is 0.
TEST(StockLedgerCore, ExcludingInactiveKeepsAnyNonZeroFigure)
{
    const auto row = [](const char* code, double in, double out, double adj, std::optional<double> stock) {
        LedgerRow r;
        r.material = QString::fromUtf8(code);
        r.name = r.material;
        r.in = in, r.out = out, r.adj = adj, r.stock = stock;
        return r;
    };
    // Stock only; receipts and issues that cancel; nothing; a member without stock of its own.
    const QList<LedgerRow> rows = {row("A", 0, 0, 0, 7), row("B", 5, 0, -5, 0), row("C", 0, 0, 0, 0),
                                   row("D", 0, 0, 0, std::nullopt)};
    QStringList kept;
    for (const LedgerRow& r : ledgerShown(rows, true, false))
        kept << r.material;
    // C goes because its figures are zero, and D because a missing stock counts as no figure.
    // Without the exclusion, as the next check shows, the four rows stay.
    EXPECT_EQ(kept, (QStringList{"A", "B"}));
    EXPECT_EQ(ledgerShown(rows, false, false).size(), 4);
}

// One database row carries several materials side by side in numbered columns. Usage_Build turns
// these into one line per material, drops the slots with an empty material code and adds up lines
// that share product kind, mark and material.
TEST(StockLedgerCore, UsageUnpivotedFilteredAndSummedPerKeyAndMaterial)
{
    qcdb::RowSet rs;
    rs.columns = {u"제품구분코드"_s, u"월"_s, u"자재0"_s, u"자재1"_s, u"생산0"_s, u"생산1"_s, u"금액0"_s, u"금액1"_s};
    rs.rows = {{"3", u"일"_s, "0100001", "0200001", 2.0, 4.0, 20.0, 8.0},
               {"3", u"일"_s, "0200001", "", 1.0, 0.0, 2.0, 0.0},
               {"4", u"월"_s, "0100001", "", 3.0, 0.0, 30.0, 0.0}};
    QList<UsageLine> all = Usage_Build(rs, {});
    // Six slots, two of them empty, leave four lines. Material 0200001 occurs twice under kind 3
    // and 일, so three remain, with quantity 4 + 1 = 5 and amount 8 + 2 = 10.
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[1].material, u"0200001"_s);
    EXPECT_DOUBLE_EQ(all[1].quantity, 5);
    EXPECT_DOUBLE_EQ(all[1].amount, 10);
    // A filter ending in % matches by prefix, one without it matches the whole code. Material
    // 0100001 gives two lines because kinds 3 and 4 are not merged.
    EXPECT_EQ(Usage_Build(rs, {u"02%"_s}).size(), 1);
    EXPECT_EQ(Usage_Build(rs, {u"0100001"_s}).size(), 2);
    EXPECT_EQ(Usage_Build(rs, {u"0100001"_s})[1].mark, u"월"_s);
    // A chosen material wins over the class; the class alone becomes a prefix pattern.
    EXPECT_EQ(filterOf(u"01"_s, QString()), u"01%"_s);
    EXPECT_EQ(filterOf(u"01"_s, u"0200001"_s), u"0200001"_s);
}

namespace {

// Fills the ERP tables with a small November whose dates fall before, inside and after the period
// of query(), so an entry counted on the wrong side of a boundary changes an expected figure. The
// base SetUp has to run first because it provides the db used here.
class StockLedgerErp : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerStockLedgerStandIns();
        const QString d = u"000000000"_s;
        // Kinds 3 and 4 are flagged Y and 5 is N. The tests expect two issue figures per row, so
        // the N kind gets no column.
        for (const QVariantList& k :
             QList<QVariantList>{{3, u"레미콘"_s, "Y"}, {4, u"2차제품"_s, "Y"}, {5, u"골재판매"_s, "N"}})
            db->exec("INSERT INTO 제품구분등록 (제품구분코드, 제품구분명, 배합) VALUES (?, ?, ?)", k);
        db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES (?, '01', '시멘트', "
                 "'레미콘')",
                 {d});
        db->exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES (?, '02', '골재', "
                 "'레미콘')",
                 {d});
        // The last value names the material under which the stock is combined: 시멘트B points to
        // 0100001, which is class 01 followed by code 00001 of 시멘트A. The others stand alone.
        const QList<QVariantList> mats = {{"01", "00001", u"시멘트A"_s, QVariant()},
                                          {"01", "00002", u"시멘트B"_s, "0100001"},
                                          {"02", "00001", u"모래"_s, QVariant()},
                                          {"02", "00002", u"자갈"_s, QVariant()}};
        for (const QVariantList& m : mats)
            db->exec("INSERT INTO 자재등록 (부문코드, 자재분류코드, 자재코드, 자재명, 단위, 안전재고량, SJ_CD) VALUES "
                     "(?, ?, ?, ?, 'ton', 10, ?)",
                     QVariantList{d} + m);
        // Sand has no opening stock on purpose: its ledger starts from nothing and runs negative.
        for (const QVariantList& s : QList<QVariantList>{{"01", "00001", 100}, {"01", "00002", 50}, {"02", "00002", 7}})
            db->exec("INSERT INTO 자재월재고 (부문코드, 재고년월, 자재분류코드, 자재코드, 전월재고량) VALUES (?, "
                     "'2026-11', ?, ?, ?)",
                     QVariantList{d} + s);
        db->exec("INSERT INTO 자재입고 (부문코드, 입고일자, 순번, 자재분류코드, 자재코드, 입고량, 입고금액) VALUES (?, "
                 "'2026-11-03', 1, '01', '00001', 20, 0)",
                 {d});
        db->exec("INSERT INTO 자재입고 (부문코드, 입고일자, 순번, 자재분류코드, 자재코드, 입고량, 입고금액) VALUES (?, "
                 "'2026-11-10', 1, '01', '00001', 5, 0)",
                 {d});
        db->exec("INSERT INTO 자재재고조정 (부문코드, 조정일자, 순번, 자재분류코드, 자재코드, 조정량) VALUES (?, "
                 "'2026-11-05', 1, '02', '00001', -1)",
                 {d});
        db->exec("INSERT INTO 자재재고조정 (부문코드, 조정일자, 순번, 자재분류코드, 자재코드, 조정량) VALUES (?, "
                 "'2026-11-11', 1, '02', '00001', 2)",
                 {d});
        // Usage per unit of the mix design, which the ledger multiplies by the loads: design 0123
        // takes 0.3 of 시멘트A and 0.8 of sand, design 0200 takes 0.1 of 시멘트B.
        for (const QVariantList& u : QList<QVariantList>{
                 {3, "0123", 0, "0100001", 0.3}, {3, "0123", 1, "0200001", 0.8}, {4, "0200", 0, "0100002", 0.1}})
            db->exec("INSERT INTO 배합자재사용량 (부문코드, 제품구분코드, 설계코드, 순서, 자재코드, 사용량, 단가) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1)",
                     QVariantList{d} + u);
        // The last two values are shipped and returned, and the net counts: 10 before the period,
        // 6 − 1 = 5 on its first day, 10 of kind 4 within it. The 50 on the 13th would add 15 to
        // the issues of 시멘트A if the end date were missed.
        const QList<QVariantList> loads = {{3, "2026-11-02", 1, "0123", 10, 0},
                                           {3, "2026-11-10", 1, "0123", 6, 1},
                                           {4, "2026-11-11", 1, "0200", 10, 0},
                                           {3, "2026-11-13", 1, "0123", 50, 0}};
        for (const QVariantList& l : loads)
            db->exec("INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 설계코드, 출하량, "
                     "반품량) VALUES (?, '00001', ?, ?, ?, ?, ?, ?)",
                     QVariantList{d} + l);
    }
    // The period is fixed at 10 to 12 November, both days included, because the seeded dates are
    // laid around it. Tests vary only the filter and the combining.
    LedgerQuery query(const QString& filter = QString(), bool combined = false)
    {
        return {u"000000000"_s, u"2026-11-10"_s, u"2026-11-12"_s, filter, combined};
    }
};

TEST_P(StockLedgerErp, PeriodOfFiguresReceiptsAdjustmentsAndProductionUsage)
{
    const QList<LedgerRow> rows = Ledger_Search(*db, query(), false);
    QStringList names;
    for (const LedgerRow& r : rows)
        names << r.name;
    // Sorted by name, not by code: sand of class 02 comes before the cements of class 01.
    EXPECT_EQ(names, (QStringList{u"모래"_s, u"시멘트A"_s, u"시멘트B"_s, u"자갈"_s}));
    const LedgerRow* a = find(rows, u"0100001"_s);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(*a->prevStock, 117); // 25 − 5 + 100 − 3 (ten m³ before the period)
    EXPECT_DOUBLE_EQ(a->in, 5);
    EXPECT_DOUBLE_EQ(a->out, 1.5); // five m³ net on the first day; the day after the period is not read
    EXPECT_EQ(a->kindOut, (QList<double>{1.5, 0}));
    EXPECT_DOUBLE_EQ(*a->todayStock, 120.5);
    EXPECT_EQ(a->kindName, u"시멘트"_s);
    const LedgerRow* b = find(rows, u"0100002"_s);
    EXPECT_EQ(b->kindOut, (QList<double>{0, 1}));
    // Opening stock 50 less 10 × 0.1 = 1 issued.
    EXPECT_DOUBLE_EQ(*b->todayStock, 49);
    const LedgerRow* sand = find(rows, u"0200001"_s);
    // No opening stock, 10 × 0.8 = 8 used and 1 adjusted away before the period give −9. Within
    // it, +2 adjusted and 5 × 0.8 = 4 used lead to −11; a negative stock is shown, not cut to 0.
    EXPECT_DOUBLE_EQ(*sand->prevStock, -9);
    EXPECT_DOUBLE_EQ(sand->adj, 2);
    EXPECT_DOUBLE_EQ(*sand->todayStock, -11);

    // Without activity: gravel has only its stock and is kept.
    EXPECT_EQ(Ledger_Search(*db, query(), true).size(), 4);
    EXPECT_EQ(Ledger_Search(*db, query(u"02%"_s), false).size(), 2);
}

// Combining moves only the stock figures to the named material. The member keeps its row, its
// issues and a reference to where its stock went.
TEST_P(StockLedgerErp, CombinedStockShowsOnTheNamedMaterial)
{
    const QList<LedgerRow> rows = Ledger_Search(*db, query(QString(), true), false);
    QStringList order;
    for (const LedgerRow& r : rows)
        order << r.name;
    EXPECT_EQ(order, (QStringList{u"모래"_s, u"시멘트A"_s, u"시멘트B"_s, u"자갈"_s}));
    const LedgerRow* a = find(rows, u"0100001"_s);
    // 117 of its own plus the 50 of 시멘트B; at the end 120.5 + 49 = 169.5.
    EXPECT_DOUBLE_EQ(*a->prevStock, 167);
    EXPECT_DOUBLE_EQ(*a->todayStock, 169.5);
    const LedgerRow* b = find(rows, u"0100002"_s);
    // Empty rather than 0, so the same stock is not shown twice and the row does not look sold
    // out.
    EXPECT_FALSE(b->todayStock.has_value());
    EXPECT_FALSE(b->prevStock.has_value());
    EXPECT_EQ(b->sjOrder, u"1"_s);
    EXPECT_EQ(b->sjName, u"시멘트A"_s);
    EXPECT_DOUBLE_EQ(b->out, 1); // its issues stay its own

    // One material with members: its members' figures come along, the usage of the whole class is read.
    const QList<LedgerRow> one = Ledger_Search(*db, query(u"0100001"_s, true), false);
    // The filter names one material, yet two rows come back. Had only that material's usage been
    // read, the 1 issued from 시멘트B would be missing and the stock would read 170.5.
    ASSERT_EQ(one.size(), 2);
    EXPECT_DOUBLE_EQ(*find(one, u"0100001"_s)->todayStock, 169.5);
}

TEST_P(StockLedgerErp, UpgradeAddsTheDepartmentDayIndexOfTheLoads)
{
    // As an ERP stand-in of the version before the index: the index gone and its file not yet applied.
    db->exec("DROP INDEX 배차관리_부문코드_등록일");
    // Removing the file's entry makes applySchema run it again; with the entry left in place the
    // file would count as applied and the index would stay away.
    db->exec("DELETE FROM QC_SCHEMA_FILES WHERE FILE_NM LIKE '%0370_dispatch_department_day_index.sql'");
    db->applySchema(qcdb::SchemaSet::Erp);
    EXPECT_DOUBLE_EQ(find(Ledger_Search(*db, query(), false), u"0100001"_s)->out, 1.5);
    db->exec("DROP INDEX 배차관리_부문코드_등록일"); // made again by the upgrade
}

} // namespace

// The TEST_P cases above run only through this instantiation, which supplies the backends.
QC_INSTANTIATE_DB_SUITE(StockLedgerErp);

} // namespace plant_stock_ledger_test
