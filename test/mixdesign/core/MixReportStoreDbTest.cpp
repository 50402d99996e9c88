// Mix reports and material option sets through their procedures on every backend: created (a report as a copy of
// another, issued today), saved with their material rows, read back, saved again with a cleared cell, listed by
// period, deleted; the saves refused before anything is written; the remembered search period.
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/core/MixReportLayout.h"
#include "mixdesign/report/core/MixReportStore.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QDate>
#include <QHash>

#include <memory>

namespace mixdesign_mix_report_store_db_test {

using namespace Qt::StringLiterals;
using mixdesign::MixKey;
using mixdesign::ReportCells;

namespace {

const QString kDept = u"D"_s, kSite = u"S"_s, kProduct = u"1-52P"_s;

// Gives each test the record procedures, a key builder and a complete sample report. The demo
// fixture further down derives from it and changes only the seeding.
class MixReportStore : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        registerTestRecordProcedures();
    }

    MixKey key(const QString& inCd) const { return {kDept, kSite, kProduct, inCd}; }

    // Creates a report, blank or as a copy of the given code, and returns its new code. The checks
    // are EXPECT because ASSERT can only be used in a function that returns void.
    QString newReport(const QString& copy = QString())
    {
        const mixdesign::CreateResult c =
            mixdesign::createMixReport(*db, u"QCG_0005_01"_s, kDept, kSite, kProduct, copy);
        EXPECT_TRUE(c.result.ok()) << saveResult::text(c.result).toStdString();
        EXPECT_EQ(c.inCd.size(), 21);
        return c.inCd;
    }

    // A complete record whose parts differ on purpose, so that a mix-up between the print, design
    // and report rows shows when it is read back.
    static mixdesign::MixReportRecord sample()
    {
        mixdesign::MixReportRecord r;
        r.header = {{"SUSIN_NM", "(주)대림건설"},
                    {"CUST_CD", "11"},
                    {"CUST_NM", "(주)대림건설"},
                    {"BEAHAPBI", "25-24-150"},
                    {"SERKE_CD", "1"},
                    {"PRN_DT", "2026-02-03"},
                    {"TOTAL_GB", "혼화제포함함"},
                    {"TOTAL_KJ", "2243"},
                    {"C_DIS_GB", "C1,B1"},
                    {"WB", "45.0"},
                    {"REMARK", "타설 전 확인"},
                    {"ITEMCFG_CD", "QCG9"}};
        // One flag for each slot, by its position in Report_SlotColumns. A name missing from that
        // list would give index -1, so only slot names may be used here.
        r.shown = QList<bool>(27, false);
        const QStringList& slotNames = mixdesign::Report_SlotColumns();
        for (const char* s : {"C1", "W1", "S1", "G1", "B1", "AD1"})
            r.shown[slotNames.indexOf(QString::fromLatin1(s))] = true;
        r.print = {{"C1", "C1"}, {"W1", "W1"}, {"S1", "S1"}, {"G1", "25G"}, {"B1", "B1"}, {"AD1", "AD1"}};
        // S2 has a value but is not among the shown slots, so a save has to drop its 99. WC is not
        // marked as shown either, yet it is expected back as 45.0.
        r.design = {{"C1", "300"},  {"W1", "170"}, {"S1", "800"},  {"G1", "950"}, {"B1", "50"},
                    {"AD1", "3.2"}, {"S2", "99"},  {"WC", "45.0"}, {"SA", "46"}};
        // The report row starts as the design row and then differs in two cells: C1 is 350 instead
        // of 300, and B1 is emptied where the design has 50.
        r.report = r.design;
        r.report[u"C1"_s] = u"350"_s;
        r.report[u"B1"_s] = QString();
        return r;
    }

