// The print staging of the process aggregate test: which rows become grading blocks and records, the pair grid's
// blocks and names, the record order, the moisture records by method, the data sources and the page grids.
#include "plant/aggregate/core/AggregatePrintGrids.h"
#include "framework/core/GridAccess.h"
#include "report/core/ReportDataSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_aggregate_print_grids_test {

namespace {

// A sieve list of 16 sieves; the odd ones count towards the modulus.
QList<AggregatePrintSieve> sieveList()
{
    // Codes run from 0010 to 0160, so sieve 13 is 0130. The label holds a made-up size and the
    // number: sieve 11 reads "45(#11)", since 100 - 11 x 5 = 45.
    QList<AggregatePrintSieve> out;
    for (int i = 1; i <= 16; ++i) {
        const QString code = QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char('0'));
        out << AggregatePrintSieve{code,
                                   QStringLiteral("%1(#%2)").arg(100 - i * 5).arg(i),
                                   QString::number(i),
                                   QString::number(3.0 - i * 0.15),
                                   QString::number(i),
                                   QString(),
                                   i % 2 ? QStringLiteral("*") : QString()};
    }
    return out;
}

// An aggregate row with the given sieves weighed (code, mass, max, min) and the pan.
AggregateRowCells aggRow(const QString& mark, const QString& time, int sieves, const QString& fmEdit = QString(),
                         const QString& firstMass = QStringLiteral("10"))
{
    AggregateRowCells r;
    // FM, SIEVE_RM and SIEVE_PA are fixed texts that do not follow from the masses below, so a
    // record showing 2.88 has taken it from the cell.
    r.cells = {{"AGG_MARK", mark},
               {"출력기호", "P" + mark},
               {"ITEM_CD", "1001"},
               {"ITEM_NM", "시료 " + mark},
               {"INSPT_TIME", time},
               {"FM_EDIT", fmEdit},
               {"PAN", "5"},
               {"SIEVE_RM", "2.0"},
               {"SIEVE_PA", "98.0"},
               {"FM", "2.88"},
               {"SHEET_MEMO", "메모 " + mark}};
    // Each sieve spreads over four cells whose names end in its code. The first sieve has equal
    // limits (100 and 100) and the others 85 to 100, which gives the range column both of its
    // forms. Only the first mass can be chosen; the others are 20 and the pan is 5.
    for (int i = 1; i <= sieves; ++i) {
        const QString code = QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char('0'));
        r.cells.insert("CHYN" + code, "Y");
        r.cells.insert("CH" + code, i == 1 ? firstMass : QStringLiteral("20"));
        r.cells.insert("CHR_MAX" + code, "100");
        r.cells.insert("CHR_MIN" + code, i == 1 ? "100" : "85");
    }
    return r;
}

// The staged grids with short ways to read them. Pair rows are found by name, not by position,
// because the height of a block depends on its sieves.
struct Staged
{
    AggregatePrintGrids grids;
    const QcGridModel& pairs() const { return *grids.pairs; }
    const AggregatePrintRecords& list(AggregatePrintList l) const { return grids.lists[l]; }
    QString pair(const QString& col, int pair, int n) const
    {
        return Grid_GetCellByCol(pairs(), col, Grid_RowByName(pairs(), AggregatePrint_PairRow(pair, n)));
    }
};

// Runs the staging in the order the print needs: fill first, then sort. The fine and coarse
// methods are given separately, and each row uses the one for its kind of symbol.
std::unique_ptr<Staged> stage(const QList<AggregateRowCells>& rows, const QString& sMethod = QStringLiteral("질량법"),
                              const QString& gMethod = QString(), const QString& massOption = QString())
{
    AggregatePrintInput in;
    in.inCd = QStringLiteral("QCC5TEST");
    in.sMethod = sMethod;
    in.gMethod = gMethod;
    in.rows = rows;
    in.sieves = sieveList();
    // Only option "0000000001" can be set by a test; any other reads as empty, which means one
    // decimal.
    in.option = [massOption](const QString& cfg, const QString&) {
        return cfg == QLatin1String("0000000001") ? massOption : QString();
    };
    // Only sieve 0010 of item 1001 is in use. Every row of aggRow has that item, so each block
    // shows "Y" on its first sieve and "N" on the second.
    in.sievesInUse = {AggregatePrint_SieveKey("1001", "0010")};
    auto s = std::make_unique<Staged>();
    AggregatePrint_Fill(in, s->grids);
    AggregatePrint_Sort(s->grids);
    return s;
}

