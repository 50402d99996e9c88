/*
 * Checks the cement acceptance rules without a database, on item grids and certificate rows built
 * in memory. The first tests lay out a real item grid for a member, type trials into its data
 * rows, run the row calculation once and read the mean and decision back by column name. The next
 * ones follow a standard from the built-in table through loading stored rows and through later
 * edits of the inspection date. The last two give plain rows to the certificate layout and look in
 * the resulting bands for texts and sizes in place of a printed page.
 */
#include "acceptance/core/CementAcceptance.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/CementCertificate.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace acceptance_cement_acceptance_test {

namespace {

// MeanCase keeps the address of this member, so the definition behind the reference has to outlive
// the call.
const CementMember& portland()
{
    return AcceptanceDef_Portland().cement;
}
const CementMember& slag()
{
    return AcceptanceDef_Slag().cement;
}
const CementMember& flyAsh()
{
    return AcceptanceDef_FlyAsh().cement;
}

// An item grid of the member with one data row per entry: item code, standard, three trials, decimals.
struct ItemLine
{
    // The default lets most cases stop after the decimals. The text goes to the 판정유형 column, where
    // "수동" makes the row a manual one.
    QString code, standard, t1, t2, t3, decimals, kind = QString();
};
// Takes an empty grid and leaves one data row for each entry, with the trial texts stored exactly
// as given, so a case can hold input that is no number at all.
void grid(QcGridModel& d, const CementMember& m, const QList<ItemLine>& lines)
{
    CementItemGrid_Layout(d, m);
    for (int i = 0; i < lines.size(); ++i) {
        // The layout already supplies the first data row, so rows are added from the second entry
        // on; adding one for the first as well would leave an unused row at the end.
        if (i > 0)
            d.addRow();
        // Rows 0 and 1 stand above the data. The third entry, i = 2, lands in row 4, and the row
        // numbers in the tests below count the same way.
        const int r = 2 + i;
        const ItemLine& l = lines[i];
        Grid_SetCellByCol(d, "INSPT_ITEM_CD", r, l.code);
        Grid_SetCellByCol(d, "INSPT_ITEM_ST", r, l.standard);
        Grid_SetCellByCol(d, "TEST_VAL1", r, l.t1);
        Grid_SetCellByCol(d, "TEST_VAL2", r, l.t2);
        Grid_SetCellByCol(d, "TEST_VAL3", r, l.t3);
        Grid_SetCellByCol(d, "DECIMALSIZE", r, l.decimals);
        Grid_SetCellByCol(d, "판정유형", r, l.kind);
    }
}
// Reads by column name, so the tests don't depend on the column order. The default row is the
// first data row, which is the only one in a single-line grid.
QString cell(QcGridModel& d, const char* col, int row = 2)
{
    return Grid_GetCellByCol(d, col, row);
}

// One typed row and the mean text it must give for that member; an empty mean says that no mean
// may appear.
struct MeanCase
{
    const CementMember* member;
    ItemLine line;
    const char* mean;
};

} // namespace