    // Picks the rows of one GUBUN_CD, so a check does not rely on the row's position. The columns
    // are copied too, because cells are looked up by name; without a match the result has columns
    // but no rows.
    qcdb::RowSet gubun(const qcdb::RowSet& rows, const QString& g)
    {
        qcdb::RowSet out;
        out.columns = rows.columns;
        for (int r = 0; r < rows.size(); ++r)
            if (rows.text(r, u"GUBUN_CD"_s) == g)
                out.rows << rows.rows[r];
        return out;
    }
};

TEST_P(MixReportStore, ReportRoundTripCopyAndDelete)
{
    const QString code = newReport();
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    EXPECT_EQ(mixdesign::MixReport_Read(*db, key(code)).text(0, u"PRN_DT"_s), today) << "a new report is issued today";

    // The sample's PRN_DT replaces the day of creation, which lets the copy made later prove that
    // it is issued today rather than on 2026-02-03.
    const mixdesign::MixReportRecord r = sample();
    ASSERT_TRUE(mixdesign::saveMixReport(*db, key(code), r).ok());
    const qcdb::RowSet head = mixdesign::MixReport_Read(*db, key(code));
    EXPECT_EQ(head.text(0, u"SUSIN_NM"_s), u"(주)대림건설"_s);
    EXPECT_EQ(head.text(0, u"PRN_DT"_s), u"2026-02-03"_s);
    EXPECT_EQ(head.text(0, u"REMARK"_s), u"타설 전 확인"_s);
    const qcdb::RowSet rows = mixdesign::MixReport_Materials(*db, key(code));
    // The rows come back ordered by GUBUN_CD: 2 is the print row (G1 reads "25G"), 3 the design
    // row and 4 the report row. ASSERT stops here because the rows are indexed below.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.text(0, u"GUBUN_CD"_s), u"2"_s);
    EXPECT_EQ(rows.text(1, u"GUBUN_CD"_s), u"3"_s);
    EXPECT_EQ(rows.text(2, u"GUBUN_CD"_s), u"4"_s);
    EXPECT_EQ(rows.text(0, u"G1"_s), u"25G"_s);
    EXPECT_EQ(rows.text(1, u"B1"_s), u"50"_s);
    EXPECT_EQ(rows.text(2, u"C1"_s), u"350"_s);
    // The emptied report cell stays empty and is not filled from the design row's 50.
    EXPECT_EQ(rows.text(2, u"B1"_s), u""_s);
    EXPECT_EQ(rows.text(1, u"S2"_s), u""_s) << "a hidden slot is not saved";
    EXPECT_EQ(rows.text(1, u"WC"_s), u"45.0"_s);

    // Saved again with the remark erased and the report row changed: the column is emptied, the rows replaced.
    mixdesign::MixReportRecord again = r;
    // The key is removed rather than set to an empty text: a column absent from the header must be
    // emptied by the save, not left at its old value.
    again.header.remove(u"REMARK"_s);
    again.report[u"AD1"_s] = u"3.5"_s;
    ASSERT_TRUE(mixdesign::saveMixReport(*db, key(code), again).ok());
    EXPECT_TRUE(mixdesign::MixReport_Read(*db, key(code)).value(0, u"REMARK"_s).toString().isEmpty());
    const qcdb::RowSet rows2 = mixdesign::MixReport_Materials(*db, key(code));
    // Still three rows, not six: the second save replaces the rows of the first instead of adding
    // to them.
    ASSERT_EQ(rows2.size(), 3);
    EXPECT_EQ(gubun(rows2, u"4"_s).text(0, u"AD1"_s), u"3.5"_s);

    // A new report as a copy: every value and material row, but issued today.
    const QString copy = newReport(code);
    ASSERT_NE(copy, code);
    const qcdb::RowSet copied = mixdesign::MixReport_Read(*db, key(copy));
    EXPECT_EQ(copied.text(0, u"SUSIN_NM"_s), u"(주)대림건설"_s);
    EXPECT_EQ(copied.text(0, u"TOTAL_KJ"_s), u"2243"_s);
    EXPECT_EQ(copied.text(0, u"PRN_DT"_s), today);
    const qcdb::RowSet copiedRows = mixdesign::MixReport_Materials(*db, key(copy));
    ASSERT_EQ(copiedRows.size(), 3);
    // 3.5 comes from the second save, so the copy takes the report as last stored, not the
    // sample's 3.2.
    EXPECT_EQ(gubun(copiedRows, u"4"_s).text(0, u"AD1"_s), u"3.5"_s);

    // The original is deleted while its copy exists, which shows that the material rows are
    // removed by report code. Deleting the same code a second time has to return a nonzero value.
    ASSERT_TRUE(mixdesign::deleteMixReport(*db, key(code)).ok());
    EXPECT_TRUE(mixdesign::MixReport_Read(*db, key(code)).isEmpty());
    EXPECT_TRUE(mixdesign::MixReport_Materials(*db, key(code)).isEmpty());
    EXPECT_EQ(mixdesign::MixReport_Materials(*db, key(copy)).size(), 3) << "the copy keeps its own rows";
    EXPECT_NE(mixdesign::deleteMixReport(*db, key(code)).returnValue, 0) << "a report already gone";
}

