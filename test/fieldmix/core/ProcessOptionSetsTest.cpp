// Process-option sets through their procedures on every backend, and a set applied to the field-mix engine.
#include "FieldMixTestSupport.h"

#include "common/TestDb.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "qcdb/core/ProcCall.h"

#include <QDate>

namespace fieldmix_process_option_sets_test {

namespace {

// The key shared by the fixture's calls: department, site and product. A set's number is unique
// within these three, so a check that must miss changes one of them, as with site "T" below.
const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");

// Builds the one-row document that the insert and update procedures take. Values go in as CDATA,
// so quotes, commas and line breaks need no escaping, but a value must not contain the sequence
// that closes a CDATA section. A field left out of the list has no element at all, which is how an
// erased value is expressed.
QString doc(const QList<QPair<QString, QString>>& fields)
{
    QString x = "<QM_QCC_0007><ROW>";
    for (const auto& [n, v] : fields)
        x += "<" + n + "><![CDATA[" + v + "]]></" + n + ">";
    return x + "</ROW></QM_QCC_0007>";
}

// Wraps the set procedures as short calls. A call that executes and a request that is granted are
// two different things: the helpers expect execute() to succeed even when a request is refused,
// and the refusal shows in the return value, where 0 means done.
class ProcessOptionDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the procedures must be registered before a test body
        // runs, because the helpers call them by name.
        DbTest::SetUp();
        registerProcessOptionProcedures();
    }
    // A new set after the one with code `from`; its code, or empty with *rv set.
    QString insert(const QString& number, const QString& from = QString(), int* rv = nullptr)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0007_INS_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                   doc({{"PROG_CD", "QCC_0007_01"},
                        {"부문코드", kD},
                        {"SUBSITE_CD", kS},
                        {"PRODUCT_CD", kP},
                        {"IN_CD", from},
                        {"V_DIV", "1"},
                        {"OPTION_CD", number}}));
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 40);
        c.addOutput("@RS_IN_CD", 21);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        // Handed out whether the insert was granted or refused, so a caller that reuses one
        // variable reads the value of its latest call.
        if (rv)
            *rv = c.returnValue();
        // The new code is read only on return value 0, so an empty result stands for a refusal.
        return c.returnValue() == 0 ? c.text("@RS_IN_CD") : QString();
    }
    // Saves the given fields into the set with this code and gives the procedure's return value.
    // The list is taken by value because the key fields are put in front of it, and callers pass
    // the same list again later.
    int update(const QString& code, QList<QPair<QString, QString>> fields)
    {
        // Prepending in reverse gives the document order department, site, product, code, then the
        // caller's fields.
        fields.prepend({"IN_CD", code});
        fields.prepend({"PRODUCT_CD", kP});
        fields.prepend({"SUBSITE_CD", kS});
        fields.prepend({"부문코드", kD});
        qcdb::ProcCall c(*db, "QM_QCC_0007_UDT01_SP");
        c.addReturnValue();
        c.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, doc(fields));
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.returnValue();
    }
    // Unlike insert and update, the delete takes its key as separate parameters, not as a
    // document. A non-zero result means the set was kept.
    int remove(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0007_DEL_SP");
        c.addReturnValue();
        c.addInput("@AS_BuMunCode", kD, 9);
        c.addInput("@AS_SUBSITE_CD", kS, 9);
        c.addInput("@AS_PRODUCT_CD", kP, 9);
        c.addInput("@AS_IN_CD", code, 21);
        c.addOutput("@RS_ERROR", 4);
        c.addOutput("@RS_MSG", 1000);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.returnValue();
    }
    // Reads a set by its code. A deleted set gives zero rows, not an error, so callers check
    // size().
    qcdb::RowSet one(const QString& code)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0007_LST01_SP");
        c.addInput("IN_CD", code);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        return c.rows();
    }
    // Gives the option numbers of one page in the order the procedure lists them. The date and
    // code name the row to page from; work is "NEXT" for the rows after it, "PRE" for those before
    // it and "=NEXT" for a page that begins with it.
    QStringList page(const QString& date, const QString& code, const QString& work)
    {
        qcdb::ProcCall c(*db, "QM_QCC_0007_LST01_SG_SP");
        // The six parameters share one name, so only their order tells them apart: department,
        // site, product, date, code, work.
        for (const QString& v : {kD, kS, kP, date, code, work})
            c.addInput("p", v);
        EXPECT_TRUE(c.execute()) << c.error().toStdString();
        QStringList out;
        for (int r = 0; r < c.rows().size(); ++r)
            out << c.rows().text(r, "OPTION_CD");
        return out;
    }
    // Reads the in-use mark straight from the table. A NULL turns into an empty string, so
    // comparing with "" accepts a mark that was cleared either way.
    QString ayn(const QString& code)
    {
        return db->scalar("SELECT AYN FROM QM_QCC_0007 WHERE IN_CD = ?", {code}).toString();
    }
};