// Runs the same call for three members whose rules differ, so a change made for one of them shows
// up if it leaks into the others.
TEST(CementAcceptance, RowMeansOfTheThreeMembers)
{
    const QString none;
    // Text among numeric trials leaves the divisor: 10, abc, 14 gives 24 / 2 = 12. Halves go away
    // from zero, so -1.25 becomes -1.3 and 12.5 becomes 13. Slag times count unreadable text as
    // zero: 2:30 and abc give 150 / 2 = 75 minutes, 01:15; and 60.5 minutes is cut to 01:00.
    // Portland strengths 285, 290, 300 average 291.67, which is 29.2 in tenths, while exactly 100
    // stays 100.
    const MeanCase cases[] = {
        // The frame: numeric trials only, read by the grid's one number rule (blanks around a number are the user's
        // spacing; a lone point or an exponent is no reading), rounding and digit rule.
        {&flyAsh(), {"123", "", "10", "12", "", ""}, "11"},
        {&flyAsh(), {"123", "", "10", "abc", "14", ""}, "12"},
        {&flyAsh(), {"123", "", "12 ", "14", "", ""}, "13"},
        {&flyAsh(), {"123", "", "1.2", "1.3", "", "1"}, "1.3"},
        {&flyAsh(), {"123", "", "-1.2", "-1.3", "", "1"}, "-1.3"},
        {&flyAsh(), {"123", "", "2.275", "", "", "2"}, "2.28"},
        {&flyAsh(), {"123", "", "12.5", "", "", "0"}, "13"},
        {&flyAsh(), {"123", "", "100", "", "", "1"}, "100"},
        {&flyAsh(), {"123", "", ".", "", "", "1"}, ""},
        {&flyAsh(), {"123", "", "1:30", "", "", ""}, ""},
        {&flyAsh(), {"123", "", "1e1", "", "", ""}, ""},
        // Time trials (Portland, slag): averaged as times of day over every non-blank trial.
        {&portland(), {"158", "10 이하", "1:30", "1:40", "", ""}, "01:35"},
        {&portland(), {"158", "10 이하", "1:30", "100", "", ""}, "100"},
        {&portland(), {"158", "10 이하", "0:00", "0:00", "", ""}, ""},
        {&slag(), {"158", "10 이하", "1:00", "1:01", "", ""}, "01:00"},
        {&slag(), {"158", "10 이하", "2:30", "abc", "", ""}, "01:15"},
        {&slag(), {"158", "10 이하", "2:30", "2:40", "", ""}, "02:35"},
        // Portland strengths typed above 100 count in tenths.
        {&portland(), {"172", "28.4 이상", "285", "290", "300", "1"}, "29.2"},
        {&portland(), {"172", "28.4 이상", "100", "", "", "1"}, "100"},
        {&portland(), {"172", "28.4 이상", "100.1", "", "", "1"}, "10.0"},
        {&slag(), {"172", "28.0 이상", "285", "", "", "1"}, "285.0"},
    };
    for (const MeanCase& c : cases) {
        // A new grid for each case keeps the mean of the previous case from passing for this
        // one's.
        QcGridModel d;
        grid(d, *c.member, {c.line});
        // An empty return means that the walk met no unreadable decimals or time; trials left out
        // of a mean, such as "abc", are not reported here.
        EXPECT_EQ(CementAcc_CalcRows(d, 0, *c.member), none);
        EXPECT_EQ(cell(d, "평균"), QString::fromUtf8(c.mean))
            << c.line.t1.toStdString() << " | " << c.line.t2.toStdString() << " | " << c.line.t3.toStdString();
        EXPECT_EQ(cell(d, "TEST_VAL1"), c.line.t1) << "the trial cells keep what was typed";
    }
}

