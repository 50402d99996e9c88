// The transfer of QC specified-mix designs into the ERP's register: the work rows per QC row and product, the symbol
// map's checks and amounts, the one-transaction write and the remembered maps; on every backend and through ODBC.
#include "shipping/register/core/RegisterTransfer.h"
#include "ErpPlanFixture.h"

namespace shipping_register_transfer_test {

using namespace shipping;

namespace {

// The site differs from the "00001" that design() gives the QC rows, so the checks on SUBSITE_CD
// show that the register takes the site of this scope and not that of the QC record.
const TransferScope kScope{plantest::kDept, QStringLiteral("00007"), 3};

// Runs each test once per backend name. The tests prepare and count through qc while the transfer
// goes through erp(), so in the ODBC run the results are read over a different connection from the
// one that wrote them.
class RegisterTransferTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        // "PgViaOdbc" names a way of connecting, not a database kind: the QC side opens as
        // PostgreSQL and only erp() goes through ODBC.
        const bool odbc = GetParam() == "PgViaOdbc";
        qc = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        plantest::prepareErpPlanTables(*qc);
        // Later tests count or read these two tables without a filter, so any row already in them
        // would upset the expected numbers.
        qc->exec("DELETE FROM QC데이타설정");
        qc->exec("DELETE FROM 시방배합표디테일_SequenceNumbers");
        // 25-24-150: one product; 25-24-80: three; 25-99-99: none. 410009 has the mix code of 25-24-150 but is no
        // ready-mixed concrete: its row is offered (as "0009") and skipped by the transfer.
        product("300001", "25-24-150");
        // Added before 300002 and 300003, so the code order expected of the work rows cannot
        // simply be the order of insertion.
        product("300004", "25-24-80");
        product("300002", "25-24-80");
        product("300003", "25-24-80");
        product("410009", "25-24-150");
        // Differs from the three products above only in 사용유무, so its absence from the work rows is
        // due to the "N" alone.
        product("300005", "25-24-80", "N");
        design("QC-01", "1", "25-24-150",
               {{"C1", "300"}, {"W1", "170"}, {"S1", "400"}, {"S2", "100"}, {"G1", "900"}, {"AD1", "3.5"}});
        // The work row carries the last four digits of this code, "0012"; the one-digit codes of
        // the other designs are filled up to "0001" and "0003".
        design("QC-01", "10012", "25-24-80", {{"C1", "280"}, {"W1", "175"}, {"S1", "410"}, {"S2", "90"}, {"AD1", "2"}});
        design("QC-01", "3", "25-99-99", {{"C1", "1"}});
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            // A fatal failure in SetUp keeps the test body from running; otherwise erp() would
            // fall back to qc and the ODBC run would pass without using ODBC.
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *qc; }