TEST(AggregatePrintGrids, FiveMillimetreTestGivesARecordButNoBlock)
{
    // FM_EDIT "Y" marks the 5-mm test: it has a place in the grading list but no curve to draw.
    auto s = stage({aggRow("S1", "09:00", 2, "Y")});
    const AggregatePrintRecords& g = s->list(ListGrading);
    ASSERT_EQ(g.rows.size(), 1);
    EXPECT_EQ(g.value(0, "AGG_MARK"), "S1");
    EXPECT_EQ(g.value(0, "PRINTNM"), "PS1");
    // Sieves 0010 (10 g) and 0020 (20 g) and the pan (5 g): the 5-mm values are those of the row's own sieve list.
    EXPECT_EQ(g.value(0, "FM"), "2.88");
    // -1 is the answer for a row name that does not exist, which is how the tests recognise a
    // missing block.
    EXPECT_EQ(Grid_RowByName(s->pairs(), AggregatePrint_PairRow(1, 1)), -1);
    // The grid keeps a single row even when no block was staged.
    EXPECT_EQ(s->pairs().rowCount(), 1);
    EXPECT_FALSE(s->pairs().hasCellPicture(Grid_ColByName(s->pairs(), "그래프1"), 0));
}

TEST(AggregatePrintGrids, FiveMillimetreValuesComeFromTheFiveMillimetreSieve)
{
    // 13 sieves weighed: the 13th is "0130", the 5-mm sieve (cumulative 10 + 12 x 20 = 250 g, passing 5 g).
    auto s = stage({aggRow("S1", "09:00", 13)});
    // These are masses, not percentages: 250 of 255 would be about 98 % retained.
    EXPECT_EQ(s->list(ListGrading).value(0, "SIEVE_5MM_RM"), "250");
    EXPECT_EQ(s->list(ListGrading).value(0, "SIEVE_5MM_PA"), "5");
}

TEST(AggregatePrintGrids, UntimedRowKeepsItsTimedMoistureTests)
{
    // The row itself has no time, but measurement 1 has its own under the prefix "1_". Each is
    // judged by its own time, so the missing one drops the grading without dropping the moisture
    // test.
    AggregateRowCells r = aggRow("S1", "", 3);
    r.cells.insert("1_INSPT_TIME", "09:00");
    r.cells.insert("1_M1", "500");
    r.cells.insert("1_M2", "700.0");
    r.cells.insert("1_M3", "1000.0");
    r.cells.insert("1_DS", "2.60");
    auto s = stage({r});
    // The grading list keeps its one empty record; no block.
    ASSERT_EQ(s->list(ListGrading).rows.size(), 1);
    // A list without records holds one blank record, so the size alone does not tell whether
    // something was staged; the empty AGG_MARK does.
    EXPECT_EQ(s->list(ListGrading).value(0, "AGG_MARK"), "");
    EXPECT_EQ(Grid_RowByName(s->pairs(), AggregatePrint_PairRow(1, 1)), -1);
    const AggregatePrintRecords& m = s->list(ListFineMass);
    ASSERT_EQ(m.rows.size(), 1);
    EXPECT_EQ(m.value(0, "INSPT_TIME"), "09:00");
    // 500 + 700 - 1000 = 200.0, and (200 - 500 / 2.6) / (500 - 200) gives 2.6 %. With one
    // measurement the average equals it.
    EXPECT_EQ(m.value(0, "M"), "200.0");
    EXPECT_EQ(m.value(0, "H"), "2.6");
    EXPECT_EQ(m.value(0, "H_AVG"), "2.6");
}

// The B/P value is typed once for a pair of measurements and prints on the pair's first record; when only the second
// measurement was typed, its record carries the value instead of losing it.
TEST(AggregatePrintGrids, PairBpValueStaysWhenOnlyTheSecondMeasurementIsTyped)
{
    AggregateRowCells r = aggRow("S1", "08:30", 3);
    // Measurement 1 gets only the B/P value and a time, no readings.
    r.cells.insert("1_BP_H", "3.0");
    r.cells.insert("1_INSPT_TIME", "09:00");
    r.cells.insert("2_INSPT_TIME", "09:00");
    for (const auto& [c, v] :
         QList<QPair<QString, QString>>{{"M1", "500"}, {"M2", "700.0"}, {"M3", "1000.0"}, {"DS", "2.60"}})
        r.cells.insert("2_" + c, v);
    auto s = stage({r});
    const AggregatePrintRecords& m = s->list(ListFineMass);
    // One record, not two: a time and a B/P value do not make a record of their own. The one that
    // remains is measurement 2, so the 3.0 checked next was carried over from measurement 1.
    ASSERT_EQ(m.rows.size(), 1);
    EXPECT_EQ(m.value(0, "BP"), "3.0");
    EXPECT_EQ(m.value(0, "H"), "2.6");
}