TEST_P(ProcessOptionDb, SaveReloadRoundTripAndCopyOnInsert)
{
    const QString first = insert("A1");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(ayn(first), "Y");
    // Five lines of Korean text, to show that line breaks and non-ASCII characters survive the
    // document and the column.
    const QString memo = QStringLiteral("첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄");
    const QList<QPair<QString, QString>> values = {{"AYN", "Y"},
                                                   {"SERKE_NO", "2026-01"},
                                                   {"IN_DT", "2026-03-01"},
                                                   {"MER_CD", "4"},
                                                   {"MER_NM", "최유진"},
                                                   {"REMARK", "비고, \"따옴표\""},
                                                   {"SP_MEMO", memo},
                                                   {"BJ1", "입도보정5"},
                                                   {"BJ2", "표면수복식1"},
                                                   {"DWBJ_MIN", "1.5"},
                                                   {"BJ3_DECIMAL1_W1W2W3", "1자리"},
                                                   {"C1", "OPC"},
                                                   {"ERROR_C1", "-1 , +2"},
                                                   {"ERROR_AD3", "3"},
                                                   {"DIL_AD2", "0.5"},
                                                   {"SUMW_DIV", "Y"}};
    ASSERT_EQ(update(first, values), 0);
    const qcdb::RowSet r = one(first);
    ASSERT_EQ(r.size(), 1);
    // Values are compared as text, so a number must come back exactly as typed: "0.5" stays "0.5"
    // and "-1 , +2" keeps its spaces.
    for (const auto& [n, v] : values)
        EXPECT_EQ(r.text(0, n), v) << n.toStdString();
    // The listing gives the memo under a second column name as well.
    EXPECT_EQ(r.text(0, "SPMEMO"), memo);
    // The update did not send OPTION_CD, yet the number stands: leaving it out does not clear it,
    // unlike the fields erased below.
    EXPECT_EQ(r.text(0, "OPTION_CD"), "A1");

    // A value erased on the form is erased in the table (the document leaves it out).
    auto fewer = values;
    fewer.removeIf([](const auto& f) { return f.first == "REMARK" || f.first == "ERROR_AD3"; });
    ASSERT_EQ(update(first, fewer), 0);
    EXPECT_EQ(one(first).text(0, "REMARK"), "");
    EXPECT_EQ(one(first).text(0, "ERROR_AD3"), "");

    // The next set takes the conditions, roundings, materials and flags; not the header, number or remarks. It is the
    // one in use now.
    const QString second = insert("A2", first);
    ASSERT_FALSE(second.isEmpty());
    const qcdb::RowSet n = one(second);
    EXPECT_EQ(n.text(0, "BJ1"), "입도보정5");
    EXPECT_EQ(n.text(0, "C1"), "OPC");
    EXPECT_EQ(n.text(0, "DIL_AD2"), "0.5");
    EXPECT_EQ(n.text(0, "SUMW_DIV"), "Y");
    EXPECT_EQ(n.text(0, "BJ3_DECIMAL1_W1W2W3"), "1자리");
    EXPECT_EQ(n.text(0, "OPTION_CD"), "A2");
    EXPECT_EQ(n.text(0, "SERKE_NO"), "");
    EXPECT_EQ(n.text(0, "SP_MEMO"), "");
    // The new set is dated on the day it is inserted, not with the 2026-03-01 of the set it
    // copies.
    EXPECT_EQ(n.text(0, "IN_DT"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(ayn(second), "Y");
    // Inserting the second set took the mark from the first, though no update touched the first.
    EXPECT_EQ(ayn(first), "");

    // Saving the first in use takes the mark back.
    ASSERT_EQ(update(first, values), 0);
    // The saved values carry AYN "Y"; that moves the mark here and clears it on the second set.
    EXPECT_EQ(ayn(first), "Y");
    EXPECT_EQ(ayn(second), "");

    // A number is unique per department, site and product; a blank one is refused.
    int rv = 0;
    // A1 still belongs to the first set under the same department, site and product, so this
    // insert must give no code.
    EXPECT_TRUE(insert("A1", QString(), &rv).isEmpty());
    EXPECT_NE(rv, 0);
    // Two spaces count as blank, not as a number.
    EXPECT_TRUE(insert("  ", QString(), &rv).isEmpty());
    EXPECT_NE(rv, 0);
    EXPECT_TRUE(ProcessOption_NumberTaken(*db, kD, kS, kP, "A2"));
    // The same number under another site is free.
    EXPECT_FALSE(ProcessOption_NumberTaken(*db, kD, "T", kP, "A2"));
    EXPECT_TRUE(ProcessOption_HasWaterRoundings(*db));
}

TEST_P(ProcessOptionDb, PagesNewestFirstBothWays)
{
    // 120 sets over four dates: pages of 50, newest date first, highest code first within a date.
    QStringList codes;
    for (int i = 0; i < 120; ++i) {
        // Numbers run from 1000 to 1119, so a number minus 1000 is the set's index in codes.
        const QString code = insert(QString::number(1000 + i));
        ASSERT_FALSE(code.isEmpty());
        codes << code;
        // Overwrites the insert's own date. The remainder of i by 4 picks the day: i = 0 gives
        // 2026-01-01, i = 3 gives 2026-01-04, i = 4 starts again, so 30 sets share each date and
        // the code has to settle the order within it.
        db->exec("UPDATE QM_QCC_0007 SET IN_DT = ? WHERE IN_CD = ?", {QString("2026-01-0%1").arg(1 + i % 4), code});
    }
    // Index 7 is number 1007, dated 2026-01-04 until now. Losing the date moves it from the newest
    // group to the very end.
    db->exec("UPDATE QM_QCC_0007 SET IN_DT = NULL WHERE IN_CD = ?", {codes[7]}); // an undated set lists last
    QStringList all;
    // Without a date and code to start from, "=NEXT" gives the first page.
    QStringList p = page("", "", "=NEXT");
    ASSERT_EQ(p.size(), 50);
    all += p;
    // The date and code of a page's last row are the position the next page continues from.
    // Looking it up by number finds one row because the numbers here are distinct.
    const auto lastOf = [&](const QStringList& pg) {
        return db->select("SELECT IN_DT, IN_CD FROM QM_QCC_0007 WHERE OPTION_CD = ?", {pg.last()});
    };
    // "NEXT" leaves out the row it starts from, so the pages join without repeats: 50, 50, 20,
    // then an empty page ends the walk. The last position has no date, which the procedure must
    // cope with too.
    while (true) {
        const qcdb::RowSet last = lastOf(p);
        p = page(last.text(0, "IN_DT"), last.text(0, "IN_CD"), "NEXT");
        if (p.isEmpty())
            break;
        all += p;
    }
    ASSERT_EQ(all.size(), 120);
    // Databases differ in where they sort NULL; COALESCE turns it into an empty string, which
    // comes last in descending order on every backend.
    const qcdb::RowSet order =
        db->select("SELECT OPTION_CD FROM QM_QCC_0007 ORDER BY COALESCE(IN_DT, '') DESC, IN_CD DESC");
    for (int i = 0; i < 120; ++i)
        ASSERT_EQ(all[i], order.text(i, "OPTION_CD")) << i;
    EXPECT_EQ(all.last(), "1007");
    // Back from the third page's first row gives the second page; "=NEXT" from a row begins there.
    const qcdb::RowSet third = db->select("SELECT IN_DT, IN_CD FROM QM_QCC_0007 WHERE OPTION_CD = ?", {all[100]});
    // Paging back still lists newest first: the 50 rows just before the start, not reversed.
    EXPECT_EQ(page(third.text(0, "IN_DT"), third.text(0, "IN_CD"), "PRE"), all.mid(50, 50));
    // The start row is included here, so the page holds the remaining 20 rows, 100 to 119.
    EXPECT_EQ(page(third.text(0, "IN_DT"), third.text(0, "IN_CD"), "=NEXT"), all.mid(100));
}

TEST_P(ProcessOptionDb, DeleteIsRefusedWhileAnySiteUsesTheNumber)
{
    const QString code = insert("7");
    ASSERT_FALSE(code.isEmpty());
    // The tables that use a set may not exist yet: they count 0. The dynamic-load checks' table is in the schema now.
    EXPECT_EQ(ProcessOption_UseCount(*db, "7"), 0);
    // No columns means the table is missing, so a small one with just the needed columns is made;
    // the schema's own table gets its further key columns filled instead.
    if (db->columnNames("QM_QCC_0010").isEmpty()) {
        db->createTable("CREATE TABLE QM_QCC_0010 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(9), OPTION_CD VARCHAR(20))");
        db->exec("INSERT INTO QM_QCC_0010 (부문코드, SUBSITE_CD, OPTION_CD) VALUES ('X', 'Y', '7')");
    } else {
        db->exec("INSERT INTO QM_QCC_0010 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD) "
                 "VALUES ('X', 'Y', 'P', 'C', '7')");
    }
    // The row belongs to department X and site Y, not to the set's own D and S. The count goes by
    // number alone, so it still holds the set back.
    EXPECT_EQ(ProcessOption_UseCount(*db, "7"), 1);
    EXPECT_NE(remove(code), 0);
    EXPECT_EQ(one(code).size(), 1);
    // With the last use gone, the same delete that was refused goes through.
    db->exec("DELETE FROM QM_QCC_0010");
    EXPECT_EQ(remove(code), 0);
    EXPECT_EQ(one(code).size(), 0);
}

TEST_P(ProcessOptionDb, CallerReadsASetAndTheSiteRules)
{
    const QString code = insert("9");
    ASSERT_EQ(update(code, {{"BJ1", "입도보정1"}, {"C1", "OPC"}}), 0);
    // The read goes by the set's number, not by the code that insert returned.
    EXPECT_EQ(ProcessOption_Read(*db, kD, kS, "9").value("BJ1"), "입도보정1");
    // Field names are found whatever their case.
    EXPECT_EQ(ProcessOption_Read(*db, kD, kS, "9").value("c1"), "OPC");
    EXPECT_TRUE(ProcessOption_Read(*db, kD, kS, "8").isEmpty());
    EXPECT_TRUE(ProcessOption_Read(*db, kD, kS, "").isEmpty());

    // Each site option switches its own rule; a site without the option takes the default (off, "1").
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_VAL) VALUES (?, 'N'), (?, 'N'), (?, 'N'), (?, '1')",
             {kCfgUnroundedWaterShares, kCfgOneDecimalWaterShares, kCfgWaterResultLast, kCfgSspDecimal});
    FieldMixSiteOptions o = FieldMix_SiteOptions(*db, kD, kS);
    EXPECT_FALSE(o.unroundedWaterShares || o.oneDecimalWaterShares || o.waterResultLast);
    EXPECT_EQ(o.sspDecimal, "1");
    // One option per case: its code, the site value that turns it on, and the test that its own
    // rule followed.
    struct Case
    {
        QString code, value;
        std::function<bool(const FieldMixSiteOptions&)> on;
    } cases[] = {
        {kCfgUnroundedWaterShares, "Y", [](auto& s) { return s.unroundedWaterShares; }},
        {kCfgOneDecimalWaterShares, "Y", [](auto& s) { return s.oneDecimalWaterShares; }},
        {kCfgWaterResultLast, "Y", [](auto& s) { return s.waterResultLast; }},
        {kCfgSspDecimal, "1자리버림", [](auto& s) { return s.sspDecimal == "1자리버림"; }},
    };
    for (const Case& c : cases) {
        // Removes the previous case's row, so one site option at a time is in force.
        db->exec("DELETE FROM BSCONFIG_SITE");
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {kD, kS, c.code, c.value});
        o = FieldMix_SiteOptions(*db, kD, kS);
        EXPECT_TRUE(c.on(o)) << c.code.toStdString();
        // Counts the rules that differ from their defaults. Exactly one shows that an option moves
        // its own rule and no other, which would catch two codes being mixed up.
        const int switched = int(o.unroundedWaterShares) + int(o.oneDecimalWaterShares) + int(o.waterResultLast) +
                             int(o.sspDecimal != "1");
        EXPECT_EQ(switched, 1) << c.code.toStdString();
        // The row was written for site S, so another site keeps the default.
        EXPECT_FALSE(FieldMix_SiteOptions(*db, kD, "OTHER").waterResultLast);
    }
}