// Follows one call over several rows: which rows get a decision, which keep what they had, and
// where the walk stops. Cells filled beforehand with marker texts show whether a row was reached.
TEST(CementAcceptance, JudgementManualRowsAndStops)
{
    // Judged against the standard; "-" and a manual row are left alone; a time mean is judged as a time.
    QcGridModel d;
    // Rows 2 to 5. The first mean is (5.2 + 5.4) / 2 = 5.3, over the limit of 5.0, so it fails;
    // the last one, 3000, meets the minimum of 2800 and passes.
    grid(d, flyAsh(),
         {{"123", "5.0 이하", "5.2", "5.4", "", "1"},
          {"125", "-", "1", "", "", ""},
          {"140", "3.0 이하", "9", "", "", "", "수동"},
          {"152", "2800 이상", "3000", "", "", "0"}});
    // Set before the calculation on purpose: the trial 9 is over the limit 3.0, so a computed
    // decision would be the opposite one and would show.
    Grid_SetCellByCol(d, "DECISION", 4, "합격");
    EXPECT_EQ(CementAcc_CalcRows(d, 0, flyAsh()), "");
    EXPECT_EQ(cell(d, "DECISION", 2), "불합격");
    EXPECT_EQ(cell(d, "DECISION", 3), "");
    EXPECT_EQ(cell(d, "DECISION", 4), "합격") << "a manual decision is never computed";
    EXPECT_EQ(cell(d, "DECISION", 5), "합격");

    QcGridModel t;
    // The limit is ten hours. Ten hours twenty is over it and 9:45 is under it, although as plain
    // text "9:45" sorts after "10".
    grid(t, portland(), {{"158", "10 이하", "10:20", "", "", ""}, {"158", "10 이하", "9:45", "", "", ""}});
    CementAcc_CalcRows(t, 0, portland());
    EXPECT_EQ(cell(t, "DECISION", 2), "불합격");
    EXPECT_EQ(cell(t, "DECISION", 3), "합격");

    // A decimals text that is not a whole number, or a time that is none, stops the walk at its row.
    QcGridModel bad;
    grid(bad, slag(), {{"123", "", "1", "", "", "x"}, {"125", "", "4", "", "", ""}});
    // Row 3 has a good trial, 4, so its mean would replace this marker if the walk went on past
    // the bad row.
    Grid_SetCellByCol(bad, "평균", 3, "old");
    // The error comes back as the return value. Row 2 gets no mean either, though its trial 1 is a
    // number, because its decimals can't be read.
    EXPECT_EQ(CementAcc_CalcRows(bad, 0, slag()), "'x' is not a valid integer value");
    EXPECT_EQ(cell(bad, "평균", 2), "");
    EXPECT_EQ(cell(bad, "평균", 3), "old");
    QcGridModel badTime;
    // Times are read as times of day, so an hour of 25 is refused.
    grid(badTime, slag(), {{"158", "", "25:00", "", "", ""}});
    EXPECT_EQ(CementAcc_CalcRows(badTime, 0, slag()), "'25:00' is not a valid time");

    // The Portland walk ends at the first row of the other-items block.
    QcGridModel block;
    // Item 1010 in row 3 opens the other-items block. Row 4 is an ordinary strength row placed
    // behind it, whose 300 would otherwise be averaged and judged.
    grid(block, portland(),
         {{"123", "5.0 이하", "2", "", "", "1"},
          {"1010", "플라이애시", "", "5", "3", ""},
          {"172", "28.4 이상", "300", "", "", "1"}});
    Grid_SetCellByCol(block, "평균", 3, "x");
    Grid_SetCellByCol(block, "평균", 4, "kept");
    Grid_SetCellByCol(block, "DECISION", 4, "kept");
    CementAcc_CalcRows(block, 0, portland());
    EXPECT_EQ(cell(block, "평균", 2), "2.0");
    // The block's first row loses its old mean before the walk ends, and its trials 5 and 3 are
    // not averaged; the row after it is left alone.
    EXPECT_EQ(cell(block, "평균", 3), "");
    EXPECT_EQ(cell(block, "평균", 4), "kept");
    EXPECT_EQ(cell(block, "DECISION", 4), "kept");
}