TEST(AggregatePrintGrids, ThreeGradedRowsFillTwoPairs)
{
    // Rows fill set 1 and then set 2 of a pair before the next pair begins, so the third row opens
    // pair 2 alone.
    auto s = stage({aggRow("S1", "09:00", 3), aggRow("S2", "09:10", 5), aggRow("25G", "09:20", 2)});
    // Pair 1: S1 in set 1, S2 in set 2, the block as long as the longer (5 sieves + pan).
    EXPECT_EQ(s->pair("골재1", 1, 1), "시료 S1");
    EXPECT_EQ(s->pair("골재2", 1, 1), "시료 S2");
    // The pan follows the last sieve of its own set: row 4 after three sieves, row 6 after five.
    // The shorter set leaves the rest of the block blank.
    EXPECT_EQ(s->pair("체크기1", 1, 4), "PAN");
    EXPECT_EQ(s->pair("체크기2", 1, 6), "PAN");
    EXPECT_EQ(s->pair("체크기1", 1, 6), "");
    EXPECT_EQ(s->pair("사용유무1", 1, 1), "Y");
    EXPECT_EQ(s->pair("사용유무1", 1, 2), "N");
    EXPECT_EQ(s->pair("특기사항2", 1, 1), "메모 S2");
    // Pair 2 starts below block 1: 25G in set 1, set 2 empty.
    EXPECT_EQ(Grid_RowByName(s->pairs(), AggregatePrint_PairRow(2, 1)), 6);
    EXPECT_EQ(s->pair("골재1", 2, 1), "시료 25G");
    EXPECT_EQ(s->pair("체크기1", 2, 3), "PAN");
    EXPECT_EQ(s->pair("골재2", 2, 1), "");
    // Each pair has its own curve picture, kept on the first row of the block.
    for (int pair : {1, 2})
        EXPECT_TRUE(s->pairs().hasCellPicture(Grid_ColByName(s->pairs(), "그래프1"),
                                              Grid_RowByName(s->pairs(), AggregatePrint_PairRow(pair, 1))));
}

// Eleven pairs with at least eleven rows each are the smallest case in which pair 1, row 11 and
// pair 11, row 1 both exist. Joined without a separator, both names would read 111 and one block
// would answer for the other.
TEST(AggregatePrintGrids, RowNamesOfElevenPairsStayApart)
{
    QList<AggregateRowCells> rows;
    // 22 rows give 11 pairs, and 11 sieves plus the pan give 12 rows a block.
    for (int i = 0; i < 22; ++i)
        rows << aggRow(i % 2 ? "S1" : "S2", "09:00", 11);
    // Index 20 is the 21st row, so it belongs in set 1 of pair 11. The blocks keep the order in
    // which the rows were handed in; with the S1 rows moved ahead of the S2 rows it would land
    // elsewhere.
    rows[20].cells["ITEM_NM"] = "스물한번째";
    auto s = stage(rows);
    EXPECT_NE(Grid_RowByName(s->pairs(), AggregatePrint_PairRow(1, 11)),
              Grid_RowByName(s->pairs(), AggregatePrint_PairRow(11, 1)));
    EXPECT_EQ(s->pair("골재1", 11, 1), "스물한번째");
    EXPECT_EQ(s->pair("체크기1", 1, 11), "45(#11)");
}

TEST(AggregatePrintGrids, RecordsOrderedFineFirstThenByTimeAndSymbol)
{
    // 25G has the earliest time and still comes last, so fine before coarse outranks the time. S1
    // and S2 share 09:00, which leaves the symbol to decide, and they are handed in the wrong way
    // round.
    auto s = stage({aggRow("S2", "09:00", 2), aggRow("25G", "08:00", 2), aggRow("S1", "09:00", 2)});
    const AggregatePrintRecords& g = s->list(ListGrading);
    ASSERT_EQ(g.rows.size(), 3);
    EXPECT_EQ(g.value(0, "AGG_MARK"), "S1");
    EXPECT_EQ(g.value(1, "AGG_MARK"), "S2");
    EXPECT_EQ(g.value(2, "AGG_MARK"), "25G");
    EXPECT_EQ(g.value(0, "GNO"), "2");
    EXPECT_EQ(g.value(2, "SB_DIV"), "2");
    EXPECT_EQ(g.value(2, "G_INDEX"), "5");
}