    // An empty inUse is stored as NULL. Products added that way are offered, so NULL counts as in
    // use.
    void product(const QString& code, const QString& mix, const QString& inUse = {})
    {
        qc->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 규격명, 사용유무) VALUES (?, ?, ?, ?)",
                 {plantest::kDept, code, mix, inUse.isEmpty() ? QVariant() : QVariant(inUse)});
    }
    // Adds one mix row to the design number. The header is inserted only on the first call for a
    // number, so several calls build up one design.
    void design(const QString& no, const QString& code, const QString& mix,
                const QList<QPair<QString, QString>>& amounts)
    {
        if (qc->scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE SERKE_NO = ?", {no}).toInt() == 0)
            qc->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO) "
                     "VALUES ('1', '00001', 'P', ?, '시방배합', ?)",
                     {no, no});
        QStringList cols{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "T_IN_CD", "SERKE_NO",
                         "KIND",     "SERKE_CD",   "BEAHAPBI",   "WC",    "SA",      "REMARK"};
        QVariantList binds{"1", "00001", "P", no, no + code, no, "시방배합", code, mix, "45.5", "48.2", "비고" + code};
        for (const auto& a : amounts) {
            // The placeholders are counted from binds, so every column name needs its value
            // appended in the same step and order.
            cols << a.first;
            binds << a.second;
        }
        qc->exec("INSERT INTO QM_QCG_0001_TABLE (" + cols.join(", ") + ") VALUES (" +
                     QStringList(binds.size(), "?").join(", ") + ")",
                 binds);
    }
    QList<TransferWorkRow> rows(const QString& no = "QC-01", bool registered = false)
    {
        return transferWorkRows(*qc, erp(), kScope, no, registered);
    }
    // Marks freshly loaded rows. markTransferRow turns down a row without a product, so even with
    // markAll the 25-99-99 row stays unselected. The rows are loaded as for an unregistered
    // design, also before a second transfer, so the updates counted there come from what the
    // transfer finds in the register.
    TransferRequest request(const QStringList& map, bool markAll = true)
    {
        TransferRequest r{kScope, "QC-01", map, rows(), "2026-12-13"};
        for (TransferWorkRow& w : r.rows)
            markTransferRow(w, markAll);
        return r;
    }
    // Takes the full product code ("300001") but the four-digit design code ("0001"), as the
    // register stores them.
    QString detail(const QString& column, const QString& product, const QString& code)
    {
        return qc
            ->scalar("SELECT " + column +
                         " FROM 시방배합표디테일 WHERE 설계번호 = 'QC-01' AND SUBSITE_CD = ? "
                         "AND 제품코드 = ? AND 설계코드 = ?",
                     {kScope.site, product, code})
            .toString();
    }
    int count(const QString& table) { return qc->scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    std::unique_ptr<qcdb::QcDatabase> qc;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
};

// Positions count from 1 like the 배합 columns: {6, "S1+S2"} replaces m[5], the symbol for 배합6. A
// position must lie within the default map.
QStringList mapWith(QList<QPair<int, QString>> changes)
{
    QStringList m = defaultSymbolMap();
    for (const auto& c : changes)
        m[c.first - 1] = c.second;
    return m;
}

TEST_P(RegisterTransferTest, WorkRowsPerQcRowAndProduct)
{
    const QList<TransferWorkRow> r = rows();
    struct Expected
    {
        const char* mix;
        const char* product;
        const char* code;
    };
    // QC order (design code, then mix code); products in code order; 사용유무 "N" left out.
    const Expected expected[] = {{"25-24-150", "0001", "0001"}, {"25-24-150", "0009", "0001"},
                                 {"25-24-80", "0002", "0012"},  {"25-24-80", "0003", "0012"},
                                 {"25-24-80", "0004", "0012"},  {"25-99-99", "", "0003"}};
    // 25-24-150 matches two products and 25-24-80 three, while 25-99-99 matches none but still
    // gives one row with an empty product: 2 + 3 + 1 = 6. The check is fatal because the loop and
    // the lines after it index up to row 5.
    ASSERT_EQ(r.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r[i].mixCode, QString::fromUtf8(expected[i].mix)) << i;
        EXPECT_EQ(r[i].productCode, QString::fromUtf8(expected[i].product)) << i;
        EXPECT_EQ(r[i].designCode, QString::fromUtf8(expected[i].code)) << i;
    }
    EXPECT_DOUBLE_EQ(r[0].slotAmounts.value("G1"), 900.0);
    EXPECT_DOUBLE_EQ(r[0].wc, 45.5);
    // The rows stay in QC order and only carry the key; sorting by it would put this row ahead of
    // r[0].
    EXPECT_EQ(r[2].sortKey, "25-24-080");
    EXPECT_LT(r[2].sortKey, r[0].sortKey); // 25-24-80 sorts before 25-24-150

    QList<TransferWorkRow> marked = r;
    EXPECT_FALSE(markTransferRow(marked[5], true)); // no product: never selected
    EXPECT_FALSE(marked[5].selected);
    EXPECT_TRUE(markTransferRow(marked[3], true));
}

