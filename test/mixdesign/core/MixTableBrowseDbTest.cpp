// The table of specified mixes: column formats, the load of a design number, the design list, the same-mix search,
// the printed columns and the copy of ticked rows, on every backend where a database is read.
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixPrints.h"
#include "mixdesign/table/core/MixTableBrowse.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QFile>

namespace mixdesign_mix_table_browse_db_test {

using namespace mixdesign;

TEST(MixTableCellFormat, DesignDecimalsWithTheirDefaults)
{
    TableLookups l;
    l.sosu.insert("K1C1", "2자리");
    l.sosu.insert("K1AD1", "1자리");
    l.sosu.insert("K125G", "소수점0.5");
    l.sosu.insert("K1S1", "정수5");
    l.options.insert("K1배합설계소수점설정W/C", "1자리");
    l.options.insert("K1배합설계소수점설정배합강도", "3자리");
    struct Case
    {
        const char* inCd;
        const char* column;
        const char* format;
    } cases[] = {
        {"K1", "C1", "%4.2f"},    {"k1", "c1", "%4.2f"},  // keys compared without case
        {"K1", "AD1", "%5.1f"},   {"K1", "AD2", "%5.2f"}, // an admixture without a standard: two decimals
        {"K1", "C2", "%4.0f"},    {"K1", "G1", "%4.1f"},  // a coarse aggregate by its size name
        {"K1", "G2", "%4.0f"},    {"K1", "S1", "%4.0f"},  // any other rule text is a whole number
        {"K1", "WC", "%4.1f"},    {"K1", "SA", "%4.0f"},   {"K1", "BKANGDO", "%4.3f"},
        {"K1", "TOTAL", "%4.0f"}, {"K2", "C1", "%4.0f"}, // another design's standards are its own
        {"K1", "REMARK", ""},     {"K1", "SERKE_NO2", ""}, {"K1", "WB", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Table_CellFormat(l, c.inCd, c.column), QString::fromUtf8(c.format)) << c.inCd << " " << c.column;
}

namespace {

// A mix table laid out as the form lays it out, with the slots in use given and the others hidden.
std::unique_ptr<QcGridModel> tableUsing(const QStringList& used)
{
    auto t = std::make_unique<QcGridModel>();
    layOutMixTable(*t);
    for (const QString& slot : Mix_SlotColumns())
        if (!used.contains(slot))
            t->hideColumn(Grid_ColByName(*t, slot));
    return t;
}

QStringList names(const QList<ReportColumn>& cols)
{
    QStringList out;
    for (const ReportColumn& c : cols)
        out << c.name;
    return out;
}

} // namespace

TEST(MixTableBrowsePrint, TemplateAndPrintedColumnsFollowTheShownSlots)
{
    const QStringList all = Mix_SlotColumns();
    int used = 0;
    // 14 in use print portrait, 15 landscape; both show exactly the columns in use.
    for (int n : {14, 15}) {
        const QStringList in = all.mid(0, n);
        EXPECT_EQ(names(MixTable_PrintedColumns(*tableUsing(in), &used, SlotsInUse::Shown)), in);
        EXPECT_EQ(used, n);
        EXPECT_EQ(MixTableBrowsePrint_File(used),
                  n < 15 ? QString("레미콘시방배합표.fr3") : QString("레미콘시방배합표_가로.fr3"));
    }
    // Five in use: the qualifying empty slots are added in slot order up to 13.
    const auto five = tableUsing({"W1", "C1", "S1", "G1", "AD1"});
    EXPECT_EQ(names(MixTable_PrintedColumns(*five, &used, SlotsInUse::Shown)),
              QStringList({"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "G1", "G2", "G3", "AD1", "AD2"}));
    EXPECT_EQ(used, 5);
    // Twelve in use with S3 and AD3: one more, the first qualifying hidden slot; never S4 or AD4.
    const auto twelve = tableUsing({"W1", "C1", "C2", "B1", "S1", "S2", "S3", "G1", "G2", "AD1", "AD2", "AD3"});
    const QStringList printed = names(MixTable_PrintedColumns(*twelve, &used, SlotsInUse::Shown));
    EXPECT_EQ(printed.size(), 13);
    EXPECT_TRUE(printed.contains("W2"));
    EXPECT_FALSE(printed.contains("S4"));
    EXPECT_FALSE(printed.contains("AD4"));
    // The captions are the grid's: coarse aggregates by size.
    EXPECT_EQ(MixTable_PrintedColumns(*five, &used, SlotsInUse::Shown)[8].caption, "25G");
}

TEST(MixTableBrowsePrint, DataSetWalksTheTickedRowsOnly)
{
    QcGridModel t;
    layOutMixTable(t);
    t.setRowCount(6);
    for (int r = 1; r < 6; ++r) {
        t.addCheckBox(Grid_ColByName(t, "선택"), r, r == 2 || r == 4);
        Grid_SetCellByCol(t, "SERKE_CD", r, QString::number(r));
    }
    MixTableDataSet ds([&t](const QString&) { return &t; }, MixTableBrowseDataSet_Name(), "선택");
    EXPECT_EQ(ds.userName, "frxUserDataSet1_QCG_0002");
    ds.rangeEndCount = t.rowCount();
    QStringList walked;
    for (ds.first(); !ds.eof(); ds.next())
        walked << ds.value("SERKE_CD").toString();
    EXPECT_EQ(walked, QStringList({"2", "4"}));
    // Back from the end of the rows: the last ticked row, never below row 1.
    ds.tag = 5;
    ds.prior();
    EXPECT_EQ(ds.tag, 4);
    ds.prior();
    EXPECT_EQ(ds.tag, 2);
    ds.prior();
    EXPECT_EQ(ds.tag, 1);
    // The blank form: nothing to walk.
    ds.rangeEndCount = 0;
    ds.first();
    EXPECT_TRUE(ds.eof());
}

namespace {

const QString kDept = "D00000001", kSite = "S0001", kProduct = "P1";

class MixTableBrowseDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
    }
    SiteKey key() const { return {kDept, kSite, kProduct}; }
    void design(const QString& inCd, const QString& no, const QString& no2, const QString& date,
                const QString& kind = "시방배합", const QString& uyn = "Y")
    {
        db->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, "
                 "SERKE_DT, BEAHAP_GB, WC_GB, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '표준배합', 'C/W관계식', ?)",
                 {kDept, kSite, kProduct, inCd, kind, no, no2, date, uyn});
    }
    // A mix row; values: column → stored text.
    void row(const QString& inCd, const QString& no, const QString& rowKey, const QVariant& iNo, const QString& code,
             const QString& mix, const QList<std::pair<QString, QString>>& values = {})
    {
        QStringList cols = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD",    "SERKE_NO",
                            "T_IN_CD",  "I_NO",       "SERKE_CD",   "BEAHAPBI", "KIND"};
        QVariantList binds = {kDept, kSite, kProduct, inCd, no, rowKey, iNo, code, mix, QString("시방배합")};
        for (const auto& [c, v] : values) {
            cols << c;
            binds << v;
        }
        db->exec("INSERT INTO QM_QCG_0001_TABLE (" + cols.join(", ") + ") VALUES (" +
                     QStringList(cols.size(), "?").join(", ") + ")",
                 binds);
    }
    void standard(const QString& inCd, int n, const QString& kiho, const QString& sosu)
    {
        db->exec("INSERT INTO QM_QCG_0001_ITEM_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, "
                 "ITEM_KIJUN_NM, KIHO, SOSU) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {kDept, kSite, kProduct, inCd, n, QString("재료%1").arg(n), kiho, sosu});
    }
    void option(const QString& inCd, int n, const QString& kind, const QString& name, const QString& value)
    {
        db->exec("INSERT INTO QM_QCG_0001_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, CFG_KIND, "
                 "CFG_NM, CFG_VALUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {kDept, kSite, kProduct, inCd, n, kind, name, value});
    }
    QStringList column(const QcGridModel& t, const QString& name)
    {
        QStringList out;
        for (int r = 1; r < t.rowCount(); ++r)
            out << Grid_GetCellByCol(t, name, r);
        return out;
    }
};

} // namespace

TEST_P(MixTableBrowseDb, LoadShowsEachRowWithItsDesignsDecimals)
{
    // Two designs carry the number 300: each row is formatted by its own design's rules.
    design("K1", "300", "1", "2026-03-01");
    design("K2", "300", "2", "2026-03-02");
    standard("K1", 1, "C1", "1자리");
    standard("K1", 2, "AD1", "1자리");
    standard("K2", 1, "C1", "정수");
    option("K1", 1, "배합설계소수점설정", "W/C", "1자리");
    option("K2", 1, "기본자료옵션설정", "WBWC표시", "W/B");
    row("K1", "300", "T1", 2, "12", "25-24-150",
        {{"WC", "51.04"},
         {"C1", "343.26"},
         {"AD1", "2.06"},
         {"S1", "0"},
         {"G1", "921"},
         {"S_SERKE_NO", "T-9"},
         {"S_SERKE_NO2", "1"}});
    row("K2", "300", "T2", 1, "11", "25-24-150", {{"WC", "47.5"}, {"C1", "371.4"}, {"AD1", "2.234"}, {"G1", "0"}});
    row("K1", "301", "T3", 3, "13", "25-30-150", {{"S2", "800"}}); // another number: not shown

    QcGridModel t, header;
    layOutMixTable(t);
    layOutHeader(header);
    Table_Fill(t, header, Table_Read(*db, key(), "300", "배합비"));
    // "배합비" sorts by mix code, then design code.
    EXPECT_EQ(column(t, "SERKE_CD"), QStringList({"11", "12"}));
    EXPECT_EQ(column(t, "C1"), QStringList({"371", "343.3"}));
    EXPECT_EQ(column(t, "AD1"), QStringList({"2.23", "2.1"}));
    EXPECT_EQ(column(t, "WC"), QStringList({"48", "51.0"}));
    // A zero is an empty cell; the trial design's number is put together.
    EXPECT_EQ(column(t, "G1"), QStringList({"", "921"}));
    EXPECT_EQ(column(t, "시험설계번호"), QStringList({"", "T-9 - 1"}));
    // A slot used by one row stays; one zero or empty in every row is hidden.
    EXPECT_FALSE(t.isColHidden(Grid_ColByName(t, "G1")));
    EXPECT_TRUE(t.isColHidden(Grid_ColByName(t, "S1")));
    EXPECT_TRUE(t.isColHidden(Grid_ColByName(t, "S2")));
    EXPECT_EQ(Grid_GetCellByCol(header, "WBWC표시", 1), "W/B");
    // Every row starts unticked.
    EXPECT_TRUE(Table_TickedRows(t).isEmpty());

    // "일련번호" sorts by the serial number; ticks are lost on every load.
    Table_TickAll(t, true);
    Table_Fill(t, header, Table_Read(*db, key(), "300", "일련번호"));
    EXPECT_EQ(column(t, "I_NO"), QStringList({"1", "2"}));
    EXPECT_TRUE(Table_TickedRows(t).isEmpty());

    // A number without rows: an empty table with every slot shown, W/C wording.
    Table_Fill(t, header, Table_Read(*db, key(), "999", "일련번호"));
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(t, "SERKE_CD", 1), "");
    EXPECT_FALSE(t.hasCheckBox(Grid_ColByName(t, "선택"), 1));
    for (const QString& slot : Mix_SlotColumns())
        EXPECT_FALSE(t.isColHidden(Grid_ColByName(t, slot))) << qPrintable(slot);
    EXPECT_EQ(Grid_GetCellByCol(header, "WBWC표시", 1), "W/C");
}

TEST_P(MixTableBrowseDb, TiedRowsOfTwoDesignsComeByDesignEachInItsOwnDecimals)
{
    // Two designs under one number hold the same serial numbers, mix codes and quantities; the second design's rows
    // are stored first. Ties are settled by the design, and a quantity shared by both shows in each design's decimals.
    design("K1", "400", "1", "2026-04-01");
    design("K2", "400", "2", "2026-04-02");
    standard("K1", 1, "C1", "1자리");
    standard("K2", 1, "C1", "정수");
    row("K2", "400", "T1", 1, "21", "25-24-150", {{"C1", "343.26"}});
    row("K2", "400", "T2", 2, "22", "25-24-150", {{"C1", "343.26"}});
    row("K1", "400", "T1", 1, "21", "25-24-150", {{"C1", "343.26"}});
    row("K1", "400", "T2", 2, "22", "25-24-150", {{"C1", "343.26"}});

    QcGridModel t, header;
    layOutMixTable(t);
    layOutHeader(header);
    const struct
    {
        const char* sort;
        QStringList designs, serials, c1;
    } cases[] = {
        {"일련번호", {"K1", "K2", "K1", "K2"}, {"1", "1", "2", "2"}, {"343.3", "343", "343.3", "343"}},
        {"설계코드", {"K1", "K2", "K1", "K2"}, {"1", "1", "2", "2"}, {"343.3", "343", "343.3", "343"}},
        {"배합비", {"K1", "K2", "K1", "K2"}, {"1", "1", "2", "2"}, {"343.3", "343", "343.3", "343"}},
    };
    for (const auto& c : cases) {
        Table_Fill(t, header, Table_Read(*db, key(), "400", QString::fromUtf8(c.sort)));
        EXPECT_EQ(column(t, "IN_CD"), c.designs) << c.sort;
        EXPECT_EQ(column(t, "I_NO"), c.serials) << c.sort;
        EXPECT_EQ(column(t, "C1"), c.c1) << c.sort;
    }
}

TEST_P(MixTableBrowseDb, ListHoldsTheSpecifiedDesignsOfThePeriodByUseFlag)
{
    design("K1", "100", "1", "2026-01-10");
    design("K2", "200", "1", "2026-02-10", "시방배합", "N");
    design("K3", "300", "1", "2026-03-10", "시험배합");
    design("K4", "400", "1", "2025-12-31");
    auto listed = [&](const QString& use) {
        QStringList out;
        const qcdb::RowSet r = MixTable_ListRead(*db, key(), "2026-01-01", "2026-12-31", use);
        for (int i = 0; i < r.size(); ++i)
            out << r.text(i, "SERKE_NO");
        return out;
    };
    EXPECT_EQ(listed("전체"), QStringList({"200", "100"}));
    EXPECT_EQ(listed("N"), QStringList({"200"}));
    EXPECT_EQ(listed(""), QStringList({"100"}));

    // The list grid takes the columns it has; the header copies them from the chosen row.
    QcGridModel list, header;
    layOutDesignList(list);
    layOutHeader(header);
    fillDesignList(list, MixTable_ListRead(*db, key(), "2026-01-01", "2026-12-31", "전체"));
    EXPECT_EQ(Grid_GetCellByCol(list, "SERKE_DT", 2), "2026-01-10");
    Grid_SetCellByCol(header, "WBWC표시", 1, "W/B");
    headerFromList(header, list, 2);
    EXPECT_EQ(Grid_GetCellByCol(header, "SERKE_NO", 1), "100");
    EXPECT_EQ(Grid_GetCellByCol(header, "WC_GB", 1), "C/W관계식");
    EXPECT_EQ(Grid_GetCellByCol(header, "WBWC표시", 1), "");
}

TEST_P(MixTableBrowseDb, SameMixesAndCopyTargets)
{
    design("K1", "100", "1", "2026-01-10");
    design("K2", "100", "2", "2026-01-11");
    design("K3", "200", "1", "2026-02-10");
    design("K4", "300", "1", "2026-03-10", "시험배합");
    row("K1", "100", "T1", 1, "1", "25-24-150");
    row("K2", "100", "T2", 2, "2", "25-24-150");
    row("K1", "100", "T3", 3, "3", "25-27-150");
    row("K3", "200", "T4", 1, "1", "25-27-150");
    const qcdb::RowSet same = Table_SameMixes(*db, key(), "100");
    ASSERT_EQ(same.size(), 2);
    EXPECT_EQ(same.text(1, "SERKE_CD"), "2");
    EXPECT_TRUE(Table_SameMixes(*db, key(), "200").isEmpty());

    QStringList targets;
    for (const DesignChoice& d : Table_CopyTargets(*db, key(), "100"))
        targets << d.serkeNoAll;
    EXPECT_EQ(targets, QStringList({"200 - 1"})); // neither the shown number nor a trial design
}

namespace {

class MixTableCopyDb : public MixTableBrowseDb
{
protected:
    void SetUp() override
    {
        MixTableBrowseDb::SetUp();
        design("SRC", "100", "1", "2026-01-10");
        design("TGT", "200", "1", "2026-02-10");
        design("TGT2", "200", "2", "2026-02-11");
        // The target number already holds: serial 3 (with a record code), design code "A1", and, in its second
        // design, serial 9 whose record code is empty.
        row("TGT", "200", "EXIST3", 3, "30", "25-21-150", {{"C1", "111"}});
        row("TGT", "200", "EXISTA1", 50, "A1", "25-18-150", {{"C1", "222"}});
        row("TGT2", "200", "", 9, "90", "25-40-150");
        layOutMixTable(table);
        layOutHeader(header);
        row("SRC", "100", "S1", 3, "31", "25-24-150", {{"C1", "343"}, {"WC", "51"}}); // serial 3: asked
        row("SRC", "100", "S2", 4, "", "25-27-150", {{"C1", "350"}});                 // no design code
        row("SRC", "100", "S3", 5, "B2", "25-30-150", {{"C1", "360"}});               // "B2" is not "A1"
        row("SRC", "100", "S4", 9, "91", "25-33-150", {{"C1", "370"}});               // serial 9, empty code
        row("SRC", "100", "S5", 6, "30", "25-35-150", {{"C1", "380"}});               // design code 30: asked
        Table_Fill(table, header, Table_Read(*db, key(), "100", "일련번호"));
        target = Table_CopyTargets(*db, key(), "100").value(1); // "200 - 1", the older of the two
    }
    void tick(const QList<int>& rows)
    {
        for (int r : rows)
            table.setChecked(Grid_ColByName(table, "선택"), r, true);
    }
    QString stored(const QString& rowKey, const QString& col)
    {
        return db->scalar("SELECT " + col + " FROM QM_QCG_0001_TABLE WHERE T_IN_CD = ?", {rowKey}).toString();
    }
    int storedCount(const QString& inCd)
    {
        return db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = ?", {inCd}).toInt();
    }
    QcGridModel table, header;
    DesignChoice target;
};

} // namespace

TEST_P(MixTableCopyDb, TickedRowsGoToTheTargetAfterTheQuestions)
{
    ASSERT_EQ(target.inCd, "TGT");
    tick({1, 2, 3, 4, 5});
    QStringList asked;
    QList<bool> answers = {false, true}; // No for serial 3, Yes for design code 30
    const QString xmlDir = qctest::tempDir() + "/copy";
    QDir().mkpath(xmlDir);
    const TableCopyResult r = Table_Copy(
        *db, table, key(), target,
        [&](const QString& q) {
            asked << q;
            return answers.takeFirst();
        },
        xmlDir);
    EXPECT_EQ(r.status, "성공");
    EXPECT_EQ(r.message, "복사등록 되었습니다!");
    EXPECT_EQ(r.caption, "복사");
    EXPECT_EQ(asked, QStringList({"일련번호(3):설계코드(31):배합비(25-24-150) 는 이미 있습니다. 덮어 쓸까요?",
                                  "일련번호(6):설계코드(30):배합비(25-35-150) 는 이미 있습니다. 덮어 쓸까요?"}));
    // No skipped only serial 3: it keeps what it held; Yes overwrote the row of design code 30 where it stands.
    EXPECT_EQ(stored("EXIST3", "C1"), "380");
    EXPECT_EQ(stored("EXIST3", "BEAHAPBI"), "25-35-150");
    EXPECT_EQ(stored("EXISTA1", "C1"), "222");
    // "B2" and serial 9 (whose match has no record code) came in as new rows of the target, under its number.
    EXPECT_EQ(db->scalar("SELECT C1 FROM QM_QCG_0001_TABLE WHERE IN_CD = 'TGT' AND SERKE_CD = 'B2'").toString(), "360");
    EXPECT_EQ(db->scalar("SELECT SERKE_NO2 FROM QM_QCG_0001_TABLE WHERE IN_CD = 'TGT' AND SERKE_CD = '91'").toString(),
              "1");
    EXPECT_EQ(storedCount("TGT"), 4);
    // The row without a design code was never copied; the source stays as it was.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE BEAHAPBI = '25-27-150'").toInt(), 1);
    EXPECT_EQ(storedCount("SRC"), 5);
    // The document of the copy is in the XML folder.
    QFile doc(xmlDir + "/QCG_0001_01_TABLE_JUNSONG.xml");
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(doc.readAll());
    EXPECT_EQ(text.count("<ROW>"), 3);
}

TEST_P(MixTableCopyDb, StopsBeforeTheCallAndReportsARefusal)
{
    auto never = [](const QString&) -> bool {
        ADD_FAILURE() << "no question expected";
        return false;
    };
    // No target, then nothing ticked (a ticked row without a design code counts as none).
    EXPECT_EQ(Table_Copy(*db, table, key(), DesignChoice{}, never).message, "복사될 설계번호를 선택하세요!");
    tick({2});
    const TableCopyResult none = Table_Copy(*db, table, key(), target, never);
    EXPECT_EQ(none.message, "체크된 설계코드가 없습니다.  체크후 복사하세요!");
    EXPECT_TRUE(none.status.isEmpty());

    // Both designs of number 100 hold serial 7: copied together they would repeat it in the target's design, so the
    // procedure refuses, nothing is written, and the one message is the refusal's.
    design("SRC2", "100", "2", "2026-01-11");
    row("SRC", "100", "S6", 7, "71", "25-24-180");
    row("SRC2", "100", "S7", 7, "72", "25-27-180");
    Table_Fill(table, header, Table_Read(*db, key(), "100", "일련번호"));
    ASSERT_EQ(Grid_GetCellByCol(table, "I_NO", 5), "7");
    ASSERT_EQ(Grid_GetCellByCol(table, "I_NO", 6), "7");
    tick({5, 6});
    const int before = storedCount("TGT");
    const TableCopyResult refused = Table_Copy(*db, table, key(), target, never);
    EXPECT_EQ(refused.status, "에러");
    EXPECT_EQ(refused.caption, "알림");
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(refused.copied, 0);
    EXPECT_EQ(storedCount("TGT"), before);
}

QC_INSTANTIATE_DB_SUITE(MixTableBrowseDb);
QC_INSTANTIATE_DB_SUITE(MixTableCopyDb);

} // namespace mixdesign_mix_table_browse_db_test