// Looks standards up by table, kind code and item code, and pins down what comes back when one of
// the codes has no entry.
TEST(CementAcceptance, BuiltinStandards)
{
    // The two tables answer an unknown kind differently. For slag, 480 is a number outside the
    // table and returns the passed text, whereas letters or a negative number return nothing. A
    // known slag kind with an unlisted item, 474 with 999, also returns nothing, so the caller's
    // text is lost there. Portland gives an empty text for each of its unknown kinds.
    const struct
    {
        BuiltinTable table;
        // The slag cases pass "x" where the passed text must not come back, so a wrong echo can't
        // be mistaken for an empty result.
        const char *kind, *item, *passed, *expected;
    } cases[] = {
        {BuiltinTable::Portland, "469", "107", "", "0.6 이하"},
        {BuiltinTable::Portland, "464", "107", "", ""},
        {BuiltinTable::Portland, "466", "165", "", "12.7 이상"},
        {BuiltinTable::Portland, "471", "165", "", "12.7 이상"},
        {BuiltinTable::Portland, "464", "165", "", ""},
        {BuiltinTable::Portland, "472", "122", "", "6.5 이하"},
        {BuiltinTable::Portland, "abc", "123", "", ""},
        {BuiltinTable::Portland, "", "123", "", ""},
        {BuiltinTable::Portland, "-5", "123", "", ""},
        {BuiltinTable::Portland, "480", "123", "", ""},
        {BuiltinTable::Slag, "475", "159", "x", "60 이상"},
        {BuiltinTable::Slag, "474", "159", "x", "45 이상"},
        {BuiltinTable::Slag, "474", "160", "x", "7 이하"},
        {BuiltinTable::Slag, "476", "132", "x", "4.5 이하"},
        {BuiltinTable::Slag, "476", "172", "x", "27.0 이상"},
        {BuiltinTable::Slag, "474", "999", "x", ""},
        {BuiltinTable::Slag, "480", "159", "passed in", "passed in"},
        {BuiltinTable::Slag, "letters", "159", "x", ""},
        {BuiltinTable::Slag, "-1", "159", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuiltinStandard_Lookup(c.table, c.kind, c.item, QString::fromUtf8(c.passed)),
                  QString::fromUtf8(c.expected))
            << c.kind << "/" << c.item;
}

namespace {

// Builds the result set that loading takes, in place of a query. Values are matched to columns by
// position only, so each inner list needs eight texts in the order of the columns below.
qcdb::RowSet itemRows(const QList<QStringList>& rows)
{
    qcdb::RowSet r;
    r.columns = {"INSPTITEM_CD", "USER_CD", "DIS_NM", "UNIT", "INSPTITEM_ST", "PR_YN", "TEST_VAL1", "DECISION_KIND"};
    for (const QStringList& row : rows) {
        QVariantList v;
        // An empty text is stored as an empty string and not as a database null.
        for (const QString& t : row)
            v << t;
        r.rows << v;
    }
    return r;
}

} // namespace

// Loads the same five stored rows one day before and on the first day of 2009, which shows that
// the inspection date alone decides whether the built-in table replaces the stored standards.
TEST(CementAcceptance, LoadAppliesBuiltinStandardsBefore2009)
{
    const qcdb::RowSet rows = itemRows({{"107", "전알칼리", "전알칼리", "%", "0.75 이하", "N", "0.5", ""},
                                        {"803", "염화물", "염화물", "%", "-", "Y", "", ""},
                                        {"176", "수화열7일", "수화열 7일", "J/g", "", "N", "", ""},
                                        {"1010", "포조란", "포조란", "%", "플라이애시", "N", "", "수동"},
                                        {"1014", "석회석", "석회석", "%", "", "N", "", "수동"}});
    CementLoadContext ctx;
    ctx.kindCode = "470";
    for (const char* date : {"2008-12-31", "2009-01-01"}) {
        SCOPED_TRACE(date);
        ctx.inspectionDate = date;
        // ISO dates compare correctly as text: "2008-12-31" sorts before "2009", and "2009-01-01"
        // sorts after it because it is the longer text with the same start.
        const bool early = QString(date) < "2009";
        QcGridModel d;
        CementItems_Fill(d, rows, portland(), ctx);
        ASSERT_EQ(d.rowCount(), 2 + 6) << "five items and the block's caption row";
        EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 2), early ? "0.6 이하" : "0.75 이하");
        EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 3), "-") << "a stored \"-\" stays";
        // The stored row has no standard. The early load supplies one and changes the unit with
        // it, since the limit of 70 is given in calories and not in joules.
        EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 4), early ? "70 이하" : "");
        EXPECT_EQ(cell(d, "UNIT", 4), early ? "㎈/g" : "J/g");
        const int pr = Grid_ColByName(d, "PR_YN");
        EXPECT_EQ(d.isChecked(pr, 2), true) << "ticked from the standard, not from the procedure";
        // Row 4 is ticked only when the early load gave it a standard; the stored flag is "N" in
        // both runs.
        EXPECT_EQ(d.isChecked(pr, 4), early);
        // The caption row of the other-items block, then its rows without units.
        EXPECT_EQ(cell(d, "INSPT_DIV", 5), "T");
        EXPECT_EQ(cell(d, "INSPT_ITEM_NM", 5), "기 타 항  목");
        EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 5), "종  류");
        EXPECT_EQ(cell(d, "TEST_VAL2", 5), "함  량 (%)");
        // The caption took row 5, so the stored fourth and fifth items sit one row lower, in rows
        // 6 and 7.
        EXPECT_EQ(cell(d, "INSPT_ITEM_CD", 6), "1010");
        EXPECT_EQ(d.mergedRect(Grid_ColByName(d, "INSPT_ITEM_NM"), 6).width(), 2) << "name over the unit";
        // The block keeps its kind in the standard column. The early lookup has no entry for item
        // 1010, so the stored kind is emptied.
        EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 6), early ? "" : "플라이애시") << "the kind is replaced too";
        EXPECT_EQ(d.mergedRect(Grid_ColByName(d, "INSPT_ITEM_ST"), 7).width(), 2);
    }
}