TEST_P(RegisterTransferTest, WritesTheMappedAmountsUnderTheFormSite)
{
    // 배합6 = S1+S2, 배합7 empty, 배합13 typed in lower case.
    const TransferResult res = transferToRegister(erp(), request(mapWith({{6, "S1 + S2"}, {7, ""}, {13, "ad1"}})));
    ASSERT_TRUE(res.refusal.isEmpty()) << res.refusal.toStdString();
    EXPECT_TRUE(res.headerAdded);
    // Of the six work rows one has no product and one is skipped, which leaves 300001 and the
    // three products of 25-24-80.
    EXPECT_EQ(res.inserted, 4);
    EXPECT_EQ(res.skipped, 1); // 410009 is no "3…" product
    EXPECT_EQ(count("시방배합표"), 1);
    EXPECT_EQ(count("시방배합표디테일"), 4);
    EXPECT_EQ(qc->scalar("SELECT 설계일자 FROM 시방배합표 WHERE SUBSITE_CD = ?", {kScope.site}).toString(),
              "2026-12-13");
    // S1 400 and S2 100 add up to 500 despite the spaces around the plus sign; the emptied symbol
    // of 배합7 gives 0.
    EXPECT_DOUBLE_EQ(detail("배합6", "300001", "0001").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(detail("배합7", "300001", "0001").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(detail("배합11", "300001", "0001").toDouble(), 900.0); // 25G = G1
    EXPECT_DOUBLE_EQ(detail("배합13", "300001", "0001").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(detail("배합1", "300003", "0012").toDouble(), 280.0);
    EXPECT_DOUBLE_EQ(detail("WC", "300003", "0012").toDouble(), 45.5);
    // The remark is copied from the QC row, which still has the five-digit code, though the detail
    // row is filed under "0012".
    EXPECT_EQ(detail("REMARK", "300003", "0012"), "비고10012");
    // Running numbers 0..3 of this design number, the last one kept.
    EXPECT_EQ(qc->scalar("SELECT MAX(일련번호) FROM 시방배합표디테일").toInt(), 3);
    // The counter's key is 레미콘 joined with the design number, together with the site.
    EXPECT_EQ(qc->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers WHERE 구분 = '레미콘QC-01' AND "
                         "SUBSITE_CD = ?",
                         {kScope.site})
                  .toInt(),
              3);
}

TEST_P(RegisterTransferTest, SecondTransferEditsRowsAndKeepsTheHeader)
{
    ASSERT_TRUE(transferToRegister(erp(), request(defaultSymbolMap())).refusal.isEmpty());
    // Neither value is one the transfer would write, so a rewritten header would show in the
    // checks of 비고 and 설계일자 below.
    qc->exec("UPDATE 시방배합표 SET 비고 = '손으로', 설계일자 = '2020-01-01'");
    // The order of the symbols in a sum does not matter: S2+S1 is again 100 + 400. 배합7 now takes
    // S1, so its 400 must replace what the first transfer left there.
    TransferRequest again = request(mapWith({{6, "S2+S1"}, {7, "S1"}}));
    again.today = "2026-12-14";
    const TransferResult res = transferToRegister(erp(), again);
    EXPECT_FALSE(res.headerAdded);
    EXPECT_EQ(res.updated, 4);
    EXPECT_EQ(res.inserted, 0);
    EXPECT_EQ(count("시방배합표디테일"), 4);
    EXPECT_EQ(qc->scalar("SELECT 비고 FROM 시방배합표").toString(), "손으로");
    EXPECT_EQ(qc->scalar("SELECT 설계일자 FROM 시방배합표").toString(), "2020-01-01");
    EXPECT_DOUBLE_EQ(detail("배합6", "300001", "0001").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(detail("배합7", "300001", "0001").toDouble(), 400.0);
    // The register now holds the rows: loading the design again marks them.
    const QList<TransferWorkRow> r = rows("QC-01", true);
    EXPECT_TRUE(r[0].registered);
    // This is the row of 410009: the transfer skipped it, so the register holds no detail row for
    // it.
    EXPECT_FALSE(r[1].registered);
}

TEST_P(RegisterTransferTest, ChecksRefuseBeforeAnythingIsWritten)
{
    struct Case
    {
        QStringList map;
        const char* refusal; // empty: passes
    };
    const QStringList blank(kRegisterAmounts, QString());
    // The refusal puts the material on a line of its own: either an amount of the design that no
    // symbol takes ("AD1" when 배합13 asks for AD10, "25G" when 배합11 is emptied) or a symbol that is
    // not accepted ("AD1X", "G4"). A wholly blank map gets the message without a name. In the last
    // case 배합12 takes 25G over, so the emptied 배합11 leaves no gap, and lower case is accepted.
    const Case cases[] = {
        {blank, "자재별 기호설정이 안되었습니다 설정해 주세요!"},
        {mapWith({{13, "AD10"}}), "AD1\n자재별 기호설정이 안되었습니다 설정해 주세요!"}, // AD10 is not AD1
        {mapWith({{13, "AD1X+S4"}}), "AD1X\n자재별 기호설정이 잘못되었습니다 확인바랍니다!"},
        {mapWith({{9, "G4"}}), "G4\n자재별 기호설정이 잘못되었습니다 확인바랍니다!"}, // coarse slots by size only
        {mapWith({{11, ""}}), "25G\n자재별 기호설정이 안되었습니다 설정해 주세요!"},
        {mapWith({{13, "ad1"}}), ""},
        {mapWith({{11, ""}, {12, "25g+40G"}}), ""},
    };
    for (const Case& c : cases) {
        TransferRequest r = request(c.map);
        EXPECT_EQ(checkTransfer(r), QString::fromUtf8(c.refusal)) << c.map.join("|").toStdString();
    }
    // transferToRegister applies the same check itself, so a caller that did not call
    // checkTransfer first still writes nothing.
    EXPECT_EQ(transferToRegister(erp(), request(mapWith({{13, "AD10"}}))).inserted, 0);
    EXPECT_EQ(transferToRegister(erp(), request(defaultSymbolMap(), false)).refusal, "선택된 자료가 없습니다!");
    // No count can be negative, so a sum of 0 means that all three tables are empty; a refused
    // transfer does not keep its map either.
    EXPECT_EQ(count("시방배합표") + count("시방배합표디테일") + count("QC데이타설정"), 0);
}

// A selected mix without quantities (a design whose strength the basic data lacks, kept as an empty row) would become
// a detail row of zeros that the per-load mix data takes over: the whole transfer is refused naming every such row,
// and nothing reaches the register, its numbering or the maps. Without them the same selection writes exactly its
// rows.
TEST_P(RegisterTransferTest, AMixWithoutQuantitiesIsRefusedByNameAndNothingIsWritten)
{
    // Without products of their own the two designs below would give rows that cannot be selected,
    // and there would be nothing to refuse.
    product("300006", "25-35-150");
    product("300007", "25-30-150");
    design("QC-01", "6", "25-35-150", {});                                            // nothing at all
    design("QC-01", "7", "25-30-150", {{"W1", "170"}, {"S1", "800"}, {"G1", "950"}}); // no cement
    // The register already has a header for this design; its remark shows whether a refused
    // transfer touched it.
    qc->exec(
        "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 비고) VALUES (?, ?, 3, 'QC-01', '그대로')",
        {plantest::kDept, kScope.site});
    struct Case
    {
        QStringList mixes; // the mix codes selected
        const char* refusal;
    };
    // Design 6 has no amounts, so cement, water and the total are all reported. Design 7 has 170 +
    // 800 + 950 = 1920 without cement, so only the cement is. Selected mixes that do have
    // quantities are not named, but they are held back with the rest.
    const Case cases[] = {
        {{"25-24-150", "25-35-150", "25-24-80", "25-30-150"},
         "배합량이 없는 배합은 등록할 수 없습니다. 아무것도 등록하지 않았습니다.\n"
         "설계코드 0006 (25-35-150): 시멘트 없음, 물 없음, 합계 0\n"
         "설계코드 0007 (25-30-150): 시멘트 없음"},
        {{"25-35-150"},
         "배합량이 없는 배합은 등록할 수 없습니다. 아무것도 등록하지 않았습니다.\n"
         "설계코드 0006 (25-35-150): 시멘트 없음, 물 없음, 합계 0"},
    };
    for (const Case& c : cases) {
        TransferRequest r = request(defaultSymbolMap(), false);
        for (TransferWorkRow& w : r.rows)
            markTransferRow(w, c.mixes.contains(w.mixCode));
        EXPECT_EQ(checkTransfer(r), QString::fromUtf8(c.refusal));
        const TransferResult res = transferToRegister(erp(), r);
        EXPECT_EQ(res.refusal, QString::fromUtf8(c.refusal));
        EXPECT_FALSE(res.written());
        // 시방배합표 is left out of this sum because it already holds the header inserted above.
        EXPECT_EQ(count("시방배합표디테일") + count("시방배합표디테일_SequenceNumbers") + count("QC데이타설정"), 0);
        EXPECT_EQ(qc->scalar("SELECT 비고 FROM 시방배합표").toString(), "그대로");
    }

    // The mixes with quantities alone: exactly their rows.
    TransferRequest good = request(defaultSymbolMap(), false);
    // The two incomplete designs are still among the loaded rows and only their missing mark keeps
    // them out, so the check must look at selected rows alone.
    for (TransferWorkRow& w : good.rows)
        markTransferRow(w, w.mixCode == "25-24-150" || w.mixCode == "25-24-80");
    const TransferResult res = transferToRegister(erp(), good);
    ASSERT_TRUE(res.refusal.isEmpty()) << res.refusal.toStdString();
    EXPECT_EQ(res.inserted, 4);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM 시방배합표디테일 WHERE 설계코드 IN ('0006', '0007')").toInt(), 0);
    EXPECT_EQ(count("시방배합표디테일"), 4);
}

TEST_P(RegisterTransferTest, FirstOpeningWritesTheDefaultAndATransferKeepsTheMapUsed)
{
    const QStringList first = openSymbolMap(erp(), kScope, "QC-01", false);
    EXPECT_EQ(first, defaultSymbolMap());
    // Index 17 is the symbol for 배합18, which the default map leaves empty.
    EXPECT_EQ(first[17], "");
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM QC데이타설정 WHERE 용도 = '시험실배합NEW' AND 설계번호 = 'QC-01' "
                         "AND SUBSITE_CD = ?",
                         {kScope.site})
                  .toInt(),
              1);
    EXPECT_EQ(openSymbolMap(erp(), kScope, "QC-01", false), first); // opened again: still one row
    EXPECT_EQ(count("QC데이타설정"), 1);

    const QStringList used = mapWith({{6, "S1+S2"}, {7, ""}});
    ASSERT_TRUE(transferToRegister(erp(), request(used)).refusal.isEmpty());
    // The default for new design numbers is a row of the same table, with 시험실초기설정 as both 용도 and
    // 설계번호. The transfer writes it; opening a map does not, as the count of 1 above shows.
    EXPECT_EQ(qc->scalar("SELECT 배합6 FROM QC데이타설정 WHERE 용도 = '시험실초기설정' AND 설계번호 = '시험실초기설정'")
                  .toString(),
              "S1+S2");
    EXPECT_EQ(openSymbolMap(erp(), kScope, "QC-01", true), used);  // registered: its own map
    EXPECT_EQ(openSymbolMap(erp(), kScope, "QC-02", false), used); // a new number starts from the default
    EXPECT_EQ(openSymbolMap(erp(), {plantest::kDept, "00001", 3}, "QC-02", false), defaultSymbolMap()); // other site
}

TEST_P(RegisterTransferTest, AFailingStepLeavesTheRegisterAsItWas)
{
    ASSERT_TRUE(transferToRegister(erp(), request(defaultSymbolMap())).refusal.isEmpty());
    const int numbers = qc->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers").toInt();
    // No design has a cement amount of 7, so a detail row rewritten by the failed transfer would
    // no longer match the count below.
    qc->exec("UPDATE 시방배합표디테일 SET 배합1 = 7");
    // The last step (the map kept) fails after every detail row is written.
    qc->exec("ALTER TABLE QC데이타설정 RENAME TO QC데이타설정_X");
    // Gives the failing transfer a new detail row and running number to undo besides its updates.
    // Cement and water are both set so that the check for missing quantities does not refuse it
    // before it writes.
    design("QC-01", "4", "25-24-150", {{"C1", "1"}, {"W1", "1"}});
    TransferRequest r = request(defaultSymbolMap());
    // A database failure comes out as an exception, not as a refusal text. The expectation is not
    // fatal, so the table gets its name back even if nothing is thrown.
    EXPECT_ANY_THROW(transferToRegister(erp(), r));
    qc->exec("ALTER TABLE QC데이타설정_X RENAME TO QC데이타설정");
    EXPECT_EQ(count("시방배합표디테일"), 4);
    EXPECT_EQ(qc->scalar("SELECT COUNT(*) FROM 시방배합표디테일 WHERE 배합1 = 7").toInt(), 4);
    // The running number is part of the same transaction and must go back with the rows.
    EXPECT_EQ(qc->scalar("SELECT 일련번호 FROM 시방배합표디테일_SequenceNumbers").toInt(), numbers);
}

TEST_P(RegisterTransferTest, DesignListMarksAndChoice)
{
    design("QC-02", "1", "25-24-150", {{"C1", "1"}});
    design("QC-03", "1", "25-24-150", {{"C1", "1"}});
    design("QC-04", "1", "25-24-150", {{"C1", "1"}});
    qc->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호) VALUES (?, ?, 3, 'QC-02')",
             {plantest::kDept, kScope.site});
    qc->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호) VALUES (?, '00001', 3, 'QC-03')",
             {plantest::kDept});
    const QList<QcDesignNumber> list = qcDesignNumbers(*qc, erp(), kScope);
    // QC-01 comes from SetUp, the other three from this test.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[1].designNo, "QC-02");
    EXPECT_TRUE(list[1].registered);
    EXPECT_FALSE(list[2].registered); // another site's register
    struct Case
    {
        QList<bool> marks;
        int current;
        QStringList chosen;
        const char* refusal;
    };
    // Without marks the current row is chosen, here index 2, QC-03. With marks only the marked
    // rows count: in the second case current is 0, yet QC-01 is not chosen. Three designs are the
    // most allowed, and a fourth empties the choice instead of shortening it. A design already
    // registered, such as QC-02, can be chosen again.
    const Case cases[] = {
        {{}, 2, {"QC-03"}, ""},
        {{false, true, false, true}, 0, {"QC-02", "QC-04"}, ""},
        {{true, true, true, true}, 0, {}, "선택한 자료가 3개 초과했습니다!"},
        {{true, true, false, true}, 0, {"QC-01", "QC-02", "QC-04"}, ""},
    };
    for (const Case& c : cases) {
        const DesignChoice d = chooseTransferDesigns(list, c.marks, c.current);
        EXPECT_EQ(d.designNos, c.chosen);
        EXPECT_EQ(d.refusal, QString::fromUtf8(c.refusal));
    }
    // With an empty list the current index 0 points at no row, so this must end in a refusal and
    // not in an access to the list.
    EXPECT_EQ(chooseTransferDesigns({}, {}, 0).refusal, "선택한 자료가 없습니다!");
}

// The backend name becomes part of the test name, so GoogleTest needs the names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Erp, RegisterTransferTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_register_transfer_test