QC_INSTANTIATE_DB_SUITE(ProcessOptionDb);

// A set applied to an engine gives what the same options written by hand give.
TEST(ProcessOptionApply, MatchesAnEngineFilledByHand)
{
    ProcessOptionSet set;
    // The set as stored, everything as text, including the numbers, which the engine holds as
    // numeric fields.
    const QList<QPair<QString, QString>> v = {{"BJ1", "입도보정1"},
                                              {"BJ2", "표면수단식1"},
                                              {"BJ3", "표면수보정재료 x 표면수"},
                                              {"W_AD", "AD희석량감량"},
                                              {"W_SUM", "합산계산안함"},
                                              {"M3", "1㎥계산후 x ㎥수"},
                                              {"TOTAL_AD", "혼화제포함안함"},
                                              {"DWBJ_YN", "보정안함"},
                                              {"DWBJ_MIN", "1"},
                                              {"TN_DECIMALSIZE", "2자리버림"},
                                              {"TN_MIN", "0.2"},
                                              {"BJ1_DECIMAL1", "1자리"},
                                              {"BJ1_DECIMAL2", "정수"},
                                              {"BJ2_DECIMAL1", "2자리"},
                                              {"BJ2_DECIMAL2", "정수"},
                                              {"BJ3_DECIMAL1", "1자리"},
                                              {"M3_DECIMAL1", "1자리"},
                                              {"SEND_M3_DECIMAL", "정수"},
                                              {"RATE_DECIMAL", "3자리"},
                                              {"WRATE_DECIMAL", "1자리"},
                                              {"DIL_AD1", "0.5"},
                                              {"DIL_AD10", "2"},
                                              {"C1", "OPC"},
                                              {"S1", "세척사"},
                                              {"G1", "25G"},
                                              {"W1", "상수도"},
                                              {"AD1", "감수제"},
                                              {"AD10", "지연제"}};
    for (const auto& [n, x] : v)
        set.values.insert(n, x);

    // Both engines get identical quantities and inputs, so a difference in the results can only
    // come from the options.
    auto fill = [](TFieldCOMBIN& e) {
        e.Input.C(1) = 320;
        e.Input.W(1) = 175;
        e.Input.S(1) = 850;
        e.Input.G(1) = 950;
        e.Input.AD(1) = 3.2;
        e.Input.AD(10) = 1.1;
        e.AbcdInput.A[0] = 4.5;
        e.AbcdInput.B[0] = 1.4;
        e.AbcdInput.C[0] = 3.1;
        e.AbcdInput.D[0] = 0.8;
        e.worksheets = true;
    };
    // Fresh engines for each rounding mode, so nothing carries over from the previous pass.
    for (const auto rounding : {UnitWaterRounding::Own, UnitWaterRounding::External}) {
        TFieldCOMBIN byHand;
        fill(byHand);
        // The material names go in slot by slot under the names the set uses.
        for (int i = 0; i < fieldmix::kSlotCount; ++i)
            byHand.LblInput.Slot[i] = set.value(fieldmix::slotName(i));
        byHand.BJ1 = u8("입도보정1");
        byHand.BJ2 = u8("표면수단식1");
        byHand.BJ3 = u8("표면수보정재료 x 표면수");
        byHand.W_AD = u8("AD희석량감량");
        byHand.W_SUM = u8("합산계산안함");
        byHand.M3 = u8("1㎥계산후 x ㎥수");
        byHand.TOTAL_AD = u8("혼화제포함안함");
        byHand.DWBJ_YN = u8("보정안함");
        byHand.DWBJ_MIN = 1;
        byHand.TN_DECIMALSIZE = u8("2자리버림");
        byHand.TN_MIN = 0.2;
        byHand.BJ1_DECIMAL1 = u8("1자리");
        byHand.BJ1_DECIMAL2 = u8("정수");
        byHand.BJ2_DECIMAL1 = u8("2자리");
        byHand.BJ2_DECIMAL2 = u8("정수");
        // The mode decides this rounding: Own keeps the set's "1자리", External makes it "정수". The
        // M3 rounding follows it in both modes.
        byHand.BJ3_DECIMAL1 = rounding == UnitWaterRounding::Own ? u8("1자리") : u8("정수");
        byHand.M3_DECIMAL1 = byHand.BJ3_DECIMAL1;
        byHand.RATE_DECIMAL = u8("3자리");
        byHand.WRATE_DECIMAL = u8("1자리");
        // The rate roundings reach the mix percentages too: water takes WRATE_DECIMAL, while sand
        // and aggregate both take RATE_DECIMAL.
        byHand.MixPer.W_RATE = u8("1자리");
        byHand.MixPer.S_RATE = byHand.MixPer.G_RATE = u8("3자리");
        byHand.SetAdDilution(1, 0.5);
        // Admixture 10 beside admixture 1 shows that the two-digit field name is not confused with
        // the one-digit one.
        byHand.SetAdDilution(10, 2);
        byHand.M3_QTY = 1;
        byHand.SSP_DECIMAL = u8("1");
        byHand.Calc();

        TFieldCOMBIN applied;
        fill(applied);
        // A quantity of 0 means none is given, and the engine then gets 1, as set by hand above.
        // Default site options match the "1" of SSP_DECIMAL.
        ProcessOption_Apply(set, applied, FieldMixSiteOptions{}, 0, rounding);
        EXPECT_EQ(applied.M3_QTY, 1);
        applied.Calc();
        EXPECT_TRUE(sameResults(byHand, applied));
        // The displayed texts are compared as well as the results, slot by slot, so a failure
        // names its slot.
        for (int i = 0; i < fieldmix::kSlotCount; ++i)
            EXPECT_EQ(applied.ResultText.Slot[i], byHand.ResultText.Slot[i]) << i;
        EXPECT_EQ(applied.PicWater.lines(), byHand.PicWater.lines());
        EXPECT_EQ(applied.PicGrading.lines(), byHand.PicGrading.lines());
    }

    // An empty set leaves every option empty; a quantity given is kept; the site's rules reach the engine.
    TFieldCOMBIN e;
    FieldMixSiteOptions site;
    site.waterResultLast = true;
    site.sspDecimal = u8("1자리버림");
    // The rounding mode is left to its default, and the quantity 6 must not be replaced by 1.
    ProcessOption_Apply(ProcessOptionSet{}, e, site, 6);
    EXPECT_EQ(e.M3_QTY, 6);
    EXPECT_TRUE(e.BJ1.isEmpty() && e.LblInput.Slot[0].isEmpty());
    // One rule was switched on and another left off, so the rules must arrive separately.
    EXPECT_TRUE(e.SiteRules.waterResultLast && !e.SiteRules.unroundedWaterShares);
    EXPECT_EQ(e.SSP_DECIMAL, u8("1자리버림"));
}

} // namespace

} // namespace fieldmix_process_option_sets_test