// The tests of each method: which become records, the pair's second record's "-", the number patterns.
TEST(AggregatePrintGrids, MoistureRecordsByMethod)
{
    struct Case
    {
        const char* symbol;
        const char* method;
        AggregatePrintList list;
        // Readings of measurements 1 and 2, which together form one test; the prefixes "1_" and
        // "2_" are added when the row is built.
        QList<QPair<QString, QString>> test1, test2;
        QList<QPair<QString, QString>> expect1; // columns of the first record
        const char* average;
    } cases[] = {
        {"S1",
         "질량법",
         ListFineMass,
         {{"M1", "500"}, {"M2", "700.0"}, {"M3", "1000.0"}, {"DS", "2.60"}},
         {{"Q_H", "2.8"}},
         {{"M", "200.0"}, {"H", "2.6"}, {"H_AVG", "2.7"}, {"BP", "3.0"}},
         "H_AVG"},
        {"S1",
         "용적법",
         ListFineVolume,
         {{"M1", "500"}, {"V1", "200"}, {"V2", "400"}, {"DS", "2.6"}},
         {{"Q_H", "3.0"}},
         {{"V", "200.0"}, {"DS", "2.60"}, {"BP", "3.0"}},
         "H_AVG"},
        {"S1",
         "신속측정법",
         ListFineRapid,
         {{"SQA", "4.12345"}, {"SQB", "1.5"}},
         {{"SQA", "4"}, {"SQB", "1"}},
         {{"SQA", "4.123"}, {"SQB", "1.5"}, {"SQC", "2.6"}, {"QAVG", "2.8"}},
         "QAVG"},
        {"S1",
         "함수율측정법",
         ListFineContent,
         {{"HC_A", "515"}, {"HC_B", "500"}, {"HC_D", "1.5"}},
         {{"HC_A", "510"}, {"HC_B", "500"}, {"HC_D", "1.5"}},
         {{"HC_D", "1.500"}, {"HC_C", "3.000"}, {"HC_C_D", "1.478"}},
         "HC_AVG"},
        {"25G",
         "",
         ListCoarseKs,
         {{"M1", "1000"}, {"M2", "606.3"}, {"DS", "2.6"}},
         {{"Q_H", "1.0"}},
         {{"G_M3", "985.2"}, {"H", "1.5"}, {"BQA", ""}},
         "H_AVG"},
        {"25G",
         "함수율측정법",
         ListCoarseContent,
         {{"BQA", "1010.04"}, {"BQB", "1000"}, {"BQD", "0.5"}},
         {{"BQA", "1005"}, {"BQB", "1000"}, {"BQD", "0.5"}},
         {{"BQA", "1010.0"}, {"BQD", "0.500"}},
         "QAVG"},
    };
    // Each case fills one pair and expects two records in the list of its method. In the mass case
    // 2.6 is computed and 2.8 typed, so the average is 2.7; in the rapid case 4.12345 - 1.5 gives
    // 2.6, the second measurement 3.0, and the average 2.8. The rapid readings print with at most
    // three decimals and no trailing zeros (4.123, 1.5), while the moisture content readings keep
    // three (1.500).
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.method);
        AggregateRowCells r = aggRow(c.symbol, "08:00", 2);
        r.cells.insert("1_INSPT_TIME", "09:00");
        r.cells.insert("2_INSPT_TIME", "09:00");
        r.cells.insert("1_BP_H", "3.0");
        for (const auto& [k, v] : c.test1)
            r.cells.insert("1_" + k, v);
        for (const auto& [k, v] : c.test2)
            r.cells.insert("2_" + k, v);
        // Test 3 holds only its time: no record.
        r.cells.insert("3_INSPT_TIME", "10:00");
        // The method goes to the side the symbol belongs to; the other side keeps the mass method
        // or an empty text, which must not affect this row.
        const bool fine = QString(c.symbol).startsWith('S');
        auto s = stage({r}, fine ? c.method : "질량법", fine ? "" : c.method);
        const AggregatePrintRecords& l = s->list(c.list);
        // Stops here on a wrong count, since the checks below read record 1.
        ASSERT_EQ(l.rows.size(), 2);
        EXPECT_EQ(l.value(0, "AGG_MARK"), "S1" == QString(c.symbol) ? "S1" : "25G");
        EXPECT_EQ(l.value(0, "PRINTNM"), "P" + QString(c.symbol));
        for (const auto& [k, v] : c.expect1)
            EXPECT_EQ(l.value(0, k), v) << k.toStdString();
        // The B/P value and the average belong to the pair and print on its first record; "-" on
        // the second shows that the value is given above and not missing.
        EXPECT_EQ(l.value(1, "BP"), "-");
        EXPECT_EQ(l.value(1, c.average), "-");
        EXPECT_NE(l.value(0, c.average), "-");
        // Every other list delivers one empty record.
        for (int other = ListFineVolume; other < AggregatePrintListCount; ++other) {
            if (other != c.list) {
                EXPECT_EQ(s->grids.lists[other].rows.size(), 1) << other;
            }
        }
    }
}

