// The daily weighing log's cores: its number texts and periods, the options row, a day saved and read back through
// its procedures, the period list with subtotals and total, and what the print takes from that list.
#include "plant/batch/core/WeighLog.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "plant/batch/core/WeighLogPrint.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

namespace plant_weigh_log_test {

using namespace Qt::StringLiterals;
using namespace weighlog;
// The record layouts name a PeriodList of their own in the global namespace.
using weighlog::PeriodList;

namespace {

// One formatting example: a digit rule as the options store it, a raw amount, and the grouped text
// the formatter must return for the pair.
struct FormatCase
{
    QString rule;
    double value;
    QString text;
};

TEST(WeighLogNumbers, DigitRulesGroupThousandsAndKeepTheirDecimals)
{
    // The rules are not plain fixed decimals. "2" and "3" pad to that many decimals but keep up to
    // two more: 12.3 gives 12.30, 12.34567 gives 12.3457. "0" and "1" round to theirs, so 999.5
    // becomes 1,000. An empty or unknown rule pads nothing and stops at four decimals. The bare
    // digit and the digit with 자리 must behave alike.
    const FormatCase cases[] = {
        {u"2"_s, 12.3, u"12.30"_s},
        {u"2"_s, 12.34567, u"12.3457"_s},
        {u"2자리"_s, 1234.5, u"1,234.50"_s},
        {u"0"_s, 1234567.4, u"1,234,567"_s},
        {u"정수"_s, 999.5, u"1,000"_s},
        {u"1"_s, 1234.56, u"1,234.6"_s},
        {u"1자리"_s, -1234.56, u"-1,234.6"_s},
        {u"3"_s, 1.5, u"1.500"_s},
        {u"3자리"_s, 1.234567, u"1.23457"_s},
        {u"4"_s, 2, u"2.0000"_s},
        {u"4자리"_s, 0.12345, u"0.1235"_s},
        {u""_s, 1234.123456, u"1,234.1235"_s},
        {u"5자리"_s, 12.5, u"12.5"_s},
        {u"2"_s, 2.675, u"2.675"_s},
        {u"0"_s, 0.4, u"0"_s},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatByDigitRuleGrouped(c.rule, c.value), c.text) << c.rule.toStdString() << " " << c.value;
    // 0 and 100 are written alike under every rule.
    for (const QString& rule : {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"정수"_s, u"4자리"_s, u"x"_s, QString()}) {
        // Padding would make this 100.00 under "2". The list mixes known, unknown and empty rules
        // because the exception has to hold whatever the rule is.
        EXPECT_EQ(FormatByDigitRuleGrouped(rule, 100), u"100"_s) << rule.toStdString();
        EXPECT_EQ(FormatByDigitRuleGrouped(rule, 0), u"0"_s) << rule.toStdString();
    }
}

TEST(WeighLogNumbers, TypedAmountsReadWithSeparatorsAndRefuseText)
{
    // Starts at a value none of the texts stands for, so a read that returned true without writing
    // its result would show.
    double v = -1;
    EXPECT_TRUE(amountValue(u" 1,234.5 "_s, v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    // Empty text is a valid amount. v still holds 1234.5 from the read before, so the 0 below
    // proves that it was written and not just left alone.
    EXPECT_TRUE(amountValue(QString(), v));
    EXPECT_DOUBLE_EQ(v, 0);
    EXPECT_FALSE(amountValue(u"12kg"_s, v));
    EXPECT_FALSE(amountValue(u"-"_s, v));
}

TEST(WeighLogPeriod, KindsSpanTheDayTheMonthOrTheYearOfTheStart)
{
    // The ends are chosen where month arithmetic goes wrong: February of a leap year ends on the
    // 29th, and a December month has to end in its own year.
    struct Case
    {
        QString kind;
        QDate start, from, to;
    } cases[] = {
        {u"년별"_s, QDate(2014, 3, 17), QDate(2014, 1, 1), QDate(2014, 12, 31)},
        {u"월별"_s, QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {u"월별"_s, QDate(2023, 12, 31), QDate(2023, 12, 1), QDate(2023, 12, 31)},
        {u"일별"_s, QDate(2014, 3, 17), QDate(2014, 3, 17), QDate(2014, 3, 17)},
    };
    for (const Case& c : cases) {
        // The kind goes in as its Korean text, so the text lookup is tested together with the
        // span.
        const Period p = periodOf(periodKindOf(c.kind), c.start);
        EXPECT_EQ(p.start, c.from) << c.kind.toStdString();
        EXPECT_EQ(p.end, c.to) << c.kind.toStdString();
    }
    // The text form gives the first day of the span, not the day passed in: 17 March becomes
    // 2014-01-01.
    EXPECT_EQ(periodOf(PeriodKind::Year, QDate(2014, 3, 17)).startText(), u"2014-01-01"_s);
}

// --- print staging (no database) ----------------------------------------------------------------------------------

ListLine logLine(const QString& date, const QString& bp, const QHash<QString, QString>& amounts)
{
    ListLine l;
    l.date = date;
    l.bpDiv = bp;
    l.amount = amounts;
    return l;
}

// Builds a period list by hand in the shape the database read returns: the total closes the lines
// and stands in the sums as well. The totals are passed in, not added up, so a test must give
// figures that agree with its own lines.
PeriodList listOf(const QList<ListLine>& logLines, const QHash<QString, QString>& total)
{
    PeriodList p;
    p.lines = logLines;
    ListLine t = logLine(u"합계"_s, QString(), total);
    t.kind = ListLine::Total;
    // The total has to be in both lists. Staging fills its rows from one and its sums from the
    // other, and a test below expects one day line plus this total to come out as a single staged
    // row.
    p.lines << t;
    p.sums << t;
    return p;
}

// The field names of the created columns, in print order, so that a dropped column shows as a gap
// in one comparison.
QStringList fieldsOf(const PrintStaging& st)
{
    QStringList out;
    for (const PrintColumn& c : st.columns)
        out << c.field;
    return out;
}

TEST(WeighLogPrint, AllSlotsInUseGiveTheFirstEighteenInPrintOrder)
{
    // The list holds no day lines and no amounts, so the slots are chosen by the default options
    // alone.
    const PrintStaging st = printStaging(listOf({}, {}), LogOptions::defaults(), {}, false);
    ASSERT_TRUE(st.error.isEmpty());
    // C1-C3, B1-B3, W1-W3, S1-S4, G1-G4, AD1: eighteen; AD2 … AD10 are left out.
    EXPECT_EQ(st.mixSlot.first(), u"C1"_s);
    EXPECT_EQ(st.mixSlot.at(3), u"B1"_s);
    EXPECT_EQ(st.mixSlot.at(6), u"W1"_s);
    EXPECT_EQ(st.mixSlot.last(), u"AD1"_s);
    EXPECT_FALSE(st.mixSlot.contains(u"AD2"_s));
    EXPECT_EQ(st.mixTitle.first(), u"C1"_s); // no set text: the code
    // The three leading columns are the date, the B/P and the shipped volume.
    EXPECT_EQ(st.columns.size(), 3 + 18);
}

TEST(WeighLogPrint, UnusedSlotWithAmountsPrintsUnderItsCodeAndWidthZeroDropsAColumn)
{
    // Every slot is switched off first, so each one that appears below has its own cause: C1, G1
    // and AD1 are set to "Y", W2 is off but carries an amount, and S1 has only a lower-case "y"
    // and no amount, so it stays out.
    LogOptions o = LogOptions::defaults();
    for (const QString& s : logSlots())
        o.use.insert(s, u"N"_s);
    o.use.insert(u"C1"_s, u"Y"_s);
    o.use.insert(u"S1"_s, u"y"_s); // only "Y" is in use
    o.use.insert(u"G1"_s, u"Y"_s);
    o.use.insert(u"AD1"_s, u"Y"_s);
    o.width.insert(u"G1"_s, u"0"_s);
    o.width.insert(u"BP_DIV"_s, QString());
    o.width.insert(u"MIX_OUTGRAM"_s, u"0"_s);
    // AD1 has a text, but an empty one. It must fall back to its code just as G1 does, which has
    // no entry at all.
    const QHash<QString, QString> texts{{u"C1"_s, u"시멘트"_s}, {u"AD1"_s, QString()}};
    const PeriodList list = listOf({logLine(u"2026-11-02"_s, u"1호기"_s, {{u"C1"_s, u"90"_s}, {u"W2"_s, u"3"_s}})},
                                   {{u"C1"_s, u"90"_s}, {u"W2"_s, u"3"_s}});
    const PrintStaging st = printStaging(list, o, texts, false);
    ASSERT_TRUE(st.error.isEmpty());
    // G1 still takes a slot here although its width is 0. The width only decides later whether a
    // column is created.
    EXPECT_EQ(st.mixSlot.mid(0, 4), (QStringList{u"C1"_s, u"W2"_s, u"G1"_s, u"AD1"_s}));
    EXPECT_EQ(st.mixTitle.mid(0, 4), (QStringList{u"시멘트"_s, u"W2"_s, u"G1"_s, u"AD1"_s}));
    // No B/P column (empty width), the volume kept at width 0, G1 dropped; the sums alternate over created columns.
    EXPECT_EQ(fieldsOf(st), (QStringList{u"일자"_s, u"출하량"_s, u"배합1"_s, u"배합2"_s, u"배합4"_s}));
    // Width 0 means different things by column: a mix slot is dropped, while the volume column
    // stays and is merely 0 cm wide.
    EXPECT_DOUBLE_EQ(st.columns[1].widthCm, 0);
    // The sum's height alternates between 0.6 and 0.1 by created column, not by slot number. AD1
    // is slot 4 but the third mix column created, because G1 was dropped, so it gets 0.6 again.
    // Counting by slot would give it 0.1.
    EXPECT_DOUBLE_EQ(st.columns[2].sumTopCm, 0.6);
    EXPECT_DOUBLE_EQ(st.columns[3].sumTopCm, 0.1);
    EXPECT_DOUBLE_EQ(st.columns[4].sumTopCm, 0.6);
    // Titles carry two trailing blanks in the column, while mixTitle holds the bare text.
    EXPECT_EQ(st.columns[2].title, u"시멘트  "_s);
    // The list had two lines. The total is not staged as a row but only among the sums.
    ASSERT_EQ(st.lines.size(), 1);
    EXPECT_EQ(st.lines[0].value(u"배합2"_s), u"3"_s);
    // The B/P column was not created, yet its value stays in the staged line.
    EXPECT_EQ(st.lines[0].value(u"BP_DIV"_s), u"1호기"_s);
    ASSERT_EQ(st.sums.size(), 1);
    EXPECT_EQ(st.sums[0].value(u"일자"_s), u"합계"_s);
    EXPECT_EQ(st.tagText(u"배합1"_s), u"시멘트  "_s);
    // An unknown field gives just the two blanks that follow each title, not an error.
    EXPECT_EQ(st.tagText(u"없는칸"_s), u"  "_s);
}

TEST(WeighLogPrint, AWidthThatIsNoNumberIsNamed)
{
    LogOptions o = LogOptions::defaults();
    // S2 is in use by default. The error has to quote both the slot and the typed text, so that
    // the user can find the cell.
    o.width.insert(u"S2"_s, u"1,5cm"_s);
    const PrintStaging st = printStaging(listOf({}, {}), o, {}, false);
    EXPECT_EQ(st.error, u"출력너비(cm)에는 숫자만 입력할 수 있습니다: S2 \"1,5cm\""_s);
}

TEST(WeighLogPrint, PeriodCaptionForADayAPeriodAB_PAndAWriter)
{
    // Equal start and end give the single-day caption, different ones the range. The B/P and
    // writer parts appear only when they are given.
    EXPECT_EQ(printPeriodCaption(u"2026-11-02"_s, u"2026-11-02"_s, QString(), QString()), u"  검색일:2026-11-02"_s);
    EXPECT_EQ(printPeriodCaption(u"2026-11-01"_s, u"2026-11-30"_s, u"1호기"_s, u"최유진"_s),
              u"  검색기간:2026-11-01 ~ 2026-11-30  B/P 구분 :1호기  관리자:최유진"_s);
}

// The template with the staged columns, prepared: what the pages print, line by line.
QStringList printedRows(Report& r, const QString& pdfName)
{
    // The pages exist only after prepare. EXPECT is used because googletest's ASSERT macros need a
    // function that returns void.
    EXPECT_TRUE(r.prepare());
    QStringList out;
    for (const PreparedPage& p : r.preparedPages())
        for (const QStringList& row : preparedPageTextRows(p))
            out << row.join(u'|');
    exportReportPdf(r, qctest::keptPath(pdfName + u".pdf"_s));
    return out;
}

TEST(WeighLogPrint, TheTemplateGetsItsColumnsLinesSumsAndPeriod)
{
    // Three slots keep the page narrow: C1 and S1 have amounts on different days, and AD1 is in
    // use without any.
    LogOptions o = LogOptions::defaults();
    for (const QString& s : logSlots())
        o.use.insert(s, s == u"C1" || s == u"S1" || s == u"AD1" ? u"Y"_s : u"N"_s);
    const PeriodList list =
        listOf({logLine(u"2026-11-02"_s, u"1호기"_s, {{u"MIX_OUTGRAM"_s, u"120.5"_s}, {u"C1"_s, u"36,150"_s}}),
                logLine(u"2026-11-03"_s, u"2호기"_s, {{u"MIX_OUTGRAM"_s, u"80"_s}, {u"S1"_s, u"12"_s}})},
               {{u"MIX_OUTGRAM"_s, u"200.5"_s}, {u"C1"_s, u"36,150"_s}, {u"S1"_s, u"12"_s}});
    Report r;
    ASSERT_TRUE(r.loadFromFile(qctest::sourceDir() + u"/reports/"_s + kReportFile));
    const PrintStaging st = printStaging(list, o, {{u"C1"_s, u"시멘트"_s}, {u"S1"_s, u"모래"_s}}, false);
    // The columns, lines and caption must be in the report before printedRows prepares it, since
    // the page texts are read from the prepared pages.
    printReport_Fill(r, st, printPeriodCaption(u"2026-11-01"_s, u"2026-11-30"_s, QString(), u"최유진"_s), u"Y"_s);
    const QString printed = printedRows(r, u"weighlog_internal"_s).join(u'\n');
    EXPECT_TRUE(printed.contains(u"검색기간:2026-11-01 ~ 2026-11-30  관리자:최유진"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"시멘트"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"36,150"_s));
    EXPECT_TRUE(printed.contains(u"2호기"_s));
    EXPECT_TRUE(printed.contains(u"합계"_s));
    EXPECT_TRUE(printed.contains(u"200.5"_s));
    EXPECT_TRUE(r.findObject(u"KulJea_Box"_s)->visible); // only the blank form follows the option

    // The blank form: titles, one empty line each, the approval box by the option.
    Report blank;
    // A fresh copy of the template is loaded, because filling changes the report object and the
    // first one already carries its columns and rows.
    ASSERT_TRUE(blank.loadFromFile(qctest::sourceDir() + u"/reports/"_s + kReportFile));
    // The same list with amounts is passed on purpose. With the blank flag set, none of it may
    // reach the page, which the missing 합계 below shows.
    printReport_Fill(blank, printStaging(list, o, {}, true),
                     printPeriodCaption(u"2026-11-02"_s, u"2026-11-02"_s, {}, {}), u"N"_s);
    const QString empty = printedRows(blank, u"weighlog_blank"_s).join(u'\n');
    EXPECT_TRUE(empty.contains(u"검색일:2026-11-02"_s)) << empty.toStdString();
    EXPECT_TRUE(empty.contains(u"출하량(㎥)"_s));
    EXPECT_FALSE(empty.contains(u"합계"_s));
    EXPECT_FALSE(blank.findObject(u"KulJea_Box"_s)->visible);
}

// --- the database ---------------------------------------------------------------------------------------------------

const LogKey kKey{u"000000000"_s, u"00001"_s, u"1-52P"_s};

LogRow row(const QString& bp, const QString& m3, const QHash<QString, QString>& amounts, const QString& sub = QString())
{
    // A weighing row as the form would send it, with the amounts as typed text. An empty SUB_IN_CD
    // marks a new row that gets its code from the save; a filled one updates the stored row.
    LogRow r;
    r.set(u"BP_DIV"_s, bp);
    r.set(u"MIX_OUTGRAM"_s, m3);
    for (auto it = amounts.begin(); it != amounts.end(); ++it)
        r.set(it.key(), it.value());
    r.set(u"SUB_IN_CD"_s, sub);
    return r;
}

LogHeader header(const QString& date, const QString& remark = QString())
{
    // inCd is left empty even when a test saves the same day again. The save must find the stored
    // header by key and date, or a second one would appear.
    LogHeader h;
    h.date = date;
    h.merCd = u"4"_s;
    h.merNm = u"최유진"_s;
    h.remark = remark;
    h.optionCd = u"1"_s;
    h.bpDiv = u"1호기"_s;
    return h;
}

// Fixture for the tests that need a database. The weighing log's procedures must be registered
// before a test calls them, so each test gets that in its set-up.
class WeighLogDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerWeighLogProcedures();
    }
    void save(const QString& date, const QList<LogRow>& rows)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The test goes on, so
        // later failures may just follow from this one.
        const SaveResult r = logDay_Save(*db, kProgram, kKey, header(date), rows);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }
    // The table name is joined into the statement and cannot be bound, so pass only the table
    // constants.
    int count(const QString& table) { return db->scalar(u"SELECT COUNT(*) FROM "_s + table).toInt(); }
};

TEST_P(WeighLogDb, OptionsReadDefaultsThenTheFixedRowIsInsertedOnceAndUpdated)
{
    // Nothing is stored yet, so the read answers with the defaults instead of failing.
    const LogOptions defaults = logOptions_Read(*db);
    EXPECT_EQ(defaults.width.value(u"BP_DIV"_s), u"1"_s);
    EXPECT_EQ(defaults.width.value(u"W2"_s), u"1.4"_s);
    EXPECT_EQ(defaults.rule.value(u"MIX_OUTGRAM"_s), u"1"_s);
    EXPECT_EQ(defaults.rule.value(u"G4"_s), u"0"_s);
    EXPECT_EQ(defaults.rule.value(u"AD10"_s), u"2"_s);
    EXPECT_TRUE(defaults.inUse(u"AD10"_s));

    LogOptions o = defaults;
    o.width.insert(u"B1"_s, u"2.1"_s);
    o.width.insert(u"W1"_s, u"0.9"_s);
    o.rule.insert(u"B2"_s, u"3"_s);
    o.rule.insert(u"W3"_s, u"1"_s);
    o.use.insert(u"W3"_s, u"N"_s);
    o.width.insert(u"BP_DIV"_s, u"0"_s);
    ASSERT_TRUE(logOptions_Save(*db, o).ok());
    // The second save finds the row of the first and updates it, so the count below stays 1. Only
    // the volume and B3 change here; what the first save stored must survive.
    o.width.insert(u"MIX_OUTGRAM"_s, u"1.7"_s);
    o.width.insert(u"B3"_s, u"1'5"_s); // kept as typed: the values are bound
    ASSERT_TRUE(logOptions_Save(*db, o).ok());
    EXPECT_EQ(count(kOptionTable), 1);
    const qcdb::RowSet stored = db->select(u"SELECT 부문코드, SUBSITE_CD, IN_CD FROM "_s + kOptionTable);
    EXPECT_EQ(stored.text(0, 0), u"000000000"_s);
    EXPECT_EQ(stored.text(0, 1), u"00001"_s);
    EXPECT_EQ(stored.text(0, 2), u"0"_s);

    const LogOptions back = logOptions_Read(*db);
    // B and W keep their own widths and rules through both saves.
    EXPECT_EQ(back.width.value(u"B1"_s), u"2.1"_s);
    EXPECT_EQ(back.width.value(u"W1"_s), u"0.9"_s);
    EXPECT_EQ(back.rule.value(u"B2"_s), u"3"_s);
    EXPECT_EQ(back.rule.value(u"W3"_s), u"1"_s);
    EXPECT_EQ(back.width.value(u"MIX_OUTGRAM"_s), u"1.7"_s);
    EXPECT_EQ(back.width.value(u"BP_DIV"_s), u"0"_s);
    EXPECT_EQ(back.width.value(u"B3"_s), u"1'5"_s);
    EXPECT_FALSE(back.inUse(u"W3"_s));
    EXPECT_TRUE(back.inUse(u"W2"_s));
}

TEST_P(WeighLogDb, ARowOfOtherKeysIsReadButTheSaveStoresTheFixedRow)
{
    // A row whose three keys all differ from the fixed ones, holding a lower-case "y" for C1.
    db->exec(u"INSERT INTO "_s + kOptionTable +
                 u" (부문코드, SUBSITE_CD, IN_CD, MIX_OUTGRAM, U_C1) VALUES (?, ?, ?, ?, ?)"_s,
             {u"123456789"_s, u"00002"_s, u"7"_s, u"2.5"_s, u"y"_s});
    // With no fixed row present, the read takes this row whatever its keys are. The "y" comes back
    // as not in use.
    const LogOptions read = logOptions_Read(*db);
    EXPECT_EQ(read.width.value(u"MIX_OUTGRAM"_s), u"2.5"_s);
    EXPECT_FALSE(read.inUse(u"C1"_s));
    LogOptions o = LogOptions::defaults();
    o.width.insert(u"MIX_OUTGRAM"_s, u"1.2"_s);
    ASSERT_TRUE(logOptions_Save(*db, o).ok());
    // The save added the fixed row beside the other one instead of overwriting it, so both volumes
    // can be read, each under its own key.
    EXPECT_EQ(db->scalar(u"SELECT MIX_OUTGRAM FROM "_s + kOptionTable + u" WHERE 부문코드 = '000000000'"_s).toString(),
              u"1.2"_s);
    EXPECT_EQ(db->scalar(u"SELECT MIX_OUTGRAM FROM "_s + kOptionTable + u" WHERE 부문코드 = '123456789'"_s).toString(),
              u"2.5"_s);
}

TEST_P(WeighLogDb, ADaySavedReadBackRenumberedAndDeletedRowByRow)
{
    const QString date = u"2026-11-02"_s;
    EXPECT_FALSE(logDay_Read(*db, kKey, date).stored);
    // The last row is the blank one 신규등록 leaves: not stored.
    save(date, {row(u"1호기"_s, u"1,250.5"_s, {{u"C1"_s, u"330.2"_s}, {u"AD1"_s, u"2.125"_s}}),
                row(u"2호기"_s, u"300"_s, {{u"G1"_s, u"510"_s}}), row(u"1호기"_s, QString(), {})});
    // The third row sent had a B/P but no amount. A B/P alone does not make a row worth storing,
    // so two come back.
    LogDay day = logDay_Read(*db, kKey, date);
    ASSERT_TRUE(day.stored);
    EXPECT_EQ(day.header.inCd.size(), 21);
    EXPECT_EQ(day.header.merNm, u"최유진"_s);
    ASSERT_EQ(day.rows.size(), 2);
    // The separator typed in 1,250.5 is gone after storing, while an amount never entered, such as
    // C2, reads back as empty text and not as 0.
    EXPECT_EQ(day.rows[0].value(u"MIX_OUTGRAM"_s), u"1250.5"_s);
    EXPECT_EQ(day.rows[0].value(u"C1"_s), u"330.2"_s);
    EXPECT_EQ(day.rows[0].value(u"AD1"_s), u"2.125"_s);
    EXPECT_EQ(day.rows[0].value(u"C2"_s), QString());
    EXPECT_EQ(day.rows[1].value(u"G1"_s), u"510"_s);
    EXPECT_EQ(day.rows[1].value(u"ORDNO"_s), u"2"_s);

    // Saved again in the other order with a remark and a new row: codes kept, numbered 1 … n in the order sent.
    const QString first = day.rows[0].value(u"SUB_IN_CD"_s), second = day.rows[1].value(u"SUB_IN_CD"_s);
    LogRow moved = day.rows[1];
    moved.set(u"G1"_s, u"520"_s);
    ASSERT_TRUE(logDay_Save(*db, kProgram, kKey, header(date, u"점검"_s),
                            {moved, day.rows[0], row(u"2호기"_s, u"12"_s, {{u"W1"_s, u"2"_s}})})
                    .ok());
    day = logDay_Read(*db, kKey, date);
    ASSERT_EQ(day.rows.size(), 3);
    EXPECT_EQ(day.header.remark, u"점검"_s);
    // The row that was second now comes first with its old code and the new G1 of 520: the order
    // sent decides the place, the code decides which row is updated.
    EXPECT_EQ(day.rows[0].value(u"SUB_IN_CD"_s), second);
    EXPECT_EQ(day.rows[0].value(u"G1"_s), u"520"_s);
    EXPECT_EQ(day.rows[1].value(u"SUB_IN_CD"_s), first);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(day.rows[i].value(u"ORDNO"_s), QString::number(i + 1));
    EXPECT_EQ(count(kTable), 1);

    // Unsaved codes call nothing; the stored ones go; the last one takes the header with it.
    EXPECT_TRUE(logDay_DeleteRows(*db, kKey, day.header, {QString(), u" "_s}).ok());
    // An empty code mixed in with a stored one is skipped and does not stop the delete.
    ASSERT_TRUE(logDay_DeleteRows(*db, kKey, day.header, {first, QString()}).ok());
    EXPECT_EQ(logDay_Read(*db, kKey, date).rows.size(), 2);
    // day still holds the three rows from before the last delete. Index 1 is the row already gone,
    // so 0 and 2 are the two that remain.
    ASSERT_TRUE(
        logDay_DeleteRows(*db, kKey, day.header, {day.rows[0].value(u"SUB_IN_CD"_s), day.rows[2].value(u"SUB_IN_CD"_s)})
            .ok());
    EXPECT_FALSE(logDay_Read(*db, kKey, date).stored);
    EXPECT_EQ(count(kTable), 0);
}

TEST_P(WeighLogDb, AnAmountThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    // The C1 text has a letter O between its digits. The volume beside it is valid, yet neither
    // the header nor the row may be written.
    const SaveResult r =
        logDay_Save(*db, kProgram, kKey, header(u"2026-11-03"_s), {row(u"1호기"_s, u"100"_s, {{u"C1"_s, u"3O0"_s}})});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(u"C1"_s)) << r.message.toStdString();
    EXPECT_EQ(count(kTable), 0);
    EXPECT_EQ(count(kRowTable), 0);
}

TEST_P(WeighLogDb, BlankDaysAreToldApartByTheShownColumns)
{
    // The first row holds only a C3 amount, and the second only a space as its B/P, which counts
    // as empty.
    const QList<LogRow> rows{row(QString(), QString(), {{u"C3"_s, u"5"_s}}), row(u" "_s, QString(), {})};
    EXPECT_FALSE(logDay_IsBlank(rows, amountColumns()));
    EXPECT_TRUE(logDay_IsBlank(rows, {u"BP_DIV"_s, u"MIX_OUTGRAM"_s, u"C1"_s})); // C3 hidden
}

TEST_P(WeighLogDb, PeriodListHasSubtotalsPerB_POnlyForAllAndTwoOrMoreGroups)
{
    // C1 gets rule "2" so that padding and extra decimals can be seen in its sums. The volume
    // keeps its default rule "1".
    LogOptions o = LogOptions::defaults();
    o.rule.insert(u"C1"_s, u"2"_s);
    save(u"2026-11-02"_s,
         {row(u"1호기"_s, u"100"_s, {{u"C1"_s, u"12.3"_s}}), row(u"2호기"_s, u"50"_s, {{u"C1"_s, u"1000"_s}})});
    save(u"2026-11-03"_s, {row(u"1호기"_s, u"1000.04"_s, {{u"C1"_s, u"0.04567"_s}})});
    save(u"2026-12-01"_s, {row(u"1호기"_s, u"7"_s, {})});
    // Any day of the month will do. The row saved for 1 December must stay out of this list.
    const Period nov = periodOf(PeriodKind::Month, QDate(2026, 11, 20));

    const PeriodList all = periodList_Read(*db, kKey.dept, kKey.site, nov, QString(), o);
    QStringList dates;
    for (const ListLine& l : all.lines)
        dates << l.date;
    // The order is fixed: the day rows, one line without a date as a gap, a subtotal for each B/P,
    // then the total.
    EXPECT_EQ(dates, (QStringList{u"2026-11-02"_s, u"2026-11-02"_s, u"2026-11-03"_s, QString(), u"1호기소계"_s,
                                  u"2호기소계"_s, u"합계"_s}));
    EXPECT_EQ(all.lines[0].amount.value(u"C1"_s), u"12.30"_s);
    EXPECT_EQ(all.lines[0].amount.value(u"MIX_OUTGRAM"_s), u"100"_s);
    // G1 was never entered, and the list writes "0" where the day's own read gives empty text.
    EXPECT_EQ(all.lines[0].amount.value(u"G1"_s), u"0"_s);
    EXPECT_EQ(all.lines[2].amount.value(u"MIX_OUTGRAM"_s), u"1,000.0"_s);
    // 100 + 1000.04 = 1100.04, written with one decimal. For C1, 12.3 + 0.04567 = 12.34567 gives
    // 12.3457, and adding the 1000 of 2호기 gives 1,012.3457.
    EXPECT_EQ(all.lines[4].amount.value(u"MIX_OUTGRAM"_s), u"1,100.0"_s);
    EXPECT_EQ(all.lines[4].amount.value(u"C1"_s), u"12.3457"_s);
    EXPECT_EQ(all.lines[6].amount.value(u"C1"_s), u"1,012.3457"_s);
    // The sums repeat the two subtotals and the total, without the gap line.
    ASSERT_EQ(all.sums.size(), 3);
    EXPECT_EQ(all.sums[0].date, u"1호기소계"_s);
    EXPECT_EQ(all.sums[2].date, u"합계"_s);

    // One B/P chosen: its rows and its total, never subtotals.
    const PeriodList one = periodList_Read(*db, kKey.dept, kKey.site, nov, u"2호기"_s, o);
    ASSERT_EQ(one.lines.size(), 2);
    EXPECT_EQ(one.lines[1].date, u"합계"_s);
    EXPECT_EQ(one.lines[1].amount.value(u"C1"_s), u"1,000.00"_s);
    ASSERT_EQ(one.sums.size(), 1);

    // "전체" over rows of one B/P: no gap, no subtotal.
    const PeriodList dec =
        periodList_Read(*db, kKey.dept, kKey.site, periodOf(PeriodKind::Month, QDate(2026, 12, 1)), QString(), o);
    ASSERT_EQ(dec.lines.size(), 2);
    EXPECT_EQ(dec.lines[1].kind, ListLine::Total);

    // An empty period: "합계" with every amount "0".
    const PeriodList none =
        periodList_Read(*db, kKey.dept, kKey.site, periodOf(PeriodKind::Year, QDate(2014, 3, 17)), QString(), o);
    ASSERT_EQ(none.lines.size(), 1);
    EXPECT_EQ(none.lines[0].date, u"합계"_s);
    for (const QString& c : amountColumns())
        EXPECT_EQ(none.lines[0].amount.value(c), u"0"_s) << c.toStdString();
}

TEST_P(WeighLogDb, SlotTitlesComeFromTheLowestActiveSetOrAreTheCodes)
{
    // No set is stored yet, so the answer is empty text, and asking for titles with it gives the
    // slot codes.
    EXPECT_EQ(logOptionSet(*db, kKey.dept, kKey.site), QString());
    QHash<QString, QString> titles = logSlotTitles(*db, kKey.dept, kKey.site, QString());
    EXPECT_EQ(titles.value(u"AD7"_s), u"AD7"_s);
    const QString insert = u"INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD, AYN, C1, W1) "
                           u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Set 3 goes in first and set 1 is inactive, so neither the insert order nor the lowest number
    // alone leads to the expected 2.
    db->exec(insert, {kKey.dept, kKey.site, kKey.product, u"A1"_s, u"3"_s, u"Y"_s, u"시멘트3"_s, u"물3"_s});
    db->exec(insert, {kKey.dept, kKey.site, kKey.product, u"A2"_s, u"2"_s, u"Y"_s, u"시멘트2"_s, QString()});
    db->exec(insert, {kKey.dept, kKey.site, kKey.product, u"A3"_s, u"1"_s, u"N"_s, u"시멘트1"_s, u"물1"_s});
    const QString set = logOptionSet(*db, kKey.dept, kKey.site);
    EXPECT_EQ(set, u"2"_s);
    titles = logSlotTitles(*db, kKey.dept, kKey.site, set);
    EXPECT_EQ(titles.value(u"C1"_s), u"시멘트2"_s);
    // Set 2 has an empty W1. The title falls back to the code, not to the text of another set,
    // while logSlotTexts leaves it empty.
    EXPECT_EQ(titles.value(u"W1"_s), u"W1"_s);
    EXPECT_EQ(logSlotTexts(*db, kKey.dept, kKey.site, set).value(u"W1"_s), QString());
}

QC_INSTANTIATE_DB_SUITE(WeighLogDb);

} // namespace

} // namespace plant_weigh_log_test