// Takes a filled grid through edits of the inspection date. The rule gets the old date, the new
// date and the kind, changes the grid itself when it answers Rewritten, and otherwise tells the
// caller whether the stored rows are needed again. The checks share one grid and depend on their
// order.
TEST(CementAcceptance, DateRuleRewritesOrAsksForReload)
{
    const qcdb::RowSet rows = itemRows({{"123", "a", "a", "%", "-", "Y", "", ""},
                                        {"176", "b", "b", "J/g", "typed", "Y", "", ""},
                                        {"803", "c", "c", "%", "", "Y", "", ""},
                                        {"1010", "d", "d", "", "kind", "N", "", "수동"}});
    CementLoadContext ctx{"2010-05-01", "465"};
    QcGridModel d;
    // Loaded with a 2010 date, so the stored standards go in unchanged. Items 123, 176 and 803
    // take rows 2 to 4, the caption row 5 and item 1010 row 6.
    CementItems_Fill(d, rows, portland(), ctx);
    EXPECT_EQ(CementDate_Rule(d, portland(), "2010-05-01", "2008-05-01", "465"), CementDateAction::Rewritten);
    // Loading keeps a stored "-", so the two paths must not be merged into one rule.
    EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 2), "5.0 이하") << "\"-\" is replaced by a date edit";
    EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 3), "70 이하");
    EXPECT_EQ(cell(d, "UNIT", 3), "㎈/g");
    EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 5), "종  류") << "the caption row is kept";
    // The table has no entry for item 1010, so the edit empties its kind, and the tick goes with
    // it.
    EXPECT_EQ(cell(d, "INSPT_ITEM_ST", 6), "");
    EXPECT_FALSE(d.isChecked(Grid_ColByName(d, "PR_YN"), 6));

    // Moving to a later year: an 803 row without a standard asks for the stored rows again; nothing else does.
    EXPECT_EQ(CementDate_Rule(d, portland(), "2008-05-01", "2009-03-01", "465"), CementDateAction::Reload);
    // Both dates lie in 2009, so it is the empty 803 row that asks for the reload and not the
    // change of year.
    EXPECT_EQ(CementDate_Rule(d, portland(), "2009-02-01", "2009-02-05", "465"), CementDateAction::Reload);
    // Giving the 803 row a standard takes away the only reason to reload; the same dates now
    // answer Nothing.
    Grid_SetCellByCol(d, "INSPT_ITEM_ST", 4, "0.035 이하");
    EXPECT_EQ(CementDate_Rule(d, portland(), "2009-02-01", "2009-02-05", "465"), CementDateAction::Nothing);
    // Without an old date nothing is rewritten, even though the new date lies before 2009.
    EXPECT_EQ(CementDate_Rule(d, portland(), "", "2008-01-01", "465"), CementDateAction::Nothing);

    // Slag: each row's own standard goes into the lookup, so a kind outside the table keeps its rows.
    QcGridModel s;
    CementItems_Fill(s,
                     itemRows({{"159", "a", "a", "분", "stored", "Y", "", ""}, {"999", "b", "b", "", "", "N", "", ""}}),
                     slag(), CementLoadContext{"2010-05-01", "480"});
    // The answer is Rewritten even though the lookup for kind 480 hands row 2 its own text back;
    // it doesn't prove that a cell changed.
    EXPECT_EQ(CementDate_Rule(s, slag(), "2010-05-01", "2008-05-01", "480"), CementDateAction::Rewritten);
    EXPECT_EQ(cell(s, "INSPT_ITEM_ST", 2), "stored");
    EXPECT_TRUE(s.isChecked(Grid_ColByName(s, "PR_YN"), 2));
    // Kind 474 is in the table, so row 2 gets the listed standard, and item 999, which has no
    // entry, ends up empty and unticked.
    CementDate_Rule(s, slag(), "2010-05-01", "2008-05-01", "474");
    EXPECT_EQ(cell(s, "INSPT_ITEM_ST", 2), "45 이상");
    EXPECT_EQ(cell(s, "INSPT_ITEM_ST", 3), "");
    EXPECT_FALSE(s.isChecked(Grid_ColByName(s, "PR_YN"), 3));
    // Both dates lie before 2009, so the standards already follow the table and there is nothing
    // to rewrite.
    EXPECT_EQ(CementDate_Rule(s, slag(), "2007-03-02", "2008-01-01", "474"), CementDateAction::Nothing);
    EXPECT_EQ(CementDate_Rule(s, slag(), "2008-06-01", "2009-06-01", "474"), CementDateAction::Nothing);
}