// The report's material rows as its layout declares them, through the real procedures: the grids' report saved by the
// layout's writer (a hidden slot left out of it), each row read back into the row of its GUBUN_CD (a missing row leaves
// its place empty instead of the next row moving up into it), a cleared record keeps its three keys; the other report
// of the site is untouched.
TEST_P(MixReportStore, MaterialRowsDeclaredInTheLayout)
{
    const QString code = newReport(), other = newReport();
    // The second report is saved and read before the first is written, and compared row for row at
    // the end, so a write or delete with too wide a key would show.
    ASSERT_TRUE(mixdesign::saveMixReport(*db, key(other), sample()).ok());
    const qcdb::RowSet otherHead = mixdesign::MixReport_Read(*db, key(other));
    const qcdb::RowSet otherRows = mixdesign::MixReport_Materials(*db, key(other));

    const RecordLayout layout = mixdesign::mixReportLayout();
    ASSERT_TRUE(layout.writer);
    const GridLayout& materials = *layout.grid(u"in_e_gr"_s);
    // The map owns the grid models and the record source hands out plain pointers to them, so it
    // must outlive every use of the source. Shared pointers are used because QHash needs values
    // that can be copied.
    QHash<QString, std::shared_ptr<QcGridModel>> grids;
    for (const GridLayout& g : layout.grids) {
        auto m = std::make_shared<QcGridModel>();
        if (g.kind == GridKind::Header)
            recordLayout::layOutHeader(g, *m);
        else
            mixdesign::mixReportMaterialGrid_Setup(*m);
        grids.insert(g.grid, m);
    }
    const QHash<QString, QString> keys = {
        {u"부문코드"_s, kDept}, {u"SUBSITE_CD"_s, kSite}, {u"PRODUCT_CD"_s, kProduct}, {u"IN_CD"_s, code}};
    // Both lambdas capture by reference, so keys and grids have to stay alive with the source. An
    // unknown key yields an empty string and an unknown grid a null pointer.
    const RecordSource source{[&](const QString& k) { return keys.value(k); },
                              [&](const QString& n) { return grids.value(n).get(); }};
    QcGridModel& head = *grids[u"in_a_gr"_s];
    // The recipient and the mix are filled in because a save without them is refused, as the
    // refusal test below shows.
    Grid_SetNamed(head, u"SUSIN_NM"_s, u"세종특별자치시청"_s);
    Grid_SetNamed(head, u"배합비/설계코드"_s, u"25-24-150/1"_s);
    Grid_SetNamed(head, u"BEAHAPBI"_s, u"25-24-150"_s);
    QcGridModel& e = *grids[u"in_e_gr"_s];
    const struct
    {
        int row;
        const char *c1, *c2;
    } typed[] = {{mixdesign::kMaterialPrintRow, "C1", "C2"},
                 {mixdesign::kMaterialDesignRow, "300", "20"},
                 {mixdesign::kMaterialReportRow, "350", "25"}};
    // C2 gets a value in each of the three rows, so when it reads back empty, that is due to the
    // column being hidden and not to an empty cell.
    for (const auto& t : typed) {
        Grid_SetCellByCol(e, u"C1"_s, t.row, QString::fromUtf8(t.c1));
        Grid_SetCellByCol(e, u"C2"_s, t.row, QString::fromUtf8(t.c2));
    }
    // A column width of zero is what marks a slot as hidden for the writer, so the 25 in the
    // report row must not reach the table.
    e.setColWidth(Grid_ColByName(e, u"C2"_s), 0); // a slot the design does not use
    const SaveResult saved = layout.writer->write(*db, source, QString());
    ASSERT_TRUE(saved.ok()) << saveResult::text(saved).toStdString();
    EXPECT_EQ(mixdesign::MixReport_Read(*db, key(code)).text(0, u"SUSIN_NM"_s), u"세종특별자치시청"_s);
    const qcdb::RowSet rows = mixdesign::MixReport_Materials(*db, key(code));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(gubun(rows, u"4"_s).text(0, u"C1"_s), u"350"_s);
    EXPECT_EQ(gubun(rows, u"4"_s).text(0, u"C2"_s), QString()) << "a hidden slot is not saved";

    // Read back without the design row: the report row stays in its own place.
    db->exec(u"DELETE FROM QM_QCG_0005_JAERYO WHERE IN_CD = ? AND GUBUN_CD = '3'"_s, {code});
    QcGridModel shown;
    mixdesign::mixReportMaterialGrid_Setup(shown);
    // Text is put in the design row beforehand: showing a record without that row must empty the
    // cell, not leave the previous record's value standing.
    Grid_SetCellByCol(shown, u"C1"_s, mixdesign::kMaterialDesignRow, u"left over"_s);
    recordRows::show(materials, shown, recordRows::read(*db, materials, source.keyOf));
    EXPECT_EQ(shown.rowCount(), 5);
    EXPECT_EQ(Grid_GetCellByCol(shown, u"C1"_s, mixdesign::kMaterialPrintRow), u"C1"_s);
    EXPECT_EQ(Grid_GetCellByCol(shown, u"C1"_s, mixdesign::kMaterialDesignRow), QString());
    // If the stored rows were filled in one after another, 350 would land in the design row. It
    // stays here because its GUBUN_CD decides the place.
    EXPECT_EQ(Grid_GetCellByCol(shown, u"C1"_s, mixdesign::kMaterialReportRow), u"350"_s);

    recordRows::clear(materials, shown);
    EXPECT_EQ(shown.rowCount(), 5);
    // A row's number in the grid is also its GUBUN_CD, so clearing must keep that cell while
    // emptying the values. Otherwise the row would lose the key that ties it to its stored record.
    for (int r = mixdesign::kMaterialPrintRow; r <= mixdesign::kMaterialReportRow; ++r) {
        EXPECT_EQ(Grid_GetCellByCol(shown, u"GUBUN_CD"_s, r), QString::number(r));
        EXPECT_EQ(Grid_GetCellByCol(shown, u"C1"_s, r), QString());
    }
    EXPECT_EQ(shown.cellText(0, mixdesign::kMaterialReportRow), u"보고배합"_s) << "the row captions stay";

    EXPECT_EQ(mixdesign::MixReport_Read(*db, key(other)).rows, otherHead.rows);
    EXPECT_EQ(mixdesign::MixReport_Materials(*db, key(other)).rows, otherRows.rows);
}