TEST(AggregatePrintGrids, MassesPrintInTheMaterialsRuleExceptZeroAndHundred)
{
    // Zero and one hundred are recognised by value but printed as typed: "0" stays "0" under two
    // decimals, and "100.00" keeps both of its decimals under one. Other masses are rounded,
    // 12.3456 to 12.3 or 12.35.
    struct Case
    {
        const char* first;
        const char* option;
        const char* expect;
    } cases[] = {{"12.3456", "1", "12.3"}, {"12.3456", "", "12.3"}, {"12.3456", "2자리", "12.35"}, {"0", "2", "0"},
                 {"0.0", "2", "0.0"},      {"100", "2", "100"},     {"100.00", "1", "100.00"}};
    for (const Case& c : cases) {
        auto s = stage({aggRow("S1", "09:00", 3, QString(), c.first)}, "질량법", QString(), c.option);
        EXPECT_EQ(s->pair("남은량1", 1, 1), c.expect) << c.first << " " << c.option;
    }
}

TEST(AggregatePrintGrids, RowsWithoutItemOrRecordAddNothing)
{
    AggregateRowCells noItem = aggRow("S1", "09:00", 3);
    // A single space counts as no item.
    noItem.cells["ITEM_CD"] = " ";
    auto s = stage({noItem});
    EXPECT_EQ(s->list(ListGrading).rows.size(), 1);
    EXPECT_EQ(s->list(ListGrading).value(0, "AGG_MARK"), "");
    // The count works on the input rows directly, before any staging; one of these three
    // qualifies.
    EXPECT_EQ(AggregatePrint_GradedCount({noItem, aggRow("S2", ":", 2), aggRow("S3", "10:00", 2, "Y")}), 1);
}

TEST(AggregatePrintGrids, DataSourcesAnswerThePrintSymbol)
{
    auto s = stage({aggRow("S1", "09:00", 2), aggRow("25G", "09:10", 2)});
    // There is one data source per list, in the order of AggregatePrintList, so the list constants
    // also index the sources.
    auto sets = AggregatePrint_DataSets(s->grids);
    ASSERT_EQ(sets.size(), size_t(AggregatePrintListCount));
    ReportDataSet& ds = *sets[ListGrading];
    EXPECT_EQ(ds.userName, "남은율및통과율");
    ds.first();
    // The record keeps "S1" under AGG_MARK; the source answers that name with the print symbol, so
    // the template needs no second field.
    EXPECT_EQ(ds.value("AGG_MARK").toString(), "PS1");
    EXPECT_EQ(ds.value("FM").toString(), "2.88");
    ds.next();
    EXPECT_EQ(ds.value("AGG_MARK").toString(), "P25G");
    ds.prior(); // never below 1
    EXPECT_EQ(ds.tag, 1);
    // With two records, the first step after tag 1 already meets the end.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_FALSE(sets[ListFineRapid]->fields.contains(QString()));

    // Blanking replaces what was staged: every list then gives three records to walk through,
    // including those that had only one, so a blank form has lines to write on.
    AggregatePrint_Blank(s->grids);
    for (const auto& set : AggregatePrint_DataSets(s->grids)) {
        int n = 0;
        for (set->first(); !set->eof(); set->next())
            ++n;
        EXPECT_EQ(n, 3) << set->userName.toStdString();
    }
}