// A new record keeps the given date from 2009 on; an earlier or empty one becomes the current day.
// That day is passed in, so the expected text does not depend on the clock.
TEST(CementAcceptance, NewRecordDate)
{
    const QDate today(2026, 12, 12);
    EXPECT_EQ(CementNewRecord_Date("2008-11-02", today), "2026-12-12");
    EXPECT_EQ(CementNewRecord_Date("", today), "2026-12-12");
    EXPECT_EQ(CementNewRecord_Date("2009-02-01", today), "2009-02-01");
}

// ---------------------------------------------------------------------------------------------------------------
// The certificate's layout core

namespace {

// Makes a row whose name and user code are the same text. Mean and decision are fixed markers to
// search for, and the other trials stay empty. Calls without a code leave the item code empty, so
// in those tests the groups can only come from the names.
CertRow certRow(const QString& user, const QString& standard, const QString& unit = "MPa", const QString& t1 = "1",
                const QString& code = QString())
{
    CertRow r;
    r.name = user;
    r.userCode = user;
    r.itemCode = code;
    r.unit = unit;
    r.standard = standard;
    r.trial1 = t1;
    r.mean = "m";
    r.decision = "합격";
    return r;
}

// Finds the first cell whose whole text matches, leading blanks and line breaks included. The
// pointer goes into the band's own list, so the layout has to be kept in a variable while the
// result is used.
const CertCell* findText(const CertBand& b, const QString& text)
{
    for (const CertCell& c : b.cells)
        if (c.text == text)
            return &c;
    return nullptr;
}

} // namespace

// Covers which rows share a band, how high the bands get and where the group labels sit, first
// with the Portland rules and then with those of fly ash.
TEST(CementCertificate, AreaWidthGroupsAndSingles)
{
    // Three strength ages, one soundness row, three setting times, and a last row without a
    // standard, which must not produce a band.
    const QList<CertRow> rows = {certRow("산화마그네슘", "5.0 이하", "%"),
                                 certRow("압축강도3일(시멘트)", "12.5 이상"),
                                 certRow("압축강도7일(시멘트)", "22.5 이상"),
                                 certRow("압축강도91일(시멘트)", "42.5 이상"),
                                 certRow("안정도오토(시멘트)", "0.8 이하", "%"),
                                 certRow("응결시간초결-길모어", "60 이상", "분"),
                                 certRow("응결시간종결-길모어", "10 이하", "시간"),
                                 certRow("응결시간초결-비카", "45 이상", "분"),
                                 certRow("염화물", "", "%")};
    const CertificateRules& rules = portland().certificate;
    // The total width depends on the area width passed in: 6.6 gives 17.7, while 6.5 already gives
    // the narrower 16.7.
    EXPECT_DOUBLE_EQ(CementCertificate_Layout(rows, rules, 6.6, false).W, 17.7);
    EXPECT_DOUBLE_EQ(CementCertificate_Layout(rows, rules, 6.5, false).W, 16.7);

    const CertLayout l = CementCertificate_Layout(rows, rules, 6.0, false);
    ASSERT_EQ(l.bands.size(), 4) << "a single, the strengths, the soundness row alone, the setting times";
    EXPECT_NEAR(l.bands[0].height, 0.7, 1e-9);
    EXPECT_TRUE(findText(l.bands[0], "산화마그네슘"));
    EXPECT_TRUE(findText(l.bands[0], "%")) << "a single item prints its unit";
    EXPECT_NEAR(l.bands[1].height, 3 * 0.7, 1e-9);
    // The unit of a group is printed once, under its title, so the search text needs the line
    // break and the two blanks.
    EXPECT_TRUE(findText(l.bands[1], "압축강도\n  MPa"));
    for (const char* age : {"3일", "7일", "91일"})
        EXPECT_TRUE(findText(l.bands[1], QString::fromUtf8(age))) << age;
    EXPECT_NEAR(l.bands[2].height, 0.7, 1e-9);
    EXPECT_TRUE(findText(l.bands[2], "안정도오토(시멘트)")) << "one soundness row prints as a single item";
    const CertBand& setting = l.bands[3];
    EXPECT_NEAR(setting.height, 3 * 0.7, 1e-9);
    const CertCell* gillmore = findText(setting, " 길모아시험");
    const CertCell* vicat = findText(setting, " 비카시험");
    ASSERT_TRUE(gillmore && vicat);
    // Two Gillmore rows of 0.7 make a label 1.4 high, and the single Vicat row starts right below
    // it. The tolerance is there because sums of 0.7 are not exact in binary.
    EXPECT_NEAR(gillmore->height, 2 * 0.7, 1e-9);
    EXPECT_NEAR(vicat->top, 2 * 0.7, 1e-9);
    EXPECT_TRUE(findText(setting, "초결") && findText(setting, "종결"));

    // The fly-ash member: A fixed at 6.0, soundness never grouped, one-line title and labels from 2.0.
    const CertLayout f = CementCertificate_Layout(rows, flyAsh().certificate, 9.0, false);
    EXPECT_DOUBLE_EQ(f.A, 6.0);
    EXPECT_DOUBLE_EQ(f.W, 16.7);
    const CertCell* title = findText(f.bands[3], "응결시간");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->width, 1.8);
    EXPECT_DOUBLE_EQ(findText(f.bands[3], "길모아시험")->left, 2.0);
}