TEST_P(MixReportStore, SaveRefusedWithoutRecipientOrMixCodeWritesNothing)
{
    const QString code = newReport();
    const struct
    {
        const char* remove;
        QString message;
    } cases[] = {{"SUSIN_NM", u"수신처명이 누락되어있어서 저장할수가 없습니다."_s},
                 {"BEAHAPBI", u"배합비가 누락되어있어서 저장할수가 없습니다."_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remove);
        mixdesign::MixReportRecord r = sample();
        // Two blanks instead of an empty text: a value of spaces only counts as missing too.
        r.header[QString::fromLatin1(c.remove)] = u"  "_s;
        // The mix case also takes out SERKE_CD, so the record names neither the mix nor that code.
        if (QString::fromLatin1(c.remove) == u"BEAHAPBI")
            r.header.remove(u"SERKE_CD"_s);
        const SaveResult res = mixdesign::saveMixReport(*db, key(code), r);
        EXPECT_FALSE(res.ok());
        EXPECT_EQ(saveResult::text(res), c.message);
        // The sample carries a remark and material rows, so finding none shows that the refusal
        // came before any write. Both cases use the same report, which must still be as it was
        // created.
        EXPECT_TRUE(mixdesign::MixReport_Read(*db, key(code)).value(0, u"REMARK"_s).toString().isEmpty());
        EXPECT_TRUE(mixdesign::MixReport_Materials(*db, key(code)).isEmpty());
    }
}