TEST(AggregatePrintGrids, PageGridShowsFourAggregatesPerPage)
{
    QList<AggregateRowCells> rows;
    // Five aggregates make three pairs. Page 1 takes pairs 1 and 2, page 2 takes pair 3, which has
    // 13G in set 1 and nothing in set 2.
    for (const char* m : {"S1", "S2", "25G", "20G", "13G"})
        rows << aggRow(m, "09:00", 3);
    auto s = stage(rows);
    QcGridModel ipdo;
    IpdoGrid_Paired(ipdo);
    // The page grid names its rows "NO", the block on the page, then the row in the block: NO21 is
    // the first row of the lower block, whatever pair it shows.
    auto at = [&ipdo](const char* col, const char* row) {
        return Grid_GetCellByCol(ipdo, col, Grid_RowByName(ipdo, row));
    };
    IpdoGrid_FillPage(ipdo, s->pairs(), 1);
    EXPECT_EQ(at("골재1", "NO11"), "시료 S1");
    EXPECT_EQ(at("골재2", "NO11"), "시료 S2");
    EXPECT_EQ(at("골재1", "NO21"), "시료 25G");
    EXPECT_EQ(at("골재2", "NO21"), "시료 20G");
    EXPECT_EQ(at("체크기1", "NO14"), "PAN");
    // The same grid is filled again, so whatever page 2 does not use must be emptied, or
    // aggregates of page 1 would print a second time.
    IpdoGrid_FillPage(ipdo, s->pairs(), 2);
    EXPECT_EQ(at("골재1", "NO11"), "시료 13G");
    EXPECT_EQ(at("체크기1", "NO12"), "90(#2)");
    // The three texts are joined, so a single comparison fails if any of them is left over.
    for (const char* other : {"NO21", "NO22"})
        EXPECT_EQ(at("골재1", other) + at("체크기1", other) + at("체크기2", other), "");
    EXPECT_EQ(at("체크기2", "NO11"), "");
}

TEST(AggregatePrintGrids, SingleSheetRowsRangesAndModulus)
{
    // The two rows differ in whether the modulus gets a line of its own: after nine rows it
    // follows the pan, after fifteen it does not appear among them.
    AggregateRowCells nine = aggRow("S1", "09:00", 8);     // 8 sieves + pan = 9 rows
    AggregateRowCells fifteen = aggRow("S2", "09:00", 14); // 14 sieves + pan = 15 rows
    nine.cells["CHR_MAX0030"] = "";                        // a lower limit alone: no range
    auto s = stage({nine, fifteen});
    QcGridModel ipdo;
    IpdoGrid_Single(ipdo);
    auto at = [&ipdo](const char* col, const char* row) {
        return Grid_GetCellByCol(ipdo, col, Grid_RowByName(ipdo, row));
    };
    IpdoGrid_FillSheet(ipdo, s->pairs(), 1);
    // Equal limits print as one number; different ones print as "lower - upper".
    EXPECT_EQ(at("입도범위1", "NO11"), "100");
    EXPECT_EQ(at("입도범위1", "NO12"), "85 - 100");
    EXPECT_EQ(at("입도범위1", "NO13"), "");
    EXPECT_EQ(at("체크기1", "NO19"), "PAN");
    EXPECT_EQ(at("체크기1", "NO110"), "조립률");
    EXPECT_EQ(at("남은량1", "NO110"), AggregatePrint_SheetCell(s->pairs(), 1, "조립률"));
    // Rules out that the comparison above passed because both texts were blank.
    EXPECT_FALSE(at("남은량1", "NO110").isEmpty());
    // Sheet 2 reuses the grid, so row 10, which held the modulus on sheet 1, must now hold a
    // sieve.
    IpdoGrid_FillSheet(ipdo, s->pairs(), 2);
    EXPECT_EQ(at("골재1", "NO11"), "시료 S2");
    EXPECT_EQ(at("체크기1", "NO115"), "PAN");
    for (int n = 1; n <= 15; ++n)
        EXPECT_NE(at("체크기1", qPrintable("NO1" + QString::number(n))), "조립률");
    EXPECT_EQ(AggregatePrint_SheetCell(s->pairs(), 2, "특기사항"), "메모 S2");
}

} // namespace

} // namespace plant_aggregate_print_grids_test