// Uses one set of rows for three questions: how strengths typed in tenths are printed, which rows
// each member prints, and what remains on a blank form.
TEST(CementCertificate, StrengthTenthsOtherItemsBlankAndRowsBetweenMembers)
{
    QList<CertRow> rows = {certRow("압축강도7일(시멘트)", "19.6 이상", "MPa", "352", "170"),
                           certRow("압축강도28일(시멘트)", "28.4 이상", "MPa", "100", "170"),
                           certRow("압축강도91일(시멘트)", "28.4 이상", "MPa", "35.2", "170"),
                           certRow("포조란(시멘트)", "", ""), certRow("석회석(시멘트)", "", "")};
    // For an item of the block the second trial holds the added amount and the standard holds its
    // kind, and both must appear in its band. The last row keeps an empty standard and still
    // prints for Portland.
    rows[3].trial2 = "5.0";
    rows[3].standard = "플라이애시";
    const CertLayout l = CementCertificate_Layout(rows, portland().certificate, 6.0, false);
    ASSERT_EQ(l.bands.size(), 4) << "the strengths, the block's caption, its two rows";
    // The middle text must be absent. 352 is over 100 and prints as 35.2, while exactly 100 is not
    // divided and prints as 100.0; the comparison on the right turns the expectation round for
    // "10.0".
    for (const char* printed : {"35.2", "10.0", "100.0"})
        EXPECT_EQ(findText(l.bands[0], QString::fromUtf8(printed)) != nullptr, QString(printed) != "10.0") << printed;
    EXPECT_TRUE(findText(l.bands[1], "기  타  항   목"));
    EXPECT_TRUE(findText(l.bands[1], "첨가량(%)"));
    EXPECT_TRUE(findText(l.bands[2], "플라이애시"));
    EXPECT_TRUE(findText(l.bands[2], "5.0"));
    // The slag member prints trials as typed and never prints a row without a standard.
    const CertLayout s = CementCertificate_Layout(rows, slag().certificate, 6.0, false);
    // Two bands remain for slag: the strengths and the row that was given a kind. The row with an
    // empty standard is dropped.
    EXPECT_EQ(s.bands.size(), 2);
    EXPECT_TRUE(findText(s.bands[0], "352"));

    // Blank: labels stay, values go.
    const CertLayout b = CementCertificate_Layout(rows, portland().certificate, 6.0, true);
    EXPECT_TRUE(findText(b.bands[0], "압축강도\n  MPa"));
    EXPECT_TRUE(findText(b.bands[0], "7일"));
    EXPECT_FALSE(findText(b.bands[0], "19.6 이상"));
    EXPECT_FALSE(findText(b.bands[0], "합격"));
    EXPECT_TRUE(findText(b.bands[1], "종   류"));
    EXPECT_FALSE(findText(b.bands[2], "플라이애시"));

    // A row of another kind between the members of a group prints after the group.
    const QList<CertRow> mixed = {certRow("압축강도3일", "1 이상"), certRow("분말도", "2800 이상", "㎠/g"),
                                  certRow("압축강도7일", "2 이상")};
    const CertLayout m = CementCertificate_Layout(mixed, slag().certificate, 6.0, false);
    ASSERT_EQ(m.bands.size(), 2);
    // Both strength rows are in the first band, 2 × 0.7 high, although the fineness row came
    // between them in the input.
    EXPECT_NEAR(m.bands[0].height, 1.4, 1e-9);
    EXPECT_TRUE(findText(m.bands[1], "분말도"));
}

} // namespace acceptance_cement_acceptance_test