TEST_P(MixReportStore, ListByPeriodAndCustomer)
{
    // Two dates lie on the ends of February and two lie one day outside it. The customer name is
    // the same in all four, so only CUST_CD can tell the reports apart.
    const struct
    {
        const char* date;
        const char* cust;
    } reports[] = {{"2026-01-31", "11"}, {"2026-02-01", "12"}, {"2026-02-28", "11"}, {"2026-03-01", "11"}};
    for (const auto& rep : reports) {
        mixdesign::MixReportRecord r = sample();
        r.header[u"PRN_DT"_s] = QString::fromLatin1(rep.date);
        r.header[u"CUST_CD"_s] = QString::fromLatin1(rep.cust);
        ASSERT_TRUE(mixdesign::saveMixReport(*db, key(newReport()), r).ok());
    }
    const qcdb::RowSet feb = mixdesign::MixReport_List(*db, kDept, kSite, kProduct, u"2026-02-01"_s, u"2026-02-28"_s);
    ASSERT_EQ(feb.size(), 2) << "both ends of the period are included";
    EXPECT_EQ(feb.text(0, u"PRN_DT"_s), u"2026-02-28"_s) << "newest first";
    // Row 0 is 02-28 of customer 11 and row 1 is 02-01 of customer 12. Here a text without a
    // slash, or with nothing after it, filters nothing, unlike the register search, where a text
    // without a slash is the code itself.
    EXPECT_EQ(mixdesign::MixReport_CustomerRows(feb, u"(주)대림건설/11"_s), QList<int>{0});
    EXPECT_EQ(mixdesign::MixReport_CustomerRows(feb, u"(주)대림건설"_s), (QList<int>{0, 1}));
    EXPECT_EQ(mixdesign::MixReport_CustomerRows(feb, u"x/"_s), (QList<int>{0, 1}));
    EXPECT_EQ(mixdesign::MixReport_List(*db, kDept, kSite, u"OTHER"_s, u"2026-01-01"_s, u"2026-12-31"_s).size(), 0);
}

TEST_P(MixReportStore, SearchPeriodComesBack)
{
    // The day is passed in rather than taken from the clock, so the expected dates can be fixed:
    // 90 days before 2026-04-10 is 2026-01-10. No report is stored yet that could move the start.
    const QDate today(2026, 4, 10);
    const mixdesign::SearchPeriod none = mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0005_01"_s, today);
    EXPECT_EQ(none.start, u"2026-01-10"_s);
    EXPECT_EQ(none.end, u"2026-04-10"_s);
    ASSERT_TRUE(mixdesign::Period_Save(*db, kDept, kSite, kProduct, u"QCG_0005_01"_s,
                                       {u"2024-01-01"_s, u"2024-03-31"_s}, qctest::tempDir())
                    .ok());
    const mixdesign::SearchPeriod p = mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0005_01"_s, today);
    EXPECT_EQ(p.start, u"2024-01-01"_s);
    EXPECT_EQ(p.end, u"2024-03-31"_s);
    EXPECT_EQ(mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0006_01"_s, today).start, u"2026-01-10"_s)
        << "the period belongs to its program";

    // Months after the newest report, with no period stored: the period reaches back to 90 days before that report
    // (and ends today), so that the reports there are are listed; a stored period stays as stored.
    for (const char* date : {"2026-01-20", "2026-02-03"}) {
        mixdesign::MixReportRecord r = sample();
        r.header[u"PRN_DT"_s] = QString::fromLatin1(date);
        ASSERT_TRUE(mixdesign::saveMixReport(*db, key(newReport()), r).ok());
    }
    const QString newest =
        db->scalar("SELECT MAX(PRN_DT) FROM QM_QCG_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?",
                   {kDept, kSite, kProduct})
            .toString();
    ASSERT_FALSE(newest.isEmpty());
    // Inside the last 90 days the newest report changes nothing.
    const QDate soon = QDate::fromString(newest, u"yyyy-MM-dd"_s).addDays(30);
    EXPECT_EQ(mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0006_01"_s, soon).start,
              soon.addDays(-90).toString(u"yyyy-MM-dd"_s));
    // 200 days after the newest report is 2026-08-22, and 90 days before that is 2026-05-24, too
    // late to include it. The start therefore counts from the report itself: 2025-11-05.
    const QDate later = QDate::fromString(newest, u"yyyy-MM-dd"_s).addDays(200);
    const mixdesign::SearchPeriod late = mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0006_01"_s, later);
    EXPECT_EQ(late.start, QDate::fromString(newest, u"yyyy-MM-dd"_s).addDays(-90).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(late.end, later.toString(u"yyyy-MM-dd"_s));
    EXPECT_GE(mixdesign::MixReport_List(*db, kDept, kSite, kProduct, late.start, late.end).size(), 1);
    // The other program's stored period is kept although it ended long before the newest report.
    EXPECT_EQ(mixdesign::Period_Load(*db, kDept, kSite, kProduct, u"QCG_0005_01"_s, later).start, u"2024-01-01"_s);
}

TEST_P(MixReportStore, OptionSetCreateSavePasteAndDelete)
{
    const mixdesign::CreateResult first =
        mixdesign::createOptionSet(*db, u"QCG_0009_01"_s, kDept, kSite, kProduct, qctest::tempDir());
    ASSERT_TRUE(first.result.ok()) << saveResult::text(first.result).toStdString();
    const qcdb::RowSet created = mixdesign::OptionSet_Read(*db, key(first.inCd));
    EXPECT_EQ(created.text(0, u"IN_NM"_s), u"0"_s);
    EXPECT_EQ(created.text(0, u"IN_DT"_s), QDate::currentDate().toString(u"yyyy-MM-dd"_s));

    // A new set is numbered "0", and that number may exist only once for the product, so a second
    // creation is refused until the first set has been given another number.
    const mixdesign::CreateResult second = mixdesign::createOptionSet(*db, u"QCG_0009_01"_s, kDept, kSite, kProduct);
    EXPECT_FALSE(second.result.ok());
    EXPECT_EQ(saveResult::text(second.result), u"동일한 신규자재옵션NO 0 이 존재합니다."_s);
    EXPECT_EQ(mixdesign::OptionSet_List(*db, kDept, kSite, kProduct).size(), 1);

    mixdesign::OptionSet set = mixdesign::OptionSet_Empty();
    set.header = {{"IN_NM", "7"},
                  {"UYN", "Y"},
                  {"IN_DT", "2026-01-05"},
                  {"START_DT", "2026-01-01"},
                  {"END_DT", "2026-12-31"},
                  {"설계번호", "2026-01-1"},
                  {"관리자", "최유진/4"},
                  {"KWANRIJA_CD", "4"},
                  {"KWANRIJA_NM", "최유진"},
                  {"W_GB", "상수도물"},
                  {"W3_UYN", "불사용"}};
    // Only the first and the last of the 17 material rows are filled, so a shift by one or a row
    // cut off at the end would show.
    set.materials[0] = {{"ITEM_KIJUN_NM", "시멘트1"},
                        {"ITEM_NM", "1종"},
                        {"JEJOCOM_CD", "7"},
                        {"JEJOCOM_NM", "쌍용"},
                        {"JMILDO", "3.15"}};
    set.materials[16] = {{"ITEM_KIJUN_NM", "혼화제3"}, {"ITEM_NM", "AE제"}};
    ASSERT_TRUE(mixdesign::saveOptionSet(*db, key(first.inCd), set, qctest::tempDir()).ok());

    const qcdb::RowSet list = mixdesign::OptionSet_List(*db, kDept, kSite, kProduct);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.text(0, u"IN_NM"_s), u"7"_s);
    EXPECT_EQ(list.text(0, u"W3_UYN"_s), u"불사용"_s);
    // The list row is copied into cells by column name, the form in which OptionSet_Load takes it.
    // An empty one is accepted too, as the later call with {} shows.
    ReportCells listRow;
    for (const QString& c : list.columns)
        listRow[c] = list.text(0, c);
    mixdesign::OptionSet loaded = mixdesign::OptionSet_Load(*db, key(first.inCd), listRow);
    // Read straight from the table in SUNBUN order, to check that the empty rows between are
    // stored as well and that position 16 is still the last material.
    const qcdb::RowSet rows = db->select(u"SELECT ITEM_KIJUN_NM FROM QM_QCG_0009_ITEMKIJUN WHERE IN_CD = ? "
                                         "ORDER BY SUNBUN"_s,
                                         {first.inCd});
    ASSERT_EQ(rows.size(), 17) << "a save writes every material row, empty ones too";
    EXPECT_EQ(rows.text(0, 0), u"시멘트1"_s);
    EXPECT_EQ(rows.text(16, 0), u"혼화제3"_s);
    // The loaded row joins maker name and code, "쌍용" and "7", into one cell that was not among the
    // saved ones.
    EXPECT_EQ(loaded.materials[0].value(u"생산공장명"_s), u"쌍용/7"_s);
    EXPECT_EQ(loaded.materials[16].value(u"ITEM_NM"_s), u"AE제"_s);

    // Pasted onto itself: content and number kept, registration date and validity emptied.
    const mixdesign::OptionSet pasted = mixdesign::OptionSet_Paste(loaded, loaded.header.value(u"IN_NM"_s));
    ASSERT_TRUE(mixdesign::saveOptionSet(*db, key(first.inCd), pasted).ok());
    const qcdb::RowSet after = mixdesign::OptionSet_Read(*db, key(first.inCd));
    EXPECT_EQ(after.text(0, u"IN_NM"_s), u"7"_s);
    for (const char* c : {"IN_DT", "START_DT", "END_DT"})
        EXPECT_EQ(after.text(0, QString::fromLatin1(c)), u""_s) << c;
    EXPECT_EQ(after.text(0, u"KWANRIJA_NM"_s), u"최유진"_s);
    EXPECT_EQ(mixdesign::OptionSet_Load(*db, key(first.inCd), {}).materials[0].value(u"JMILDO"_s), u"3.15"_s);

    // Now that no set is numbered "0", a new one may be created.
    const mixdesign::CreateResult third = mixdesign::createOptionSet(*db, u"QCG_0009_01"_s, kDept, kSite, kProduct);
    ASSERT_TRUE(third.result.ok());
    ASSERT_TRUE(mixdesign::deleteOptionSet(*db, key(first.inCd)).ok());
    EXPECT_TRUE(mixdesign::OptionSet_Read(*db, key(first.inCd)).isEmpty());
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM QM_QCG_0009_ITEMKIJUN WHERE IN_CD = ?"_s, {first.inCd}).toInt(), 0);
    EXPECT_EQ(mixdesign::OptionSet_List(*db, kDept, kSite, kProduct).size(), 1);
}

// The period list (the issue form, the register and the calendar marks read by issue date) is read from its index,
// in the index's order.
TEST_P(MixReportStore, ThePeriodListIsReadFromItsIndex)
{
    // These settings only raise the cost of scanning and sorting. If no index fits the filter and
    // the order, the plan still contains those steps.
    if (db->backend() == qcdb::Backend::PostgreSQL) {
        // Empty tables make any plan cheap: ask whether an index can serve at all.
        db->exec("SET enable_seqscan = off");
        db->exec("SET enable_sort = off");
    }
    const QStringList plan =
        qctest::queryPlan(*db, mixReportListStatement(), {kDept, kSite, kProduct, "2026-01-01", "2026-12-31"});
    EXPECT_TRUE(qctest::servedByIndex(plan, db->backend())) << plan.join('\n').toStdString();
}

QC_INSTANTIATE_DB_SUITE(MixReportStore);

// The demo database: the in-use option set holds what an import of the demo specified design gives, and two
// customers have a report each with its three material rows.
class MixReportDemo : public MixReportStore
{
protected:
    bool demoSeed() const override { return true; }
};

TEST_P(MixReportDemo, SeededSetAndReportsCarryTheirMaterials)
{
    const QString dept = u"000000000"_s, site = u"00001"_s, product = u"1-52P"_s;
    const MixKey setKey{dept, site, product, u"QCG920260105000000001"_s};
    // The stored set is compared with one built in memory from the seeded design; the import only
    // fills the local set.
    const mixdesign::OptionSet stored = mixdesign::OptionSet_Load(*db, setKey, {});
    mixdesign::OptionSet imported = mixdesign::OptionSet_Empty();
    mixdesign::ItemKijun_Import(
        imported, mixdesign::OptionSet_DesignMaterials(*db, {dept, site, product, u"QCG202601050000000001"_s}));
    ASSERT_EQ(stored.materials.size(), 17);
    int withMaterial = 0;
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(mixdesign::OptionSet_Rows()[i].key.toStdString());
        for (const char* c : {"ITEM_CD", "ITEM_NM", "MITEMG_NM", "PMILDO", "JORIP_SILJUK_YUL"})
            EXPECT_EQ(stored.materials[i].value(QString::fromLatin1(c)),
                      imported.materials[i].value(QString::fromLatin1(c)))
                << c;
        // Counts the rows that carry a material. Without the expected 4, two entirely empty sets
        // would pass the comparison above.
        withMaterial += stored.materials[i].value(u"ITEM_CD"_s).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(withMaterial, 4);

    const qcdb::RowSet feb = mixdesign::MixReport_List(*db, dept, site, product, u"2026-02-01"_s, u"2026-02-28"_s);
    ASSERT_EQ(feb.size(), 2);
    EXPECT_NE(feb.text(0, u"CUST_CD"_s), feb.text(1, u"CUST_CD"_s));
    // Each seeded report must have its print, design and report rows and must name the option set
    // checked above in ITEMCFG_CD.
    for (int r = 0; r < feb.size(); ++r) {
        const MixKey k{dept, site, product, feb.text(r, u"IN_CD"_s)};
        EXPECT_EQ(mixdesign::MixReport_Materials(*db, k).size(), 3);
        EXPECT_EQ(feb.text(r, u"ITEMCFG_CD"_s), setKey.inCd);
    }
}

QC_INSTANTIATE_DB_SUITE(MixReportDemo);

} // namespace

} // namespace mixdesign_mix_report_store_db_test
